// The searches' results as tables: for a small set of searches over a few
// records, the columns (keys and captions), one row's cells in the window's
// style and in a spreadsheet's, the row's mark and what it names, and the
// status lines under the table.
#include "selection/selection_table.h"
#include "support/fixture_files.h"
#include "support/rule_name.h"
#include "outcome/wording.h"

#include <gtest/gtest.h>

#include <functional>

using namespace galvora;
using namespace galvora::testing;

namespace {

ClassKey key(Side side, const char* letter, std::uint8_t grade)
{
    return {side, Letter::from(letter), grade};
}

const ClassKey kH7 = key(Side::hole, "H", 7);
const ClassKey kG6 = key(Side::shaft, "g", 6);

FitSearch fit_search(const char* size, std::optional<double> min_um, std::optional<double> max_um)
{
    FitSearch s;
    s.size_text = size;
    if (min_um) s.min_clearance = *min_um / 1000;
    if (max_um) s.max_clearance = *max_um / 1000;
    return s;
}

using MakeTable = std::function<SelectionTable(const DataFiles&, const TableStyle&)>;

MakeTable fits(FitSearch s)
{
    return [s](const DataFiles& f, const TableStyle& style) { return selection_table(s, select_fits(f, s), style); };
}

MakeTable classes(ClassSearch s)
{
    return [s](const DataFiles& f, const TableStyle& style) { return selection_table(s, select_classes(f, s), style); };
}

MakeTable sizes(SizeCheck c)
{
    return [c](const DataFiles& f, const TableStyle& style) { return selection_table(c, check_sizes(f, c), style); };
}

MakeTable pairs(FitCheck c)
{
    return [c](const DataFiles& f, const TableStyle& style) { return selection_table(c, check_fit(f, c), style); };
}

using Strings = std::vector<std::string>;

struct TableCase {
    const char* rule;
    MakeTable make;
    Strings keys;
    Strings captions;
    std::size_t row = 0;  ///< the row whose cells are compared
    Strings shown;        ///< its cells in the window's style
    Strings copied;       ///< and with a decimal comma for a spreadsheet
    RowMark mark = RowMark::none;
    const char* names = "";  ///< what the row's query answers
    /// Each status line's kind and its text's beginning.
    std::vector<std::pair<StatusKind, std::string>> status;
};

const Strings kFitKeys{"fit",        "Lmin",       "Lmax",       "kind",     "hole_grade",
                       "shaft_grade", "margin_min", "margin_max", "catalogue"};
const Strings kFitCaptions{"Pasowanie", "Lmin [µm]",           "Lmax [µm]",           "Rodzaj", "Otwór",
                           "Wałek",     "Zapas przy Lmin [µm]", "Zapas przy Lmax [µm]", "Katalog"};
const Strings kSizeKeys{"value", "verdict", "to_upper", "to_lower", "share"};
const Strings kSizeCaptions{"Wymiar [mm]", "Ocena", "Do górnej [µm]", "Do dolnej [µm]", "Wykorzystanie [%]"};
const std::string kScope = "otwór podstawowy H z każdym wałkiem, IT5–IT11.";

FitSearch with_excluded(FitSearch s)
{
    s.include_excluded = true;
    return s;
}

// Range 7 is over 24 up to 30 mm, range 1 up to 3 mm. At 25 mm, for a
// clearance of 0..45 µm: H7/g6 (7..41, preferred), H7/h6 (0..34), H6/g6
// (7..33), H6/h6 (0..26).
const TableCase kTableCases[] = {
    {"fits found in rank order with their margins", fits(fit_search("25", 0, 45)), kFitKeys, kFitCaptions, 0,
     {"H7/g6", "7", "41", "luźne", "IT7", "IT6", "7", "4", "uprzywilejowane"},
     {"H7/g6", "7", "41", "luźne", "IT7", "IT6", "7", "4", "uprzywilejowane"},
     RowMark::none,
     "H7/g6",
     {{StatusKind::found, "Znalezione pasowania: 4; zakres: " + kScope}}},
    {"an interference reads as Wmin and Wmax with each margin beside its figure",
     fits(fit_search("25", std::nullopt, -1)),
     {"fit", "Wmin", "Wmax", "kind", "hole_grade", "shaft_grade", "margin_max", "margin_min", "catalogue"},
     {"Pasowanie", "Wmin [µm]", "Wmax [µm]", "Rodzaj", "Otwór", "Wałek", "Zapas przy Wmin [µm]",
      "Zapas przy Wmax [µm]", "Katalog"},
     0,
     {"H7/p6", "1", "35", "ciasne", "IT7", "IT6", "0", "—", ""},
     {"H7/p6", "1", "35", "ciasne", "IT7", "IT6", "0", "", ""},
     RowMark::none,
     "H7/p6",
     {{StatusKind::found, "Znalezione pasowania: 2; zakres: " + kScope}}},
    {"none fits: the nearest with how far they miss", fits(fit_search("25", 0, 1)),
     {"fit", "Lmin", "Lmax", "kind", "hole_grade", "shaft_grade", "miss_min", "miss_max", "catalogue"},
     {"Pasowanie", "Lmin [µm]", "Lmax [µm]", "Rodzaj", "Otwór", "Wałek", "Poza przy Lmin [µm]", "Poza przy Lmax [µm]",
      "Katalog"},
     0,
     {"H6/h6", "0", "26", "luźne", "IT6", "IT6", "0", "25", ""},
     {"H6/h6", "0", "26", "luźne", "IT6", "IT6", "0", "25", ""},
     RowMark::miss,
     "H6/h6",
     {{StatusKind::none, "Wymagany przedział luzu ma 1 µm, a najwęższe pasowania w wybranym zakresie mają rozrzut "
                         "26 µm"}}},
    {"classes ISO leaves out are a remark, or a note on each row when asked",
     fits(with_excluded(fit_search("1", std::nullopt, std::nullopt))), kFitKeys, kFitCaptions, 0,
     {"H11/a11", "270", "390", "luźne", "IT11", "IT11", "—", "—", ""},
     {"H11/a11", "270", "390", "luźne", "IT11", "IT11", "", "", ""},
     RowMark::none,
     "H11/a11",
     {{StatusKind::found, "Znalezione pasowania: 2; zakres: "}, {StatusKind::note, "H11/a11: "}}},
    {"left out without asking: a remark under the found line", fits(fit_search("1", std::nullopt, std::nullopt)),
     kFitKeys, kFitCaptions, 0,
     {"H11/c11", "60", "180", "luźne", "IT11", "IT11", "—", "—", ""},
     {"H11/c11", "60", "180", "luźne", "IT11", "IT11", "", "", ""},
     RowMark::none,
     "H11/c11",
     {{StatusKind::found, "Znalezione pasowania: 1; zakres: "}, {StatusKind::remark, "Pominięto klasy"}}},
    {"classes of a hole: signed deviations on screen, plain in a copy", classes({"25", Side::hole, 0.021, 0.0}),
     {"class", "upper", "lower", "IT", "margin_upper", "margin_lower", "match"},
     {"Klasa", "ES [µm]", "EI [µm]", "Tolerancja [µm]", "Zapas przy ES [µm]", "Zapas przy EI [µm]", "Zgodność"},
     1,
     {"G6", "+20", "+7", "13", "1", "7", "wewnątrz"},
     {"G6", "20", "7", "13", "1", "7", "wewnątrz"},
     RowMark::none,
     "G6",
     {{StatusKind::found, "Dokładnie: H7; razem klas wewnątrz: 3."}}},
    {"classes of a shaft take es and ei; none exact", classes({"25", Side::shaft, 0.0, -0.020}),
     {"class", "upper", "lower", "IT", "margin_upper", "margin_lower", "match"},
     {"Klasa", "es [µm]", "ei [µm]", "Tolerancja [µm]", "Zapas przy es [µm]", "Zapas przy ei [µm]", "Zgodność"},
     0,
     {"g6", "-7", "-20", "13", "7", "0", "wewnątrz"},
     {"g6", "-7", "-20", "13", "7", "0", "wewnątrz"},
     RowMark::none,
     "g6",
     {{StatusKind::found, "Żadna klasa nie jest dokładnie taka; wewnątrz: 2."}}},
    {"a measured size half a micrometre under", sizes({"25", kH7, {25.013, 25.022, 24.9995}}), kSizeKeys,
     kSizeCaptions, 2,
     {"24.9995", "za mały o 0.5 µm", "21.5", "-0.5", "-2"},
     {"24,9995", "za mały o 0.5 µm", "21,5", "-0,5", "-2"},
     RowMark::outside,
     "H7",
     {{StatusKind::limits, "Otwór H7: od 25.000 do 25.021 mm."}, {StatusKind::tally, "Poza tolerancją: 2 z 3."}}},
    {"a measured size inside says only so", sizes({"25", kH7, {25.013}}), kSizeKeys, kSizeCaptions, 0,
     {"25.013", "w tolerancji", "8", "13", "62"},
     {"25,013", "w tolerancji", "8", "13", "62"},
     RowMark::none,
     "H7",
     {{StatusKind::limits, "Otwór H7: od 25.000 do 25.021 mm."}, {StatusKind::tally, "Wszystkie w tolerancji."}}},
    {"a pair with the hole not measured", pairs({"25", FitQuery{kH7, kG6, true}, {{25.013, 24.985}, {{}, 24.979}}}),
     {"hole", "hole_verdict", "shaft", "shaft_verdict", "clearance", "clearance_in_fit"},
     {"Otwór [mm]", "Wynik otworu", "Wałek [mm]", "Wynik wałka", "Luz/wcisk [µm]", "W granicach pasowania"},
     1,
     {"—", "", "24.979", "za mały o 1 µm", "—", ""},
     {"", "", "24,979", "za mały o 1 µm", "", ""},
     RowMark::outside,
     "H7/g6",
     {{StatusKind::limits, "Pasowanie H7/g6: otwór od 25.000 do 25.021 mm, wałek od 24.980 do 24.993 mm; luz od 7 "
                           "do 41 µm (ujemny luz to wcisk)."},
      {StatusKind::tally, "Poza tolerancją: 1 z 3."}}},
    {"both parts inside make a clearance in the fit", pairs({"25", FitQuery{kH7, kG6, true}, {{25.013, 24.985}}}),
     {"hole", "hole_verdict", "shaft", "shaft_verdict", "clearance", "clearance_in_fit"},
     {"Otwór [mm]", "Wynik otworu", "Wałek [mm]", "Wynik wałka", "Luz/wcisk [µm]", "W granicach pasowania"},
     0,
     {"25.013", "w tolerancji", "24.985", "w tolerancji", "28", "tak"},
     {"25,013", "w tolerancji", "24,985", "w tolerancji", "28", "tak"},
     RowMark::none,
     "H7/g6",
     {{StatusKind::limits, "Pasowanie H7/g6: "}, {StatusKind::tally, "Wszystkie w tolerancji."}}},
};

class Records : public ::testing::Test {
protected:
    TempDir dir;
    DataFiles files{dir / "dravimor.dan", dir / "pas_vek.dan"};

    void SetUp() override
    {
        write_tolerance_file(files.tolerance_file,
                             {tol(1, 7, "H", 7, 0.021, 0.0), tol(1, 7, "H", 6, 0.013, 0.0), tol(1, 7, "G", 6, 0.020, 0.007),
                              tol(1, 7, "F", 6, 0.033, 0.020), tol(1, 7, "K", 7, 99.0, 99.0),
                              tol(0, 7, "h", 6, 0.0, -0.013), tol(0, 7, "g", 6, -0.007, -0.020),
                              tol(0, 7, "f", 7, -0.020, -0.041), tol(0, 7, "p", 6, 0.035, 0.022),
                              tol(1, 1, "H", 11, 0.060, 0.0), tol(0, 1, "a", 11, -0.270, -0.330),
                              tol(0, 1, "c", 11, -0.060, -0.120)});
        write_fits_file(files.fits_file, {fit(kHoleBasis, "lu\x9f" "ne", "H7/g6", 1)});
    }
};

class SelectionTables : public Records, public ::testing::WithParamInterface<TableCase> {
protected:
    static Strings texts(const TableRow& row)
    {
        Strings out;
        for (const TableCell& c : row.cells) out.push_back(c.text);
        return out;
    }
};

TEST_P(SelectionTables, ColumnsCellsAndStatus)
{
    const TableCase& c = GetParam();
    const SelectionTable shown = c.make(files, display_table_style());
    const SelectionTable copied = c.make(files, data_table_style(','));

    Strings keys;
    Strings captions;
    for (const TableColumn& col : shown.columns) {
        keys.push_back(col.key);
        captions.push_back(col.caption);
    }
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(captions, c.captions);
    ASSERT_GT(shown.rows.size(), c.row);
    ASSERT_EQ(copied.rows.size(), shown.rows.size());
    const TableRow& row = shown.rows[c.row];
    EXPECT_EQ(texts(row), c.shown);
    EXPECT_EQ(texts(copied.rows[c.row]), c.copied);
    EXPECT_EQ(row.mark, c.mark);
    for (const TableRow& r : shown.rows) EXPECT_EQ(r.cells.size(), shown.columns.size());

    // A figure keeps its value beside its text; a word or an absent figure has none.
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const bool figure = shown.columns[i].numeric && row.cells[i].text != "—";
        EXPECT_EQ(row.cells[i].value.has_value(), figure) << c.keys[i];
    }

    // The row names what it shows, for its page and the zone window.
    EXPECT_EQ(answer(files, row.query).name, c.names);

    ASSERT_EQ(shown.status.size(), c.status.size()) << shown.status_text();
    for (std::size_t i = 0; i < c.status.size(); ++i) {
        EXPECT_EQ(shown.status[i].kind, c.status[i].first) << i;
        EXPECT_EQ(shown.status[i].text.substr(0, c.status[i].second.size()), c.status[i].second) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Searches, SelectionTables, ::testing::ValuesIn(kTableCases), RuleName{});

struct RefusalCase {
    const char* rule;
    MakeTable make;
    Strings lines;
};

const RefusalCase kRefusalCases[] = {
    {"a fit search at a size out of range", fits(fit_search("4000", 0, 45)),
     {"Wymiar poza zakresem: 4000 mm; wymiar nominalny jest od 0 (bez zera) do 3150 mm."}},
    {"a class search at size 0", classes({"0", Side::hole, 0.021, 0.0}),
     {"Wymiar poza zakresem: 0 mm; wymiar nominalny jest od 0 (bez zera) do 3150 mm."}},
    {"a class the file marks as without a value", sizes({"25", key(Side::hole, "K", 7), {25.0}}),
     {"Brak wartosci: klasa K7 nie ma w pliku tolerancji wartości dla żadnego wymiaru."}},
    {"a fit whose hole has no value", pairs({"25", FitQuery{key(Side::hole, "K", 7), kG6, true}, {{25.0, 24.99}}}),
     {"Brak wartosci dla otworu: klasa K7 nie ma w pliku tolerancji wartości dla żadnego wymiaru."}},
};

using RefusedTables = Records;

// A refused result is no table: its reason alone.
TEST_F(RefusedTables, ReasonAloneNoColumns)
{
    for (const RefusalCase& c : kRefusalCases) {
        const SelectionTable t = c.make(files, display_table_style());
        EXPECT_TRUE(t.columns.empty()) << c.rule;
        EXPECT_TRUE(t.rows.empty()) << c.rule;
        Strings lines;
        for (const StatusLine& s : t.status) {
            EXPECT_EQ(s.kind, StatusKind::refusal) << c.rule;
            lines.push_back(s.text);
        }
        EXPECT_EQ(lines, c.lines) << c.rule;
    }
    std::filesystem::remove(files.tolerance_file);
    // A file that cannot be read: its error as a sentence.
    const FitSearch s = fit_search("25", 0, 45);
    const FitSelection r = select_fits(files, s);
    ASSERT_TRUE(r.failure);
    const SelectionTable failed = selection_table(s, r, display_table_style());
    ASSERT_EQ(failed.status.size(), 1u);
    EXPECT_EQ(failed.status[0], (StatusLine{StatusKind::refusal, wording(*r.failure, Wording::full)}));
}

} // namespace

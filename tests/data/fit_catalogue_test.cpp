// The built catalogue of normal fits through the program's own readers, its
// kinds against the built tolerance file, and galvora-data build-fits,
// dump-fits and check-fits on small fixtures.
#include "data_command.h"
#include "data_error.h"
#include "fit_catalogue.h"
#include "files/data_files.h"
#include "files/fits_file.h"
#include "output_file.h"
#include "support/fixture_files.h"
#include "support/rule_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

using namespace galvora;
using namespace galvora::testing;

namespace {

const std::filesystem::path kToleranceFile = GALVORA_TOLERANCE_FILE;
const std::filesystem::path kFitsFile = GALVORA_FITS_FILE;
const std::filesystem::path kCatalogueSource = std::filesystem::path(GALVORA_DATA_DIR) / "normal_fits.csv";

using List = std::vector<std::string>;

TEST(BuiltCatalogue, ListsTheNormalFitsInCatalogueOrderWithTheirPreferenceMarks)
{
    EXPECT_EQ(load_fit_list(kFitsFile, BasisChoice::hole, false),
              (List{"H11/a11", "H11/c11", "H11/d11", "H9/d9",  "H9/e8",  "H8/e8",  "H8/f7",  "H7/f7",  "H8/f8",
                    "H6/g5",   "H7/g6",   "H6/h5",   "H7/h6",  "H8/h7",  "H9/h9",  "H11/h11", "H6/js5", "H7/js6",
                    "H8/js7",  "H6/k5",   "H7/k6",   "H8/k7",  "H6/m5",  "H7/m6",  "H6/n5",  "H7/n6",  "H8/n7",
                    "H6/p5",   "H7/p6",   "H7/r6",   "H7/s6",  "H8/s7",  "H7/u6",  "H8/u8",  "H8/x8"}));
    EXPECT_EQ(load_fit_list(kFitsFile, BasisChoice::shaft, false),
              (List{"A11/h11", "C11/h11", "D11/h11", "D10/h9", "D9/h9",  "E9/h9",  "E8/h8",  "F8/h7",  "F7/h6",
                    "G6/h5",   "G7/h6",   "H6/h5",   "H7/h6",  "H8/h7",  "H9/h9",  "H11/h11", "JS6/h5", "JS7/h6",
                    "JS8/h7",  "K6/h5",   "K7/h6",   "K8/h7",  "M6/h5",  "M7/h6",  "N6/h5",  "N7/h6",  "N8/h7",
                    "P6/h5",   "P7/h6",   "R7/h6",   "S7/h6",  "T7/h6",  "U7/h6"}));
    EXPECT_EQ(load_fit_list(kFitsFile, BasisChoice::hole, true),
              (List{"H11/c11", "H9/d9", "H8/f7", "H7/g6", "H7/h6", "H11/h11", "H7/k6", "H7/n6", "H7/p6", "H7/s6", "H7/u6"}));
    EXPECT_EQ(load_fit_list(kFitsFile, BasisChoice::shaft, true),
              (List{"C11/h11", "D9/h9", "F8/h7", "G7/h6", "H7/h6", "H11/h11", "K7/h6", "N7/h6", "P7/h6", "S7/h6", "U7/h6"}));
}

TEST(BuiltCatalogue, StoresItsKindWordsAsWindows1250Bytes)
{
    EXPECT_EQ(find_fit_kind(kFitsFile, "H7/g6"), "lu\x9Fne");  // ź is 0x9F in Windows-1250
    EXPECT_EQ(find_fit_kind(kFitsFile, "JS7/h6"), "mieszane");
    EXPECT_EQ(find_fit_kind(kFitsFile, "U7/h6"), "ciasne");
}

TEST(BuiltCatalogue, EveryDesignationTakesApartIntoClassesOfTheToleranceFile)
{
    for (const BasisChoice basis : {BasisChoice::hole, BasisChoice::shaft}) {
        for (const std::string& designation : load_fit_list(kFitsFile, basis, false)) {
            const Parsed<TDesignationParts> parsed = split_designation(designation, basis);
            ASSERT_TRUE(parsed.value) << designation << ": " << parsed.error;
            const TDesignationParts& p = *parsed.value;
            bool hole = false;
            bool shaft = false;
            for (std::uint8_t r = 1; r <= 41; ++r) {
                hole = hole || find_tolerance(kToleranceFile, r, p.letter_o, p.grade_o, Side::hole).found();
                shaft = shaft || find_tolerance(kToleranceFile, r, p.letter_w, p.grade_w, Side::shaft).found();
            }
            EXPECT_TRUE(hole && shaft) << designation;
        }
    }
}

// The words follow the kind a fit has at most of its sizes; where the
// standard's deviations say otherwise the check lists it. Worked by hand:
// - H7/p6 at 0-3 mm: H7 +10/0, p6 +12/+6: smallest clearance 0 - 12 = -12 µm,
//   smallest interference 6 - 10 = -4 µm, so transition there, not "ciasne".
// - H6/n5 at 0-3 mm: H6 +6/0, n5 +8/+4: -8 and -2 µm, transition.
// - N7/h6 over 500 mm: N7 has no Δ there, so at 500-560 it is -44/-114 against
//   h6 0/-44: smallest interference -44 - (-44) = 0, never negative, so an
//   interference fit; at 450-500 (N7 -17/-80, h6 0/-40) it is still -23 µm.
TEST(BuiltCatalogue, PassesItsCheckAndItsKindExceptionsAreTheKnownOnes)
{
    const data::FitsCheck check =
        data::check_fits_bytes(data::read_file_bytes(kFitsFile), data::read_file_bytes(kToleranceFile));
    EXPECT_EQ(check.faults, std::vector<data::Finding>{});

    using Exception = std::tuple<std::string, int, FitKind, FitKind>;
    std::vector<Exception> expected = {
        {"H6/n5", 1, FitKind::interference, FitKind::transition},
        {"H7/p6", 1, FitKind::interference, FitKind::transition},
    };
    for (int r = 26; r <= 41; ++r) expected.emplace_back("N7/h6", r, FitKind::transition, FitKind::interference);
    std::vector<Exception> found;
    for (const data::KindException& e : check.kind_exceptions) found.emplace_back(e.designation, e.range_no, e.word, e.actual);
    EXPECT_EQ(found, expected);

    ASSERT_FALSE(check.kind_exceptions.empty());
    const data::KindException& p6 = check.kind_exceptions[1];
    EXPECT_EQ(p6.record, 29u);
    EXPECT_NEAR(p6.smallest_clearance, -0.012, 1e-12);
    EXPECT_NEAR(p6.smallest_interference, -0.004, 1e-12);
    EXPECT_EQ(check.kind_exceptions[2].smallest_interference, 0.0);
}

TEST(BuiltCatalogue, DumpsAsItsSourceReads)
{
    std::ostringstream dump;
    EXPECT_EQ(data::dump_fits_bytes(data::read_file_bytes(kFitsFile), dump), 0u);
    std::ostringstream source;
    source << std::ifstream(kCatalogueSource, std::ios::binary).rdbuf();
    EXPECT_EQ(dump.str(), source.str());
}

TEST(Windows1250, HoldsThePolishLettersBothWays)
{
    // Bytes as Windows-1250 gives them, in the order of the UTF-8 text.
    const std::string utf8 = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    const std::string cp1250 = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
    EXPECT_EQ(data::windows1250_from_utf8(utf8), cp1250);
    EXPECT_EQ(data::utf8_from_windows1250(cp1250), utf8);
    EXPECT_THROW(data::windows1250_from_utf8("lužne"), data::DataError);  // ž is Czech, not Polish
    EXPECT_EQ(data::utf8_from_windows1250("a\x81,\n"), "a\\x81\\x2C\\x0A");
}

// A tolerance fixture at 0-3 mm that the fits fixtures below refer to.
std::vector<TToleranceRec> tolerances()
{
    return {
        tol(kHoleKind, 1, "H", 7, 0.010, 0.0),        tol(kShaftKind, 1, "g", 6, -0.002, -0.008),
        tol(kShaftKind, 1, "h", 6, 0.0, -0.006),      tol(kShaftKind, 1, "p", 6, 0.012, 0.006),
        tol(kHoleKind, 1, "G", 7, 0.012, 0.002),      tol(kShaftKind, 1, "f", 8, 99.0, 99.0),
        tol(kShaftKind, 1, "e", 8, -0.014, -std::numeric_limits<double>::infinity()),
    };
}

struct FitsFault {
    const char* rule;
    std::vector<TFitRec> records;
    std::size_t extra_bytes;
    std::size_t record;  ///< expected in the one fault; 0 for the file
    const char* what;

    friend void PrintTo(const FitsFault& p, std::ostream* os) { *os << p.rule; }
};

class FitsFaults : public ::testing::TestWithParam<FitsFault> {};

TEST_P(FitsFaults, AreFoundAndNamedWithTheirRecord)
{
    const FitsFault& f = GetParam();
    galvora::testing::TempDir dir;
    galvora::testing::write_fits_file(dir / "f.dan", f.records);
    std::vector<std::uint8_t> bytes = data::read_file_bytes(dir / "f.dan");
    bytes.resize(bytes.size() + f.extra_bytes);

    const data::FitsCheck check = data::check_fits_bytes(bytes, galvora::testing::tolerance_bytes(tolerances()));
    ASSERT_EQ(check.faults.size(), 1u);
    EXPECT_EQ(check.faults[0].record, f.record);
    EXPECT_NE(check.faults[0].what.find(f.what), std::string::npos) << check.faults[0].what;
}

TFitRec with_lengths(TFitRec rec, std::uint8_t kind_length, std::uint8_t designation_length)
{
    rec.kind_text.length = kind_length;
    rec.designation.length = designation_length;
    return rec;
}

const TFitRec kSound = fit(kHoleBasis, "lu\x9Fne", "H7/g6", 1);

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FitsFaults,
    ::testing::Values(
        FitsFault{"a length that is not a multiple of 20", {kSound}, 3, 0, "23 bytes is not a multiple of 20"},
        FitsFault{"basis 2", {kSound, fit(2, "ciasne", "H7/p6", 0)}, 0, 2, "basis 2 is neither"},
        FitsFault{"a kind text longer than 8", {with_lengths(kSound, 9, 5)}, 0, 1, "kind text length 9"},
        FitsFault{"a designation longer than 8", {with_lengths(kSound, 5, 9)}, 0, 1, "designation length 9"},
        FitsFault{"a kind word none of the three", {fit(kHoleBasis, "luzne", "H7/g6", 0)}, 0, 1,
                  "kind text \"luzne\" of \"H7/g6\" is none of"},
        FitsFault{"a designation that does not parse", {kSound, fit(kHoleBasis, "ciasne", "H7p6", 0)}, 0, 2,
                  "\"H7p6\" does not parse"},
        FitsFault{"a shaft-basis designation filed as hole-basis", {fit(kHoleBasis, "lu\x9Fne", "G7/h6", 0)}, 0, 1,
                  "\"G7/h6\" is filed hole-basis but its hole is not H"},
        FitsFault{"a class the tolerance file lacks", {fit(kShaftBasis, "lu\x9Fne", "F7/h6", 0)}, 0, 1,
                  "hole class F7 of \"F7/h6\" has no value"},
        FitsFault{"a class with only a 99 marker", {fit(kHoleBasis, "lu\x9Fne", "H7/f8", 0)}, 0, 1,
                  "shaft class f8 of \"H7/f8\" has no value"},
        FitsFault{"a class with an infinite deviation", {fit(kHoleBasis, "lu\x9Fne", "H7/e8", 0)}, 0, 1,
                  "shaft class e8 of \"H7/e8\" has no value"}),
    galvora::testing::RuleName{});

TEST(FitsCommand, ListsKindWarningsApartWithoutFailingAndFailsOnFaults)
{
    galvora::testing::TempDir dir;
    galvora::testing::write_tolerance_file(dir / "t.dan", tolerances());
    galvora::testing::write_fits_file(dir / "warned.dan", {kSound, fit(kHoleBasis, "ciasne", "H7/p6", 1)});
    galvora::testing::write_fits_file(dir / "faulty.dan", {kSound, fit(kHoleBasis, "lu\x9Fne", "G7/h6", 0), fit(7, "x", "y", 0)});

    std::ostringstream out, err;
    EXPECT_EQ(data::run_data_command({"check-fits", (dir / "warned.dan").string(), (dir / "t.dan").string()}, out, err),
              data::kExitSound);
    const std::string warned = out.str();
    const std::size_t faults_at = warned.find("Faults of");
    const std::size_t kinds_at = warned.find("Kind words that do not hold");
    ASSERT_NE(kinds_at, std::string::npos) << warned;
    EXPECT_LT(faults_at, kinds_at);
    EXPECT_NE(warned.find("  none\n", faults_at), std::string::npos);
    EXPECT_NE(warned.find("record 2: \"H7/p6\", hole-basis, ciasne: range 1 (over 0 up to 3 mm) is mieszane "
                          "(smallest clearance -12 µm, smallest interference -4 µm)",
                          kinds_at),
              std::string::npos)
        << warned;

    out.str("");
    EXPECT_EQ(data::run_data_command({"check-fits", (dir / "faulty.dan").string(), (dir / "t.dan").string()}, out, err),
              data::kExitFaults);
    EXPECT_NE(out.str().find("record 2: designation \"G7/h6\""), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("record 3: basis 7"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("2 faults, 0 kind warnings"), std::string::npos) << out.str();
}

// A maintainer's slip in the catalogue source stops the build with its line.
struct CatalogueSlip {
    const char* rule;
    const char* line;
    const char* message;

    friend void PrintTo(const CatalogueSlip& p, std::ostream* os) { *os << p.rule; }
};

class CatalogueSlips : public ::testing::TestWithParam<CatalogueSlip> {};

TEST_P(CatalogueSlips, StopTheBuildNamingTheLine)
{
    const CatalogueSlip& s = GetParam();
    galvora::testing::TempDir dir;
    std::ofstream(dir / "fits.csv") << "basis,designation,kind,preferred\nhole,H7/g6,luźne,1\n" << s.line << '\n';
    std::ostringstream out, err;
    EXPECT_EQ(data::run_data_command({"build-fits", (dir / "fits.csv").string(), (dir / "f.dan").string()}, out, err),
              data::kExitUnusable);
    EXPECT_NE(err.str().find(std::string("fits.csv:3: ") + s.message), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "f.dan"));
}

INSTANTIATE_TEST_SUITE_P(
    Source, CatalogueSlips,
    ::testing::Values(CatalogueSlip{"a basis neither hole nor shaft", "otwor,H7/g6,luźne,1", "basis \"otwor\""},
                      CatalogueSlip{"a designation over 8 characters", "hole,H11/js11x,luźne,0", "designation \"H11/js11x\""},
                      CatalogueSlip{"a kind over 8 bytes", "hole,H7/k6,mieszanee,0", "kind \"mieszanee\""},
                      CatalogueSlip{"a letter Windows-1250 Polish lacks", "hole,H7/g6,lužne,0", "\"lužne\" holds a character"},
                      CatalogueSlip{"a preferred mark other than 0 or 1", "hole,H7/g6,luźne,2", "preferred \"2\""}),
    galvora::testing::RuleName{});

} // namespace

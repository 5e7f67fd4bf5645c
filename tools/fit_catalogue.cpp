/*
 * Carries the fits catalogue from CSV to binary records and back, and checks such records against
 * a tolerance file. Text is UTF-8 in the CSV and in messages but Windows-1250 in the records, so
 * it passes through one of the two converters on the way in or out. Building stops at the first
 * bad cell with a DataError, while checking collects what it finds and goes on to the next record.
 * For the check, the tolerance bytes are first indexed by class and size range; each fit is then
 * tested for form, for its classes, and last for its kind in each range.
 */
#include "fit_catalogue.h"

#include "csv_table.h"
#include "data_error.h"
#include "decimal_units.h"
#include "output_file.h"
#include "iso/size_ranges.h"
#include "files/tolerance_file.h"
#include "text/windows_1250.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace galvora::data {

namespace {

// The Polish letters outside ASCII: the only ones the catalogue's words may
// use, so that a stray character from another language is caught here.
constexpr std::u32string_view kPolishLetters = U"ąĄćĆęĘłŁńŃóÓśŚźŹżŻ";

bool is_polish_letter(char32_t cp) { return kPolishLetters.find(cp) != std::u32string_view::npos; }

// Four characters, high digit first: 0x9F becomes \x9F.
std::string hex_byte(unsigned char b)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
}

// Any value but kHoleBasis counts as shaft here and in basis_choice, so check_fit refuses other
// values before it uses either.
const char* basis_name(std::uint8_t basis) { return basis == kHoleBasis ? "hole-basis" : "shaft-basis"; }

BasisChoice basis_choice(std::uint8_t basis) { return basis == kHoleBasis ? BasisChoice::hole : BasisChoice::shaft; }

// An exact comparison with the stored Windows-1250 bytes; a word in UTF-8 or with a capital letter
// gives no kind.
std::optional<FitKind> kind_of_word(std::string_view word)
{
    if (word == kClearanceWord) return FitKind::clearance;
    if (word == kTransitionWord) return FitKind::transition;
    if (word == kInterferenceWord) return FitKind::interference;
    return std::nullopt;
}

// `range_no` counts from 1 and must not be 0 or above the number of ranges, as it indexes the
// array without a test. The bounds are cut to whole millimetres for display.
std::string range_text(std::uint8_t range_no)
{
    const SizeRange& r = kSizeRanges[range_no - 1u];
    return "range " + std::to_string(range_no) + " (over " + std::to_string(static_cast<int>(r.above_mm)) + " up to " +
           std::to_string(static_cast<int>(r.up_to_mm)) + " mm)";
}

// The values of the tolerance file by kind, letter, grade and range, first
// record winning as in the lookup. Only usable pairs count: a marker above
// 90 mm, an infinity or a NaN is no value.
class ToleranceIndex {
public:
    // Takes whole records only; bytes after the last one are ignored.
    explicit ToleranceIndex(std::span<const std::uint8_t> bytes)
    {
        for (std::size_t i = 0; i + kToleranceRecSize <= bytes.size(); i += kToleranceRecSize) {
            const TToleranceRec rec = decode_tolerance_rec(bytes.subspan(i).first<kToleranceRecSize>());
            const Key key{rec.kind, rec.letter.str(), rec.grade, rec.range_no};
            // The first record claims the key even when its values are unusable, so a later
            // duplicate with good values does not stand in for it.
            if (values_.contains(key)) continue;
            // The lookup's own rule, short of the error it raises for a NaN.
            const bool usable = !std::isnan(rec.upper) && !std::isnan(rec.lower) &&
                                judge_deviations(rec.upper, rec.lower) == Deviations::value;
            values_.emplace(key, usable ? std::optional(std::pair(rec.upper, rec.lower)) : std::nullopt);
        }
    }

    // Gives no value both for a class and range without a record and for one whose first record is
    // unusable; callers cannot tell the two apart.
    std::optional<std::pair<double, double>> find(std::uint8_t kind, const Letter& letter, std::uint8_t grade,
                                                  std::uint8_t range_no) const
    {
        const auto it = values_.find(Key{kind, letter.str(), grade, range_no});
        return it == values_.end() ? std::nullopt : it->second;
    }

    // One usable range is enough, as a class need not cover the whole size span.
    bool exists_anywhere(std::uint8_t kind, const Letter& letter, std::uint8_t grade) const
    {
        for (std::uint8_t r = 1; r <= kSizeRanges.size(); ++r)
            if (find(kind, letter, grade, r)) return true;
        return false;
    }

private:
    using Key = std::tuple<std::uint8_t, std::string, std::uint8_t, std::uint8_t>;
    std::map<Key, std::optional<std::pair<double, double>>> values_;
};

// Checks one whole fits record; adds its faults and, when its classes and
// its word allow, the ranges where the word does not hold.
void check_fit(const TFitRec& rec, std::size_t number, const ToleranceIndex& tolerances, FitsCheck& result)
{
    // Several faults may be added for one record; each carries the same record number.
    auto fault = [&](std::string what) { result.faults.push_back({number, std::move(what)}); };

    const bool basis_ok = rec.basis == kHoleBasis || rec.basis == kShaftBasis;
    if (!basis_ok) fault("basis " + std::to_string(rec.basis) + " is neither 1 (hole-basis) nor 0 (shaft-basis)");
    if (rec.kind_text.length > 8) fault("kind text length " + std::to_string(rec.kind_text.length) + " is above 8");
    if (rec.designation.length > 8)
        fault("designation length " + std::to_string(rec.designation.length) + " is above 8");
    // Later steps read the texts by their stored lengths and choose the parser's side by the
    // basis, so they run only when all three hold.
    if (!basis_ok || rec.kind_text.length > 8 || rec.designation.length > 8) return;

    const std::string designation = rec.designation.str();
    const std::string shown = "\"" + utf8_from_windows1250(designation) + "\"";
    // An unknown word does not end the check: the designation and its classes are still examined,
    // and only the comparison by range is left out.
    const std::optional<FitKind> word = kind_of_word(rec.kind_text.view());
    if (!word)
        fault("kind text \"" + utf8_from_windows1250(rec.kind_text.view()) + "\" of " + shown +
              " is none of luźne, mieszane, ciasne");

    // Every front end takes a designation apart with the class parser; the
    // catalogue must hold only designations that parse and come back whole,
    // with the basis letter on the side their basis names.
    const Parsed<TDesignationParts> parsed = split_designation(designation, basis_choice(rec.basis));
    if (!parsed.value) {
        fault("designation " + shown + " does not parse: " + parsed.error);
        return;
    }
    const TDesignationParts& p = *parsed.value;
    const std::string read_back = p.letter_o.str() + std::to_string(p.grade_o) + "/" + p.letter_w.str() +
                                  std::to_string(p.grade_w);
    // The text is rebuilt from the parsed parts and compared byte for byte, so a spelling that
    // parses but is not in this plain form is a fault. If "H07/p6" were read with grade 7, it
    // would come back as "H7/p6" and differ.
    if (read_back != designation) {
        fault("designation " + shown + " is read on " + basis_name(rec.basis) + " as \"" +
              utf8_from_windows1250(read_back) + "\"");
        return;
    }
    const bool basis_letter_ok = rec.basis == kHoleBasis ? p.letter_o.view() == "H" : p.letter_w.view() == "h";
    if (!basis_letter_ok) {
        fault("designation " + shown + " is filed " + basis_name(rec.basis) + " but its " +
              (rec.basis == kHoleBasis ? "hole is not H" : "shaft is not h"));
        return;
    }
    // Both classes are looked up before returning, so a fit with two unknown classes gets two
    // faults in one run.
    bool classes_ok = true;
    if (!tolerances.exists_anywhere(kHoleKind, p.letter_o, p.grade_o)) {
        fault("hole class " + p.letter_o.str() + std::to_string(p.grade_o) + " of " + shown +
              " has no value in the tolerance file in any range");
        classes_ok = false;
    }
    if (!tolerances.exists_anywhere(kShaftKind, p.letter_w, p.grade_w)) {
        fault("shaft class " + p.letter_w.str() + std::to_string(p.grade_w) + " of " + shown +
              " has no value in the tolerance file in any range");
        classes_ok = false;
    }
    if (!classes_ok || !word) return;

    for (std::uint8_t r = 1; r <= kSizeRanges.size(); ++r) {
        const auto hole = tolerances.find(kHoleKind, p.letter_o, p.grade_o, r);
        const auto shaft = tolerances.find(kShaftKind, p.letter_w, p.grade_w, r);
        if (!hole || !shaft) continue;  // the fit is not used at this size
        const auto [ES, EI] = *hole;
        const auto [es, ei] = *shaft;
        // For H7/p6 in range 1, with a hole of 0 to +10 µm and a shaft of +6 to +12 µm, EI - es is
        // -12 and ei - ES is 6 - 10 = -4. Neither reaches 0, so the fit is a transition fit there,
        // and the word "ciasne" gives an exception.
        const FitKind actual = fit_kind(compute_clearances(ES, EI, es, ei));
        if (actual == *word) continue;
        // One entry per range, so a fit may appear several times. The two differences are kept in
        // millimetres and become micrometres when printed.
        result.kind_exceptions.push_back({number, designation, rec.basis, *word, r, actual, EI - es, ei - ES});
    }
}

} // namespace

std::ostream& operator<<(std::ostream& out, const KindException& e)
{
    return out << "record " << e.record << ": \"" << utf8_from_windows1250(e.designation) << "\", "
               << basis_name(e.basis) << ", " << fit_kind_word(e.word) << ": " << range_text(e.range_no) << " is "
               << fit_kind_word(e.actual) << " (smallest clearance " << micrometre_text(e.smallest_clearance)
               << " µm, smallest interference " << micrometre_text(e.smallest_interference) << " µm)";
}

// Goes through the text one character at a time, advancing one byte for ASCII and two for a Polish
// letter, all of which take two bytes in UTF-8.
std::string windows1250_from_utf8(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // At the end of the text the missing second byte is taken as 0, which fails the
        // continuation test below, so a cut-off character is refused without reading past the end.
        const auto b2 = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        if ((b & 0xE0) == 0xC0 && (b2 & 0xC0) == 0x80) {
            // Five bits come from the first byte and six from the second: for ź, C5 BA gives 0x140
            // | 0x3A = 0x17A.
            const char32_t cp = (char32_t{b & 0x1Fu} << 6) | (b2 & 0x3Fu);
            if (is_polish_letter(cp)) {
                // The result is used without a test, which holds because is_polish_letter has
                // admitted only letters that Windows-1250 contains.
                out += static_cast<char>(*windows_1250_byte(cp));
                i += 2;
                continue;
            }
        }
        // Reached by a two-byte character outside the Polish letters, a longer sequence, and a
        // stray or broken byte alike.
        throw DataError("\"" + std::string(utf8) + "\" holds a character other than ASCII and the Polish letters");
    }
    return out;
}

std::string utf8_from_windows1250(std::string_view bytes)
{
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // A comma would split the unquoted CSV cell, and a plain backslash could be taken for the
        // start of an escape, so they come out as \x2C and \x5C.
        if (b >= 0x20 && b < 0x7F && c != ',' && c != '\\') {
            out += c;
            continue;
        }
        const char32_t cp = windows_1250_code_point(b);
        if (is_polish_letter(cp))
            append_utf8(out, cp);
        else
            out += hex_byte(b);
    }
    return out;
}

std::vector<TFitRec> read_fit_catalogue(const std::filesystem::path& csv)
{
    const CsvTable t = CsvTable::read(csv);
    // The columns are found before any row is read, so a source without one of them is refused
    // even when it has no rows.
    const std::size_t basis_col = t.column("basis");
    const std::size_t designation_col = t.column("designation");
    const std::size_t kind_col = t.column("kind");
    const std::size_t preferred_col = t.column("preferred");

    std::vector<TFitRec> records;
    for (std::size_t row = 0; row < t.row_count(); ++row) {
        // Builds the error with the row's file and line but does not throw it; each use does.
        auto bad = [&](const std::string& what) { return DataError(t.where(row) + ": " + what); };
        TFitRec rec;

        const std::string& basis = t.cell(row, basis_col);
        if (basis == "hole")
            rec.basis = kHoleBasis;
        else if (basis == "shaft")
            rec.basis = kShaftBasis;
        else
            throw bad("basis \"" + basis + "\" is neither hole nor shaft");

        const std::string& designation = t.cell(row, designation_col);
        // The limits are checked before FitText::from takes the text, so an overlong cell is an
        // error rather than being passed on.
        if (designation.empty() || designation.size() > 8)
            throw bad("designation \"" + designation + "\" must have 1 to 8 characters");
        for (char c : designation)
            if (static_cast<unsigned char>(c) >= 0x80) throw bad("designation \"" + designation + "\" is not ASCII");
        rec.designation = FitText::from(designation);

        std::string kind;
        try {
            kind = windows1250_from_utf8(t.cell(row, kind_col));
        } catch (const DataError& e) {
            // The converter knows only the text, so its error is raised again with the file and
            // line in front.
            throw bad(e.what());
        }
        // Measured after the conversion, because the limit is on stored bytes: "luźne" is 6 bytes
        // in UTF-8 but 5 in Windows-1250.
        if (kind.empty() || kind.size() > 8)
            throw bad("kind \"" + t.cell(row, kind_col) + "\" must have 1 to 8 characters");
        rec.kind_text = FitText::from(kind);

        const std::string& preferred = t.cell(row, preferred_col);
        if (preferred != "0" && preferred != "1") throw bad("preferred \"" + preferred + "\" is neither 1 nor 0");
        rec.preferred = preferred == "1" ? 1 : 0;

        records.push_back(rec);
    }
    return records;
}

// Encodes all records into one buffer, in the order given, and hands it over in a single call. No
// records give an empty buffer.
void write_fit_records(const std::filesystem::path& file, std::span<const TFitRec> records)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * kFitRecSize);
    for (const TFitRec& r : records) {
        const FitRecBytes b = encode_fit_rec(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    write_file_atomically(file, bytes);
}

std::size_t dump_fits_bytes(std::span<const std::uint8_t> bytes, std::ostream& out)
{
    out << "basis,designation,kind,preferred\n";
    // The condition keeps each slice within the data, so a short tail ends the loop and is only
    // counted in the return value.
    for (std::size_t i = 0; i + kFitRecSize <= bytes.size(); i += kFitRecSize) {
        const TFitRec rec = decode_fit_rec(bytes.subspan(i).first<kFitRecSize>());
        if (rec.basis == kHoleBasis)
            out << "hole";
        else if (rec.basis == kShaftBasis)
            out << "shaft";
        else
            out << int{rec.basis};
        // Both texts go through the escaping converter, so even a damaged record gives a line of
        // four cells.
        out << ',' << utf8_from_windows1250(rec.designation.view()) << ',' << utf8_from_windows1250(rec.kind_text.view())
            << ',' << int{rec.preferred} << '\n';
    }
    return bytes.size() % kFitRecSize;
}

FitsCheck check_fits_bytes(std::span<const std::uint8_t> fits, std::span<const std::uint8_t> tolerance)
{
    FitsCheck result;
    const std::size_t count = fits.size() / kFitRecSize;
    // A partial record is one fault of the file as a whole, under number 0; the whole records
    // before it are still checked.
    if (const std::size_t extra = fits.size() % kFitRecSize)
        result.faults.push_back({0, "length " + std::to_string(fits.size()) + " bytes is not a multiple of " +
                                        std::to_string(kFitRecSize) + ": " + count_of(extra, "byte") +
                                        " after record " + std::to_string(count)});
    // Built once and shared by all fits, so the tolerance records are decoded a single time.
    const ToleranceIndex tolerances(tolerance);
    for (std::size_t i = 0; i < count; ++i)
        check_fit(decode_fit_rec(fits.subspan(i * kFitRecSize).first<kFitRecSize>()), i + 1, tolerances, result);
    return result;
}

} // namespace galvora::data

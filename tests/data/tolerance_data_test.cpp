// The built tolerance file against limit deviations as ISO 286-2 prints them,
// looked up through the program's own lookup, and its size, soundness and
// reproducibility.
#include "data_command.h"
#include "output_file.h"
#include "iso/size_ranges.h"
#include "support/fixture_files.h"
#include "support/rule_name.h"
#include "tolerance_check.h"
#include "files/tolerance_file.h"
#include "iso/tolerance_letters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <tuple>

using namespace galvora;
using namespace galvora::testing;

namespace {

// Both paths come from macros, so the tests read the tolerance file already built, and the tables
// under the data folder, wherever those lie.
const std::filesystem::path kBuiltFile = GALVORA_TOLERANCE_FILE;
const std::filesystem::path kDataDir = GALVORA_DATA_DIR;

// The double nearest the decimal text, independent of the generator's way.
double mm(const char* text)
{
    // from_chars ignores the locale and rounds correctly, so "-0.0065" gives the double nearest
    // that decimal. If no number can be read, value stays 0. The text must not be null, because
    // strlen reads it.
    double value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

// One printed class of the standard. The rule text names the test case through RuleName, and upper
// and lower are either both given or both null.
struct PrintedValue {
    const char* rule;
    // Serves only to pick the size range. A size on the upper bound belongs to the range it
    // closes: the s6 row uses 3150 for 2800-3150.
    double size_mm;
    // The case of the letter carries the side: "H" is a hole, "h" a shaft.
    const char* letter;
    int grade;
    const char* upper;  ///< mm as printed; nullptr: the standard defines no such class
    const char* lower;

    // GoogleTest finds this overload by argument-dependent lookup and prints the rule instead of
    // the raw bytes of the struct.
    friend void PrintTo(const PrintedValue& p, std::ostream* os) { *os << p.rule; }
};

class PrintedValues : public ::testing::TestWithParam<PrintedValue> {};

TEST_P(PrintedValues, AreWhatTheLookupFinds)
{
    const PrintedValue& p = GetParam();
    // The first character is enough, since "ZC" is all capitals and "js" all small letters. The
    // cast is needed because isupper is undefined for a negative char.
    const Side side = std::isupper(static_cast<unsigned char>(p.letter[0])) ? Side::hole : Side::shaft;
    const ToleranceLookup t =
        find_tolerance(kBuiltFile, classify_range(p.size_mm), Letter::from(p.letter), static_cast<std::uint8_t>(p.grade), side);

    // An undefined class must be absent from the lookup, as with j8 at 5 mm. The return also keeps
    // the null texts away from mm().
    if (p.upper == nullptr) {
        EXPECT_FALSE(t.found());
        return;
    }
    // ASSERT rather than EXPECT: the deviations of a failed lookup mean nothing and must not be
    // compared.
    ASSERT_TRUE(t.found());
    // The comparison is exact on purpose. For H7 at 25 mm the file has to hold the very double
    // that "0.021" parses to, so a value one unit in the last place away fails.
    EXPECT_EQ(t.upper, mm(p.upper));
    EXPECT_EQ(t.lower, mm(p.lower));
}

// Limit deviations (mm) from the tables of ISO 286-2, one or two per rule of
// derivation, each at a size inside the range named.
INSTANTIATE_TEST_SUITE_P(
    Iso286, PrintedValues,
    ::testing::Values(
        PrintedValue{"basic hole H7 at 24-30", 25, "H", 7, "0.021", "0"},
        PrintedValue{"shaft a to h from es g6 at 24-30", 25, "g", 6, "-0.007", "-0.020"},
        PrintedValue{"a at 0-3 a11", 2, "a", 11, "-0.270", "-0.330"},
        PrintedValue{"IT1 below a micrometre h1 at 0-3", 2, "h", 1, "0", "-0.0008"},
        PrintedValue{"k grades 4 to 7 take their ei k6 at 50-65", 60, "k", 6, "0.021", "0.002"},
        PrintedValue{"k other grades have ei 0 k8 at 18-30", 25, "k", 8, "0.033", "0"},
        PrintedValue{"shaft m to zc from ei x7 at 14-18 split range", 15, "x", 7, "0.063", "0.045"},
        PrintedValue{"js keeps half micrometres js6 at 18-24", 20, "js", 6, "0.0065", "-0.0065"},
        PrintedValue{"JS keeps half micrometres JS7 at 6-10", 8, "JS", 7, "0.0075", "-0.0075"},
        PrintedValue{"JS halves a tenth JS1 at 120-180", 150, "JS", 1, "0.00175", "-0.00175"},
        PrintedValue{"tabulated j j5 at 40-50", 45, "j", 5, "0.006", "-0.005"},
        PrintedValue{"j8 at 0-3", 2, "j", 8, "0.008", "-0.006"},
        PrintedValue{"j8 not defined over 3 mm", 5, "j", 8, nullptr, nullptr},
        PrintedValue{"tabulated J J8 at 80-100", 90, "J", 8, "0.034", "-0.020"},
        PrintedValue{"K with delta K7 at 30-40", 35, "K", 7, "0.007", "-0.018"},
        PrintedValue{"M with delta M8 at 30-50", 35, "M", 8, "0.005", "-0.034"},
        PrintedValue{"N with delta N6 at 10-18", 12, "N", 6, "-0.009", "-0.020"},
        PrintedValue{"N above grade 8 has ES 0 N9 at 18-30", 25, "N", 9, "0", "-0.052"},
        PrintedValue{"M6 special case at 250-280", 260, "M", 6, "-0.009", "-0.041"},
        PrintedValue{"M6 special case at 280-315", 300, "M", 6, "-0.009", "-0.041"},
        PrintedValue{"M6 by the formula at 225-250", 240, "M", 6, "-0.008", "-0.037"},
        PrintedValue{"K above grade 8 not defined at 14-18", 15, "K", 9, nullptr, nullptr},
        PrintedValue{"K above grade 8 above 500 mm K9 at 2500-2800", 2600, "K", 9, "0", "-0.540"},
        PrintedValue{"no delta at 0-3 P7", 2, "P", 7, "-0.006", "-0.016"},
        PrintedValue{"P to ZC with delta S7 at 50-65", 60, "S", 7, "-0.042", "-0.072"},
        PrintedValue{"P to ZC above grade 7 without delta ZC11 at 100-120", 110, "ZC", 11, "-0.690", "-0.910"},
        PrintedValue{"grade 2 lacks the delta it needs P2 at 3-6", 5, "P", 2, nullptr, nullptr},
        PrintedValue{"corrigendum R10 at 18-24", 20, "R", 10, "-0.028", "-0.112"},
        PrintedValue{"corrigendum E8 at 100-120", 110, "E", 8, "0.126", "0.072"},
        PrintedValue{"corrigendum A13 at 315-355", 320, "A", 13, "2.090", "1.200"},
        PrintedValue{"corrigendum f9 at 250-280", 260, "f", 9, "-0.056", "-0.186"},
        PrintedValue{"t only above 24 mm t6 at 18-24", 20, "t", 6, nullptr, nullptr},
        PrintedValue{"cd only up to 50 mm cd7 at 50-65", 60, "cd", 7, nullptr, nullptr},
        PrintedValue{"above 500 mm H7 at 500-560", 520, "H", 7, "0.070", "0"},
        PrintedValue{"above 500 mm N7 at 1400-1600", 1500, "N", 7, "-0.078", "-0.203"},
        PrintedValue{"above 500 mm u6 at 800-900", 850, "u", 6, "0.996", "0.940"},
        PrintedValue{"above 500 mm s6 at 2800-3150", 3150, "s", 6, "1.535", "1.400"},
        PrintedValue{"above 500 mm U7 at 2800-3150", 3000, "U", 7, "-3.200", "-3.410"},
        PrintedValue{"a not above 500 mm", 520, "a", 11, nullptr, nullptr}),
    galvora::testing::RuleName{});

std::size_t letter_index(const TToleranceRec& r)
{
    // Any kind other than kHoleKind is looked up in the shaft list. A letter missing from the list
    // gets the list's size as its index and so sorts behind all listed letters.
    const auto& list = r.kind == kHoleKind ? kHoleLetterList : kShaftLetterList;
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), r.letter.view()) - list.begin());
}

std::vector<TToleranceRec> records_of(const std::vector<std::uint8_t>& bytes)
{
    // Cuts the bytes into records of fixed size. Adding the size on the left of the comparison,
    // instead of subtracting it on the right, keeps an empty or short input from wrapping round.
    // An incomplete tail is dropped silently, so a caller that cares has to check the length
    // itself.
    std::vector<TToleranceRec> records;
    for (std::size_t i = 0; i + kToleranceRecSize <= bytes.size(); i += kToleranceRecSize)
        records.push_back(decode_tolerance_rec(std::span(bytes).subspan(i).first<kToleranceRecSize>()));
    return records;
}

TEST(BuiltToleranceFile, HoldsEachDefinedClassOnceInBuildOrderAndPassesTheCheck)
{
    const std::vector<std::uint8_t> bytes = data::read_file_bytes(kBuiltFile);
    // Must come before decoding, because records_of would hide a truncated last record.
    ASSERT_EQ(bytes.size() % kToleranceRecSize, 0u);
    const std::vector<TToleranceRec> records = records_of(bytes);

    // The two counts by kind below add up to this total, 14187 + 15124 = 29311, which leaves no
    // room for a record of a third kind. A change to the tables that adds or removes a class has
    // to change these numbers too.
    EXPECT_EQ(records.size(), 29311u);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const auto& r) { return r.kind == kHoleKind; }), 14187);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const auto& r) { return r.kind == kShaftKind; }), 15124);
    EXPECT_EQ(data::check_tolerance_bytes(bytes), std::vector<data::Finding>{});

    // Strictly rising keys: the fixed order, and no key twice.
    auto key = [](const TToleranceRec& r) { return std::tuple(r.kind, letter_index(r), r.grade, r.range_no); };
    // Comparing neighbours is enough, since a strict order is transitive. The tuple compares kind
    // first, then letter position, grade and range. The message counts from one, so a failure at i
    // = 1 names record 2.
    for (std::size_t i = 1; i < records.size(); ++i)
        ASSERT_LT(key(records[i - 1]), key(records[i])) << "record " << i + 1;
    // The alignment bytes carry no data, but they are part of the file, and the byte-for-byte
    // comparison further down needs them fixed.
    for (const TToleranceRec& r : records) {
        ASSERT_EQ(r.alignment[0], 0);
        ASSERT_EQ(r.alignment[1], 0);
        ASSERT_FALSE(r.upper > kNoValueAbove || r.lower > kNoValueAbove) << "no 99 markers";
    }
}

// A value computed in floating point (6.5 * 0.001) can miss the double
// nearest 0.0065 by a unit in the last place; its shortest exact text then
// has far more than five decimals.
TEST(BuiltToleranceFile, EveryDeviationIsTheDoubleNearestAHundredthOfAMicrometre)
{
    // Counts the digits after the point in the shortest fixed text that reads back as the same
    // double. 0.0065 gives "0.0065", 6 - 1 - 1 = 4 decimals; 0.00175 gives 5; a plain "0" has no
    // point and counts 0. A minus sign stands before the point and does not matter.
    auto decimals = [](double v) {
        char buf[64];
        const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
        const std::string_view text(buf, static_cast<std::size_t>(end - buf));
        const std::size_t point = text.find('.');
        return point == std::string_view::npos ? 0 : text.size() - point - 1;
    };
    for (const TToleranceRec& r : records_of(data::read_file_bytes(kBuiltFile))) {
        // Five decimals of a millimetre are hundredths of a micrometre. The int conversions make
        // grade and range print as numbers, where a byte would print as a character.
        ASSERT_LE(decimals(r.upper), 5u) << r.letter.str() << int{r.grade} << " range " << int{r.range_no};
        ASSERT_LE(decimals(r.lower), 5u) << r.letter.str() << int{r.grade} << " range " << int{r.range_no};
    }
}

TEST(BuiltToleranceFile, IsRebuiltByteForByteFromItsSources)
{
    galvora::testing::TempDir dir;
    std::ostringstream out, err;
    // Two builds, each compared with the built file, show that the result repeats and that the
    // built file matches the present tables. Both go to the temporary folder, so the built file is
    // not touched.
    for (const char* name : {"first.dan", "second.dan"})
        ASSERT_EQ(data::run_data_command({"build-tolerances", (kDataDir / "iso286").string(), (dir / name).string()}, out, err),
                  data::kExitSound)
            << err.str();
    const std::vector<std::uint8_t> built = data::read_file_bytes(kBuiltFile);
    // EXPECT_TRUE on == keeps a mismatch from printing the contents of the byte vectors.
    EXPECT_TRUE(data::read_file_bytes(dir / "first.dan") == built);
    EXPECT_TRUE(data::read_file_bytes(dir / "second.dan") == built);
}

// A maintainer's slip in a table stops the build with the file and line,
// rather than producing a file with a wrong or missing class.
struct SourceSlip {
    const char* rule;
    const char* file;
    // Has to occur in the file as it stands; the first occurrence is the one replaced.
    const char* from;  ///< text replaced once in the file
    const char* to;
    // Only a part of the error output, so the rest of the wording may change freely.
    const char* message;

    friend void PrintTo(const SourceSlip& p, std::ostream* os) { *os << p.rule; }
};

class SourceSlips : public ::testing::TestWithParam<SourceSlip> {};

TEST_P(SourceSlips, StopTheBuildNamingThePlace)
{
    const SourceSlip& s = GetParam();
    galvora::testing::TempDir dir;
    // Copies the files of the folder into the existing temporary one, so the slip never reaches
    // the real tables. Subfolders are not copied.
    std::filesystem::copy(kDataDir / "iso286", dir.path());
    std::ostringstream text;
    text << std::ifstream(dir / s.file).rdbuf();
    std::string content = text.str();
    const std::size_t at = content.find(s.from);
    // A table edited so that the text no longer occurs must fail here; otherwise the build would
    // run on unaltered sources. A file that cannot be read gives empty content and ends here too.
    ASSERT_NE(at, std::string::npos);
    content.replace(at, std::strlen(s.from), s.to);
    // The temporary stream closes at the end of this statement, so the changed table is fully
    // written before the build reads it.
    std::ofstream(dir / s.file, std::ios::trunc) << content;

    std::ostringstream out, err;
    EXPECT_EQ(data::run_data_command({"build-tolerances", dir.path().string(), (dir / "out.dan").string()}, out, err),
              data::kExitUnusable);
    EXPECT_NE(err.str().find(s.message), std::string::npos) << err.str();
    // A refused build may not leave an output file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dan"));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SourceSlips,
    ::testing::Values(
        SourceSlip{"a third decimal is refused", "it_grades.csv", "1,0,3,0.8,", "1,0,3,0.825,", "it_grades.csv:2: IT1:"},
        SourceSlip{"a value that is not a number is refused", "shaft_fundamental_deviations.csv", "-270,-140,-60",
                   "-270,-14O,-60", "shaft_fundamental_deviations.csv:2: b_es:"},
        SourceSlip{"a row in the wrong range is refused", "delta.csv", "3,6,10,", "3,6,11,",
                   "delta.csv:4: expected the row of range 3"},
        SourceSlip{"a renamed column is refused", "hole_fundamental_deviations.csv", "ZA_ES_base", "ZA_ES",
                   "no column \"ZA_ES_base\""},
        SourceSlip{"a row with a cell missing is refused", "j_J_values.csv", "1,0,3,-2,-2,-4,-6,2,4,6",
                   "1,0,3,-2,-2,-4,-6,2,4", "j_J_values.csv:2: 9 cells"}),
    galvora::testing::RuleName{});

} // namespace

#include "files/record_reader.h"
#include "files/run_error.h"
#include "support/fixture_files.h"
#include "files/tolerance_file.h"

#include "support/rule_name.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace galvora;
using namespace galvora::testing;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ToleranceRec, RoundTripsThroughLittleEndianBytes)
{
    const TToleranceRec rec = tol(kHoleKind, 7, "JS", 6, 0.0065, -0.0065);
    const ToleranceRecBytes bytes = encode_tolerance_rec(rec);
    // Byte layout: kind, range, grade, letter length, two letter bytes, two
    // alignment bytes, then the two doubles least significant byte first.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 7);
    EXPECT_EQ(bytes[2], 6);
    EXPECT_EQ(bytes[3], 2);
    EXPECT_EQ(bytes[4], 'J');
    EXPECT_EQ(bytes[5], 'S');
    EXPECT_EQ(bytes[6], 0);
    EXPECT_EQ(bytes[7], 0);
    // 1.0 is 0x3FF0000000000000: its top byte comes last.
    const ToleranceRecBytes one = encode_tolerance_rec(tol(0, 1, "h", 1, 1.0, 0.0));
    EXPECT_EQ(one[8 + 7], 0x3F);
    EXPECT_EQ(one[8 + 6], 0xF0);
    EXPECT_EQ(one[8], 0x00);

    const TToleranceRec back = decode_tolerance_rec(bytes);
    EXPECT_EQ(back.kind, rec.kind);
    EXPECT_EQ(back.range_no, rec.range_no);
    EXPECT_EQ(back.grade, rec.grade);
    EXPECT_EQ(back.letter, rec.letter);
    EXPECT_EQ(back.upper, rec.upper);
    EXPECT_EQ(back.lower, rec.lower);
}

// A fixture of a few records, each row of the table below naming the rule
// it shows.
class FindTolerance : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_tolerance_file(file, {
            tol(kHoleKind, 7, "H", 7, 0.021, 0.0),
            tol(kShaftKind, 7, "g", 6, -0.007, -0.020),
            tol(kHoleKind, 7, "J", 7, 0.012, -0.009),
            tol(kHoleKind, 7, "K", 9, 99.0, 99.0),      // no value
            tol(kHoleKind, 7, "M", 9, 0.0, 99.0),       // no value in one field
            tol(kHoleKind, 7, "N", 9, 89.99, -89.99),  // just below 90 is a value
            tol(kHoleKind, 7, "R", 9, 90.0, -90.0),     // and 90 itself: not above 90
            tol(kShaftKind, 7, "h", 7, 0.0, -0.021),    // shaft record
            tol(kShaftKind, 7, "P", 7, -0.5, -0.6),     // a shaft record with a hole's letter
            tol(kHoleKind, 7, "P", 7, -0.014, -0.035),  // the hole record of the same key, after it
            tol(kHoleKind, 8, "H", 8, 0.039, 0.0),      // first of two
            tol(kHoleKind, 8, "H", 8, 0.5, 0.4),        // duplicate, never read
            tol(kShaftKind, 9, "h", 9, 0.0, -0.062),
        });
    }

    ToleranceLookup query(int range_no, const char* letter, int grade, Side side = Side::hole)
    {
        return find_tolerance(file, static_cast<std::uint8_t>(range_no), Letter::from(letter),
                              static_cast<std::uint8_t>(grade), side);
    }

    TempDir dir;
    std::filesystem::path file = dir / "dravimor.dan";
};

TEST_F(FindTolerance, HoleAndShaftRecordsGiveTheirDeviations)
{
    const ToleranceLookup hole = query(7, "H", 7, Side::hole);
    EXPECT_TRUE(hole.found());
    EXPECT_EQ(hole.upper, 0.021);
    EXPECT_EQ(hole.lower, 0.0);
    const ToleranceLookup shaft = query(7, "g", 6, Side::shaft);
    EXPECT_TRUE(shaft.found());
    EXPECT_EQ(shaft.upper, -0.007);
    EXPECT_EQ(shaft.lower, -0.020);
}

struct MatchCase {
    const char* rule;
    int range_no;
    const char* letter;
    int grade;
    Side side;
    NoValue no_value;
};

const MatchCase kMatchCases[] = {
    {"a key that exists is found", 7, "J", 7, Side::hole, NoValue::none},
    {"99 in both deviations is no value", 7, "K", 9, Side::hole, NoValue::not_defined},
    {"99 in one deviation is no value", 7, "M", 9, Side::hole, NoValue::not_defined},
    {"just below 90 counts as a value", 7, "N", 9, Side::hole, NoValue::none},
    {"exactly 90 and -90 count as a value", 7, "R", 9, Side::hole, NoValue::none},
    {"JS does not match J", 7, "JS", 7, Side::hole, NoValue::not_in_file},
    {"h does not match H", 8, "h", 8, Side::shaft, NoValue::not_in_file},
    {"H does not match h", 9, "H", 9, Side::hole, NoValue::not_in_file},
    {"g does not match G", 7, "G", 6, Side::hole, NoValue::not_in_file},
    {"a hole query is not answered by a shaft record", 7, "g", 6, Side::hole, NoValue::not_in_file},
    {"a shaft query is not answered by a hole record", 7, "H", 7, Side::shaft, NoValue::not_in_file},
    {"another range does not match", 6, "H", 7, Side::hole, NoValue::not_in_file},
    {"an empty letter is nothing chosen", 7, "", 7, Side::hole, NoValue::not_chosen},
    {"grade 0 is nothing chosen", 7, "H", 0, Side::hole, NoValue::not_chosen},
};

class FindToleranceMatch : public FindTolerance, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(FindToleranceMatch, MatchesRangeLetterGradeAndSide)
{
    const MatchCase& c = GetParam();
    const ToleranceLookup t = query(c.range_no, c.letter, c.grade, c.side);
    EXPECT_EQ(t.no_value, c.no_value) << c.rule;
    if (!t.found()) {
        EXPECT_EQ(t.upper, 0.0) << c.rule << ": no deviations without a value";
        EXPECT_EQ(t.lower, 0.0) << c.rule;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FindToleranceMatch, ::testing::ValuesIn(kMatchCases), galvora::testing::RuleName());

// A shaft record lettered like a hole once answered the hole query with the
// shaft's figures; the hole record of the key, further on, is the answer.
TEST_F(FindTolerance, RecordOfTheOtherKindIsPassedOver)
{
    const ToleranceLookup hole = query(7, "P", 7, Side::hole);
    EXPECT_TRUE(hole.found());
    EXPECT_EQ(hole.upper, -0.014);
    EXPECT_EQ(hole.lower, -0.035);
    const ToleranceLookup shaft = query(7, "P", 7, Side::shaft);
    EXPECT_EQ(shaft.upper, -0.5);
}

TEST_F(FindTolerance, FirstOfTwoRecordsWins)
{
    const ToleranceLookup t = query(8, "H", 8);
    EXPECT_EQ(t.upper, 0.039);
    EXPECT_EQ(t.lower, 0.0);
}

TEST_F(FindTolerance, BytesPastTheLetterLengthAreIgnored)
{
    TToleranceRec rec = tol(kHoleKind, 3, "H", 6, 0.009, 0.0);
    rec.letter.chars[1] = 'x';
    rec.alignment[0] = 0xAB;
    write_tolerance_file(file, {rec});
    EXPECT_TRUE(query(3, "H", 6).found());
    EXPECT_FALSE(query(3, "Hx", 6).found());
}

// A file that cannot be the tolerance file is a broken install, never a
// class "without a value": the error names the file and what is wrong.
struct DamagedCase {
    const char* rule;
    std::vector<TToleranceRec> records;
    const char* why;
};

const std::vector<DamagedCase>& damaged_cases()
{
    static const std::vector<DamagedCase> cases = {
        {"an empty file", {}, "nie zawiera żadnego rekordu"},
        {"range 0", {tol(kHoleKind, 0, "H", 7, 0.021, 0.0)}, "rekord 1 ma numer zakresu wymiarów 0"},
        {"range 42", {tol(kHoleKind, 7, "G", 7, 0.028, 0.007), tol(kHoleKind, 42, "H", 7, 0.021, 0.0)},
         "rekord 2 ma numer zakresu wymiarów 42"},
        {"grade 0", {tol(kHoleKind, 7, "H", 0, 0.021, 0.0)}, "rekord 1 ma klasę IT 0"},
        {"grade 19", {tol(kHoleKind, 7, "H", 19, 0.021, 0.0)}, "rekord 1 ma klasę IT 19"},
        {"a letter of no characters", {tol(kHoleKind, 7, "", 7, 0.021, 0.0)}, "rekord 1 ma literę o długości 0"},
        {"kind 7", {tol(7, 7, "H", 7, 0.021, 0.0)}, "rekord 1 ma rodzaj 7"},
        {"a deviation of -1.7e308", {tol(kHoleKind, 7, "H", 7, 0.021, -1.7e308)}, "klasa H7 w zakresie 7"},
        {"plus infinity", {tol(kHoleKind, 7, "H", 7, kInf, 0.0)}, "klasa H7 w zakresie 7"},
        {"minus infinity", {tol(kHoleKind, 7, "H", 7, 0.0, -kInf)}, "klasa H7 w zakresie 7"},
        {"below -90 mm", {tol(kHoleKind, 7, "H", 7, 0.0, -90.5)}, "klasa H7 w zakresie 7"},
    };
    return cases;
}

TEST_F(FindTolerance, DamagedFileIsAnErrorNamingTheFile)
{
    for (const DamagedCase& c : damaged_cases()) {
        write_tolerance_file(file, c.records);
        try {
            query(7, "H", 7);
            ADD_FAILURE() << c.rule << ": no error";
        } catch (const RunError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("„" + file.string() + "” jest uszkodzony"), std::string::npos) << c.rule << ": " << what;
            EXPECT_NE(what.find(c.why), std::string::npos) << c.rule << ": " << what;
        }
    }
}

// A record the scan never reaches is not judged: the first match ends it.
TEST_F(FindTolerance, DamagedRecordAfterTheMatchIsNeverReached)
{
    write_tolerance_file(file, {tol(kHoleKind, 7, "H", 7, 0.021, 0.0), tol(9, 0, "", 0, 0.0, 0.0)});
    EXPECT_TRUE(query(7, "H", 7).found());
}

TEST_F(FindTolerance, BothSidesOfAFitComeFromOnePass)
{
    const std::array<ToleranceKey, 2> keys{{{7, Letter::from("H"), 7, Side::hole},
                                            {7, Letter::from("g"), 6, Side::shaft}}};
    std::array<std::optional<TToleranceRec>, 2> found;
    find_tolerance_records(file, keys, found);
    ASSERT_TRUE(found[0] && found[1]);
    EXPECT_EQ(found[0]->upper, 0.021);
    EXPECT_EQ(found[1]->upper, -0.007);
}

// More keys than a fit's two (one class over several ranges): each still
// gets its own first record, none is dropped.
TEST_F(FindTolerance, ManyKeysEachGetTheirRecord)
{
    const std::array<ToleranceKey, 5> keys{{{7, Letter::from("H"), 7, Side::hole},
                                            {8, Letter::from("H"), 8, Side::hole},
                                            {9, Letter::from("h"), 9, Side::shaft},
                                            {7, Letter::from("P"), 7, Side::hole},
                                            {9, Letter::from("H"), 7, Side::hole}}};
    std::array<std::optional<TToleranceRec>, 5> found;
    find_tolerance_records(file, keys, found);
    ASSERT_TRUE(found[0] && found[1] && found[2] && found[3]);
    EXPECT_EQ(found[0]->upper, 0.021);
    EXPECT_EQ(found[1]->upper, 0.039) << "the first of two";
    EXPECT_EQ(found[2]->lower, -0.062);
    EXPECT_EQ(found[3]->upper, -0.014) << "the hole record, not the shaft's with the same letter";
    EXPECT_FALSE(found[4]);
}

TEST_F(FindTolerance, LargeFileIsScannedPastTheReadBuffer)
{
    // More records than one read of the buffer holds, the key in the last.
    const std::size_t filler = kRecordReaderBufferBytes / kToleranceRecSize + 100;
    std::vector<TToleranceRec> records(filler, tol(kHoleKind, 1, "A", 1, 0.1, 0.0));
    records.push_back(tol(kHoleKind, 41, "U", 7, -3.2, -3.41));
    write_tolerance_file(file, records);
    ASSERT_GT(std::filesystem::file_size(file), kRecordReaderBufferBytes);
    const ToleranceLookup t = query(41, "U", 7);
    EXPECT_TRUE(t.found());
    EXPECT_EQ(t.lower, -3.41);
}

class FindToleranceErrors : public FindTolerance {};

TEST_F(FindToleranceErrors, ReportTheRunTimeTextAndCloseTheFile)
{
    const std::size_t descriptors = open_descriptor_count();
    auto expect_error = [&](const char* rule, const char* message) {
        try {
            query(7, "H", 7);
            ADD_FAILURE() << rule << ": no error";
        } catch (const RunError& e) {
            EXPECT_STREQ(e.what(), message) << rule;
        }
        EXPECT_EQ(open_descriptor_count(), descriptors) << rule << ": a handle stayed open";
    };

    std::filesystem::remove(file);
    expect_error("missing file", "File not found");

    auto partial = tolerance_bytes({tol(kShaftKind, 1, "a", 9, -0.27, -0.295)});
    partial.resize(partial.size() + 10);
    write_bytes(file, partial);
    expect_error("partial last record", "Read beyond end of file");

    write_tolerance_file(file, {tol(kHoleKind, 7, "H", 7, kNaN, 0.0)});
    expect_error("NaN upper deviation", "Invalid floating point operation");
    write_tolerance_file(file, {tol(kHoleKind, 7, "H", 7, 0.021, kNaN)});
    expect_error("NaN lower deviation", "Invalid floating point operation");

    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    expect_error("a directory in place of the file", "File access denied");
}

TEST_F(FindTolerance, PartialRecordAfterTheMatchIsNeverReached)
{
    auto bytes = tolerance_bytes({tol(kHoleKind, 7, "H", 7, 0.021, 0.0)});
    bytes.resize(bytes.size() + 5);
    write_bytes(file, bytes);
    EXPECT_TRUE(query(7, "H", 7).found());
}

TEST_F(FindTolerance, NaNInARecordThatDoesNotMatchIsHarmless)
{
    write_tolerance_file(file, {tol(kHoleKind, 7, "G", 7, kNaN, kNaN), tol(kHoleKind, 7, "H", 7, 0.021, 0.0)});
    EXPECT_TRUE(query(7, "H", 7).found());
}

} // namespace

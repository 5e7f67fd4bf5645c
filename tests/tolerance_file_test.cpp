#include "fits_file.h"
#include "run_error.h"
#include "support/fixture_files.h"
#include "tolerance_file.h"

#include "support/rule_name.h"

#include <gtest/gtest.h>

#include <limits>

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
            tol(kHoleKind, 7, "N", 9, 90.0, 0.0),       // exactly 90 is a value
            tol(kHoleKind, 7, "R", 9, 0.0, -kInf),      // no value, though not above 90
            tol(kHoleKind, 7, "S", 9, kInf, 0.0),       // no value
            tol(kShaftKind, 7, "h", 7, 0.0, -0.021),    // shaft record
            tol(kShaftKind, 7, "P", 7, -0.5, -0.6),     // kind 0 though upper case: kind is not matched
            tol(kHoleKind, 8, "H", 8, 0.039, 0.0),      // first of two
            tol(kHoleKind, 8, "H", 8, 0.5, 0.4),        // duplicate, never read
            tol(7, 8, "F", 7, 0.05, 0.025),             // any kind but 1 is a shaft
            tol(kShaftKind, 9, "h", 9, 0.0, -0.062),
        });
    }

    TWorkValues query(int range_no, const char* letter, int grade, double nominal = 25.0)
    {
        TWorkValues w;
        w.nominal = nominal;
        w.range_no = static_cast<std::uint8_t>(range_no);
        w.letter = Letter::from(letter);
        w.grade = static_cast<std::uint8_t>(grade);
        find_tolerance(w, file);
        return w;
    }

    TempDir dir;
    std::filesystem::path file = dir / "dravimor.dan";
};

TEST_F(FindTolerance, HoleRecordFillsTheHoleSide)
{
    const TWorkValues w = query(7, "H", 7);
    EXPECT_EQ(w.found, 1);
    EXPECT_EQ(w.ES, 0.021);
    EXPECT_EQ(w.EI, 0.0);
    EXPECT_EQ(w.Nmax_o, 25.0 + 0.021);
    EXPECT_EQ(w.Nmin_o, 25.0);
    EXPECT_EQ(w.es, 0.0);
    EXPECT_EQ(w.Nmax_w, 0.0);
}

TEST_F(FindTolerance, ShaftRecordFillsTheShaftSide)
{
    const TWorkValues w = query(7, "g", 6);
    EXPECT_EQ(w.found, 1);
    EXPECT_EQ(w.es, -0.007);
    EXPECT_EQ(w.ei, -0.020);
    EXPECT_EQ(w.Nmax_w, 25.0 - 0.007);
    EXPECT_EQ(w.Nmin_w, 25.0 - 0.020);
    EXPECT_EQ(w.ES, 0.0);
}

struct MatchCase {
    const char* rule;
    int range_no;
    const char* letter;
    int grade;
    int found;
};

const MatchCase kMatchCases[] = {
    {"a key that exists is found", 7, "J", 7, 1},
    {"99 in both deviations is no value", 7, "K", 9, 0},
    {"99 in one deviation is no value", 7, "M", 9, 0},
    {"exactly 90 counts as a value", 7, "N", 9, 1},
    {"minus infinity is no value", 7, "R", 9, 0},
    {"plus infinity is no value", 7, "S", 9, 0},
    {"JS does not match J", 7, "JS", 7, 0},
    {"h does not match H", 8, "h", 8, 0},
    {"H does not match h", 9, "H", 9, 0},
    {"g does not match G", 7, "G", 6, 0},
    {"kind is not part of the match", 7, "P", 7, 1},
    {"another range does not match", 6, "H", 7, 0},
    {"an empty letter matches nothing", 7, "", 7, 0},
    {"grade 0 matches nothing", 7, "H", 0, 0},
};

class FindToleranceMatch : public FindTolerance, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(FindToleranceMatch, MatchesRangeLetterAndGrade)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(query(c.range_no, c.letter, c.grade).found, c.found) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(Table, FindToleranceMatch, ::testing::ValuesIn(kMatchCases), galvora::testing::RuleName());

TEST_F(FindTolerance, KindDecidesTheSideNotTheLetterCase)
{
    const TWorkValues upper_case_shaft = query(7, "P", 7);
    EXPECT_EQ(upper_case_shaft.es, -0.5);
    EXPECT_EQ(upper_case_shaft.ES, 0.0);
    const TWorkValues odd_kind = query(8, "F", 7);
    EXPECT_EQ(odd_kind.es, 0.05);
    EXPECT_EQ(odd_kind.ei, 0.025);
}

TEST_F(FindTolerance, FirstOfTwoRecordsWins)
{
    const TWorkValues w = query(8, "H", 8, 35.0);
    EXPECT_EQ(w.ES, 0.039);
    EXPECT_EQ(w.EI, 0.0);
}

TEST_F(FindTolerance, NoValueCopiesTheDeviationsButNotTheLimits)
{
    TWorkValues w = query(7, "H", 7);
    w.letter = Letter::from("K");
    w.grade = 9;
    find_tolerance(w, file);
    EXPECT_EQ(w.found, 0);
    EXPECT_EQ(w.ES, 99.0);
    EXPECT_EQ(w.Nmax_o, 25.021);  // the limits of the previous lookup stay
}

TEST_F(FindTolerance, MissingKeyAfterAFoundOneLeavesFoundZero)
{
    TWorkValues w = query(7, "H", 7);
    ASSERT_EQ(w.found, 1);
    w.letter = Letter::from("ZC");
    find_tolerance(w, file);
    EXPECT_EQ(w.found, 0);
    EXPECT_EQ(w.ES, 0.021);
}

TEST_F(FindTolerance, BytesPastTheLetterLengthAreIgnored)
{
    TToleranceRec rec = tol(kHoleKind, 3, "H", 6, 0.009, 0.0);
    rec.letter.chars[1] = 'x';
    rec.alignment[0] = 0xAB;
    write_tolerance_file(file, {rec});
    EXPECT_EQ(query(3, "H", 6).found, 1);
    EXPECT_EQ(query(3, "Hx", 6).found, 0);
}

// No query names such a record: the pages ask with an empty letter or grade
// 0 only when nothing is chosen, and that must stay "no value".
TEST_F(FindTolerance, RecordWithoutLetterOrGradeMatchesNoQuery)
{
    write_tolerance_file(file, {tol(kHoleKind, 7, "", 7, 0.021, 0.0), tol(kShaftKind, 7, "g", 0, -0.007, -0.020)});
    EXPECT_EQ(query(7, "", 7).found, 0);
    EXPECT_EQ(query(7, "g", 0).found, 0);
    EXPECT_FALSE(find_basis_tolerance(file, 7, Letter(), 7, kHoleKind).found);
    EXPECT_FALSE(find_basis_tolerance(file, 7, Letter::from("g"), 0, kShaftKind).found);
}

TEST_F(FindTolerance, EmptyFileMatchesNothing)
{
    write_bytes(file, {});
    EXPECT_EQ(query(7, "H", 7).found, 0);
}

TEST_F(FindTolerance, LargeFileIsScannedPastTheReadBuffer)
{
    std::vector<TToleranceRec> records(10000, tol(kHoleKind, 1, "A", 1, 0.1, 0.0));
    records.push_back(tol(kHoleKind, 41, "U", 7, -3.2, -3.41));
    write_tolerance_file(file, records);
    const TWorkValues w = query(41, "U", 7, 3000.0);
    EXPECT_EQ(w.found, 1);
    EXPECT_EQ(w.EI, -3.41);
}

class FindToleranceErrors : public FindTolerance {};

TEST_F(FindToleranceErrors, ReportTheRunTimeTextAndCloseTheFile)
{
    const std::size_t descriptors = open_descriptor_count();
    auto expect_error = [&](const char* rule, const char* message) {
        TWorkValues w;
        w.range_no = 7;
        w.letter = Letter::from("H");
        w.grade = 7;
        w.ES = 0.5;
        w.found = 1;
        try {
            find_tolerance(w, file);
            ADD_FAILURE() << rule << ": no error";
        } catch (const RunError& e) {
            EXPECT_STREQ(e.what(), message) << rule;
        }
        EXPECT_EQ(w.found, 0) << rule;
        EXPECT_EQ(w.ES, 0.5) << rule << ": nothing partial is written";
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
    EXPECT_EQ(query(7, "H", 7).found, 1);
}

TEST_F(FindTolerance, NaNInARecordThatDoesNotMatchIsHarmless)
{
    write_tolerance_file(file, {tol(kHoleKind, 7, "G", 7, kNaN, kNaN), tol(kHoleKind, 7, "H", 7, 0.021, 0.0)});
    EXPECT_EQ(query(7, "H", 7).found, 1);
}

} // namespace

// The rules every page follows, through the one call per action: the typed
// size, the lookup of each side, the limits, the six figures and what a
// failed file leaves of the answer.
#include "answers.h"
#include "number_text.h"
#include "support/fixture_files.h"

#include "support/rule_name.h"

#include <gtest/gtest.h>

#include <limits>

using namespace galvora;
using namespace galvora::testing;

namespace {

constexpr std::uint8_t kRange25 = 7;  // above 24 up to 30 mm

class Answers : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_tolerance_file(file, {
            // Records of the other kind stand first: a shaft lettered H, a hole lettered g.
            tol(kShaftKind, kRange25, "H", 7, 0.5, 0.4),
            tol(kHoleKind, kRange25, "g", 6, 0.3, 0.2),
            tol(kHoleKind, kRange25, "H", 7, 0.021, 0.0),
            tol(kShaftKind, kRange25, "g", 6, -0.007, -0.020),
            tol(kShaftKind, kRange25, "js", 6, 0.0065, -0.0065),
            tol(kHoleKind, kRange25, "A", 18, 99.0, 0.3),
            tol(kShaftKind, 8, "g", 6, -0.009, -0.025),
        });
    }

    static std::string mm(double v) { return format_mm(v); }

    TempDir dir;
    std::filesystem::path file = dir / "dravimor.dan";
};

struct SizeCase {
    const char* rule;
    const char* text;
    bool accepted;
    double nominal;
    int range_no;
};

const SizeCase kSizeCases[] = {
    {"a whole size", "25", true, 25.0, 7},
    {"a decimal comma", "25,5", true, 25.5, 7},
    {"a decimal point", "25.5", true, 25.5, 7},
    {"3150 is the largest size", "3150", true, 3150.0, 41},
    {"zero is refused", "0", false, 0.0, 0},
    {"a negative size is refused", "-1", false, -1.0, 0},
    {"a size above 3150 is refused", "3150.0001", false, 3150.0001, 0},
    {"an empty text is refused", "", false, 0.0, 0},
    {"text that is no number is refused", "2.5 mm", false, std::numeric_limits<double>::quiet_NaN(), 0},
    {"a number too large for a double is refused", "1e400", false, std::numeric_limits<double>::quiet_NaN(), 0},
};

class ReadSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ReadSize, ParsesTestsTheSpanAndClassifies)
{
    const SizeCase& c = GetParam();
    const SizeAnswer size = read_size(c.text);
    EXPECT_EQ(size.accepted(), c.accepted) << c.rule;
    EXPECT_EQ(size.range_no, c.range_no) << c.rule;
    if (std::isnan(c.nominal))
        EXPECT_TRUE(std::isnan(size.nominal)) << c.rule;
    else
        EXPECT_EQ(size.nominal, c.nominal) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(Table, ReadSize, ::testing::ValuesIn(kSizeCases), galvora::testing::RuleName());

TEST_F(Answers, HoleOfAClassGivesDeviationsAndLimits)
{
    const ClassAnswer a = answer_class(file, "25", Side::hole, {"H", "7"});
    ASSERT_TRUE(a.size.accepted());
    EXPECT_FALSE(a.failure);
    ASSERT_TRUE(a.side.found());
    EXPECT_EQ(mm(a.side.upper), "0.021");
    EXPECT_EQ(mm(a.side.lower), "0.000");
    EXPECT_EQ(mm(a.side.limits.largest), "25.021");
    EXPECT_EQ(mm(a.side.limits.smallest), "25.000");
}

TEST_F(Answers, HalfMicrometresReachTheLimits)
{
    const ClassAnswer a = answer_class(file, "25,5", Side::shaft, {"js", "6"});
    ASSERT_TRUE(a.side.found());
    EXPECT_EQ(mm(a.side.upper), "0.0065");
    EXPECT_EQ(mm(a.side.limits.largest), "25.5065");
    EXPECT_EQ(mm(a.side.limits.smallest), "25.4935");
}

struct NoValueCase {
    const char* rule;
    Side side;
    const char* letter;
    const char* grade;
    NoValue no_value;
};

const NoValueCase kNoValueCases[] = {
    {"no letter chosen", Side::hole, "", "7", NoValue::not_chosen},
    {"no grade chosen", Side::hole, "H", "", NoValue::not_chosen},
    {"a class without a record", Side::hole, "ZC", "11", NoValue::not_in_file},
    {"a class marked undefined", Side::hole, "A", "18", NoValue::not_defined},
    {"a hole letter on the shaft side finds no shaft", Side::shaft, "H", "7", NoValue::none},
    {"a shaft record with a hole letter never answers the hole", Side::hole, "g", "6", NoValue::none},
};

class AnswersNoValue : public Answers, public ::testing::WithParamInterface<NoValueCase> {};

// The two "none" rows read the other kind's records: they are answered by
// the record of their own kind, never by the one standing first.
TEST_P(AnswersNoValue, SaysWhyASideHasNoValue)
{
    const NoValueCase& c = GetParam();
    const ClassAnswer a = answer_class(file, "25", c.side, {c.letter, c.grade});
    EXPECT_EQ(a.side.no_value, c.no_value) << c.rule;
    if (a.side.found()) {
        EXPECT_EQ(a.side.upper, c.side == Side::shaft ? 0.5 : 0.3) << c.rule;
    } else {
        EXPECT_EQ(a.side.upper, 0.0) << c.rule;
        EXPECT_EQ(a.side.limits.largest, 0.0) << c.rule << ": no limits without a value";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AnswersNoValue, ::testing::ValuesIn(kNoValueCases), galvora::testing::RuleName());

TEST_F(Answers, RefusedSizeLooksNothingUp)
{
    std::filesystem::remove(file);  // a lookup would fail
    const ClassAnswer one = answer_class(file, "4000", Side::hole, {"H", "7"});
    EXPECT_FALSE(one.size.accepted());
    EXPECT_FALSE(one.failure);
    const FitAnswer fit = answer_fit(file, "0", {"H", "7"}, {"g", "6"});
    EXPECT_FALSE(fit.size.accepted());
    EXPECT_FALSE(fit.failure);
    EXPECT_FALSE(fit.shaft_looked_up);
    EXPECT_FALSE(fit.clearances);
}

TEST_F(Answers, FitGivesBothSidesAndTheSixFigures)
{
    const FitAnswer a = answer_fit(file, "25", {"H", "7"}, {"g", "6"});
    ASSERT_TRUE(a.hole.found());
    ASSERT_TRUE(a.shaft.found());
    EXPECT_EQ(mm(a.hole.limits.largest), "25.021");
    EXPECT_EQ(mm(a.shaft.limits.largest), "24.993");
    EXPECT_EQ(mm(a.shaft.limits.smallest), "24.980");
    ASSERT_TRUE(a.clearances);
    EXPECT_EQ(mm(a.clearances->Wmax), "-0.007");
    EXPECT_EQ(mm(a.clearances->Wmin), "-0.041");
    EXPECT_EQ(mm(a.clearances->Lmax), "0.041");
    EXPECT_EQ(mm(a.clearances->Lmin), "0.007");
    EXPECT_EQ(mm(a.clearances->Wsr), "-0.024");
    EXPECT_EQ(mm(a.clearances->Lsr), "0.024");
}

TEST_F(Answers, FitWithOneSideMissingShowsTheOtherAndNoFigures)
{
    const FitAnswer a = answer_fit(file, "25", {"", ""}, {"g", "6"});
    EXPECT_EQ(a.hole.no_value, NoValue::not_chosen);
    EXPECT_TRUE(a.shaft.found());
    EXPECT_FALSE(a.clearances);
}

// Both fit pages ask the same file the same question: they must agree, even
// where records of the other kind stand before the right ones.
TEST_F(Answers, FreeAndNormalFitAgree)
{
    const FitAnswer free = answer_fit(file, "25", {"H", "7"}, {"g", "6"});
    const FitAnswer normal = answer_normal_fit(file, "25", "H7/g6", BasisChoice::hole);
    for (const auto* a : {&free, &normal}) {
        EXPECT_EQ(a->hole.upper, 0.021);
        EXPECT_EQ(a->shaft.upper, -0.007);
        ASSERT_TRUE(a->clearances);
    }
    EXPECT_EQ(free.clearances->Lmax, normal.clearances->Lmax);
    EXPECT_EQ(free.clearances->Wsr, normal.clearances->Wsr);
}

TEST_F(Answers, NormalFitIsTakenApartUnderTheBasisChosenNow)
{
    const FitAnswer hole_basis = answer_normal_fit(file, "25", "H7/js6", BasisChoice::hole);
    EXPECT_EQ(hole_basis.shaft.letter.view(), "js");
    EXPECT_TRUE(hole_basis.clearances);
    const FitAnswer none = answer_normal_fit(file, "25", "H7/g6", BasisChoice::none);
    EXPECT_EQ(none.hole.no_value, NoValue::not_chosen);
    EXPECT_EQ(none.shaft.no_value, NoValue::not_chosen);
    const FitAnswer nothing_selected = answer_normal_fit(file, "25", "", BasisChoice::hole);
    EXPECT_EQ(nothing_selected.hole.no_value, NoValue::not_chosen);
    EXPECT_FALSE(nothing_selected.clearances);
}

TEST_F(Answers, SizeDecidesTheRange)
{
    const FitAnswer at_35 = answer_fit(file, "35", {"H", "7"}, {"g", "6"});
    EXPECT_EQ(at_35.size.range_no, 8);
    EXPECT_EQ(at_35.hole.no_value, NoValue::not_in_file);
    EXPECT_EQ(at_35.shaft.upper, -0.009);
    EXPECT_EQ(mm(at_35.shaft.limits.smallest), "34.975");
}

TEST_F(Answers, MissingFileIsAFailureOfTheFirstLookup)
{
    std::filesystem::remove(file);
    const ClassAnswer one = answer_class(file, "25", Side::hole, {"H", "7"});
    EXPECT_TRUE(one.size.accepted());
    EXPECT_EQ(one.failure, "File not found");
    EXPECT_FALSE(one.side.found());
    const FitAnswer fit = answer_fit(file, "25", {"H", "7"}, {"g", "6"});
    EXPECT_EQ(fit.failure, "File not found");
    EXPECT_FALSE(fit.shaft_looked_up);
    EXPECT_FALSE(fit.hole.found());
    EXPECT_FALSE(fit.clearances);
}

TEST_F(Answers, FailureOfTheShaftLookupKeepsTheHole)
{
    write_tolerance_file(file, {tol(kHoleKind, kRange25, "H", 7, 0.021, 0.0),
                                tol(kShaftKind, kRange25, "g", 6, std::numeric_limits<double>::quiet_NaN(), 0.0)});
    const FitAnswer a = answer_fit(file, "25", {"H", "7"}, {"g", "6"});
    EXPECT_TRUE(a.shaft_looked_up);
    EXPECT_TRUE(a.hole.found());
    EXPECT_EQ(a.failure, "Invalid floating point operation");
    EXPECT_FALSE(a.shaft.found());
    EXPECT_FALSE(a.clearances);
}

} // namespace

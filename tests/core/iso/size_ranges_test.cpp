#include "iso/size_ranges.h"

#include "support/rule_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace galvora;

namespace {

struct RangeCase {
    const char* rule;
    double size;
    int range_no;
};

const RangeCase kRangeCases[] = {
    {"0.001 falls in range 1", 0.001, 1},
    {"3 falls in range 1", 3.0, 1},
    {"3.0001 falls in range 2", 3.0001, 2},
    {"10 falls in range 3", 10.0, 3},
    {"14 falls in range 4 (split range)", 14.0, 4},
    {"25 falls in range 7", 25.0, 7},
    {"500 falls in range 25", 500.0, 25},
    {"500.1 falls in range 26", 500.1, 26},
    {"2800 falls in range 40", 2800.0, 40},
    {"2800.5 falls in range 41", 2800.5, 41},
    {"3150 falls in range 41", 3150.0, 41},
};

class ClassifyRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ClassifyRange, FindsTheRange)
{
    const RangeCase& c = GetParam();
    ASSERT_TRUE(size_accepted(c.size)) << c.rule;
    EXPECT_EQ(classify_range(c.size), c.range_no) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(Table, ClassifyRange, ::testing::ValuesIn(kRangeCases), galvora::testing::RuleName());

TEST(SizeRanges, AreConsecutiveFromZeroTo3150)
{
    double previous = 0.0;
    for (std::size_t i = 0; i < kSizeRanges.size(); ++i) {
        EXPECT_EQ(kSizeRanges[i].range_no, i + 1);
        EXPECT_EQ(kSizeRanges[i].above_mm, previous);
        EXPECT_LT(kSizeRanges[i].above_mm, kSizeRanges[i].up_to_mm);
        previous = kSizeRanges[i].up_to_mm;
    }
    EXPECT_EQ(previous, kLargestSize);
}

TEST(SpanTest, RefusesWhatLiesOutsideTheSpan)
{
    EXPECT_FALSE(size_accepted(0.0));
    EXPECT_FALSE(size_accepted(-0.0));
    EXPECT_FALSE(size_accepted(-5.0));
    EXPECT_FALSE(size_accepted(3150.0001));
    EXPECT_FALSE(size_accepted(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(size_accepted(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(size_accepted(3150.0));
    EXPECT_TRUE(size_accepted(std::numeric_limits<double>::denorm_min()));
}

TEST(ClassifyRange, GivesNoRangeForASizeOutsideEveryRange)
{
    EXPECT_EQ(classify_range(4000.0), 0);
    EXPECT_EQ(classify_range(0.0), 0);
    EXPECT_EQ(classify_range(std::numeric_limits<double>::quiet_NaN()), 0);
}

} // namespace

#include "class_restrictions.h"

#include "support/rule_name.h"

#include <gtest/gtest.h>

#include <limits>

using namespace galvora;

namespace {

struct RestrictionCase {
    const char* rule;
    const char* letter;
    int grade;
    double size;
    bool letter_restricted;
    bool grade_restricted;
};

const RestrictionCase kCases[] = {
    {"A at 1 mm is ruled out", "A", 11, 1.0, true, false},
    {"b at 0.5 mm is ruled out", "b", 11, 0.5, true, false},
    {"B just above 1 mm is allowed", "B", 11, 1.0001, false, false},
    {"a at 3150 mm is allowed", "a", 11, 3150.0, false, false},
    {"zb is not b", "zb", 11, 0.5, false, false},
    {"ZB is not B", "ZB", 11, 0.5, false, false},
    {"cd is not restricted at 1 mm", "cd", 8, 1.0, false, false},
    {"IT14 at 1 mm is ruled out", "H", 14, 1.0, false, true},
    {"IT18 at 0.1 mm is ruled out", "h", 18, 0.1, false, true},
    {"IT13 at 1 mm is allowed", "H", 13, 1.0, false, false},
    {"IT14 just above 1 mm is allowed", "js", 14, 1.0001, false, false},
    {"a14 at 1 mm breaks both rules", "a", 14, 1.0, true, true},
    {"no size restricts nothing", "A", 14, std::numeric_limits<double>::quiet_NaN(), false, false},
};

class ClassRestrictionTable : public ::testing::TestWithParam<RestrictionCase> {};

TEST_P(ClassRestrictionTable, FollowsTheOneMillimetreRule)
{
    const RestrictionCase& c = GetParam();
    const ClassRestriction r = class_restriction(c.letter, static_cast<std::uint8_t>(c.grade), c.size);
    EXPECT_EQ(r.letter, c.letter_restricted) << c.rule;
    EXPECT_EQ(r.grade, c.grade_restricted) << c.rule;
    EXPECT_EQ(r.any(), c.letter_restricted || c.grade_restricted) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(Table, ClassRestrictionTable, ::testing::ValuesIn(kCases), galvora::testing::RuleName());

} // namespace

#include "iso/class_restrictions.h"

#include "support/rule_name.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace galvora;

namespace {

struct RestrictionCase {
    const char* rule;
    const char* letter;
    int grade;
    double size;
    std::vector<NoteCode> broken;
};

constexpr NoteCode kAB = NoteCode::letter_not_for_small_sizes;
constexpr NoteCode kN = NoteCode::n_not_for_small_sizes;
constexpr NoteCode kCoarse = NoteCode::grade_not_for_small_sizes;

const RestrictionCase kCases[] = {
    {"A at 1 mm is ruled out", "A", 11, 1.0, {kAB}},
    {"b at 0.5 mm is ruled out", "b", 11, 0.5, {kAB}},
    {"B just above 1 mm is allowed", "B", 11, 1.0001, {}},
    {"a at 3150 mm is allowed", "a", 11, 3150.0, {}},
    {"zb is not b", "zb", 11, 0.5, {}},
    {"ZB is not B", "ZB", 11, 0.5, {}},
    {"cd is not restricted at 1 mm", "cd", 8, 1.0, {}},
    {"IT14 at 1 mm is ruled out", "H", 14, 1.0, {kCoarse}},
    {"IT18 at 0.1 mm is ruled out", "h", 18, 0.1, {kCoarse}},
    {"IT13 at 1 mm is allowed", "H", 13, 1.0, {}},
    {"IT14 just above 1 mm is allowed", "js", 14, 1.0001, {}},
    {"a14 at 1 mm breaks both rules", "a", 14, 1.0, {kAB, kCoarse}},
    {"N9 at 1 mm is N above IT8", "N", 9, 1.0, {kN}},
    {"N8 at 1 mm is allowed", "N", 8, 1.0, {}},
    {"n9 at 1 mm is a shaft, not N", "n", 9, 1.0, {}},
    {"N9 just above 1 mm is allowed", "N", 9, 1.0001, {}},
    {"N14 at 0.5 mm breaks the N and the grade rules", "N", 14, 0.5, {kN, kCoarse}},
    {"no size restricts nothing", "A", 14, std::numeric_limits<double>::quiet_NaN(), {}},
};

class ClassRestrictionTable : public ::testing::TestWithParam<RestrictionCase> {};

TEST_P(ClassRestrictionTable, FollowsTheOneMillimetreRule)
{
    const RestrictionCase& c = GetParam();
    std::vector<NoteCode> broken;
    for (const ClassRule* rule : broken_class_rules(c.letter, static_cast<std::uint8_t>(c.grade), c.size))
        broken.push_back(rule->code);
    EXPECT_EQ(broken, c.broken) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(Table, ClassRestrictionTable, ::testing::ValuesIn(kCases), galvora::testing::RuleName());

} // namespace

TEST(ClassRuleSentence, NamesWhatAndUpToWhichSize)
{
    EXPECT_EQ(class_rule_sentence(kClassRules[1]),
              "odchyłki N w klasach powyżej IT8 nie stosuje się dla wymiarów nominalnych do 1 mm");
}

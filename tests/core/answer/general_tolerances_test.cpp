// The general tolerances of ISO 2768-1 at every boundary of the standard's
// rows, for each class and each kind of dimension, and where the standard
// gives no value. Expected figures are the standard's tables, written out
// here by hand.
#include "answer/general_tolerances.h"

#include "support/rule_name.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace galvora;

namespace {

constexpr double kNo = -1;  // the standard gives no value

struct LinearCase {
    const char* rule;
    double size;
    double f, m, c, v;  // ± mm
};

const LinearCase kLinearCases[] = {
    {"0.5 mm opens the first row", 0.5, 0.05, 0.1, 0.2, kNo},
    {"v has no value from 0.5 to 3 mm", 2, 0.05, 0.1, 0.2, kNo},
    {"3 mm closes the first row", 3, 0.05, 0.1, 0.2, kNo},
    {"just above 3 mm is the next row", 3.0001, 0.05, 0.1, 0.3, 0.5},
    {"6 mm closes the second row", 6, 0.05, 0.1, 0.3, 0.5},
    {"30 mm closes the third row", 30, 0.1, 0.2, 0.5, 1},
    {"100 mm", 100, 0.15, 0.3, 0.8, 1.5},
    {"120 mm closes the fourth row", 120, 0.15, 0.3, 0.8, 1.5},
    {"400 mm closes the fifth row", 400, 0.2, 0.5, 1.2, 2.5},
    {"1000 mm closes the sixth row", 1000, 0.3, 0.8, 2, 4},
    {"2000 mm closes the seventh row", 2000, 0.5, 1.2, 3, 6},
    {"f has no value above 2000 mm", 3000, kNo, 2, 4, 8},
    {"4000 mm is the last size", 4000, kNo, 2, 4, 8},
    {"above 4000 mm nothing", 4000.5, kNo, kNo, kNo, kNo},
    {"below 0.5 mm nothing", 0.4999, kNo, kNo, kNo, kNo},
};

void expect_row(const char* rule, double size, DimensionKind kind, const std::array<double, 4>& expected)
{
    for (std::size_t i = 0; i < kGeneralClasses.size(); ++i) {
        const GeneralAnswer a = general_tolerance(size, kind, kGeneralClasses[i]);
        const char* cls = general_class_letter(kGeneralClasses[i]).data();
        if (expected[i] == kNo) {
            EXPECT_FALSE(a.has_value()) << rule << ", class " << cls;
            EXPECT_FALSE(a.why.empty()) << rule << ", class " << cls << ": no value must say why";
        } else {
            ASSERT_TRUE(a.has_value()) << rule << ", class " << cls << ": " << a.why;
            EXPECT_DOUBLE_EQ(*a.deviation, expected[i]) << rule << ", class " << cls;
            EXPECT_TRUE(a.why.empty()) << rule;
        }
    }
}

class LinearTolerance : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearTolerance, FollowsTableOne)
{
    const LinearCase& c = GetParam();
    expect_row(c.rule, c.size, DimensionKind::linear, {c.f, c.m, c.c, c.v});
}

INSTANTIATE_TEST_SUITE_P(Table, LinearTolerance, ::testing::ValuesIn(kLinearCases), galvora::testing::RuleName());

TEST(GeneralTolerance, HundredMillimetresMediumIsPlusMinusPointThree)
{
    const GeneralAnswer a = general_tolerance(100, DimensionKind::linear, GeneralClass::m);
    ASSERT_TRUE(a.has_value());
    EXPECT_DOUBLE_EQ(*a.largest(), 100.3);
    EXPECT_DOUBLE_EQ(*a.smallest(), 99.7);
    EXPECT_EQ(a.range_text, "powyżej 30 do 120 mm");
    EXPECT_EQ(general_tolerance(0.5, DimensionKind::linear, GeneralClass::m).range_text, "od 0,5 do 3 mm");
}

TEST(GeneralTolerance, NoValueSaysWhyAndNeverGivesZero)
{
    const GeneralAnswer v = general_tolerance(2, DimensionKind::linear, GeneralClass::v);
    EXPECT_EQ(v.why, "Norma nie podaje odchyłki klasy v dla wymiarów od 0,5 do 3 mm.");
    EXPECT_FALSE(v.largest());
    const GeneralAnswer f = general_tolerance(3000, DimensionKind::linear, GeneralClass::f);
    EXPECT_EQ(f.why, "Norma nie podaje odchyłki klasy f dla wymiarów powyżej 2000 do 4000 mm.");
    EXPECT_NE(general_tolerance(0.3, DimensionKind::linear, GeneralClass::m).why.find("Poniżej 0,5 mm"),
              std::string::npos);
    EXPECT_NE(general_tolerance(5000, DimensionKind::linear, GeneralClass::m).why.find("Powyżej 4000 mm"),
              std::string::npos);
    EXPECT_FALSE(general_tolerance(std::nan(""), DimensionKind::angle, GeneralClass::m).has_value());
}

struct EdgeCase {
    const char* rule;
    double size;
    double f, m, c, v;
};

const EdgeCase kEdgeCases[] = {
    {"a broken edge of 0.5 mm", 0.5, 0.2, 0.2, 0.4, 0.4},
    {"3 mm closes the first row", 3, 0.2, 0.2, 0.4, 0.4},
    {"just above 3 mm", 3.0001, 0.5, 0.5, 1, 1},
    {"6 mm closes the second row", 6, 0.5, 0.5, 1, 1},
    {"above 6 mm with no upper end", 5000, 1, 1, 2, 2},
    {"below 0.5 mm nothing", 0.4, kNo, kNo, kNo, kNo},
};

class BrokenEdgeTolerance : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(BrokenEdgeTolerance, FollowsTableTwo)
{
    const EdgeCase& c = GetParam();
    expect_row(c.rule, c.size, DimensionKind::broken_edge, {c.f, c.m, c.c, c.v});
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenEdgeTolerance, ::testing::ValuesIn(kEdgeCases), galvora::testing::RuleName());

struct AngleCase {
    const char* rule;
    double shorter_side;
    const char* f;
    const char* m;
    const char* c;
    const char* v;
};

const AngleCase kAngleCases[] = {
    {"a short side up to 10 mm", 10, "1°", "1°", "1°30'", "3°"},
    {"just above 10 mm", 10.0001, "0°30'", "0°30'", "1°", "2°"},
    {"50 mm closes the second row", 50, "0°30'", "0°30'", "1°", "2°"},
    {"120 mm closes the third row", 120, "0°20'", "0°20'", "0°30'", "1°"},
    {"400 mm closes the fourth row", 400, "0°10'", "0°10'", "0°15'", "0°30'"},
    {"above 400 mm with no upper end", 401, "0°5'", "0°5'", "0°10'", "0°20'"},
};

class AngleTolerance : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleTolerance, FollowsTableThree)
{
    const AngleCase& c = GetParam();
    const char* expected[] = {c.f, c.m, c.c, c.v};
    for (std::size_t i = 0; i < kGeneralClasses.size(); ++i) {
        const GeneralAnswer a = general_tolerance(c.shorter_side, DimensionKind::angle, kGeneralClasses[i]);
        ASSERT_TRUE(a.has_value()) << c.rule;
        EXPECT_EQ(angle_text(*a.deviation), expected[i]) << c.rule;
        EXPECT_FALSE(a.largest()) << c.rule << ": an angle has no limits of size";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AngleTolerance, ::testing::ValuesIn(kAngleCases), galvora::testing::RuleName());

TEST(GeneralClassNames, LetterNameAndBack)
{
    EXPECT_EQ(general_class_name(GeneralClass::v), "bardzo zgrubna");
    EXPECT_EQ(general_class_of("c"), GeneralClass::c);
    EXPECT_FALSE(general_class_of("M"));
    EXPECT_EQ(dimension_kind_name(DimensionKind::broken_edge), "promień zewnętrzny lub wysokość fazy");
}

} // namespace

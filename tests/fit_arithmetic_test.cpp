/*
 * Checks the arithmetic of a fit from the deviations of its hole (ES, EI) and shaft (es, ei). A
 * table of fits goes through compute_clearances and format_mm, so it fixes the figures as text,
 * rounding included. A separate test compares the raw doubles, which the rounded text could not
 * tell apart.
 */
#include "fit_arithmetic.h"
#include "number_text.h"

#include "support/rule_name.h"

#include <gtest/gtest.h>

using namespace galvora;

namespace {

struct FitCase {
    const char* rule;
    double ES, EI, es, ei;
    // For H7/g6, Wmax = es - EI = -0.007 and Wmin = ei - ES = -0.020 - 0.021 = -0.041. The L
    // figures are these negated and swapped.
    const char* Wmax;
    const char* Wmin;
    const char* Lmax;
    const char* Lmin;
    const char* Wsr;
    const char* Lsr;
};

// The last row averages to 0.0625, an exact tie in binary, and expects rounding away from zero on
// both signs.
const FitCase kFitCases[] = {
    {"clearance fit H7/g6 at 25 mm", 0.021, 0.0, -0.007, -0.020, "-0.007", "-0.041", "0.041", "0.007", "-0.024", "0.024"},
    {"clearance fit with a mean of -0.0295", 0.025, 0.0, -0.009, -0.025, "-0.009", "-0.050", "0.050", "0.009", "-0.030", "0.030"},
    {"all deviations zero", 0.0, 0.0, 0.0, 0.0, "0.000", "0.000", "0.000", "0.000", "0.000", "0.000"},
    {"interference fit H7/s6 at 25 mm", 0.021, 0.0, 0.048, 0.035, "0.048", "0.014", "-0.014", "-0.048", "0.031", "-0.031"},
    {"transition fit H7/k6 at 25 mm", 0.021, 0.0, 0.015, 0.002, "0.015", "-0.019", "0.019", "-0.015", "-0.002", "0.002"},
    {"mean exactly half at the third decimal", 0.0, 0.0, 0.125, 0.0, "0.125", "0.000", "0.000", "-0.125", "0.063", "-0.063"},
};

class ComputeClearances : public ::testing::TestWithParam<FitCase> {};

TEST_P(ComputeClearances, GivesTheSixFiguresAsShown)
{
    const FitCase& c = GetParam();
    const TClearances f = compute_clearances(c.ES, c.EI, c.es, c.ei);
    EXPECT_EQ(format_mm(f.Wmax), c.Wmax) << c.rule;
    EXPECT_EQ(format_mm(f.Wmin), c.Wmin) << c.rule;
    EXPECT_EQ(format_mm(f.Lmax), c.Lmax) << c.rule;
    EXPECT_EQ(format_mm(f.Lmin), c.Lmin) << c.rule;
    EXPECT_EQ(format_mm(f.Wsr), c.Wsr) << c.rule;
    EXPECT_EQ(format_mm(f.Lsr), c.Lsr) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(Table, ComputeClearances, ::testing::ValuesIn(kFitCases), galvora::testing::RuleName());

TEST(ComputeClearances, MeansComeFromTheRoundedDifferences)
{
    const double ES = 0.025, EI = 0.0, es = -0.009, ei = -0.025;
    const TClearances f = compute_clearances(ES, EI, es, ei);
    const double Wmax = es - EI;
    const double Wmin = ei - ES;
    // Exact equality: summing the four deviations in another order could differ in the last bit.
    EXPECT_EQ(f.Wsr, (Wmax + Wmin) / 2);
    EXPECT_EQ(f.Wmin, -f.Lmax);
    EXPECT_EQ(f.Lmin, -f.Wmax);
}

} // namespace

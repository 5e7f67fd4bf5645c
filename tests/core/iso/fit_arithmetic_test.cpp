#include "iso/fit_arithmetic.h"
#include "text/number_text.h"

#include "support/rule_name.h"

#include <gtest/gtest.h>

using namespace galvora;

namespace {

struct FitCase {
    const char* rule;
    double ES, EI, es, ei;
    const char* Wmax;
    const char* Wmin;
    const char* Lmax;
    const char* Lmin;
    const char* Wsr;
    const char* Lsr;
};

const FitCase kFitCases[] = {
    {"clearance fit H7/g6 at 25 mm", 0.021, 0.0, -0.007, -0.020, "-0.007", "-0.041", "0.041", "0.007", "-0.024", "0.024"},
    {"clearance fit with a mean of -0.0295", 0.025, 0.0, -0.009, -0.025, "-0.009", "-0.050", "0.050", "0.009", "-0.0295", "0.0295"},
    {"all deviations zero", 0.0, 0.0, 0.0, 0.0, "0.000", "0.000", "0.000", "0.000", "0.000", "0.000"},
    {"interference fit H7/s6 at 25 mm", 0.021, 0.0, 0.048, 0.035, "0.048", "0.014", "-0.014", "-0.048", "0.031", "-0.031"},
    {"transition fit H7/k6 at 25 mm", 0.021, 0.0, 0.015, 0.002, "0.015", "-0.019", "0.019", "-0.015", "-0.002", "0.002"},
    {"a mean of half a micrometre is shown in full", 0.0, 0.0, 0.125, 0.0, "0.125", "0.000", "0.000", "-0.125", "0.0625", "-0.0625"},
    {"a mean of 0.0385 is not rounded to 0.038", 0.039, 0.0, 0.0, -0.038, "0.000", "-0.077", "0.077", "0.000", "-0.0385", "0.0385"},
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

// Whatever the deviations, a difference and its reverse are exact negatives
// in binary floating point, so the pairs of figures always agree in print.
TEST(ComputeClearances, OppositeFiguresAreExactNegatives)
{
    for (const FitCase& c : kFitCases) {
        const TClearances f = compute_clearances(c.ES, c.EI, c.es, c.ei);
        EXPECT_EQ(f.Wmin, -f.Lmax) << c.rule;
        EXPECT_EQ(f.Lmin, -f.Wmax) << c.rule;
        EXPECT_EQ(f.Wsr, -f.Lsr) << c.rule;
    }
}

struct KindCase {
    const char* rule;
    double ES, EI, es, ei;
    FitKind kind;
    const char* word;
};

const KindCase kKindCases[] = {
    {"H7/g6 leaves clearance everywhere", 0.021, 0.0, -0.007, -0.020, FitKind::clearance, "luźne"},
    {"H7/h6 touching at the smallest clearance is still a clearance fit", 0.021, 0.0, 0.0, -0.013,
     FitKind::clearance, "luźne"},
    {"H7/k6 can come out either way", 0.021, 0.0, 0.015, 0.002, FitKind::transition, "mieszane"},
    {"H7/p6 at 0 to 3 mm overlaps the hole", 0.010, 0.0, 0.012, 0.006, FitKind::transition, "mieszane"},
    {"H7/s6 always interferes", 0.021, 0.0, 0.048, 0.035, FitKind::interference, "ciasne"},
    {"a smallest interference of exactly 0 is still an interference fit", 0.070, 0.0, 0.250, 0.070,
     FitKind::interference, "ciasne"},
};

class FitKindOf : public ::testing::TestWithParam<KindCase> {};

TEST_P(FitKindOf, ComesFromTheSmallestClearanceAndInterference)
{
    const KindCase& c = GetParam();
    const FitKind kind = fit_kind(compute_clearances(c.ES, c.EI, c.es, c.ei));
    EXPECT_EQ(kind, c.kind) << c.rule;
    EXPECT_EQ(fit_kind_word(kind), c.word) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(Table, FitKindOf, ::testing::ValuesIn(kKindCases), galvora::testing::RuleName());

} // namespace

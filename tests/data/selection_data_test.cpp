// The searches over the built data files, against figures worked out by
// hand from ISO 286-2 (µm): at 40 mm H5 0..+11, H6 0..+16, H7 0..+25;
// f5 −25..−36, f6 −25..−41, ef5 −35..−46, r7 +34..+59, t5 +48..+59,
// s6 +43..+59; at 25 mm H7 0..+21, H6 0..+13, G6 +7..+20.
#include "selection/class_selection.h"
#include "selection/fit_selection.h"
#include "selection/size_check.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace galvora;

namespace {

const DataFiles kBuilt{GALVORA_TOLERANCE_FILE, GALVORA_FITS_FILE};

FitSearch default_search(const char* size, std::optional<double> min_um, std::optional<double> max_um)
{
    FitSearch s;  // hole basis, every shaft letter, IT5–IT11
    s.size_text = size;
    if (min_um) s.min_clearance = *min_um / 1000;
    if (max_um) s.max_clearance = *max_um / 1000;
    return s;
}

std::vector<std::string> names(const std::vector<FitCandidate>& fits, std::size_t from, std::size_t to)
{
    std::vector<std::string> out;
    for (std::size_t i = from; i < std::min(to, fits.size()); ++i) out.push_back(fits[i].name());
    std::sort(out.begin(), out.end());
    return out;
}

const FitCandidate* find(const std::vector<FitCandidate>& fits, const std::string& name)
{
    const auto it = std::find_if(fits.begin(), fits.end(), [&](const FitCandidate& f) { return f.name() == name; });
    return it == fits.end() ? nullptr : &*it;
}

TEST(BuiltSelection, ClearanceOf20To60At40)
{
    const FitSelection r = select_fits(kBuilt, default_search("40", 20, 60));
    // Customary grades first (the hole the shaft's grade or one coarser):
    // H6/f6 (25..57, 16 + 16, the coarsest), H6/f5 and H5/f5; then H5/f6,
    // whose hole is finer than its shaft. H5/ef5 only when the rarely used
    // letters are asked for.
    ASSERT_EQ(r.fits.size(), 4u);
    EXPECT_EQ(names(r.fits, 0, 1), (std::vector<std::string>{"H6/f6"}));
    EXPECT_EQ(names(r.fits, 1, 3), (std::vector<std::string>{"H5/f5", "H6/f5"}));
    EXPECT_EQ(names(r.fits, 3, 4), (std::vector<std::string>{"H5/f6"}));
    FitSearch with_rare = default_search("40", 20, 60);
    with_rare.include_rare = true;
    const FitSelection rare = select_fits(kBuilt, with_rare);
    ASSERT_EQ(rare.fits.size(), 5u);
    EXPECT_EQ(rare.fits[3].name(), "H5/ef5");
    EXPECT_DOUBLE_EQ(r.fits[0].clearances.Lmin, 0.025);
    EXPECT_NEAR(r.fits[0].clearances.Lmax, 0.057, 1e-12);
    EXPECT_NEAR(r.fits[1].clearances.Lmax, 0.052, 1e-12);
    EXPECT_EQ(find(r.fits, "H7/f7"), nullptr);  // 25..75
    EXPECT_EQ(find(r.fits, "H7/g6"), nullptr);  // 9..50
}

TEST(BuiltSelection, InterferenceOf20To60At40)
{
    const FitSelection r = select_fits(kBuilt, default_search("40", -60, -20));
    EXPECT_TRUE(r.interference);
    ASSERT_GE(r.fits.size(), 3u);
    // H6/s6 (27..59), customary grades and the coarsest, first; H7/t5 and
    // H5/r7 (23..59, the largest sums) only after every fit of customary grades.
    EXPECT_EQ(r.fits[0].name(), "H6/s6");
    EXPECT_NEAR(r.fits[0].clearances.Wmin, 0.027, 1e-12);
    EXPECT_NEAR(r.fits[0].clearances.Wmax, 0.059, 1e-12);
    const auto rank_of = [&](const char* name) {
        return std::find_if(r.fits.begin(), r.fits.end(), [&](const FitCandidate& f) { return f.name() == name; }) -
               r.fits.begin();
    };
    for (const char* uncustomary : {"H7/t5", "H5/r7"})
        for (const char* customary : {"H6/s5", "H6/t5", "H5/s5", "H5/r5", "H5/t5"})
            EXPECT_LT(rank_of(customary), rank_of(uncustomary)) << customary << " before " << uncustomary;
    for (const FitCandidate& f : r.fits) EXPECT_EQ(f.kind, FitKind::interference) << f.name();
}

TEST(BuiltSelection, ImpossibleRequirementNamesTheNearestAndTheirMisses)
{
    const FitSelection r = select_fits(kBuilt, default_search("500", 0, 1));
    EXPECT_TRUE(r.fits.empty());
    EXPECT_FALSE(r.why_none.empty());
    ASSERT_EQ(r.nearest.size(), 5u);
    for (const FitCandidate& f : r.nearest) EXPECT_GT(f.miss_min() + f.miss_max(), 0.0) << f.name();
    // H5 and IT5 at 400–500 mm are 27 µm each: no pair is narrower than 54 µm, so 53 µm at least is missed.
    EXPECT_NEAR(r.nearest.front().miss_min() + r.nearest.front().miss_max(), 0.053, 1e-12);
}

TEST(BuiltSelection, OpenEndsBoundOneSideOnly)
{
    const FitSelection tight = select_fits(kBuilt, default_search("40", std::nullopt, -20));
    ASSERT_FALSE(tight.fits.empty());
    for (const FitCandidate& f : tight.fits) EXPECT_LE(f.clearances.Lmax, -0.020 + 1e-12) << f.name();
    const FitSelection loose = select_fits(kBuilt, default_search("40", 100, std::nullopt));
    ASSERT_FALSE(loose.fits.empty());
    for (const FitCandidate& f : loose.fits) EXPECT_GE(f.clearances.Lmin, 0.100 - 1e-12) << f.name();
}

TEST(BuiltSelection, PlusTwentyOneOverZeroAt25IsH7)
{
    const ClassSelection r = select_classes(kBuilt, {"25", Side::hole, 0.021, 0.0});
    ASSERT_NE(r.exact(), nullptr);
    EXPECT_EQ(r.exact()->key.text(), "H7");
    const auto has = [&](const char* name) {
        return std::any_of(r.classes.begin(), r.classes.end(),
                           [&](const ClassCandidate& c) { return c.key.text() == name; });
    };
    EXPECT_TRUE(has("H6"));
    EXPECT_TRUE(has("G6"));
    EXPECT_FALSE(has("F6"));   // +20..+33
    EXPECT_FALSE(has("JS6"));  // ±6.5
}

TEST(BuiltSelection, MeasuredBoreIn25H7)
{
    const SizeCheckResult r = check_sizes(kBuilt, {"25", {Side::hole, Letter::from("H"), 7}, {25.013, 25.022}});
    ASSERT_EQ(r.checks.size(), 2u);
    EXPECT_EQ(r.checks[0].verdict, Verdict::inside);
    EXPECT_NEAR(r.checks[0].to_upper, 0.008, 1e-12);
    EXPECT_EQ(r.checks[1].text(), "za duży o 1 µm");
}

} // namespace

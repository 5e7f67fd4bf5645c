/*
 * Judges measured sizes against the limits that answer() gives for a class or a fit at one nominal
 * size. check_sizes and check_fit each ask answer() once, return with no checks when it yields no
 * limits, and otherwise pass the measured values through judge_size. Comparisons and clearances
 * are worked out in nanometres, while the results are kept in mm. SizeVerdict::text later words a
 * verdict from those stored distances.
 */
#include "selection/size_check.h"

#include "selection/class_table.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>

namespace galvora {

namespace {

std::string micrometres(double mm)
{
    return format_number(mm, {NumberStyle::Unit::micrometre, NumberStyle::Sign::none});
}

} // namespace

std::string_view verdict_word(Verdict verdict)
{
    switch (verdict) {
    case Verdict::too_large: return "za duży";
    case Verdict::too_small: return "za mały";
    case Verdict::inside: break;
    }
    return "w tolerancji";
}

std::string SizeVerdict::text() const
{
    // The distance that was overrun is negative, so it is negated to read as an amount: 20.022
    // against a largest limit of 20.021 leaves to_upper at -0.001 and gives "za duży o 1 µm".
    switch (verdict) {
    case Verdict::too_large: return "za duży o " + micrometres(-to_upper) + " µm";
    case Verdict::too_small: return "za mały o " + micrometres(-to_lower) + " µm";
    case Verdict::inside: break;
    }
    return "w tolerancji: " + micrometres(to_upper) + " µm do górnej granicy, " + micrometres(to_lower) +
           " µm do dolnej, " + std::to_string(std::lround(share * 100)) + " % tolerancji";
}

SizeVerdict judge_size(double value, const SizeLimits& limits)
{
    const Nanometres v = to_nanometres(value);
    const Nanometres hi = to_nanometres(limits.largest);
    const Nanometres lo = to_nanometres(limits.smallest);
    SizeVerdict s;
    s.value = value;
    s.to_upper = static_cast<double>(hi - v) / 1e6;
    s.to_lower = static_cast<double>(v - lo) / 1e6;
    // Limits of 20.000 and 20.021 with a value of 20.013 give 13000 / 21000, about 0.62. Equal
    // limits would divide by zero, so their share is 0.
    s.share = hi > lo ? static_cast<double>(v - lo) / static_cast<double>(hi - lo) : 0.0;
    s.verdict = v > hi ? Verdict::too_large : v < lo ? Verdict::too_small : Verdict::inside;
    return s;
}

bool SizeCheckResult::all_inside() const
{
    // all_of is true for an empty list, so without this test a check that judged nothing would
    // pass as all inside.
    return !checks.empty() &&
           std::all_of(checks.begin(), checks.end(), [](const SizeVerdict& s) { return s.verdict == Verdict::inside; });
}

SizeCheckResult check_sizes(const DataFiles& files, const SizeCheck& check)
{
    SizeCheckResult r;
    r.answer = answer(files, {check.size_text, check.key});
    if (r.answer.failure || !r.answer.size.accepted() || !r.answer.first_side().found()) return r;
    for (double value : check.values) r.checks.push_back(judge_size(value, r.answer.first_side().limits));
    return r;
}

bool FitCheckResult::all_inside() const
{
    // A part left unmeasured counts as inside, and clearance_in_fit has no say here.
    const auto inside = [](const std::optional<SizeVerdict>& v) { return !v || v->verdict == Verdict::inside; };
    return !checks.empty() &&
           std::all_of(checks.begin(), checks.end(), [&](const PairVerdict& p) { return inside(p.hole) && inside(p.shaft); });
}

FitCheckResult check_fit(const DataFiles& files, const FitCheck& check)
{
    FitCheckResult r;
    r.answer = answer(files, {check.size_text, check.fit});
    if (r.answer.failure || !r.answer.size.accepted() || !r.answer.clearances) return r;
    const SizeLimits& hole = r.answer.hole->limits;
    const SizeLimits& shaft = r.answer.shaft->limits;
    // The same nanometres as judge_size, so that a pair with both parts on
    // their limits lies on the fit's limit, not a rounding error beside it.
    const Nanometres lmin = to_nanometres(r.answer.clearances->Lmin);
    const Nanometres lmax = to_nanometres(r.answer.clearances->Lmax);
    for (const MeasuredPair& pair : check.pairs) {
        PairVerdict v;
        if (pair.hole) v.hole = judge_size(*pair.hole, hole);
        if (pair.shaft) v.shaft = judge_size(*pair.shaft, shaft);
        if (pair.hole && pair.shaft) {
            // Both sizes are converted before subtracting: 20.013 and 19.987 give 20013000 -
            // 19987000 = 26000 nm, a clearance of 0.026 mm. A pair can pass this test while one of
            // its parts fails its own.
            const Nanometres c = to_nanometres(*pair.hole) - to_nanometres(*pair.shaft);
            v.clearance = static_cast<double>(c) / 1e6;
            v.clearance_in_fit = c >= lmin && c <= lmax;
        }
        r.checks.push_back(v);
    }
    return r;
}

} // namespace galvora

/*
 * Judges measured sizes against the limits of one tolerance class. check_sizes gets the limits
 * from answer() and hands each value to judge_size, which compares in nanometres and stores the
 * distances in mm. SizeVerdict::text turns such a verdict into a Polish phrase.
 */
#include "size_check.h"

#include "class_table.h"
#include "number_text.h"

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
    // The guard avoids dividing by zero when both limits coincide. For a value outside the limits
    // the share falls below 0 or above 1; text() prints it for an inside verdict alone.
    s.share = hi > lo ? static_cast<double>(v - lo) / static_cast<double>(hi - lo) : 0.0;
    s.verdict = v > hi ? Verdict::too_large : v < lo ? Verdict::too_small : Verdict::inside;
    return s;
}

bool SizeCheckResult::all_inside() const
{
    return !checks.empty() &&
           std::all_of(checks.begin(), checks.end(), [](const SizeVerdict& s) { return s.verdict == Verdict::inside; });
}

SizeCheckResult check_sizes(const DataFiles& files, const SizeCheck& check)
{
    SizeCheckResult r;
    r.answer = answer(files, {check.size_text, check.key});
    // Each of these cases leaves checks empty and the reason in r.answer, so all_inside() is false
    // for them too.
    if (r.answer.failure || !r.answer.size.accepted() || !r.answer.first_side().found()) return r;
    for (double value : check.values) r.checks.push_back(judge_size(value, r.answer.first_side().limits));
    return r;
}

} // namespace galvora

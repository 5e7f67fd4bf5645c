#include "iso/fit_arithmetic.h"

namespace galvora {

SizeLimits size_limits(double nominal, double upper, double lower)
{
    return {nominal + upper, nominal + lower};
}

TClearances compute_clearances(double ES, double EI, double es, double ei)
{
    TClearances c;
    // Each difference is a double before the means use it; the means are
    // taken from those rounded differences, not from the deviations.
    c.Wmax = es - EI;
    c.Wmin = ei - ES;
    c.Lmax = ES - ei;
    c.Lmin = EI - es;
    c.Wsr = (c.Wmax + c.Wmin) / 2;
    c.Lsr = (c.Lmax + c.Lmin) / 2;
    return c;
}

FitKind fit_kind(const TClearances& c)
{
    if (c.Lmin >= 0) return FitKind::clearance;
    if (c.Wmin >= 0) return FitKind::interference;
    return FitKind::transition;
}

std::string_view fit_kind_word(FitKind kind)
{
    switch (kind) {
    case FitKind::clearance: return "luźne";
    case FitKind::interference: return "ciasne";
    case FitKind::transition: break;
    }
    return "mieszane";
}

} // namespace galvora

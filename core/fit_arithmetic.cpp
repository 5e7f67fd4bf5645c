#include "fit_arithmetic.h"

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

} // namespace galvora

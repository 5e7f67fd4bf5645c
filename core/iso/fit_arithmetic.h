// Clearances and interferences of a fit from the deviations of its hole and
// shaft. W: interference (wcisk), L: clearance (luz), sr: mean.
#pragma once

#include <string_view>

namespace galvora {

/// Six figures in mm. For a clearance fit Wmax and Wmin come out negative,
/// for an interference fit Lmax and Lmin; nothing is suppressed.
struct TClearances {
    double Wmax = 0.0;  ///< es - EI, largest interference
    double Wmin = 0.0;  ///< ei - ES, smallest interference
    double Lmax = 0.0;  ///< ES - ei, largest clearance
    double Lmin = 0.0;  ///< EI - es, smallest clearance
    double Wsr = 0.0;   ///< (Wmax + Wmin) / 2 of the rounded differences
    double Lsr = 0.0;   ///< (Lmax + Lmin) / 2 of the rounded differences
};

/// The limits of size of a hole or a shaft, mm.
struct SizeLimits {
    double largest = 0.0;   ///< nominal + upper deviation
    double smallest = 0.0;  ///< nominal + lower deviation
};

SizeLimits size_limits(double nominal, double upper, double lower);

/// The six figures of a fit; hole deviations ES, EI and shaft deviations es, ei in mm.
TClearances compute_clearances(double ES, double EI, double es, double ei);

/// The kind of a fit at one size, read from its figures.
enum class FitKind {
    clearance,     ///< "luźne": the smallest clearance is not below 0
    transition,    ///< "mieszane": clearance or interference, as the parts come out
    interference,  ///< "ciasne": the smallest interference is not below 0
};

FitKind fit_kind(const TClearances& c);

/// The Polish word of a kind, UTF-8: "luźne", "mieszane", "ciasne".
std::string_view fit_kind_word(FitKind kind);

} // namespace galvora

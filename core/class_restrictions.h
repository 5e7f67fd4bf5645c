// Tolerance classes the standard does not provide at a nominal size: the
// deviations a and b (A and B) and the grades IT14 to IT18 are not used for
// nominal sizes of 1 mm and below. The tables still hold values there, so a
// front end shows this as a note beside the figures, not as a refusal.
#pragma once

#include <cstdint>
#include <string_view>

namespace galvora {

/// Which part of a class the standard rules out at a size; both can hold.
struct ClassRestriction {
    bool letter = false;  ///< the letter is a, A, b or B and the size is 1 mm or below
    bool grade = false;   ///< the grade is 14 to 18 and the size is 1 mm or below

    bool any() const { return letter || grade; }
};

/// The restriction of the class `letter` `grade` ("A", 11) at `nominal_mm`.
/// The letter is compared whole: "zb" and "ZB" are not b. A size that is not
/// a number (NaN) is restricted by nothing.
ClassRestriction class_restriction(std::string_view letter, std::uint8_t grade, double nominal_mm);

} // namespace galvora

// The span of nominal sizes the data covers and its 41 size ranges
// (the intermediate ranges of ISO 286-1, split ranges included).
#pragma once

#include <array>
#include <cstdint>

namespace galvora {

struct SizeRange {
    std::uint8_t range_no;
    double above_mm;  ///< exclusive lower bound
    double up_to_mm;  ///< inclusive upper bound
};

inline constexpr double kLargestSize = 3150.0;

/// The 41 ranges in order; range i covers sizes x with above < x <= up_to.
extern const std::array<SizeRange, 41> kSizeRanges;

/// The span test: true when 0 < size <= 3150 mm. NaN and infinities are refused.
bool size_accepted(double size_mm);

/// The size range 1..41 of `nominal_mm`, or 0 for a size outside every range.
std::uint8_t classify_range(double nominal_mm);

} // namespace galvora

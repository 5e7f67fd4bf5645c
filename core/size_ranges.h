// The span of nominal sizes the data covers and its 41 size ranges
// (the intermediate ranges of ISO 286-1, split ranges included).
#pragma once

#include "work_values.h"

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

/// Sets work.range_no from work.nominal. A size outside every range leaves
/// range_no unchanged; callers classify only accepted sizes.
void classify_range(TWorkValues& work);

} // namespace galvora

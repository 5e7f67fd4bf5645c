// Checking and listing a tolerance file of any origin: every rule of the
// record format and content, and a CSV dump in micrometres for auditing.
#pragma once

#include "finding.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

namespace galvora::data {

/// Every violation of the format rules in the bytes of a tolerance file: a
/// length that is not a whole number of 24-byte records, a kind other than 0
/// or 1, a letter length other than 1 or 2, a letter that is not one of the
/// selector letters or has the wrong case for its kind, a range outside
/// 1..41, a grade outside 1..18, a (range, letter, grade) key given a second
/// time (the lookup would never reach it), upper below lower, a NaN. Empty
/// when the file is sound; in record order otherwise.
std::vector<Finding> check_tolerance_bytes(std::span<const std::uint8_t> bytes);

/// Writes the whole records as CSV, one line per record after a header:
/// kind,letter,grade,range,upper_um,lower_um. Returns the number of bytes
/// past the last whole record (0 for a sound length).
std::size_t dump_tolerance_bytes(std::span<const std::uint8_t> bytes, std::ostream& out);

} // namespace galvora::data

// Derives every tolerance class ISO 286-1 defines from the tables and writes
// the tolerance file ("dravimor.dan") from them.
#pragma once

#include "decimal_units.h"
#include "iso286_tables.h"
#include "files/tolerance_file.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace galvora::data {

struct Deviations {
    Centi upper;  ///< ES or es
    Centi lower;  ///< EI or ei
};

/// The limit deviations of shaft `letter` (lower case) IT`grade` in range
/// `range_no`, or no value where the standard defines none.
std::optional<Deviations> shaft_deviations(const Iso286Tables& t, std::string_view letter, int grade, int range_no);

/// The same for hole `letter` (upper case).
std::optional<Deviations> hole_deviations(const Iso286Tables& t, std::string_view letter, int grade, int range_no);

/// One record per defined class: shafts (kind 0) before holes (kind 1), each
/// by letter in selector order, then grade, then range; deviations in mm as
/// the double nearest the exact value; alignment bytes zero. The same tables
/// always give the same records in the same order.
std::vector<TToleranceRec> derive_tolerances(const Iso286Tables& t);

/// Writes `records` as a tolerance file. The file appears under its name only
/// when complete, so a failed build leaves no half-written file behind.
/// Throws DataError when it cannot be written.
void write_tolerance_records(const std::filesystem::path& file, std::span<const TToleranceRec> records);

} // namespace galvora::data

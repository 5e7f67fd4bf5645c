// The ISO 286-1 figures the tolerance file is built from, read from the CSV
// sources in data/iso286/: standard tolerances, the fundamental deviations of
// shafts and holes, Δ, and the tabulated j/J values. Every value is held in
// hundredths of a micrometre; an empty cell is no value.
#pragma once

#include "decimal_units.h"
#include "iso/size_ranges.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace galvora::data {

inline constexpr int kRangeCount = static_cast<int>(std::tuple_size_v<decltype(kSizeRanges)>);

class Iso286Tables {
public:
    /// Reads the five tables from `dir`. Throws DataError naming the file and
    /// line for a missing file or column, a row whose range does not match
    /// the program's size ranges, or a cell that is not a value.
    static Iso286Tables read(const std::filesystem::path& dir);

    /// The standard tolerance IT`grade` of intermediate range `range_no`.
    Centi it(int range_no, int grade) const;

    /// A cell of the shaft or hole deviation table ("g_es", "K_ES_above_IT8").
    /// Throws DataError when the table has no such column.
    std::optional<Centi> shaft(int range_no, std::string_view column) const;
    std::optional<Centi> hole(int range_no, std::string_view column) const;

    /// Δ for `grade`; no value where the table has no column for the grade
    /// or no row for the range.
    std::optional<Centi> delta(int range_no, int grade) const;

    /// A cell of the j/J table ("j5_ei", "J7_ES"); no value above its rows.
    /// Throws DataError when the table has no such column.
    std::optional<Centi> j_table(int range_no, std::string_view column) const;

private:
    // Column name -> value per range_no (index 0 unused).
    using Columns = std::map<std::string, std::array<std::optional<Centi>, kRangeCount + 1>, std::less<>>;

    static std::optional<Centi> lookup(const Columns& table, int range_no, std::string_view column);

    std::array<std::array<Centi, 19>, kRangeCount + 1> it_{};  // [range_no][grade]
    Columns shaft_;
    Columns hole_;
    Columns delta_;
    Columns j_;
};

} // namespace galvora::data

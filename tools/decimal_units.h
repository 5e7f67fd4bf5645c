// Exact deviation arithmetic. The tables give micrometres with at most one
// decimal, and JS/js halve them once more, so every value the tool derives is
// a whole number of hundredths of a micrometre. Working in that integer unit
// and converting to millimetres once, at the end, stores 6.5 µm as the double
// nearest 0.0065 rather than as the sum of rounded parts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace galvora::data {

/// A deviation or tolerance in hundredths of a micrometre (1e-5 mm).
using Centi = std::int64_t;

inline constexpr Centi kCentiPerMicrometre = 100;

/// Reads a table cell in micrometres ("21", "-0.5", "6.25"). An empty cell is
/// no value. Throws DataError for anything else, including a third decimal,
/// which the integer unit could not hold exactly.
std::optional<Centi> parse_micrometres(std::string_view text);

/// The double nearest the exact decimal value `centi` / 100000 mm. Both
/// operands are exact doubles, so the one IEEE division rounds once, to nearest.
double millimetres(Centi centi);

/// A millimetre value as micrometre text through the core's number printer,
/// with the shortest digits that read back as the same double ("0.0065"
/// gives "6.5", "-0.021" gives "-21"); NaN and infinities are "NAN", "INF".
std::string micrometre_text(double mm);

} // namespace galvora::data

// Doubles to and from text in the C locale's form, whatever the process
// locale: the one place the engine turns floating-point numbers into digits
// and back. Where the C++ library has floating-point <charconv> it is used;
// where it has not (the WebAssembly build's libc++), the same answers come
// from the C library's correctly rounded conversions. Both are built
// everywhere, so each is tested against the other.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace galvora::float_chars {

/// The double a whole text denotes: an optional "-", digits with an optional
/// point and fraction, an optional exponent ("2.5", "-0.021", "1e-3").
/// Nothing for other text, and for a value beyond a double's range (as
/// std::from_chars says out of range).
std::optional<double> read(std::string_view text);

/// Finite `value` with `decimals` digits after the point, the exact binary
/// value rounded to nearest, ties to even ("0.125" to 2 places is "0.12").
std::string fixed(double value, int decimals);

/// Finite `value` as "d.ddde+XX" with `decimals` digits after the point.
std::string scientific(double value, int decimals);

/// The fewest digits that read back as finite `value`, in fixed-point form
/// ("0.021", "25", "-0.0065"); for magnitudes below 1e15.
std::string shortest_fixed(double value);

/// The same four through the C library alone.
namespace portable {
std::optional<double> read(std::string_view text);
std::string fixed(double value, int decimals);
std::string scientific(double value, int decimals);
std::string shortest_fixed(double value);
} // namespace portable

} // namespace galvora::float_chars

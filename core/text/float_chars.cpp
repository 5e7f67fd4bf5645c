/*
 * Converts between doubles and decimal text that has a point whatever the process locale is. A
 * macro chooses at compile time whether the public functions use from_chars and to_chars or
 * forward to the portable set, which goes through strtod and snprintf and swaps the locale's
 * decimal point in and out. Both readers first pass the text through plain_decimal, so they take
 * the same syntax. Text that cannot be read gives nullopt, and a number that does not fit the
 * buffer gives an empty string.
 */
#include "text/float_chars.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// libc++ before LLVM 17 has no floating-point from_chars and only part of
// to_chars; libstdc++ has both from GCC 12.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define GALVORA_LIBRARY_FLOAT_CHARS 0
#else
#define GALVORA_LIBRARY_FLOAT_CHARS 1
#endif

namespace galvora::float_chars {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The syntax read() takes, so strtod's extras (hex, "inf", leading spaces)
// are refused as from_chars refuses them.
bool plain_decimal(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    // Digits are counted on both sides of the point together, so "5." and ".5" are accepted while
    // "." and "-" are not.
    std::size_t digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < s.size() && is_digit(s[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    return i == s.size();
}

} // namespace

namespace portable {

namespace {

// The process locale's decimal point, which the C library's conversions use.
std::string_view locale_point()
{
    // The view points into the C library's own storage, which a later setlocale or localeconv call
    // may overwrite, so it is fetched afresh for each conversion.
    const char* point = std::localeconv()->decimal_point;
    return point && *point ? point : ".";
}

// printf's text with the C locale's point.
std::string printed(bool scientific, int decimals, double value)
{
    // The largest double has 309 digits before the point, which leaves room for some 88 decimals
    // at that size.
    char buffer[400];
    const int n = scientific ? std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value)
                             : std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    // snprintf returns the length it needed, so a result of the buffer's size or more means the
    // text was cut off.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof buffer) return {};
    std::string text(buffer, static_cast<std::size_t>(n));
    const std::string_view point = locale_point();
    if (point != ".")
        if (const std::size_t at = text.find(point); at != std::string::npos) text.replace(at, point.size(), ".");
    return text;
}

} // namespace

std::optional<double> read(std::string_view text)
{
    if (!plain_decimal(text)) return std::nullopt;
    // strtod needs a terminated string, which a string_view does not promise, and the copy can
    // have its point replaced. Under a comma locale "2.5" must become "2,5", or strtod would stop
    // after the 2.
    std::string s(text);
    const std::string_view point = locale_point();
    if (point != ".")
        if (const std::size_t at = s.find('.'); at != std::string::npos) s.replace(at, 1, point);
    // strtod sets errno on an error but does not clear it on success, so an old ERANGE would be
    // taken for its own.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    // strtod says ERANGE for a result beyond the range and for one that
    // lost all its digits; a subnormal result is a value like any other.
    if (end != s.c_str() + s.size()) return std::nullopt;
    // 1e999 comes back as infinity and 1e-999 as zero, and both are refused; 1e-310 is kept even
    // if ERANGE is set.
    if (errno == ERANGE && (value == 0.0 || value > 1.0 || value < -1.0)) return std::nullopt;
    return value;
}

std::string fixed(double value, int decimals) { return printed(false, decimals, value); }

std::string scientific(double value, int decimals) { return printed(true, decimals, value); }

std::string shortest_fixed(double value)
{
    // The fewest significant digits that read back, then written out in full.
    std::string text;
    // Seventeen significant digits, that is 16 decimals here, are enough for any finite double to
    // read back, so the loop ends early for those. 0.1 stops at once with "1e-01".
    for (int decimals = 0; decimals <= 17; ++decimals) {
        text = scientific(value, decimals);
        if (read(text) == value) break;
    }
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    const bool negative = text.front() == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (is_digit(text[i])) digits += text[i];
    std::string out = negative ? "-" : "";
    if (exponent < 0) {
        out += "0.";
        // 0.00125 arrives as "1.25e-03": exponent -3 puts two zeros between "0." and the digits
        // 125.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // The exponent plus one is the number of digits before the point. 1500 has digits 15 and
        // needs 4, so two zeros follow; 1234.5 has digits 12345 and is split after the fourth.
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return out;
}

} // namespace portable

#if GALVORA_LIBRARY_FLOAT_CHARS

std::optional<double> read(std::string_view text)
{
    // from_chars would itself read "inf" and "nan", so the syntax test is needed here as well.
    if (!plain_decimal(text)) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string fixed(double value, int decimals)
{
    char buffer[400];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // to_chars writes no terminating zero; done.ptr marks the end of the text.
    return done.ec == std::errc() ? std::string(buffer, done.ptr) : std::string();
}

std::string scientific(double value, int decimals)
{
    char buffer[400];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
    return done.ec == std::errc() ? std::string(buffer, done.ptr) : std::string();
}

std::string shortest_fixed(double value)
{
    // Without a precision, to_chars writes the fewest digits that read back. Even the smallest
    // doubles, with over 300 zeros after the point, fit in this buffer.
    char buffer[400];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return done.ec == std::errc() ? std::string(buffer, done.ptr) : std::string();
}

#else

std::optional<double> read(std::string_view text) { return portable::read(text); }
std::string fixed(double value, int decimals) { return portable::fixed(value, decimals); }
std::string scientific(double value, int decimals) { return portable::scientific(value, decimals); }
std::string shortest_fixed(double value) { return portable::shortest_fixed(value); }

#endif

} // namespace galvora::float_chars

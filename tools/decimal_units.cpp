/*
 * Reads decimal micrometre text into whole hundredths digit by digit, without passing through
 * floating point, and turns millimetre doubles back into micrometre text.
 */
#include "decimal_units.h"

#include "text/number_text.h"

#include "data_error.h"

#include <charconv>
#include <cmath>

namespace galvora::data {

std::optional<Centi> parse_micrometres(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    const auto bad = [&] { return DataError("\"" + std::string(text) + "\" is not a value in micrometres with at most two decimals"); };

    std::string_view rest = text;
    const bool negative = rest.front() == '-';
    if (negative) rest.remove_prefix(1);
    const std::size_t point = rest.find('.');
    const std::string_view whole = rest.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : rest.substr(point + 1);
    // Digits are needed before the point, and after it if there is one: "-", ".5" and "6." are
    // refused.
    if (whole.empty() || fraction.size() > 2 || (point != std::string_view::npos && fraction.empty())) throw bad();

    Centi value = 0;
    for (std::string_view digits : {whole, fraction}) {
        for (char c : digits) {
            if (c < '0' || c > '9') throw bad();
            // Both parts run into one integer: "6.5" gives 6, then 65, and the padding below makes
            // it 650.
            value = value * 10 + (c - '0');
            // Tested after each digit, so neither the next step nor the padding can overflow.
            if (value > Centi{1} << 40) throw bad();  // far beyond any deviation; keeps the sum exact
        }
    }
    for (std::size_t i = fraction.size(); i < 2; ++i) value *= 10;
    return negative ? -value : value;
}

double millimetres(Centi centi)
{
    return static_cast<double>(centi) / 100000.0;
}

std::string micrometre_text(double mm)
{
    NumberStyle style;
    style.unit = NumberStyle::Unit::micrometre;
    style.exact = true;
    return format_number(mm, style);
}

} // namespace galvora::data

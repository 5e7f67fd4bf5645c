#include "requirement_text.h"

#include "number_text.h"

#include "tolerance_letters.h"

#include <algorithm>
#include <cmath>

namespace galvora {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A number, or nothing for a blank text; NaN for what is no number.
std::optional<double> end_value(std::string_view text)
{
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    return parse_dimension(text);
}

std::string quoted(std::string_view text)
{
    return "„" + escaped_for_display(text) + "”";
}

} // namespace

Parsed<MicrometreRange> parse_micrometre_range(std::string_view text)
{
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos)
        return {{}, "zakres " + quoted(text) + " nie ma postaci OD..DO (w µm, np. 20..60 lub -60..-20)"};
    MicrometreRange range{end_value(text.substr(0, dots)), end_value(text.substr(dots + 2))};
    for (const auto& end : {range.from, range.to})
        if (end && !std::isfinite(*end)) return {{}, "zakres " + quoted(text) + " zawiera coś, co nie jest liczbą"};
    if (range.from && range.to && *range.from > *range.to)
        return {{}, "w zakresie " + quoted(text) + " początek jest większy od końca"};
    return {range, {}};
}

Parsed<GradeWindow> parse_grade_window(std::string_view text)
{
    const std::size_t dots = text.find("..");
    const auto grade = [](std::string_view end, int open) -> std::optional<int> {
        end = trimmed(end);
        if (end.empty()) return open;
        if (end.size() > 2 && (end.substr(0, 2) == "IT" || end.substr(0, 2) == "it")) end.remove_prefix(2);
        if (end.empty() || end.size() > 2 || !std::all_of(end.begin(), end.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        const int g = std::stoi(std::string(end));
        if (g < kLowestGrade || g > kHighestGrade) return std::nullopt;
        return g;
    };
    const std::string bad = "klasy IT " + quoted(text) + " to nie OD..DO z liczb 1–18 (np. 5..11)";
    if (dots == std::string_view::npos) return {{}, bad};
    const std::optional<int> first = grade(text.substr(0, dots), kLowestGrade);
    const std::optional<int> last = grade(text.substr(dots + 2), kHighestGrade);
    if (!first || !last || *first > *last) return {{}, bad};
    return {GradeWindow{static_cast<std::uint8_t>(*first), static_cast<std::uint8_t>(*last)}, {}};
}

Parsed<std::optional<double>> parse_micrometres(std::string_view text)
{
    const std::optional<double> value = end_value(text);
    if (value && !std::isfinite(*value)) return {{}, quoted(text) + " nie jest liczbą"};
    return {std::optional<std::optional<double>>(value), {}};
}

Parsed<std::vector<double>> parse_measured_sizes(std::string_view text)
{
    std::vector<double> values;
    std::size_t start = 0;
    const auto separator = [](char c) { return c == '\n' || c == '\r' || c == '\t' || c == ' ' || c == ';'; };
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !separator(text[end])) ++end;
        const std::string_view token = text.substr(start, end - start);
        if (!token.empty()) {
            const double value = parse_dimension(token);
            if (!(std::isfinite(value) && value > 0))
                return {{}, quoted(token) + " nie jest wymiarem w mm"};
            values.push_back(value);
        }
        start = end + 1;
    }
    return {values, {}};
}

} // namespace galvora

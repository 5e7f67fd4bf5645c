#include "answer/general_tolerances.h"

#include "text/number_text.h"

#include <cmath>
#include <limits>

namespace galvora {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // a dash in the standard
constexpr double kOpen = std::numeric_limits<double>::infinity();   // no upper end

// One row: sizes over `over` up to and including `up_to` (the first row of
// lengths and of broken edges also includes 0.5 mm itself); the ± value of
// classes f, m, c, v in mm, or in minutes of arc for angles.
struct Row {
    double over;
    double up_to;
    std::array<double, 4> value;
};

// ISO 2768-1:1989, table 1: linear dimensions, ± mm.
constexpr std::array<Row, 8> kLinear = {{
    {0.5, 3, {0.05, 0.1, 0.2, kNone}},
    {3, 6, {0.05, 0.1, 0.3, 0.5}},
    {6, 30, {0.1, 0.2, 0.5, 1}},
    {30, 120, {0.15, 0.3, 0.8, 1.5}},
    {120, 400, {0.2, 0.5, 1.2, 2.5}},
    {400, 1000, {0.3, 0.8, 2, 4}},
    {1000, 2000, {0.5, 1.2, 3, 6}},
    {2000, 4000, {kNone, 2, 4, 8}},
}};

// Table 2: external radii and chamfer heights, ± mm.
constexpr std::array<Row, 3> kBrokenEdges = {{
    {0.5, 3, {0.2, 0.2, 0.4, 0.4}},
    {3, 6, {0.5, 0.5, 1, 1}},
    {6, kOpen, {1, 1, 2, 2}},
}};

// Table 3: angles by the length of the shorter side, ± minutes of arc.
constexpr std::array<Row, 5> kAngles = {{
    {0, 10, {60, 60, 90, 180}},
    {10, 50, {30, 30, 60, 120}},
    {50, 120, {20, 20, 30, 60}},
    {120, 400, {10, 10, 15, 30}},
    {400, kOpen, {5, 5, 10, 20}},
}};

constexpr double kSmallest = 0.5;  // mm: below it the drawing must give a tolerance

std::string mm_text(double mm)
{
    NumberStyle style;
    style.decimal_sign = ',';  // Polish sentences write the decimal comma
    style.least_decimals = 0;
    return format_number(mm, style);
}

std::string range_text(const Row& row, bool first_includes_over)
{
    const std::string from = (first_includes_over ? "od " : "powyżej ") + mm_text(row.over);
    if (std::isinf(row.up_to)) return from + " mm";
    return from + " do " + mm_text(row.up_to) + " mm";
}

template <std::size_t N>
GeneralAnswer look_up(const std::array<Row, N>& rows, bool first_includes_over, GeneralAnswer a)
{
    const auto cls = static_cast<std::size_t>(a.general_class);
    for (std::size_t i = 0; i < N; ++i) {
        const Row& row = rows[i];
        const bool inclusive = i == 0 && first_includes_over;
        const bool above = inclusive ? a.size_mm >= row.over : a.size_mm > row.over;
        if (!above || a.size_mm > row.up_to) continue;
        a.range_text = range_text(row, inclusive);
        if (std::isnan(row.value[cls])) {
            a.why = "Norma nie podaje odchyłki klasy " + std::string(general_class_letter(a.general_class)) +
                    " dla wymiarów " + a.range_text + ".";
        } else {
            a.deviation = row.value[cls];
        }
        return a;
    }
    return a;
}

} // namespace

std::string_view general_class_letter(GeneralClass c)
{
    switch (c) {
    case GeneralClass::f: return "f";
    case GeneralClass::m: return "m";
    case GeneralClass::c: return "c";
    case GeneralClass::v: break;
    }
    return "v";
}

std::string_view general_class_name(GeneralClass c)
{
    switch (c) {
    case GeneralClass::f: return "dokładna";
    case GeneralClass::m: return "średnia";
    case GeneralClass::c: return "zgrubna";
    case GeneralClass::v: break;
    }
    return "bardzo zgrubna";
}

std::optional<GeneralClass> general_class_of(std::string_view letter)
{
    for (const GeneralClass c : kGeneralClasses)
        if (general_class_letter(c) == letter) return c;
    return std::nullopt;
}

std::string_view dimension_kind_name(DimensionKind kind)
{
    switch (kind) {
    case DimensionKind::linear: return "wymiar liniowy";
    case DimensionKind::broken_edge: return "promień zewnętrzny lub wysokość fazy";
    case DimensionKind::angle: break;
    }
    return "kąt";
}

std::optional<double> GeneralAnswer::largest() const
{
    if (!deviation || kind == DimensionKind::angle) return std::nullopt;
    return size_mm + *deviation;
}

std::optional<double> GeneralAnswer::smallest() const
{
    if (!deviation || kind == DimensionKind::angle) return std::nullopt;
    return size_mm - *deviation;
}

GeneralAnswer general_tolerance(double size_mm, DimensionKind kind, GeneralClass c)
{
    GeneralAnswer a;
    a.size_mm = size_mm;
    a.kind = kind;
    a.general_class = c;
    if (!std::isfinite(size_mm) || size_mm <= 0) {
        a.why = "Wymiar musi być liczbą większą od 0 mm.";
        return a;
    }
    if (kind == DimensionKind::angle) return look_up(kAngles, false, a);
    if (size_mm < kSmallest) {
        a.why = "Poniżej 0,5 mm norma nie podaje tolerancji ogólnej: tolerancję trzeba podać na rysunku.";
        return a;
    }
    if (kind == DimensionKind::broken_edge) return look_up(kBrokenEdges, true, a);
    a = look_up(kLinear, true, a);
    if (a.range_text.empty())
        a.why = "Powyżej 4000 mm norma nie podaje tolerancji ogólnej: tolerancję trzeba podać na rysunku.";
    return a;
}

std::vector<GeneralAnswer> general_tolerances(double size_mm, DimensionKind kind, std::optional<GeneralClass> only)
{
    std::vector<GeneralAnswer> out;
    for (const GeneralClass c : kGeneralClasses)
        if (!only || *only == c) out.push_back(general_tolerance(size_mm, kind, c));
    return out;
}

std::string angle_text(double minutes)
{
    const long total = std::lround(minutes);
    const long degrees = total / 60;
    const long rest = total % 60;
    std::string text = std::to_string(degrees) + "°";
    if (rest != 0 || degrees == 0) text += std::to_string(rest) + "'";
    return text;
}

} // namespace galvora

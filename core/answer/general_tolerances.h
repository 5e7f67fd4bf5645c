// General tolerances of ISO 2768-1 (Polish adoption PN-EN 22768-1): the
// tolerance of every dimension a drawing gives without its own tolerance,
// by the class in its title block ("ISO 2768-m"). Three kinds of dimension:
// linear sizes, external radii and chamfer heights, and angles (by the
// length of the shorter side). The figures are the standard's tables 1 to 3,
// held in `kGeneralTolerances` in the .cpp file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

namespace galvora {

enum class GeneralClass : std::uint8_t { f, m, c, v };
enum class DimensionKind : std::uint8_t {
    linear,       ///< a length, diameter, distance or step
    broken_edge,  ///< an external radius or the height of a chamfer
    angle,        ///< an angle, by the length of its shorter side
};

inline constexpr std::array<GeneralClass, 4> kGeneralClasses = {GeneralClass::f, GeneralClass::m, GeneralClass::c,
                                                                GeneralClass::v};

/// "f", "m", "c", "v".
std::string_view general_class_letter(GeneralClass c);
/// "dokładna", "średnia", "zgrubna", "bardzo zgrubna".
std::string_view general_class_name(GeneralClass c);
/// The class of a letter "f", "m", "c" or "v"; none for anything else.
std::optional<GeneralClass> general_class_of(std::string_view letter);
/// "wymiar liniowy", "promień zewnętrzny lub wysokość fazy", "kąt".
std::string_view dimension_kind_name(DimensionKind kind);

/// One general tolerance asked for: a size (or the shorter side of an
/// angle) in mm, a class and a kind of dimension.
struct GeneralAnswer {
    double size_mm = 0.0;
    DimensionKind kind = DimensionKind::linear;
    GeneralClass general_class = GeneralClass::m;
    /// The ± deviation: mm for lengths, minutes of arc for angles. None
    /// where the standard gives no value; `why` says why then.
    std::optional<double> deviation;
    std::string range_text;  ///< the row it came from: "powyżej 30 do 120 mm"; empty without a row
    std::string why;         ///< why there is no value (Polish sentence); empty with one

    bool has_value() const { return deviation.has_value(); }
    /// Largest and smallest size of a length; none for an angle or without a value.
    std::optional<double> largest() const;
    std::optional<double> smallest() const;
};

/// The general tolerance of `kind` in class `c` at `size_mm`. Linear sizes
/// and broken edges from 0.5 mm (the first row includes 0.5), linear sizes
/// up to 4000 mm; angles for any shorter side above 0 mm.
GeneralAnswer general_tolerance(double size_mm, DimensionKind kind, GeneralClass c);

/// The general tolerances of `kind` at `size_mm` in class `only`, or in
/// every class in their order (f, m, c, v) when none is named.
std::vector<GeneralAnswer> general_tolerances(double size_mm, DimensionKind kind, std::optional<GeneralClass> only);

/// An angle in minutes as the standard writes it: "1°", "1°30'", "0°5'".
std::string angle_text(double minutes);

} // namespace galvora

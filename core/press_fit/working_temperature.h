// A fit at working temperature: hole and shaft of given materials at given
// temperatures, each part's sizes grown by α · (T − 20 °C) from the sizes
// ISO 286 gives at the reference temperature of ISO 1, 20 °C. Any fit, not
// only a press fit.
#pragma once

#include "answer/answers.h"
#include "iso/fit_arithmetic.h"
#include "press_fit/materials.h"
#include "press_fit/press_fit.h"
#include "press_fit/temperatures.h"

#include <optional>
#include <string>
#include <vector>

namespace galvora {

/// Where the kind of a fit changes, both parts at one temperature.
struct KindChange {
    double temperature = 0.0;  ///< °C
    FitKind above;             ///< the kind just above it
    FitKind below;             ///< the kind just below it
};

struct FitAtTemperature {
    double hole_temperature = kReferenceTemperature;
    double shaft_temperature = kReferenceTemperature;
    TClearances clearances;  ///< the six figures at those temperatures, mm
    FitKind kind = FitKind::clearance;
    /// With one temperature for both parts: where Lmin and Lmax cross 0,
    /// highest first; none above absolute zero is left out. Empty otherwise.
    std::vector<KindChange> changes;
    std::vector<PressNote> notes;
};

/// A part's size grown from 20 °C to `temperature`, mm: size · (1 + α · (T − 20)).
double size_at_temperature(double size_mm, double expansion_per_k, double temperature);

/// The fit of `hole` and `shaft` limits (at 20 °C) at the temperatures
/// given. `one_temperature`: both parts at the same temperature, and the
/// kind changes are sought.
FitAtTemperature fit_at_temperature(const SizeLimits& hole, const SizeLimits& shaft, const Material& hole_material,
                                    const Material& shaft_material, double hole_temperature,
                                    double shaft_temperature, bool one_temperature);

/// The changes in words: "luźne powyżej 4,4 °C, mieszane od −66,8 °C do
/// 4,4 °C, ciasne poniżej"; one kind at every temperature: "luźne w każdej
/// temperaturze". `decimal_sign` ',' or '.'.
std::string kind_changes_text(const FitAtTemperature& fit, char decimal_sign);

struct TemperatureQuery {
    std::string size_text;
    FitQuery fit;
    Material hole_material = default_material();
    Material shaft_material = default_material();
    double hole_temperature = kReferenceTemperature;
    double shaft_temperature = kReferenceTemperature;
    bool one_temperature = true;
};

struct TemperatureAnswer {
    TemperatureQuery query;
    Answer fit;  ///< at 20 °C
    std::optional<FitAtTemperature> at_temperature;  ///< none where the fit has no figures
    std::optional<InputRefusal> refusal;
};

/// One answer of the fit (one read of the data files), then arithmetic.
TemperatureAnswer answer_at_temperature(const DataFiles& files, const TemperatureQuery& query);

} // namespace galvora

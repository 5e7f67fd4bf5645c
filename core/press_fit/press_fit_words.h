// The press-fit inputs as typed, read into the queries of the press fit,
// the fit at working temperature and the load search: one reader for the
// command line's options and the press-fit window's fields. Each input
// carries the name its refusal gives it ("--dlugosc" on the command line,
// "Długość połączenia l_F" in the window); the first input that cannot be
// read names itself. Values are read, not judged: the answers judge them.
#pragma once

#include "outcome/outcome.h"
#include "press_fit/load_search.h"
#include "press_fit/press_fit.h"
#include "press_fit/working_temperature.h"

#include <cstdint>
#include <optional>
#include <string>

namespace galvora {

/// One input as typed: empty is not given (its default), unless required.
struct WordInput {
    std::string text;
    std::string name;  ///< what its refusal calls it
    /// Empty is read, and refused, as typed: a material the user chose to
    /// give by its values, or one a command cannot do without.
    bool required = false;
};

/// Where the interference comes from.
enum class InterferenceForm : std::uint8_t {
    written,  ///< `subject` as the command line writes it: a fit "H7/s6" or a range "UMIN..UMAX" in µm
    fit,      ///< `subject` is a fit; its refusal is named
    ends,     ///< `interference_min` and `interference_max`, µm, each an input of its own
};

/// How the working temperatures are asked.
enum class TemperatureForm : std::uint8_t {
    /// One for both parts (`temperature`) or each part's; the fit at
    /// working temperature needs one or the other.
    command_line,
    /// A field per part and none for both: equal temperatures are one for
    /// both parts, and a part left empty stays at 20 °C, as in the press
    /// fit's operation.
    per_part,
};

/// Every press-fit input. The names are the command line's options; a
/// window gives its fields' names. The hub is the part with the hole: for
/// the fit at working temperature its material and temperature are the
/// hole's ("--material-otworu", "--t-otworu").
struct PressFitWords {
    std::string size;  ///< D_F as typed; the answer reads it
    InterferenceForm interference_form = InterferenceForm::written;
    WordInput subject{{}, "wcisk"};
    WordInput interference_min{{}, "UMIN"};
    WordInput interference_max{{}, "UMAX"};
    WordInput length{{}, "--dlugosc"};
    WordInput hub_outer{{}, "--piasta"};
    WordInput shaft_bore{{}, "--otwor-walka"};
    WordInput hub_material{{}, "--material-piasty"};
    WordInput shaft_material{{}, "--material-walka"};
    WordInput rz_bore{{}, "--rz-otworu"};  ///< µm, as every roughness below
    WordInput rz_shaft{{}, "--rz-walka"};
    WordInput smoothing{{}, "--wygladzenie"};
    WordInput friction{{}, "--tarcie"};
    WordInput friction_press{{}, "--tarcie-wciskania"};
    WordInput torque{{}, "--moment"};  ///< N·m
    WordInput force{{}, "--sila"};     ///< N
    WordInput application_factor{{}, "--ka"};
    TemperatureForm temperature_form = TemperatureForm::command_line;
    WordInput temperature{{}, "--temperatura"};  ///< both parts, °C
    WordInput hub_temperature{{}, "--t-piasty"};
    WordInput shaft_temperature{{}, "--t-walka"};
    WordInput joining_clearance{{}, "--luz-montazowy"};  ///< µm
    WordInput safety{{}, "--bezpieczenstwo"};
    WordInput grades{{}, "--it"};  ///< "5..8", the search's own when not given
};

/// Why the inputs cannot be read.
struct WordsRefusal {
    std::string text;  ///< Polish, one line, without a full stop
    /// A fit that does not read is a designation; anything else a requirement.
    OutcomeCode code = OutcomeCode::malformed_requirement;
    /// The words' form is wrong, not a value: a person is pointed to the help.
    bool see_help = false;
};

template <typename T>
struct WordsRead {
    std::optional<T> value;
    WordsRefusal refusal;  ///< meaningful only without a value
};

/// Everything but the interference. Not given: l_F and D_aA NaN, D_iI 0,
/// μ 0.1, K_A 1, the materials c45, the rest none.
WordsRead<PressFitConditions> read_press_fit_conditions(const PressFitWords& words);

/// The interference, then the conditions.
WordsRead<PressFitQuery> read_press_fit_query(const PressFitWords& words);

/// The fit (`subject`, whatever the interference form), the temperatures,
/// the materials of the hub's hole and of the shaft.
WordsRead<TemperatureQuery> read_temperature_query(const PressFitWords& words);

/// The conditions, the safety (1.5 when not given) and the grade window.
WordsRead<PressFitSearch> read_press_fit_search(const PressFitWords& words);

/// Both l_F and D_aA given: a joint to compute.
bool joint_given(const PressFitWords& words);

/// A working temperature of either part given.
bool temperature_given(const PressFitWords& words);

} // namespace galvora

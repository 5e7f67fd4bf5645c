// Tolerance classes and fits written as text, the way drawings write them:
// "H7", "js6", "ZC11" and "H7/g6". The window picks letters and grades from
// lists; this is for front ends that take them typed, such as the command
// line.
#pragma once

#include "iso/class_key.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace galvora {

/// The two classes of a fit, hole first.
struct FitClasses {
    ClassKey hole;
    ClassKey shaft;
};

/// A parse result: the value, or a short Polish reason why the text is no
/// designation (UTF-8).
template <typename T>
struct Parsed {
    std::optional<T> value;
    std::string error;
};

/// "H7", "js6", "ZC11": letters of one side (an upper-case letter is a hole,
/// a lower-case one a shaft), then a grade from 1 to 18
/// without a leading zero ("H01" and "H07" are malformed, "H0" is outside 1–18). Spaces around the
/// class are ignored, as a selector's text would be.
Parsed<ClassKey> parse_tolerance_class(std::string_view text);

/// "H7/g6": a hole class, "/", a shaft class; spaces around either ignored.
Parsed<FitClasses> parse_fit_classes(std::string_view text);

/// The class a page's selectors show: the letter text (cut to two
/// characters) and the grade text ("7"; empty for none), read as the
/// selectors' whole numbers are.
ClassKey class_from_selectors(Side side, std::string_view letter, std::string_view grade);

/// `text` with its control characters written as \xNN, so that text echoed
/// in a message cannot move a terminal's cursor or clear its screen.
std::string escaped_for_display(std::string_view text);

/// `text` escaped for display between Polish quotation marks, „…”: how a
/// message names what the user typed.
/// Not named `quoted`: for a std::string argument, std::quoted would be
/// found by argument-dependent lookup and win wherever <iomanip> is seen.
std::string quoted_text(std::string_view text);

} // namespace galvora

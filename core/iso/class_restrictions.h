// Tolerance classes the standard does not provide at a nominal size
// (ISO 286-1): the deviations a and b (A and B), the deviation N above IT8
// and the grades IT14 to IT18 are not used for nominal sizes of 1 mm and
// below. The tables still hold values there, so an answer carries this as a
// note beside the figures, not as a refusal. The rules are one table that
// every front end reads through the answer.
#pragma once

#include "outcome/notes.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace galvora {

/// One rule: the classes of these letters (every letter when none is
/// listed) in grades first..last are not used at sizes up to `up_to_mm`.
struct ClassRule {
    NoteCode code;
    std::array<std::string_view, 4> letters;  ///< compared whole; empty entries are unused
    std::uint8_t first_grade;
    std::uint8_t last_grade;
    double up_to_mm;              ///< inclusive
    std::string_view up_to_text;  ///< the same as the sentence writes it
    std::string_view what;        ///< the subject of the sentence, "odchyłek a i b (A i B)"
};

inline constexpr std::array<ClassRule, 3> kClassRules = {{
    {NoteCode::letter_not_for_small_sizes, {"a", "A", "b", "B"}, 1, 18, 1.0, "1", "odchyłek a i b (A i B)"},
    {NoteCode::n_not_for_small_sizes, {"N"}, 9, 18, 1.0, "1", "odchyłki N w klasach powyżej IT8"},
    {NoteCode::grade_not_for_small_sizes, {}, 14, 18, 1.0, "1", "klas IT14 do IT18"},
}};

/// The rules the class `letter` `grade` ("A", 11) breaks at `nominal_mm`, in
/// table order. A size that is not a number (NaN) breaks none.
std::vector<const ClassRule*> broken_class_rules(std::string_view letter, std::uint8_t grade, double nominal_mm);

/// The sentence of a broken rule: "odchyłek a i b (A i B) nie stosuje się
/// dla wymiarów nominalnych do 1 mm".
std::string class_rule_sentence(const ClassRule& rule);

} // namespace galvora

/*
 * Lists the rules a class breaks at a size by walking the whole table, and words one rule as a
 * sentence.
 */
#include "iso/class_restrictions.h"

#include <algorithm>
#include <string>

namespace galvora {

std::vector<const ClassRule*> broken_class_rules(std::string_view letter, std::uint8_t grade, double nominal_mm)
{
    std::vector<const ClassRule*> broken;
    for (const ClassRule& rule : kClassRules) {
        if (!(nominal_mm <= rule.up_to_mm)) continue;  // also NaN
        if (grade < rule.first_grade || grade > rule.last_grade) continue;
        // An empty first letter makes the rule hold for all letters, so "a" in grade 14 at 1 mm
        // breaks both the first and the third rule.
        const bool any_letter = rule.letters.front().empty();
        if (!any_letter && std::find(rule.letters.begin(), rule.letters.end(), letter) == rule.letters.end())
            continue;
        broken.push_back(&rule);
    }
    return broken;
}

std::string class_rule_sentence(const ClassRule& rule)
{
    return std::string(rule.what) + " nie stosuje się dla wymiarów nominalnych do " + std::string(rule.up_to_text) +
           " mm";
}

} // namespace galvora

/*
 * Joins letter and grade; grade 0 adds no digits.
 */
#include "iso/class_key.h"

namespace galvora {

std::string ClassKey::text() const
{
    return letter.str() + (grade != 0 ? std::to_string(grade) : std::string());
}

} // namespace galvora

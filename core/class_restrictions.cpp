#include "class_restrictions.h"

namespace galvora {

namespace {

constexpr double kSmallSizeUpTo = 1.0;  // mm, inclusive
constexpr std::uint8_t kFirstCoarseGrade = 14;
constexpr std::uint8_t kLastCoarseGrade = 18;

} // namespace

ClassRestriction class_restriction(std::string_view letter, std::uint8_t grade, double nominal_mm)
{
    ClassRestriction r;
    if (!(nominal_mm <= kSmallSizeUpTo)) return r;  // also NaN
    r.letter = letter == "a" || letter == "A" || letter == "b" || letter == "B";
    r.grade = grade >= kFirstCoarseGrade && grade <= kLastCoarseGrade;
    return r;
}

} // namespace galvora

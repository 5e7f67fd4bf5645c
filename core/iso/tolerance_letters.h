// The fundamental-deviation letters and IT grades a tolerance record may
// carry: 28 hole letters (upper case) and 28 shaft letters (lower case), in
// the order the tolerance tables list them (JS before J), and grades 1 to 18.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace galvora {

inline constexpr std::array<std::string_view, 28> kHoleLetterList = {
    "A", "B", "C", "CD", "D", "E", "EF", "F", "FG", "G", "H", "JS", "J", "K",
    "M", "N", "P", "R",  "S", "T", "U",  "V", "X",  "Y", "Z", "ZA", "ZB", "ZC",
};

inline constexpr std::array<std::string_view, 28> kShaftLetterList = {
    "a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g", "h", "js", "j", "k",
    "m", "n", "p", "r",  "s", "t", "u",  "v", "x",  "y", "z", "za", "zb", "zc",
};

inline constexpr std::uint8_t kLowestGrade = 1;
inline constexpr std::uint8_t kHighestGrade = 18;

inline constexpr bool is_hole_letter(std::string_view letter)
{
    return std::find(kHoleLetterList.begin(), kHoleLetterList.end(), letter) != kHoleLetterList.end();
}

inline constexpr bool is_shaft_letter(std::string_view letter)
{
    return std::find(kShaftLetterList.begin(), kShaftLetterList.end(), letter) != kShaftLetterList.end();
}

/// The letters cd, ef and fg (CD, EF, FG): ISO 286-2 gives them for small
/// sizes and fine mechanics; a search leaves them out unless asked.
inline constexpr bool is_rarely_used_letter(std::string_view letter)
{
    for (std::string_view rare : {"CD", "EF", "FG", "cd", "ef", "fg"})
        if (letter == rare) return true;
    return false;
}

} // namespace galvora

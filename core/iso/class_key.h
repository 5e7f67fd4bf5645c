// A tolerance class of one side as every part of the program holds it: which
// side, the fundamental-deviation letter and the IT grade ("H7", "js6"). The
// window's selectors, a typed designation, a catalogue entry and a search
// result all give this one type.
#pragma once

#include "iso/short_string.h"

#include <cstdint>
#include <string>

namespace galvora {

/// Which part a class is for. Its value is the kind of the tolerance record
/// that answers it: 1 a hole, 0 a shaft.
enum class Side : std::uint8_t { shaft = 0, hole = 1 };

/// A fundamental-deviation letter as the data files hold it: "H", "JS", "g".
using Letter = ShortString<2>;

/// One side's class: a letter and a grade. An empty letter or grade 0 is a
/// side without a chosen class.
struct ClassKey {
    Side side = Side::hole;
    Letter letter;
    std::uint8_t grade = 0;

    bool chosen() const { return letter.length != 0 && grade != 0; }
    /// "H7", "js6"; the letter alone, or nothing, for what is not chosen.
    std::string text() const;
};

} // namespace galvora

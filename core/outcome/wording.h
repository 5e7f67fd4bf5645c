// The one table that turns an outcome into Polish. A page's message box
// keeps the program's short texts ("Wymiar poza zakresem", "Brak wartosci
// dla otworu", "File not found."); wherever there is room for the reason
// (the command line, a batch line, the quick query, the zone window, the
// selection tables) the same text is followed by why.
#pragma once

#include "outcome/outcome.h"

#include <string>

namespace galvora {

enum class Wording : std::uint8_t {
    box,   ///< the message box's short text
    full,  ///< the short text and the reason, as one sentence
};

/// The Polish text of `outcome`, UTF-8, with its full stop where the
/// sentence has one.
std::string wording(const Outcome& outcome, Wording how);

} // namespace galvora

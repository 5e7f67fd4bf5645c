// Typing in a letter list picks the letter typed: "J" is J although JS is
// listed before it, "JS" typed quickly is JS; the same for js and j, and for
// the two-letter letters (CD, EF, FG, ZA, ZB, ZC). A list's own search would
// take the first entry that starts with the text, a wrong class on a drawing.
#pragma once

class QComboBox;

namespace galvora::ui {

/// Makes typing in `box`, closed or open, pick the entry equal to the text
/// typed (either case), else the first that starts with it.
void pick_letters_as_typed(QComboBox* box);

} // namespace galvora::ui

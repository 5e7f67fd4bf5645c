// Notes that ride on an answer: what the figures alone do not say (a class
// the standard rules out at this size, a catalogue word the figures
// contradict, a side without a value). Each is a code for programs and a
// Polish sentence for people; every front end prints the sentence as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace galvora {

enum class NoteCode : std::uint8_t {
    letter_not_for_small_sizes,    ///< a, b, A, B at 1 mm and below
    n_not_for_small_sizes,         ///< N above IT8 at 1 mm and below
    grade_not_for_small_sizes,     ///< IT14 to IT18 at 1 mm and below
    catalogue_kind_differs,        ///< the catalogue's kind word is not the kind at this size
    side_not_chosen,               ///< a side of a fit without a class
    side_without_value,            ///< a side whose class has no value at this size
    catalogue_not_read,            ///< the catalogue could not be read to compare the kind
};

struct Note {
    NoteCode code;
    std::string text;  ///< a whole Polish sentence, UTF-8, with its full stop

    friend bool operator==(const Note&, const Note&) = default;
};

/// The code's name for machines ("letter_not_for_small_sizes", ...).
std::string_view note_code_name(NoteCode code);

} // namespace galvora

#include "outcome/notes.h"

namespace galvora {

std::string_view note_code_name(NoteCode code)
{
    switch (code) {
    case NoteCode::letter_not_for_small_sizes: return "letter_not_for_small_sizes";
    case NoteCode::n_not_for_small_sizes: return "n_not_for_small_sizes";
    case NoteCode::grade_not_for_small_sizes: return "grade_not_for_small_sizes";
    case NoteCode::catalogue_kind_differs: return "catalogue_kind_differs";
    case NoteCode::side_not_chosen: return "side_not_chosen";
    case NoteCode::side_without_value: return "side_without_value";
    case NoteCode::catalogue_not_read: return "catalogue_not_read";
    }
    return "unknown";
}

} // namespace galvora

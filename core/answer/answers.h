// One query in, one answer out. A query is what the user asked (a size text
// and a class, a free fit or a fit of the catalogue); the answer is
// everything any front end shows of it: the size and its range, each side's
// deviations and limits or why it has none, the six figures, the kind of the
// fit at this size, the catalogue's word, and the notes that go with them.
// The window's pages, the tolerance-zone window, the copied text and the
// command line render this value and nothing else, so they cannot disagree.
#pragma once

#include "files/data_files.h"
#include "iso/class_key.h"
#include "iso/fit_arithmetic.h"
#include "files/fits_file.h"
#include "outcome/notes.h"
#include "outcome/outcome.h"
#include "text/class_text.h"
#include "files/tolerance_file.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace galvora {

/// The typed nominal size.
struct SizeAnswer {
    double nominal = std::numeric_limits<double>::quiet_NaN();  ///< mm, as parsed
    std::uint8_t range_no = 0;  ///< 1..41 for an accepted size, 0 for a refused one
    /// Why a refused size is refused: empty, not a number, out of range.
    std::optional<Outcome> refusal;
    bool accepted() const { return range_no != 0; }
};

/// The size the text denotes, its span test and its range; for a refused
/// size, why.
SizeAnswer read_size(std::string_view text);

/// Any hole with any shaft. `compare_with_catalogue` asks for the
/// catalogue's word of the same designation, where the catalogue has it.
struct FitQuery {
    ClassKey hole{Side::hole, {}, 0};
    ClassKey shaft{Side::shaft, {}, 0};
    bool compare_with_catalogue = false;
};

/// A fit of the catalogue: its designation as the fits file holds it
/// (Windows-1250 bytes) under the basis chosen now.
struct CatalogueQuery {
    std::string designation;
    BasisChoice basis = BasisChoice::none;
};

struct Query {
    std::string size_text;  ///< as typed, comma or point
    std::variant<ClassKey, FitQuery, CatalogueQuery> subject;
};

/// One side of an answer: a hole or a shaft of one class at one size.
struct SideAnswer {
    ClassKey key;
    NoValue no_value = NoValue::not_chosen;
    double upper = 0.0;  ///< ES or es, mm; 0 without a value
    double lower = 0.0;  ///< EI or ei, mm; 0 without a value
    SizeLimits limits;   ///< nominal + upper, nominal + lower; 0 without a value
    /// Why a side without a value has none (no class chosen, or the class
    /// has no value at this size and why); nothing for a side found or unread.
    std::optional<Outcome> missing;

    Side side() const { return key.side; }
    bool found() const { return no_value == NoValue::none; }
    /// "Otwór" or "Wałek".
    std::string_view side_word() const;
};

struct Answer {
    std::string size_text;  ///< as typed
    SizeAnswer size;
    /// What was asked, UTF-8: "H7", "H7/g6", or the catalogue's designation as listed.
    std::string name;
    std::optional<SideAnswer> hole;   ///< asked for a hole or a fit
    std::optional<SideAnswer> shaft;  ///< asked for a shaft or a fit
    std::optional<TClearances> clearances;  ///< both sides of a fit have values
    std::optional<FitKind> kind;            ///< the kind at this size, from the figures
    std::string catalogue_word;             ///< the catalogue's kind word, UTF-8; empty when none
    std::vector<Note> notes;
    /// Why the query names no fit: a catalogue designation that does not
    /// parse. Nothing is looked up then.
    std::optional<Outcome> refusal;
    /// A data file that could not be read or is damaged. Sides not reached
    /// before it have `NoValue::unread`.
    std::optional<Outcome> failure;

    bool is_fit() const { return hole.has_value() && shaft.has_value(); }
    /// The one side of a class answer (the hole of a fit).
    const SideAnswer& first_side() const { return hole ? *hole : *shaft; }
    /// The sides asked, hole first.
    std::vector<const SideAnswer*> sides() const;
    /// The sides with a value, hole first.
    std::vector<const SideAnswer*> found_sides() const;
    /// "luźne", "mieszane", "ciasne"; empty without figures.
    std::string_view kind_word() const;
    /// Whether the note with `code` is there.
    bool has_note(NoteCode code) const;
    /// The text of the note with `code`, or nothing.
    std::string note_text(NoteCode code) const;
};

/// What the answer could not give, in the order a page says it: a refused
/// size, or a designation that does not read; otherwise each side asked
/// (hole first) without a class or a value, and the file that failed
/// before a side was read. Empty for a whole answer.
std::vector<Outcome> outcomes(const Answer& answer);

/// Answers `query` from the data files: the tolerance file read once, in one
/// pass for both sides of a fit; the fits file read for a catalogue query
/// and where a fit is compared with the catalogue. Never throws for what a
/// file holds: a failure or a refusal is part of the answer.
Answer answer(const DataFiles& files, const Query& query);

} // namespace galvora

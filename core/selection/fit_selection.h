// From a required clearance to the fits that give it: every fit of the
// chosen scope at one size whose whole clearance range [Lmin, Lmax] lies
// inside the requirement, ranked as an engineer ranks them, and, when none
// does, the fits that come nearest with how far they miss. Clearance is
// signed: a negative clearance is an interference.
#pragma once

#include "answer/answers.h"
#include "selection/class_table.h"
#include "files/data_files.h"
#include "outcome/notes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace galvora {

/// The basic part of the fits searched: a basic hole H, a basic shaft h,
/// or either part free. For the catalogue: its hole-basis list, its
/// shaft-basis list or both.
enum class SearchBasis : std::uint8_t { hole, shaft, any };

/// The grades a search takes, on both sides, first..last inclusive (1..18).
struct GradeWindow {
    std::uint8_t first = 5;
    std::uint8_t last = 11;
};

/// What a designer asks for.
struct FitSearch {
    std::string size_text;  ///< as typed, comma or point
    /// Smallest and largest clearance allowed, mm; none is an open end.
    std::optional<double> min_clearance;
    std::optional<double> max_clearance;
    SearchBasis basis = SearchBasis::hole;
    /// Only the fits of the catalogue of normal fits (the grade window is
    /// then not used); otherwise every ISO class pair of the basis.
    bool catalogue_only = false;
    bool preferred_only = false;  ///< with catalogue_only: its preferred fits alone
    GradeWindow grades;
    /// Also the classes ISO 286-1 does not use at the size (a, b, N above
    /// IT8, IT14 to IT18 at 1 mm and below), each with its note.
    bool include_excluded = false;
    /// Also the rarely used letters cd, ef and fg (CD, EF, FG).
    bool include_rare = false;
    /// How many nearest fits an empty result names.
    std::size_t nearest_count = 5;
    /// How many of the fits found to list, the best first; 0 lists all.
    std::size_t limit = 0;
};

/// One fit found, or one of the nearest when none is.
struct FitCandidate {
    ClassKey hole;
    ClassKey shaft;
    double hole_tolerance = 0.0;   ///< IT of the hole at the size, mm
    double shaft_tolerance = 0.0;  ///< IT of the shaft at the size, mm
    TClearances clearances;        ///< as answer() gives them for the fit
    FitKind kind = FitKind::clearance;
    CatalogueMark catalogue;
    /// Room left at each end of the requirement, mm: Lmin − MIN and
    /// MAX − Lmax. Negative where the fit misses; none at an open end.
    std::optional<double> margin_min;
    std::optional<double> margin_max;
    std::vector<Note> notes;  ///< the ISO 286-1 rules a side breaks at the size

    /// "H7/g6".
    std::string name() const;
    /// How far the fit misses at each end, mm (0 where it does not).
    double miss_min() const { return margin_min && *margin_min < 0 ? -*margin_min : 0.0; }
    double miss_max() const { return margin_max && *margin_max < 0 ? -*margin_max : 0.0; }
};

/// The figures the ranking reads, in nanometres, so that equal fits tie.
struct RankFigures {
    bool preferred = false;
    /// The hole's grade equal to the shaft's or one coarser (H7/g6, H8/f7),
    /// as fits are made: a hole is the harder part to make precise.
    bool customary_grades = false;
    Nanometres tolerance_sum = 0;  ///< hole IT + shaft IT
    /// The smaller margin (an open end counts as unlimited); for a miss, negative.
    Nanometres least_margin = 0;
    Nanometres hole_tolerance = 0;
    Nanometres total_miss = 0;  ///< both misses together
    Nanometres worst_miss = 0;  ///< the larger miss
};

RankFigures rank_figures(const FitCandidate& c);

/// The engineer's order of fits that meet a requirement: a preferred fit of
/// the catalogue first; then customary grades (the hole equal to the shaft
/// or one grade coarser, H7/t6 before H5/p8); then the coarsest, the larger sum of the two
/// tolerances (the cheaper to make); then the better centred, the larger
/// of its two margins' smaller one; then the coarser hole (a bore is the
/// harder part to make); then by name.
bool ranks_before(const FitCandidate& a, const FitCandidate& b);

/// The order of fits that miss: the smaller total miss, then the smaller
/// worse miss, then as ranks_before.
bool nearer_than(const FitCandidate& a, const FitCandidate& b);

struct FitSelection {
    SizeAnswer size;
    /// The requirement is an interference (its largest clearance is 0 or
    /// below): the fits read best as Wmin and Wmax.
    bool interference = false;
    std::vector<FitCandidate> fits;     ///< those that meet it, in rank order; the first `limit` of them
    std::size_t found = 0;              ///< how many meet it, listed or not
    std::vector<FitCandidate> nearest;  ///< only when `fits` is empty: the nearest, nearest first
    /// Why `fits` is empty, a Polish sentence; empty otherwise.
    std::string why_none;
    /// Said of the search as a whole (classes left out at the size, a
    /// catalogue not read for its marks), Polish sentences.
    std::vector<std::string> remarks;
    std::size_t pairs_tried = 0;
    /// A data file that could not be read or is damaged.
    std::optional<Outcome> failure;
};

/// The scope of `search` in words: "otwór podstawowy H z każdym wałkiem,
/// IT5–IT11", "katalog pasowań normalnych, oba układy, tylko uprzywilejowane".
std::string scope_text(const FitSearch& search);

/// Runs `search` over the tolerance file, read once, and the catalogue,
/// read once. Never throws for what a file holds: a failure is part of
/// the result. A size outside 0–3150 mm gives a result whose size is not
/// accepted, with nothing searched.
FitSelection select_fits(const DataFiles& files, const FitSearch& search);

} // namespace galvora

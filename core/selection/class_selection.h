// From wanted deviations to a class: the classes of one side whose whole
// zone lies inside the deviations a drawing gives ("25 +0.021/0"), the one
// that matches them exactly first, then the coarsest.
#pragma once

#include "answer/answers.h"
#include "selection/class_table.h"
#include "selection/fit_selection.h"
#include "files/data_files.h"

#include <optional>
#include <string>
#include <vector>

namespace galvora {

struct ClassSearch {
    std::string size_text;  ///< as typed, comma or point
    Side side = Side::hole;
    /// The wanted upper and lower deviation, mm; none is an open end.
    std::optional<double> upper;
    std::optional<double> lower;
    /// Also the classes ISO 286-1 does not use at the size, each with its note.
    bool include_excluded = false;
    /// The grades searched; IT1 to IT4 (gauges, not parts) only when asked.
    GradeWindow grades{5, 18};
    /// Also the rarely used letters cd, ef and fg (CD, EF, FG).
    bool include_rare = false;
    /// How many of the classes found to list, the best first; 0 lists all.
    std::size_t limit = 0;
};

/// Wanted deviations from wanted limits of size: each limit less the
/// nominal size, mm; an open limit stays open.
void set_wanted_limits(ClassSearch& search, double nominal, std::optional<double> largest,
                       std::optional<double> smallest);

struct ClassCandidate {
    ClassKey key;
    double upper = 0.0;  ///< ES or es, mm
    double lower = 0.0;  ///< EI or ei, mm
    /// Room to the wanted deviations, mm: wanted upper − upper and lower −
    /// wanted lower; none at an open end.
    std::optional<double> margin_upper;
    std::optional<double> margin_lower;
    bool exact = false;  ///< both deviations are the wanted ones
    std::vector<Note> notes;

    double tolerance() const { return upper - lower; }
};

/// The order of classes inside a wanted zone: an exact match first; then
/// the coarsest, the larger tolerance (the cheaper to make); then the
/// better centred, the larger of its two margins' smaller one; then the
/// letters' order and the grade.
bool class_ranks_before(const ClassCandidate& a, const ClassCandidate& b);

struct ClassSelection {
    SizeAnswer size;
    std::vector<ClassCandidate> classes;  ///< in rank order; the first `limit` of them
    std::size_t found = 0;                ///< how many lie inside, listed or not
    /// Why `classes` is empty, a Polish sentence; empty otherwise.
    std::string why_none;
    std::vector<std::string> remarks;  ///< classes left out at the size
    std::optional<Outcome> failure;

    /// The exact match, when there is one.
    const ClassCandidate* exact() const { return !classes.empty() && classes.front().exact ? &classes.front() : nullptr; }
};

/// Searches every class of the side, grades 1 to 18, over the tolerance
/// file read once. Never throws for what a file holds.
ClassSelection select_classes(const DataFiles& files, const ClassSearch& search);

} // namespace galvora

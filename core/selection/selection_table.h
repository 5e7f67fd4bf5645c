// The results of the searches as tables: columns, rows of cells and status
// lines, made once here so that the Dobór window, the command line's text
// and its TSV show the same columns with the same captions and figures.
// A front end only lays them out; the number style it passes decides how
// the figures are written (the window's point, or the locale's comma of a
// spreadsheet copy).
#pragma once

#include "answer/answers.h"
#include "selection/class_selection.h"
#include "selection/fit_selection.h"
#include "selection/size_check.h"
#include "report/table.h"
#include "text/number_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace galvora {

enum class RowMark : std::uint8_t {
    none,
    miss,     ///< a nearest fit, shown because none meets the requirement
    outside,  ///< a measured value (or a pair's clearance) outside its tolerance
};

struct TableRow {
    std::vector<TableCell> cells;  ///< one per column
    RowMark mark = RowMark::none;
    /// What the row names, for its page or the zone window: the fit or the
    /// class at the searched size.
    Query query;
};

enum class StatusKind : std::uint8_t {
    found,    ///< what was found, with the scope searched
    none,     ///< why nothing meets the requirement
    limits,   ///< the limits measured values are judged against
    tally,    ///< "Wszystkie w tolerancji." or "Poza tolerancją: N z M."
    remark,   ///< said of the search as a whole
    note,     ///< an ISO 286-1 note on a row's class
    refusal,  ///< no table: a size out of range, a failed file, a class without a value
};

struct StatusLine {
    StatusKind kind;
    std::string text;  ///< a Polish sentence, UTF-8, with its full stop

    friend bool operator==(const StatusLine&, const StatusLine&) = default;
};

struct SelectionTable {
    std::vector<TableColumn> columns;  ///< none when refused
    std::vector<TableRow> rows;
    std::vector<StatusLine> status;  ///< in the order they are shown

    /// The index of the column with `key`, or none.
    std::optional<std::size_t> column(std::string_view key) const;
    /// The status lines' texts joined by line breaks.
    std::string status_text() const;
};

/// The fits found in rank order or, when none, the nearest with how far
/// they miss (marked `miss`). Figures in µm; an interference requirement
/// gives Wmin and Wmax and the margins beside them.
SelectionTable selection_table(const FitSearch& search, const FitSelection& result, const TableStyle& style);

/// The classes found, the exact match first.
SelectionTable selection_table(const ClassSearch& search, const ClassSelection& result, const TableStyle& style);

/// Each measured size against the class: one row per value.
SelectionTable selection_table(const SizeCheck& check, const SizeCheckResult& result, const TableStyle& style);

/// Each measured pair against the fit: one row per pair.
SelectionTable selection_table(const FitCheck& check, const FitCheckResult& result, const TableStyle& style);

} // namespace galvora

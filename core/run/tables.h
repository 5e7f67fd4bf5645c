// The pieces the commands' reports are made of: a search's table with its
// status lines, and a press-fit table, as an answer's tables.
#pragma once

#include "press_fit/press_fit_table.h"
#include "report/table.h"
#include "selection/selection_table.h"

#include <string>

namespace galvora::run {

/// A search's table as a report: what was found (or why not) before it,
/// the rows with a link to the class or fit each names at `size_text`, the
/// tally and remarks under it.
Report selection_report(std::string title, const SelectionTable& table, const std::string& key,
                        const std::string& caption, const std::string& size_text);

/// A press-fit table as an answer's table; a numeric cell's value is the
/// figure it shows.
ResultTable press_result_table(const PressTable& table, std::string key, std::string caption);

/// A size as it was typed, safe to show: its control characters escaped.
std::string shown_size(const std::string& size_text);

} // namespace galvora::run

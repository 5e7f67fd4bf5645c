// The command dobierz-wcisk: the hole-basis fits that carry a torque or an
// axial force with a slip safety and keep hub and shaft elastic.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "report/table.h"
#include "run/status.h"

#include <string_view>

namespace galvora::run {

struct DobierzWciskResult {
    /// The command's word, as JSON names the answer.
    static constexpr std::string_view word = command::PressFitSearchCommand::word;
    command::PressFitSearchCommand asked;
    PressFitSelection selection;
    Status status;  ///< 1 when no fit carries the load
};

DobierzWciskResult run_dobierz_wcisk(const DataFiles& files, const command::PressFitSearchCommand& command);

/// What the answer shows: its title and tables, figures in `style`.
Report report_of(const DobierzWciskResult& result, const TableStyle& style);

} // namespace galvora::run

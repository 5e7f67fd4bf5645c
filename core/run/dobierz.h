// The command dobierz: from a required clearance (or interference) to the
// fits that give it, or the nearest when none does.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "report/table.h"
#include "run/status.h"

#include <string_view>

namespace galvora::run {

struct DobierzResult {
    /// The command's word, as JSON names the answer.
    static constexpr std::string_view word = command::FitSearchCommand::word;
    command::FitSearchCommand asked;
    FitSelection selection;
    Status status;  ///< 1 when no fit meets the requirement
};

DobierzResult run_dobierz(const DataFiles& files, const command::FitSearchCommand& command);

/// What the answer shows: its title and tables, figures in `style`.
Report report_of(const DobierzResult& result, const TableStyle& style);

} // namespace galvora::run

// The command wcisk: a press or shrink fit by DIN 7190-1, from a fit or a
// given interference.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "report/table.h"
#include "run/status.h"

#include <string_view>

namespace galvora::run {

struct WciskResult {
    /// The command's word, as JSON names the answer.
    static constexpr std::string_view word = command::PressFitCommand::word;
    command::PressFitCommand asked;
    PressFitAnswer answer;
    Status status;  ///< 2 for an input that makes no sense; 1 for a fit without a value
};

WciskResult run_wcisk(const DataFiles& files, const command::PressFitCommand& command);

/// What the answer shows: its title and tables, figures in `style`.
Report report_of(const WciskResult& result, const TableStyle& style);

} // namespace galvora::run

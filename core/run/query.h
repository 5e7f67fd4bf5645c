// The command SIZE CLASS and SIZE HOLE/SHAFT: one class or one fit at a
// size, answered through the same core call as the window.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "report/table.h"
#include "run/status.h"

#include <string_view>

namespace galvora::run {

struct QueryResult {
    /// The command's word, as JSON names the answer.
    static constexpr std::string_view word = command::QueryCommand::word;
    Answer answer;
    Status status;
};

QueryResult run_query(const DataFiles& files, const command::QueryCommand& command);

/// What the answer shows: its title and tables, figures in `style`.
Report report_of(const QueryResult& result, const TableStyle& style);

} // namespace galvora::run

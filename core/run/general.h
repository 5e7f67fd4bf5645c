// The command ogolne: the general tolerances of ISO 2768-1 at one size, for
// one class or all four.
#pragma once

#include "command/command.h"
#include "report/table.h"
#include "run/status.h"

#include <vector>

#include <string_view>

namespace galvora::run {

struct GeneralResult {
    /// The command's word, as JSON names the answer.
    static constexpr std::string_view word = command::GeneralCommand::word;
    command::GeneralCommand asked;
    std::vector<GeneralAnswer> classes;  ///< the class asked, or all four in their order
    Status status;                      ///< 1 when the standard gives no value for a class asked
};

GeneralResult run_general(const command::GeneralCommand& command);

/// What the answer shows: its title and tables, figures in `style`.
Report report_of(const GeneralResult& result, const TableStyle& style);

} // namespace galvora::run

// The command klasa: from wanted deviations to the classes whose zone lies
// inside them, the exact match first.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "report/table.h"
#include "run/status.h"

#include <string_view>

namespace galvora::run {

struct KlasaResult {
    /// The command's word, as JSON names the answer.
    static constexpr std::string_view word = command::ClassSearchCommand::word;
    command::ClassSearchCommand asked;
    ClassSelection selection;
    Status status;  ///< 1 when no class lies inside
};

KlasaResult run_klasa(const DataFiles& files, const command::ClassSearchCommand& command);

/// What the answer shows: its title and tables, figures in `style`.
Report report_of(const KlasaResult& result, const TableStyle& style);

} // namespace galvora::run

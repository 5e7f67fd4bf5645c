// The command temperatura: a fit at working temperature, hole and shaft of
// given materials.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "report/table.h"
#include "run/status.h"

#include <string_view>

namespace galvora::run {

struct TemperaturaResult {
    /// The command's word, as JSON names the answer.
    static constexpr std::string_view word = command::TemperatureCommand::word;
    command::TemperatureCommand asked;
    TemperatureAnswer answer;
    Status status;
};

TemperaturaResult run_temperatura(const DataFiles& files, const command::TemperatureCommand& command);

/// What the answer shows: its title and tables, figures in `style`.
Report report_of(const TemperaturaResult& result, const TableStyle& style);

} // namespace galvora::run

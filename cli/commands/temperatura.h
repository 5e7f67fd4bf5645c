// galvora-cli temperatura: a fit at working temperature, hole and shaft of
// given materials.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "output/status.h"

namespace galvora::cli {

struct TemperaturaResult {
    command::TemperatureCommand asked;
    TemperatureAnswer answer;
    Status status;
};

TemperaturaResult run_temperatura(const DataFiles& files, const command::TemperatureCommand& command);

} // namespace galvora::cli

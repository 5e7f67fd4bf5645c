// galvora-cli wcisk: a press or shrink fit by DIN 7190-1, from a fit or a
// given interference.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "output/status.h"

namespace galvora::cli {

struct WciskResult {
    command::PressFitCommand asked;
    PressFitAnswer answer;
    Status status;  ///< 2 for an input that makes no sense; 1 for a fit without a value
};

WciskResult run_wcisk(const DataFiles& files, const command::PressFitCommand& command);

} // namespace galvora::cli

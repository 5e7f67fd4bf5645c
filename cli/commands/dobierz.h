// galvora-cli dobierz: from a required clearance (or interference) to the
// fits that give it, or the nearest when none does.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "output/status.h"

namespace galvora::cli {

struct DobierzResult {
    command::FitSearchCommand asked;
    FitSelection selection;
    Status status;  ///< 1 when no fit meets the requirement
};

DobierzResult run_dobierz(const DataFiles& files, const command::FitSearchCommand& command);

} // namespace galvora::cli

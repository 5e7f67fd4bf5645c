// galvora-cli dobierz-wcisk: the hole-basis fits that carry a torque or an
// axial force with a slip safety and keep hub and shaft elastic.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "output/status.h"

namespace galvora::cli {

struct DobierzWciskResult {
    command::PressFitSearchCommand asked;
    PressFitSelection selection;
    Status status;  ///< 1 when no fit carries the load
};

DobierzWciskResult run_dobierz_wcisk(const DataFiles& files, const command::PressFitSearchCommand& command);

} // namespace galvora::cli

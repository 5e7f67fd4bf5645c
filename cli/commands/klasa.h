// galvora-cli klasa: from wanted deviations to the classes whose zone lies
// inside them, the exact match first.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "output/status.h"

namespace galvora::cli {

struct KlasaResult {
    command::ClassSearchCommand asked;
    ClassSelection selection;
    Status status;  ///< 1 when no class lies inside
};

KlasaResult run_klasa(const DataFiles& files, const command::ClassSearchCommand& command);

} // namespace galvora::cli

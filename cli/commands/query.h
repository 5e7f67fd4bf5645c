// galvora-cli SIZE CLASS and SIZE HOLE/SHAFT: one class or one fit at a
// size, answered through the same core call as the window.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "output/status.h"

namespace galvora::cli {

struct QueryResult {
    Answer answer;
    Status status;
};

QueryResult run_query(const DataFiles& files, const command::QueryCommand& command);

} // namespace galvora::cli

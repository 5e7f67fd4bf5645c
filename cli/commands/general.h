// galvora-cli ogolne: the general tolerances of ISO 2768-1 at one size, for
// one class or all four.
#pragma once

#include "command/command.h"
#include "output/status.h"

#include <vector>

namespace galvora::cli {

struct GeneralResult {
    command::GeneralCommand asked;
    std::vector<GeneralAnswer> classes;  ///< the class asked, or all four in their order
    Status status;                      ///< 1 when the standard gives no value for a class asked
};

GeneralResult run_general(const command::GeneralCommand& command);

} // namespace galvora::cli

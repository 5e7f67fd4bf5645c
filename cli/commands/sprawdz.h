// galvora-cli sprawdz: measured sizes against a class, or measured holes
// and shafts in pairs against a fit.
#pragma once

#include "command/command.h"
#include "files/data_files.h"
#include "output/status.h"

#include <variant>

namespace galvora::cli {

struct SizesChecked {
    SizeCheck asked;
    SizeCheckResult result;
};

struct PairsChecked {
    FitCheck asked;
    FitCheckResult result;
};

struct SprawdzResult {
    std::variant<SizesChecked, PairsChecked> checked;
    Status status;  ///< 4 when a value lies outside its tolerance
};

SprawdzResult run_sprawdz(const DataFiles& files, const command::CheckCommand& command);

} // namespace galvora::cli

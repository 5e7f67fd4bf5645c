#include "commands/sprawdz.h"

namespace galvora::cli {

SprawdzResult run_sprawdz(const DataFiles& files, const command::CheckCommand& command)
{
    if (const auto* pairs = std::get_if<FitCheck>(&command.check)) {
        PairsChecked checked{*pairs, check_fit(files, *pairs)};
        const Status status = status_of(checked.result);
        return {std::move(checked), status};
    }
    const auto& sizes = std::get<SizeCheck>(command.check);
    SizesChecked checked{sizes, check_sizes(files, sizes)};
    const Status status = status_of(checked.result);
    return {std::move(checked), status};
}

} // namespace galvora::cli

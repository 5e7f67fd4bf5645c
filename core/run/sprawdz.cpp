#include "run/sprawdz.h"

#include "run/tables.h"

namespace galvora::run {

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

Report report_of(const SprawdzResult& r, const TableStyle& style)
{
    return std::visit(
        [&style](const auto& c) {
            const bool pairs = std::is_same_v<std::decay_t<decltype(c)>, PairsChecked>;
            return selection_report("Sprawdzenie: " + shown_size(c.asked.size_text) + " mm",
                                    selection_table(c.asked, c.result, style), "checks",
                                    pairs ? "Zmierzone pary" : "Zmierzone wymiary", {});
        },
        r.checked);
}

} // namespace galvora::run

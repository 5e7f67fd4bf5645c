/*
 * Turns a read command into its result by dispatching on the type the variant holds. A reading
 * without a command becomes a Refused, so callers handle one Result type in either case.
 */
#include "commands/result.h"

namespace galvora::cli {

const Status& status_of(const Result& result)
{
    // The explicit reference return avoids a copy; the status lives inside the result and must not
    // outlive it.
    return std::visit([](const auto& r) -> const Status& { return r.status; }, result);
}

Result run(const command::Command& command, const DataFiles& files)
{
    return std::visit(
        [&files](const auto& c) -> Result {
            using C = std::decay_t<decltype(c)>;
            // Branches for other types are discarded at compile time. A command type without a
            // branch here still compiles and ends as a refusal.
            if constexpr (std::is_same_v<C, command::QueryCommand>) return run_query(files, c);
            else if constexpr (std::is_same_v<C, command::GeneralCommand>) return run_general(c);
            else if constexpr (std::is_same_v<C, command::FitSearchCommand>) return run_dobierz(files, c);
            else if constexpr (std::is_same_v<C, command::ClassSearchCommand>) return run_klasa(files, c);
            else if constexpr (std::is_same_v<C, command::CheckCommand>) return run_sprawdz(files, c);
            else if constexpr (std::is_same_v<C, command::PressFitCommand>) return run_wcisk(files, c);
            else if constexpr (std::is_same_v<C, command::TemperatureCommand>) return run_temperatura(files, c);
            else if constexpr (std::is_same_v<C, command::PressFitSearchCommand>) return run_dobierz_wcisk(files, c);
            else if constexpr (std::is_same_v<C, command::CatalogueCommand>) return run_katalog(files, c);
            else return Refused{status_of(command::Refusal{"polecenie nie jest zapytaniem", OutcomeCode::malformed_call, false})};
        },
        command);
}

Result run(const command::Reading& reading, const DataFiles& files)
{
    if (!reading.command) return Refused{status_of(reading.refusal)};
    return run(*reading.command, files);
}

} // namespace galvora::cli

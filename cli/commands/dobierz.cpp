/*
 * Runs the fit search, then derives the status from the selection stored beside the command.
 */
#include "commands/dobierz.h"

namespace galvora::cli {

DobierzResult run_dobierz(const DataFiles& files, const command::FitSearchCommand& command)
{
    DobierzResult r{command, select_fits(files, command.search), {}};
    r.status = status_of(r.selection);
    return r;
}

} // namespace galvora::cli

/*
 * Runs the press-fit search for the asked load, then derives the status from its selection.
 */
#include "commands/dobierz_wcisk.h"

namespace galvora::cli {

DobierzWciskResult run_dobierz_wcisk(const DataFiles& files, const command::PressFitSearchCommand& command)
{
    DobierzWciskResult r{command, select_press_fits(files, command.search), {}};
    r.status = status_of(r.selection);
    return r;
}

} // namespace galvora::cli

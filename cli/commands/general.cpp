/*
 * Collects general tolerances in kGeneralClasses order, then derives the status from them.
 */
#include "commands/general.h"

namespace galvora::cli {

GeneralResult run_general(const command::GeneralCommand& command)
{
    GeneralResult r{command, {}, {}};
    // An unset command.only lets each class through.
    for (const GeneralClass c : kGeneralClasses)
        if (!command.only || *command.only == c) r.classes.push_back(general_tolerance(command.size, command.kind, c));
    r.status = status_of(r.classes);
    return r;
}

} // namespace galvora::cli

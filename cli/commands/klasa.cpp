/*
 * Selects classes for the wanted deviations, then derives the status from the finished selection.
 */
#include "commands/klasa.h"

namespace galvora::cli {

KlasaResult run_klasa(const DataFiles& files, const command::ClassSearchCommand& command)
{
    KlasaResult r{command, select_classes(files, command.search), {}};
    r.status = status_of(r.selection);
    return r;
}

} // namespace galvora::cli

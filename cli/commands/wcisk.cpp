#include "commands/wcisk.h"

namespace galvora::cli {

WciskResult run_wcisk(const DataFiles& files, const command::PressFitCommand& command)
{
    WciskResult r{command, answer_press_fit(files, command.query), {}};
    r.status = status_of(r.answer);
    return r;
}

} // namespace galvora::cli

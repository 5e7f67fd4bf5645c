#include "commands/temperatura.h"

namespace galvora::cli {

TemperaturaResult run_temperatura(const DataFiles& files, const command::TemperatureCommand& command)
{
    TemperaturaResult r{command, answer_at_temperature(files, command.query), {}};
    r.status = status_of(r.answer);
    return r;
}

} // namespace galvora::cli

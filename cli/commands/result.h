// What a command computed, whichever it was: the one value the writers
// (text, JSON, TSV) render.
#pragma once

#include "commands/dobierz.h"
#include "commands/dobierz_wcisk.h"
#include "commands/general.h"
#include "commands/katalog.h"
#include "commands/klasa.h"
#include "commands/query.h"
#include "commands/sprawdz.h"
#include "commands/temperatura.h"
#include "commands/wcisk.h"

#include <variant>

namespace galvora::cli {

/// Words that name no command.
struct Refused {
    Status status;
};

using Result = std::variant<Refused, QueryResult, GeneralResult, DobierzResult, KlasaResult, SprawdzResult, WciskResult,
                            TemperaturaResult, DobierzWciskResult, KatalogResult>;

const Status& status_of(const Result& result);

/// Runs a query, ogolne or a search. A batch or a help is no such command:
/// the program handles them before.
Result run(const command::Command& command, const DataFiles& files);

/// The words read, run: a refusal, or the command's result.
Result run(const command::Reading& reading, const DataFiles& files);

} // namespace galvora::cli

// The commands of galvora-cli that go from a requirement to a fit or a
// class and check measured parts: dobierz, klasa and sprawdz. They take
// arguments of their own, so they are parsed apart from the one-query form
// "galvora-cli SIZE CLASS", which stays as it is.
#pragma once

#include "commands/query.h"
#include "files/data_files.h"

namespace CLI {
class App;
}

namespace galvora::cli {

/// A measured size outside its limits (sprawdz).
inline constexpr int kOutsideTolerance = 4;

/// True when the command line names one of these commands: its first
/// argument that is no option, after the program's own --json, is
/// "dobierz", "klasa" or "sprawdz".
bool is_selection_command(int argc, const char* const* argv);

/// Parses and runs the command. `speak_polish` dresses a CLI11 parser as
/// the program's own (labels, help flag, error texts), so that help and
/// errors read alike in every form.
Output run_selection_command(int argc, const char* const* argv, const DataFiles& files,
                             void (*speak_polish)(CLI::App&));

/// Adds the commands, their examples and exit status 4 to the help of the
/// one-query form.
void add_selection_help(CLI::App& app);

} // namespace galvora::cli

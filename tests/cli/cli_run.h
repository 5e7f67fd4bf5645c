// Runs the built galvora-cli as a script does: in a folder, with arguments
// written by the tests, its standard output, standard error and exit status
// read back.
#pragma once

#include "support/fixture_files.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace galvora::testing {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string read_all(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline CliRun run_cli(const std::filesystem::path& folder, const std::string& args,
                      const std::filesystem::path& program = GALVORA_CLI)
{
    static const TempDir outputs;
    const std::filesystem::path out = outputs / "out.txt";
    const std::filesystem::path err = outputs / "err.txt";
    const std::string command = "cd '" + folder.string() + "' && '" + program.string() + "' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    CliRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_all(out);
    r.err = read_all(err);
    return r;
}

} // namespace galvora::testing

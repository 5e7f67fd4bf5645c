// galvora-cli: the deviations and limits of a hole or a shaft, the figures
// of a fit, the general tolerances and the searches from a requirement, at
// one nominal size, from the command line or a batch of lines.
#include "command/grammar.h"
#include "commands/result.h"
#include "files/data_files.h"
#include "output/batch.h"
#include "output/help.h"
#include "output/json.h"
#include "output/status.h"
#include "output/text.h"
#include "output/tsv.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The folder of the running executable, for finding the data files beside
// it or in its installed share folder.
std::filesystem::path executable_dir(const char* argv0)
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0, ec).parent_path();
}

// The answer is written only when the whole of it reached its file: on a
// full disk or a closed pipe, a script must not take a cut answer as one.
int written(std::ostream& out, int status)
{
    if (out) {
        errno = 0;
        if (out.flush()) return status;
    }
    std::cerr << galvora::cli::write_failure_text(errno);
    return galvora::cli::kWriteFailed;
}

// The call's words as a batch line would hold them: without the output flags.
std::string query_of(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
        if (w != "--tsv" && w != "--json" && w != "--przecinek") out += (out.empty() ? "" : " ") + w;
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace galvora::cli;
    namespace command = galvora::command;

    // A closed pipe is a failed write like any other, status 5 with why,
    // not a death by signal that a script cannot tell from a crash.
    std::signal(SIGPIPE, SIG_IGN);
    // Standard input read a byte at a time, standard output buffered: no
    // C stdio of the program shares the streams.
    std::ios::sync_with_stdio(false);
    command::Grammar grammar(help_footers());
    const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    const command::Reading reading = grammar.read(words);
    if (reading.command) {
        if (const auto* help = std::get_if<command::HelpCommand>(&*reading.command)) {
            std::cout << help->text;
            return written(std::cout, kAnswered);
        }
    }

    const galvora::DataFiles files = galvora::locate_data_files(executable_dir(argv[0]));
    if (reading.command && std::holds_alternative<command::BatchCommand>(*reading.command)) {
        const BatchEnd end = run_batch(std::cin, std::cout, grammar, galvora::read_files_once(files),
                                       !reading.flags.tsv    ? BatchFormat::json_lines
                                       : reading.flags.comma ? BatchFormat::tsv_comma
                                                             : BatchFormat::tsv);
        if (end.write_error) {
            std::cerr << write_failure_text(*end.write_error);
            return kWriteFailed;
        }
        return written(std::cout, end.status);
    }

    const Result result = run(reading, files);
    errno = 0;  // a write failing below says why, not a file looked for above
    if (reading.flags.json)
        std::cout << json_text(result);
    else if (reading.flags.tsv)
        std::cout << tsv_header() << tsv_rows(query_of(words), result, reading.flags.comma ? ',' : '.');
    else
        write_text(std::cout, result);
    const Status& status = status_of(result);
    std::cerr << error_text(status);
    return written(std::cout, status.code);
}

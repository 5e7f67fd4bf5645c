// galvora-cli: the deviations and limits of a hole or a shaft, the figures
// of a fit, the general tolerances and the searches from a requirement, at
// one nominal size, from the command line or a batch of lines.
#include "command/grammar.h"
#include "commands/result.h"
#include "files/data_files.h"
#include "output/batch.h"
#include "output/help.h"
#include "output/json.h"
#include "output/text.h"
#include "output/tsv.h"

#include <cerrno>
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
    errno = 0;
    if (out.flush()) return status;
    const int code = errno;
    std::cerr << "galvora-cli: nie można zapisać wyniku na standardowe wyjście"
              << (code != 0 ? std::string(" (") + std::strerror(code) + ")" : std::string()) << '\n';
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
        const int status = run_batch(std::cin, std::cout, grammar, galvora::read_files_once(files),
                                     !reading.flags.tsv    ? BatchFormat::json_lines
                                     : reading.flags.comma ? BatchFormat::tsv_comma
                                                           : BatchFormat::tsv);
        return written(std::cout, status);
    }

    const Result result = run(reading, files);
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

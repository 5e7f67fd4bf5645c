#include "output/batch.h"

#include "commands/result.h"
#include "output/json.h"
#include "output/tsv.h"

#include <string>

namespace galvora::cli {

int run_batch(std::istream& in, std::ostream& out, command::Grammar& grammar, const DataFiles& files,
              BatchFormat format)
{
    const bool tsv = format != BatchFormat::json_lines;
    const char decimal_sign = format == BatchFormat::tsv_comma ? ',' : '.';
    if (tsv) out << tsv_header();
    int worst = kAnswered;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a file written on Windows
        const std::vector<std::string> words = command::words_of(line);
        if (words.empty() || words.front().front() == '#') continue;
        const Result result = run(grammar.read_line(line), files);
        const int status = status_of(result).code;
        if (outranks(status, worst)) worst = status;
        out << (tsv ? tsv_rows(line, result, decimal_sign) : json_line(line, result));
    }
    return worst;
}

} // namespace galvora::cli

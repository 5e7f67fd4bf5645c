// galvora-cli's batch: queries from a stream, one a line in the command
// line's own syntax, answered in one process with the tolerance file read
// once, one answer a line: JSON Lines or a TSV table with a header row.
#pragma once

#include "commands/query.h"

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace galvora::cli {

enum class BatchFormat { json_lines, tsv };

/// Answers one line's words ("25", "H7") as the program would answer them
/// as its arguments, with JSON in Output::json where there is an answer.
using LineAnswer = std::function<Output(const std::vector<std::string>& words, const DataFiles& files)>;

/// Reads queries from `in` until its end; empty lines and lines starting
/// with "#" are skipped. A bad line is answered with its error and never
/// stops the batch. Returns the worst exit status of the lines (0 for none).
int run_batch(std::istream& in, std::ostream& out, const DataFiles& files, BatchFormat format,
              const LineAnswer& answer_line);

} // namespace galvora::cli

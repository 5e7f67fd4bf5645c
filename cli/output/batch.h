// galvora-cli's batch: commands from a stream, one a line in the command
// line's own words, read by the program's one grammar and answered in one
// process against one set of data files, one answer a line: JSON Lines or
// one TSV table with a header row.
#pragma once

#include "command/grammar.h"
#include "files/data_files.h"

#include <istream>
#include <ostream>

namespace galvora::cli {

enum class BatchFormat {
    json_lines,
    tsv,        ///< numbers with a point
    tsv_comma,  ///< numbers with a decimal comma, for a Polish spreadsheet
};

/// Reads commands from `in` until its end; empty lines and lines starting
/// with "#" are skipped. A bad line is answered with its error and never
/// stops the batch. Returns the status of the batch: the line status that
/// outranks the others (see `outranks`), 0 for none.
int run_batch(std::istream& in, std::ostream& out, command::Grammar& grammar, const DataFiles& files,
              BatchFormat format);

} // namespace galvora::cli

// A command's result as JSON: one object for a single call with --json, one
// line of JSON Lines for each line of a batch. The only writer of JSON in
// the program; every figure is a number in millimetres with the digits the
// window shows. Every answer names its "command" and carries its report
// ("title", "lead", "tables"), whose texts have the decimal sign asked for.
#pragma once

#include "run/result.h"
#include "selection/requirement_text.h"

#include <string>
#include <string_view>

namespace galvora::cli {

/// A single call: the answer's object; for a result without an answer the
/// error object, {"status", "error"}, as a batch line gives it. Ends with a
/// line break.
std::string json_text(const run::Result& result, char decimal_sign = '.');

/// A line of a batch: the line echoed as "query", the answer's members,
/// "status" and, where there is a message, "error". Ends with a line break.
std::string json_line(std::string_view query, const run::Result& result, char decimal_sign = '.');

/// Measured values pasted from a spreadsheet, read as the words of a
/// sprawdz line: {"words": [...], "skipped": [...]}, or {"error": "..."}.
/// Ends with a line break.
std::string measured_words_json(const Parsed<MeasuredWords>& read);

} // namespace galvora::cli

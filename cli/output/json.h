// A command's result as JSON: one object for a single call with --json, one
// line of JSON Lines for each line of a batch. The only writer of JSON in
// the program; every figure is a number in millimetres with the digits the
// window shows.
#pragma once

#include "commands/result.h"

#include <string>
#include <string_view>

namespace galvora::cli {

/// A single call: the answer's object; for a result without an answer the
/// error object, {"status", "error"}, as a batch line gives it. Ends with a
/// line break.
std::string json_text(const Result& result);

/// A line of a batch: the line echoed as "query", the answer's members,
/// "status" and, where there is a message, "error". Ends with a line break.
std::string json_line(std::string_view query, const Result& result);

} // namespace galvora::cli

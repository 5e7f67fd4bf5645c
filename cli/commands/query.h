// What galvora-cli prints: one query (a class or a fit at a size) answered
// through the same core call as the window, rendered as a short Polish text
// or as one JSON object, with the exit status that tells a script what
// happened.
#pragma once

#include "answer/answers.h"
#include "files/data_files.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace galvora::cli {

enum ExitStatus : int {
    kAnswered = 0,
    kNoAnswer = 1,     ///< size out of range, or a class without a value
    kUsage = 2,        ///< arguments that name no query
    kFileFailed = 3,   ///< a data file that cannot be read or is damaged
    kWriteFailed = 5,  ///< the answer could not be written out whole
};

struct Output {
    int status = kAnswered;
    std::string out;  ///< standard output
    std::string err;  ///< standard error
    /// The answer as JSON, for a batch to put on one line; set for the
    /// JSON format wherever `out` holds an answer.
    std::optional<nlohmann::ordered_json> json = std::nullopt;
};

enum class Format {
    text,
    json,        ///< printed as one JSON object
    json_value,  ///< the JSON object in Output::json only, for a batch line
};

/// A figure (mm) as a JSON number with the digits the window shows.
double shown_value(double mm);

/// One side's class, deviations and limits as the one-query JSON gives
/// them ("ES"/"EI" for a hole, "es"/"ei" for a shaft).
nlohmann::ordered_json side_json(const SideAnswer& side);

/// Answers SIZE with CLASS ("H7", "js6") or HOLE/SHAFT ("H7/g6"). A fit is
/// compared with the catalogue, where the catalogue lists it.
Output answer_query(const DataFiles& files, std::string_view size_text, std::string_view designation, Format format);

} // namespace galvora::cli

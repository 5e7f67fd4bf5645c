// galvora-cli ogolne: the general tolerances of ISO 2768-1 at one size, for
// one class or all four, as text or JSON.
#pragma once

#include "commands/query.h"
#include "answer/general_tolerances.h"

#include <optional>
#include <string_view>

namespace galvora::cli {

/// Answers SIZE (mm, comma or point) in `only` or every class, for `kind`.
/// Exit 1 when the standard gives no value for a class asked, 2 for a size
/// or class that is no such thing.
Output answer_general(std::string_view size_text, std::optional<std::string_view> only, DimensionKind kind,
                      Format format);

} // namespace galvora::cli

// What a page, or a row chosen in the selection window, shows: nothing, or
// the core's answer to one query. Every window that passes answers around
// speaks of it, so it sits below them all.
#pragma once

#include "answer/answers.h"

#include <optional>

namespace galvora::ui {

/// What a page shows: nothing, or the core's answer to its last query.
using PageAnswer = std::optional<galvora::Answer>;

} // namespace galvora::ui

// How a page shows an outcome of the core: which box, and the box's short
// text (the same words the page has always used), or its full words where
// there is room. One table for the window.
#pragma once

#include "common/message_boxes.h"
#include "outcome/outcome.h"

#include <QString>

namespace galvora::ui {

enum class BoxKind { information, error };

/// The information box for what the user can mend (the size, the class),
/// the error box for a data file that failed.
BoxKind box_kind(OutcomeCode code);

/// The outcome's full words, with its reason: for places with room for it
/// (the quick query, the zone window, Wcisk).
QString full_text(const galvora::Outcome& outcome);

/// Shows `outcome` in its box, worded for a box.
void show_outcome(MessageBoxes& messages, const galvora::Outcome& outcome);

} // namespace galvora::ui

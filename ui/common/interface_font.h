// The one font of the program's windows. The fixed pixel geometry of the
// windows was drawn for "MS Sans Serif" 8 pt (11 pixels at 96 dpi). Where
// that font is missing, Liberation Sans stands in at the same 11 pixels:
// its widths are Arial's, close enough to the drawn captions that the
// tightest texts still fit (the Debian package fonts-liberation, a
// dependency of the program). Only where neither is installed does the
// platform's sans-serif stand in, at the largest size up to 11 pixels at
// which the tightest captions and values fit their controls.
#pragma once

#include <QFont>

namespace galvora::ui {

/// Chosen once per run: later calls return the same font without measuring.
QFont interface_font();

} // namespace galvora::ui

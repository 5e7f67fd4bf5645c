// The one font of the program's windows. The fixed pixel geometry of the
// windows was drawn for "MS Sans Serif" 8 pt; where that font is missing the
// platform's sans-serif stands in, at the largest size up to the same 11
// pixels at which the tightest captions and values still fit their controls.
#pragma once

#include <QFont>

QFont interface_font();

// Where a side window (Wykres, Dobór, Tolerancje ogólne, Wcisk) first
// opens: beside the main window, not over it, its whole frame on the
// screen. Pure geometry, so the rule is tested apart from any window.
#pragma once

#include <QRect>

namespace galvora::ui {

/// The frame rectangle for a window of frame size `frame` next to the main
/// window's frame `main` within the screen's available area `screen`: to
/// the right where it fits, else to the left, below, above; where no side
/// has room, the place on the screen that covers the least of the main
/// window. Always inside `screen` (a window larger than it is put at its
/// top left corner).
QRect side_window_place(const QRect& main, const QSize& frame, const QRect& screen);

} // namespace galvora::ui

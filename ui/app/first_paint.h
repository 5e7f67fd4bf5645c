// For the start-up benchmark only (bench/ui_bench.cpp): shows a window and
// ends the process as soon as it is on screen and painted, so a run of the
// program measures its start and nothing after it.
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace galvora::ui {

/// Set in the environment, the program quits once its main window is painted.
inline constexpr char kExitWhenShownVariable[] = "GALVORA_EXIT_WHEN_SHOWN";

/// Shows `window`, waits until it is exposed (on the offscreen platform the
/// expose event paints it at once), lets the event loop turn once more and
/// ends the process: status 0 when it was painted, 1 when it never was.
[[noreturn]] inline void exit_when_shown(QWidget& window)
{
    window.show();
    for (int i = 0; i < 1000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    std::_Exit(window.windowHandle() && window.windowHandle()->isExposed() ? 0 : 1);
}

} // namespace galvora::ui

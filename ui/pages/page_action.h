// Runs a page action so that no exception crosses a Qt slot: a failure of the
// core (a missing or damaged data file, a NaN deviation) ends the action and
// is shown in the error box with a full stop added; the program goes on.
#pragma once

#include "common/message_boxes.h"
#include "common/outcome_boxes.h"

#include <exception>
#include <new>

#include "files/run_error.h"

namespace galvora::ui {


template <typename Action>
void run_page_action(MessageBoxes& messages, Action&& action)
{
    try {
        action();
    } catch (const galvora::RunError& e) {
        show_outcome(messages, e.outcome());
    } catch (const std::bad_alloc&) {
        messages.error(QStringLiteral("Out of memory."));
    } catch (const std::exception& e) {
        messages.error(QString::fromUtf8(e.what()) + QLatin1Char('.'));
    }
}

} // namespace galvora::ui

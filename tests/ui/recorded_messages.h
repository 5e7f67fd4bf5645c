// A message-box seam that records instead of showing, so a test reads the
// exact texts and their order without a modal loop.
#pragma once

#include "common/message_boxes.h"

#include <QStringList>

// The program's own widgets and helpers.
using namespace galvora::ui;

class RecordedMessages final : public MessageBoxes {
public:
    void information(const QString& text) override { shown << QStringLiteral("info: ") + text; }
    void error(const QString& text) override { shown << QStringLiteral("error: ") + text; }

    /// Every box shown so far, oldest first, as "info: …" or "error: …"; then forgets them.
    QStringList take()
    {
        QStringList all = shown;
        shown.clear();
        return all;
    }

    QStringList shown;
};

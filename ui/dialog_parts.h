// What the About box and the standards dialog share: their frame with only
// the system menu, and labels placed as the form gives them.
#pragma once

#include "form_geometry.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include <algorithm>

/// Title bar with the system menu and the close button only: no minimise,
/// maximise or context-help button.
inline constexpr Qt::WindowFlags kSystemMenuOnly = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

/// A label at the form's position. Where the font in use is wider than the
/// one the form was laid out for, it grows to the right as far as its parent
/// leaves room (inside a frame's border), so the text is never cut; a text
/// still too long there is set one pixel size smaller at a time until it fits.
inline QLabel* fittedLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                           const QString& text)
{
    auto* label = place(new QLabel(text, parent), name, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const auto* frame = qobject_cast<const QFrame*>(parent);
    const int room = (frame ? frame->contentsRect().right() + 1 : parent->width()) - left;
    if (label->sizeHint().width() > room) {
        const int margins = label->sizeHint().width() - label->fontMetrics().horizontalAdvance(text);
        QFont smaller = label->font();
        for (int px = QFontInfo(smaller).pixelSize() - 1; px >= 8; --px) {
            smaller.setPixelSize(px);
            if (QFontMetrics(smaller).horizontalAdvance(text) + margins <= room) break;
        }
        label->setFont(smaller);
    }
    label->resize(std::clamp(label->sizeHint().width(), width, std::max(width, room)), height);
    return label;
}

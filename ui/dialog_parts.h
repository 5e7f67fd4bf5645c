// What the About box and the standards dialog share: their frame with only
// the system menu, and labels placed as the form gives them.
#pragma once

#include "form_geometry.h"

#include <QLabel>

#include <algorithm>

/// Title bar with the system menu and the close button only: no minimise,
/// maximise or context-help button.
inline constexpr Qt::WindowFlags kSystemMenuOnly = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

/// A label at the form's position. Where the font in use is wider than the
/// one the form was laid out for, it grows to the right, so the text is
/// never cut.
inline QLabel* fittedLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                           const QString& text)
{
    auto* label = place(new QLabel(text, parent), name, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->resize(std::max(width, label->sizeHint().width()), height);
    return label;
}

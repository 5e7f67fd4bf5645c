// Places a control the way the form's design gives it: object name, then
// left, top, width and height in pixels relative to its parent; and chains
// a page's controls in the form's keyboard order.
#pragma once

#include <QString>
#include <QWidget>

#include <cstddef>
#include <span>

namespace galvora::ui {

template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

/// Tab moves through `chain` in the order given.
inline void set_tab_order(std::span<QWidget* const> chain)
{
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace galvora::ui

// Places a control the way the form's design gives it: object name, then
// left, top, width and height in pixels relative to its parent.
#pragma once

#include <QString>
#include <QWidget>

template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

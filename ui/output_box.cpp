#include "output_box.h"

OutputBox::OutputBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::TabFocus);
}

void OutputBox::setLine(const QString& text)
{
    clear();
    addItem(text);
}

void OutputBox::clearBox()
{
    clear();
}

QString OutputBox::line() const
{
    return count() > 0 ? item(0)->text() : QString();
}

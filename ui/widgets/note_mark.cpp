#include "widgets/note_mark.h"

#include <QToolTip>

namespace galvora::ui {

NoteMark::NoteMark(QWidget* parent, bool compact) : QToolButton(parent), compact_(compact)
{
    setObjectName(QStringLiteral("NoteMark"));
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Uwagi"));
    connect(this, &QToolButton::clicked, this, &NoteMark::showNotes);
    hide();
}

void NoteMark::setNotes(const QStringList& notes)
{
    notes_ = notes;
    const QString all = notes.join(QLatin1Char('\n'));
    const QString sign = QStringLiteral("⚠");
    setText(compact_ || notes.isEmpty() ? sign
            : notes.size() == 1         ? sign + QStringLiteral(" Uwaga")
                                        : sign + QStringLiteral(" Uwagi (%1)").arg(notes.size()));
    setToolTip(all);
    setAccessibleDescription(all);
    setVisible(!notes.isEmpty());
}

void NoteMark::showNotes()
{
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), toolTip(), this);
}

} // namespace galvora::ui

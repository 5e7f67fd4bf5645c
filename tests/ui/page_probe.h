// Reading a page the way its form design states it: each control's kind,
// parent, geometry, caption and hint, and the keyboard order of its controls.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The program's own widgets and helpers.
using namespace galvora::ui;

/// Columns of a control table: one row per control, named after it.
inline void add_control_columns()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("hintShown");
}

inline void control_row(const char* name, const char* kind, const char* parent, QRect geometry,
                        const QString& caption = {}, const QString& hint = {}, bool hintShown = true)
{
    QTest::newRow(name) << QString::fromLatin1(kind) << QString::fromLatin1(parent) << geometry << caption << hint
                        << hintShown;
}

/// The text a control shows as its own: a label's text, a button's caption, a group's title.
inline QString caption_of(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
    return {};
}

/// Checks the current row of a control table against the page.
inline void check_control_row(QWidget* page)
{
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(bool, hintShown);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QWidget* w = page->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QVERIFY2(w->inherits(kind.toLatin1().constData()), w->metaObject()->className());
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(caption_of(w), caption);
    QCOMPARE(w->property("hint").toString(), hint);
    QCOMPARE(w->toolTip(), hintShown ? hint : QString());
}

/// Object names of the page's controls that Tab reaches, in focus-chain order from `first`.
inline QStringList tab_chain(const QWidget* page, QWidget* first)
{
    QStringList names;
    QWidget* w = first;
    do {
        // A hidden control (a mark with nothing to say) is passed over, as Tab does.
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden())
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

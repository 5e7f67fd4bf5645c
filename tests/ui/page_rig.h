// The rigs the UI tests drive the program through: one page on its own, or
// the whole main window, each in a working folder of its own (the program
// opens its data files by bare name there) and with the message boxes
// recorded instead of shown.
#pragma once

#include "dobor/U_dobor.h"
#include "app/main_window.h"
#include "widgets/output_box.h"
#include "pages/page_context.h"
#include "recorded_messages.h"
#include "working_folder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <span>

// The program's own widgets and helpers.
using namespace galvora::ui;

/// Finds a control by its object name; a missing one ends the test run,
/// since every step after it would only report the same fault.
template <typename W>
W* control_of(const QWidget& parent, const char* name)
{
    W* w = parent.findChild<W*>(QString::fromLatin1(name));
    if (!w) {
        // Pages and the selection window make their controls when first
        // needed; a lookup by name is such a need.
        if (const auto* window = qobject_cast<const TForm1*>(&parent)) window->buildEveryPage();
        if (auto* dobor = qobject_cast<TForm_dobor*>(const_cast<QWidget*>(&parent))) dobor->build();
        w = parent.findChild<W*>(QString::fromLatin1(name));
    }
    if (!w) qFatal("no control %s", name);
    return w;
}

/// Replaces an edit's text as typed from the keyboard.
inline void type_into(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

/// The lines the named output boxes show, in the order given.
inline QStringList lines_of(const QWidget& parent, std::span<const char* const> boxes)
{
    QStringList lines;
    for (const char* name : boxes) lines << control_of<OutputBox>(parent, name)->line();
    return lines;
}

/// One page on its own. `Page` is built from the arguments given, then the
/// page context.
template <typename Page>
struct PageRig {
    WorkingFolder folder;  // first: current before the page, restored after it
    galvora::DataFiles files;
    RecordedMessages messages;
    PageContext context{files, messages};
    Page page;

    template <typename... Before>
    explicit PageRig(Before... before) : page(before..., context)
    {
    }

    template <typename W>
    W* control(const char* name) const
    {
        return control_of<W>(page, name);
    }

    void type(const char* edit, const QString& text) const { type_into(control<QLineEdit>(edit), text); }
    void click(const char* button) const { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    QStringList lines(std::span<const char* const> boxes) const { return lines_of(page, boxes); }
};

/// The whole main window, not yet shown; its controls are reached with the
/// functions above.
struct WindowRig {
    WorkingFolder folder;  // first: current before the window, restored after it
    RecordedMessages messages;
    TForm1 window{messages, galvora::DataFiles{}};
};

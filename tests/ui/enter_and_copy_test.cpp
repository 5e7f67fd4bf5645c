// Enter presses a page's show button; a result box copies its line, and a
// page copies its whole answer as caption, tab, value lines. Driven as a
// user does: keys sent to the focused control, menus opened by a right click.
#include "pages/answer_page.h"
#include "answered_window.h"
#include "widgets/output_box.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Opens the context menu of `widget` with a right click and hands the menu
// to `inspect` while it is up, then closes it.
void with_context_menu(QWidget* widget, const std::function<void(QMenu*)>& inspect)
{
    // The zero timer sets this flag from inside the event loop that runs while the menu is up. It
    // has to be true by the time sendEvent returns, so the check at the end passes only for a menu
    // that holds its handler until it closes.
    bool seen = false;
    // Queued before the event goes out, because sendEvent does not return until the menu is closed
    // and nothing after it could look at the open menu.
    QTimer::singleShot(0, widget, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        seen = true;
        inspect(menu);
        // Triggering an action from code does not close the menu. Without this the menu's loop
        // would go on until the two second timer below ends it.
        if (menu->isVisible()) menu->close();
    });
    // A fallback against hanging: a popup still open after two seconds is closed, so that
    // sendEvent can return. It captures no locals, because it can fire after this function has
    // returned.
    QTimer::singleShot(2000, widget, [] {
        if (QWidget* stuck = QApplication::activePopupWidget()) stuck->close();
    });
    const QPoint at(widget->width() / 2, widget->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    // A failed check here leaves only this helper. The test function that called it goes on with
    // its next line.
    QVERIFY2(seen, "no context menu came up");
}

// Separators come out as "-", so one list comparison checks the entries, their order and the place
// of the separator.
QStringList action_texts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Gives the first action whose text matches exactly, or null when there is none. boxCopiesItsLine
// compares the whole list of texts first, so a renamed entry fails there before it is looked up.
QAction* action_named(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text) return action;
    return nullptr;
}

} // namespace

// Runs each data row against a fresh window that init() builds and cleanup() destroys. A page
// number in the rows is an index into kPages, which gives the names of that page's button, size
// edit and sheet.
class EnterAndCopyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AnsweredWindow> run_;

private Q_SLOTS:
    void init()
    {
        // The clipboard outlives the window, so text copied by an earlier row could otherwise
        // satisfy a later comparison.
        QGuiApplication::clipboard()->clear();
        run_ = std::make_unique<AnsweredWindow>();
        // A widget reports hasFocus() only in an active window, and the tests below depend on
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&run_->window));
    }
    void cleanup() { run_.reset(); }

    void enterPressesTheShowButton_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("onButton");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Four pages with four rows each give sixteen rows: two keys, each sent to the size edit
        // and to the button.
        for (int page = 0; page < 4; ++page) {
            const QByteArray button = kPages[page].button;
            QTest::newRow(button + ": Return in the size edit") << page << false << int(Qt::Key_Return) << 0;
            // Qt reports the keypad's Enter as a key of its own with the keypad modifier, so
            // handling Return alone would fail this row.
            QTest::newRow(button + ": keypad Enter in the size edit")
                << page << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
            QTest::newRow(button + ": Return on the focused button") << page << true << int(Qt::Key_Return) << 0;
            QTest::newRow(button + ": keypad Enter on the focused button")
                << page << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }
    void enterPressesTheShowButton()
    {
        QFETCH(int, page);
        QFETCH(bool, onButton);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        run_->fillPage(page);
        auto* button = run_->control<QPushButton>(kPages[page].button);
        auto* edit = run_->control<QLineEdit>(kPages[page].edit);
        auto* sheet = run_->control<AnswerPage>(kPages[page].sheet);
        // The two pointer types have no common type of their own; casting one to QWidget* lets the
        // other convert as well.
        QWidget* target = onButton ? static_cast<QWidget*>(button) : edit;
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        // Created after the page is filled, so only clicks caused by the key are counted.
        QSignalSpy clicks(button, &QPushButton::clicked);

        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        // Exactly one click: a key handled both by the focused button and by the page would count
        // two.
        QCOMPARE(clicks.count(), 1);
        QVERIFY2(sheet->answer().has_value(), "the page computed no answer");
        QCOMPARE(run_->messages.take(), QStringList());
        // The key went to the button alone: the focus stays where it was.
        QVERIFY(target->hasFocus());
    }

    // Enter in a letter, grade or fit list computes as in the size edit;
    // on a result box, which only shows and copies, it does not.
    void enterInAListComputesOnABoxNot()
    {
        run_->fillPage(2);
        auto* selector = run_->control<QComboBox>("ComboBox_IT_p_w");
        QSignalSpy clicks(run_->control<QPushButton>("Button3"), &QPushButton::clicked);
        selector->setFocus();
        QTest::keyClick(selector, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(selector->hasFocus());

        auto* box = run_->control<QWidget>("ListBox_Lmax");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        // The spy keeps counting from the combo box above, so a total still at 1 means that Return
        // on the result box pressed nothing.
        QCOMPARE(clicks.count(), 1);
    }

    void boxCopiesItsLine_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("line");
        QTest::newRow("Otwory: a deviation") << 0 << "ListBox_ES_o" << "0.021";
        QTest::newRow("Walki: a negative deviation") << 1 << "ListBox_ei_w" << "-0.020";
        // The upper limit of the shaft is the size plus its upper deviation: 25 - 0.007 = 24.993.
        QTest::newRow("Pasowania: a limit of size") << 2 << "ListBox_Nmax_p_w" << "24.993";
        // The largest clearance is the hole's upper deviation less the shaft's lower one: 0.021 -
        // (-0.020) = 0.041.
        QTest::newRow("Pasowania normalne: a clearance") << 3 << "ListBox_Lmax_pn" << "0.041";
    }
    void boxCopiesItsLine()
    {
        QFETCH(int, page);
        QFETCH(QString, box);
        QFETCH(QString, line);
        run_->fillPage(page);
        run_->control<QPushButton>(kPages[page].button)->click();
        auto* output = run_->window.findChild<OutputBox*>(box);
        // Checked before copying, so a wrong figure is told apart from a wrong copy.
        QCOMPARE(output->line(), line);

        // A click gives the box the focus, and the box shows it.
        QTest::mouseClick(output, Qt::LeftButton);
        QVERIFY(output->hasFocus());
        QTest::keyClick(output, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), line);

        // Ctrl+C has just put the same line there. Without clearing it the menu check would pass
        // even if the menu copied nothing.
        QGuiApplication::clipboard()->clear();
        with_context_menu(output, [](QMenu* menu) {
            QCOMPARE(action_texts(menu),
                     QStringList({QStringLiteral("Kopiuj"), QStringLiteral("-"), QStringLiteral("Kopiuj wszystko")}));
            action_named(menu, QStringLiteral("Kopiuj"))->trigger();
        });
        QCOMPARE(QGuiApplication::clipboard()->text(), line);
    }

    void emptyBoxCopiesNothing()
    {
        run_->pages()->setCurrentIndex(0);
        auto* output = run_->window.findChild<OutputBox*>(QStringLiteral("ListBox_ES_o"));
        // A known text tells "nothing copied" apart from "an empty text copied", which would
        // replace it.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTest::mouseClick(output, Qt::LeftButton);
        QTest::keyClick(output, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        with_context_menu(output, [](QMenu* menu) {
            QVERIFY(!action_named(menu, QStringLiteral("Kopiuj"))->isEnabled());
            QVERIFY(!action_named(menu, QStringLiteral("Kopiuj wszystko"))->isEnabled());
        });
    }

    void pageCopiesItsWholeAnswer_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        // The six figures follow from the four deviations. Wmax = -0.007 - 0.000 = -0.007, Wmin =
        // -0.020 - 0.021 = -0.041 and their mean Wsr = -0.024; Lmax, Lmin and Lsr are 0.041, 0.007
        // and 0.024, the same amounts with the sign turned. Here Wsr directly follows Wmin.
        const QString fitFigures = QStringLiteral(
            "Otwór ES\t0.021\nOtwór EI\t0.000\nOtwór max\t25.021\nOtwór min\t25.000\n"
            "Walek es\t-0.007\nWalek ei\t-0.020\nWalek max\t24.993\nWalek min\t24.980\n"
            "Wmax\t-0.007\nWmin\t-0.041\nWsr\t-0.024\nLmax\t0.041\nLmin\t0.007\nLsr\t0.024");
        QTest::newRow("Otwory: size, class, deviations, limits")
            << 0 << QStringLiteral("Wymiar nominalny\t25\nOtwór\tH7\nES\t0.021\nEI\t0.000\nNmax\t25.021\nNmin\t25.000");
        QTest::newRow("Walki: size, class, deviations, limits")
            << 1 << QStringLiteral("Wymiar nominalny\t25\nWalek\tg6\nes\t-0.007\nei\t-0.020\nNmax\t24.993\nNmin\t24.980");
        // The kind at this size, then the catalogue's word: a fit the
        // catalogue lists is compared with it on either fit page.
        const QString kinds = QStringLiteral("\nRodzaj\tluźne\nRodzaj wg katalogu\tluźne");
        QTest::newRow("Pasowania: size, both classes, both sides, six figures, kinds")
            << 2 << QStringLiteral("Wymiar nominalny\t25\nOtwór\tH7\nWalek\tg6\n") + fitFigures + kinds;
        // Differs from the row above only in its head: one line with the whole fit in place of a
        // line for each class.
        QTest::newRow("Pasowania normalne: size, fit, both sides, six figures, kinds")
            << 3 << QStringLiteral("Wymiar nominalny\t25\nPasowanie\tH7/g6\n") + fitFigures + kinds;
    }
    void pageCopiesItsWholeAnswer()
    {
        QFETCH(int, page);
        QFETCH(QString, text);
        run_->fillPage(page);
        run_->control<QPushButton>(kPages[page].button)->click();
        auto* sheet = run_->control<AnswerPage>(kPages[page].sheet);

        // Ctrl+Shift+C from wherever the focus is on the page.
        auto* edit = run_->control<QLineEdit>(kPages[page].edit);
        // The focus is put in a text field on purpose, since a line edit has copy keys of its own
        // and the page's shortcut must still work there.
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);

        // The page's own context menu, opened on its background.
        QGuiApplication::clipboard()->clear();
        with_context_menu(sheet, [](QMenu* menu) {
            QCOMPARE(action_texts(menu), QStringList(QStringLiteral("Kopiuj wszystko")));
            menu->actions().constFirst()->trigger();
        });
        QCOMPARE(QGuiApplication::clipboard()->text(), text);

        // Every figure pasted is the one its box shows.
        for (OutputBox* box : sheet->findChildren<OutputBox*>())
            if (box->count() > 0 && !box->caption().startsWith(QStringLiteral("Wymiar")))
                QVERIFY2(text.contains(box->caption() + QLatin1Char('\t') + box->line() + QLatin1Char('\n'))
                             || text.endsWith(box->caption() + QLatin1Char('\t') + box->line()),
                         qPrintable(box->objectName()));
    }

    // A page whose answer went (a new size typed) copies nothing.
    void pageWithoutAnswerCopiesNothing()
    {
        run_->fillPage(0);
        run_->control<QPushButton>("Button1")->click();
        auto* edit = run_->control<QLineEdit>("Edit_wym_o");
        // Typing one more digit changes the size without pressing the button, so the answer
        // computed above no longer belongs to the input.
        QTest::keyClick(edit, Qt::Key_1);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(EnterAndCopyTest)
#include "enter_and_copy_test.moc"

// The program's own widgets and helpers.
using namespace galvora::ui;

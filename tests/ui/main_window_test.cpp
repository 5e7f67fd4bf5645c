// The main window's frame: title, fixed size, border buttons, the page
// control with its four pages and wrapping tab rows, page switching by mouse
// and keyboard, the room the pages get, and the two production message boxes.
#include "pages/answer_page.h"
#include "app/main_window.h"
#include "common/message_boxes.h"
#include "widgets/output_box.h"
#include "widgets/page_control.h"
#include "app/quick_query.h"
#include "recorded_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordedMessages> messages_;
    std::unique_ptr<TForm1> window_;
    PageControl* pages_ = nullptr;

private Q_SLOTS:
    void init()
    {
        messages_ = std::make_unique<RecordedMessages>();
        window_ = std::make_unique<TForm1>(*messages_, galvora::DataFiles{});
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        pages_ = window_->findChild<PageControl*>(QStringLiteral("PageControl"));
        QVERIFY(pages_);
    }

    void cleanup()
    {
        window_.reset();
        messages_.reset();
    }

    void windowIsFixedAndCentred()
    {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Galvora ISO"));
        QCOMPARE(window_->centralWidget()->size(), QSize(215, 422));
        QCOMPARE(window_->centralWidget()->y(), window_->menuBar()->height());
        QCOMPARE(window_->minimumSize(), window_->size());
        QCOMPARE(window_->maximumSize(), window_->size());
        QVERIFY(window_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

        const QPoint desktopCentre = window_->screen()->availableGeometry().center();
        QVERIFY2((window_->geometry().center() - desktopCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("window centre %1,%2")
                                .arg(window_->geometry().center().x())
                                .arg(window_->geometry().center().y())));
        QCOMPARE(pages_->geometry(), QRect(5, 0, 206, 417));
    }

    void fourPagesWithTheNormalFitsPageInFront()
    {
        const QStringList captions{"Otwory", "Walki", "Pasowania", "Pasowania normalne"};
        QCOMPARE(pages_->count(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(pages_->tabText(i), captions[i]);
            QCOMPARE(pages_->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
        }
        QCOMPARE(pages_->currentIndex(), 3);
        QVERIFY(pages_->widget(3)->isVisible());
        for (int i = 0; i < 3; ++i) QVERIFY(!pages_->widget(i)->isVisible());
        for (int i = 0; i < 4; ++i) {
            auto* page = qobject_cast<AnswerPage*>(pages_->widget(i));
            QVERIFY(page && page->answer() == std::nullopt);
        }
    }

    // Only the page in front is built with the window; another is built when
    // first chosen (by mouse, keyboard or a typed query), in its place, at
    // the size of the pages, and kept from then on.
    void pagesAreBuiltWhenFirstNeeded()
    {
        QVERIFY(pages_->isBuilt(3));
        for (int i = 0; i < 3; ++i) QVERIFY(!pages_->isBuilt(i));
        QVERIFY(!window_->findChild<QLineEdit*>(QStringLiteral("Edit_wym_w")));
        QSignalSpy built(pages_, &PageControl::pageBuilt);

        QTest::mouseClick(pages_, Qt::LeftButton, {}, pages_->tabRect(1).center());
        QCOMPARE(pages_->currentIndex(), 1);
        QWidget* walki = pages_->widget(1);
        QCOMPARE(walki->objectName(), QStringLiteral("TabSheet2"));
        QCOMPARE(walki->accessibleName(), QStringLiteral("Walki"));
        QVERIFY(walki->isVisible());
        QCOMPARE(walki->geometry(), QRect(QPoint(), pages_->pageArea().size()));
        QVERIFY(walki->isAncestorOf(window_->findChild<QLineEdit*>(QStringLiteral("Edit_wym_w"))));

        // A typed fit goes to Pasowania, which is built for it.
        QTest::keyClick(window_.get(), Qt::Key_L, Qt::ControlModifier);
        QTest::keyClicks(window_->quickQuery()->field(), QStringLiteral("25 H7/g6"));
        QTest::keyClick(window_->quickQuery()->field(), Qt::Key_Return);
        QCOMPARE(pages_->currentIndex(), 2);
        QCOMPARE(window_->findChild<QLineEdit*>(QStringLiteral("Edit_wym_p"))->text(), QStringLiteral("25"));

        QTest::keyClick(window_.get(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(window_.get(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(window_.get(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages_->currentIndex(), 1);
        QCOMPARE(pages_->widget(1), walki);
        QCOMPARE(built.size(), 3);
        const QList<int> order{built[0][0].toInt(), built[1][0].toInt(), built[2][0].toInt()};
        QCOMPARE(order, (QList<int>{1, 2, 0}));
        for (int i = 0; i < 4; ++i) QCOMPARE(pages_->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
    }

    void tabRowsWrap_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("severalRows");
        // The four captions with their padding need more than 206 pixels in
        // any font that keeps the pages' texts readable.
        QTest::newRow("206 pixels: several rows, Otwory's row next to the pages") << 206 << 0 << true;
        QTest::newRow("206 pixels: several rows, Pasowania normalne's row next to the pages") << 206 << 3 << true;
        QTest::newRow("206 pixels: several rows, Walki's row next to the pages") << 206 << 1 << true;
        QTest::newRow("500 pixels: all four tabs on one row") << 500 << 2 << false;
    }
    void tabRowsWrap()
    {
        QFETCH(int, width);
        QFETCH(int, current);
        QFETCH(bool, severalRows);
        PageControl control;
        control.setFont(window_->font());
        for (int i = 0; i < pages_->count(); ++i) control.addTab(new QWidget, pages_->tabText(i));
        control.setGeometry(0, 0, width, 417);
        control.setCurrentIndex(current);

        QCOMPARE(control.rowCount() > 1, severalRows);
        int lowest = 0;
        std::map<int, int> rowWidths;  // by top edge
        for (int i = 0; i < control.count(); ++i) {
            const QRect tab = control.tabRect(i);
            QVERIFY2(control.rect().contains(tab), qPrintable(control.tabText(i)));
            QVERIFY(tab.width() > control.fontMetrics().horizontalAdvance(control.tabText(i)));
            QVERIFY(tab.bottom() < control.pageArea().top());
            for (int j = i + 1; j < control.count(); ++j) QVERIFY(!tab.intersects(control.tabRect(j)));
            lowest = std::max(lowest, tab.bottom());
            rowWidths[tab.top()] += tab.width();
        }
        QCOMPARE(int(rowWidths.size()), control.rowCount());
        // Several rows line up over the full width; the current tab's row
        // lies next to the pages.
        if (severalRows)
            for (const auto& [top, rowWidth] : rowWidths) QCOMPARE(rowWidth, width);
        QCOMPARE(control.tabRect(current).bottom(), lowest);
        QWidget* page = control.currentWidget();
        QCOMPARE(QRect(page->mapTo(&control, QPoint(0, 0)), page->size()), control.pageArea());
    }

    void everyPageFitsThePageArea()
    {
        const QRect area(QPoint(0, 0), pages_->pageArea().size());
        for (int i = 0; i < pages_->count(); ++i) {
            QWidget* page = pages_->widget(i);
            QCOMPARE(page->size(), area.size());
            for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                QVERIFY2(area.contains(control->geometry()), qPrintable(control->objectName()));
        }
    }

    void switchingPages_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expected");
        QTest::newRow("a click on a tab in the far row shows its page") << 3 << "" << "click 0" << 0;
        QTest::newRow("a click on a tab in the near row shows its page") << 0 << "" << "click 2" << 2;
        QTest::newRow("Ctrl+Tab shows the next page") << 1 << "Edit_wym_w" << "ctrl+tab" << 2;
        QTest::newRow("Ctrl+Tab from the last page wraps to the first") << 3 << "" << "ctrl+tab" << 0;
        QTest::newRow("Ctrl+Shift+Tab from the first page wraps to the last") << 0 << "Edit_wym_o" << "ctrl+shift+tab" << 3;
        QTest::newRow("Ctrl+Tab works while a drop-down list has the focus")
            << 0 << "ComboBox_litera_o" << "ctrl+tab" << 1;
        QTest::newRow("Right arrow on the focused tabs shows the next page") << 1 << "PageControl" << "right" << 2;
    }
    void switchingPages()
    {
        QFETCH(int, start);
        QFETCH(QString, focus);
        QFETCH(QString, action);
        QFETCH(int, expected);
        pages_->setCurrentIndex(start);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        if (!focus.isEmpty()) {
            QWidget* target = window_->findChild<QWidget*>(focus);
            QVERIFY(target);
            target->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), target);
        }

        QWidget* keyTarget = QApplication::focusWidget() ? QApplication::focusWidget() : window_.get();
        QSignalSpy changed(pages_, &PageControl::currentChanged);
        if (action.startsWith("click"))
            QTest::mouseClick(pages_, Qt::LeftButton, {}, pages_->tabRect(action.mid(6).toInt()).center());
        else if (action == "ctrl+tab")
            QTest::keyClick(keyTarget, Qt::Key_Tab, Qt::ControlModifier);
        else if (action == "ctrl+shift+tab")
            QTest::keyClick(keyTarget, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        else if (action == "right")
            QTest::keyClick(keyTarget, Qt::Key_Right);

        QCOMPARE(pages_->currentIndex(), expected);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), expected);
        QVERIFY(pages_->currentWidget()->isVisible());
        QCOMPARE(pages_->currentWidget(), pages_->widget(expected));
    }

    // The fallback font must leave every fixed caption and the widest value
    // of each output box readable in the designed geometry.
    void everyTextFitsItsControl()
    {
        QStringList clipped;
        for (int i = 0; i < pages_->count(); ++i) {
            const QRect tab = pages_->tabRect(i);
            if (pages_->fontMetrics().horizontalAdvance(pages_->tabText(i)) > tab.width()) clipped << pages_->tabText(i);
        }
        for (QWidget* w : window_->centralWidget()->findChildren<QWidget*>()) {
            QSize needed;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                if (label->text().isEmpty()) continue;
                needed = label->sizeHint();
            } else if (auto* choice = qobject_cast<QAbstractButton*>(w); choice && !qobject_cast<QPushButton*>(w)) {
                // A check box or radio button draws its caption in the
                // style's label area beside the indicator; its size hint
                // asks a few pixels more, for the focus frame's margins.
                QStyleOptionButton option;
                option.initFrom(choice);
                option.text = choice->text();
                const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
                const QRect contents = w->style()->subElementRect(
                    check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, w);
                needed = QSize(w->width() - contents.width() + choice->fontMetrics().horizontalAdvance(choice->text()),
                               choice->fontMetrics().height());
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
                needed = QSize(button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin,
                               button->fontMetrics().height());
            } else if (auto* box = qobject_cast<OutputBox*>(w)) {
                // The nominal boxes show the size as typed; limit boxes hold
                // up to four whole digits, the other boxes one.
                QString widest = QStringLiteral("-0.000");
                if (box->objectName().startsWith(QStringLiteral("ListBox_wym")))
                    widest = QStringLiteral("3150");
                else if (box->objectName().contains(QRegularExpression(QStringLiteral("_[Nn]m(ax|in)"))))
                    widest = QStringLiteral("3150.000");
                const int advance = box->fontMetrics().horizontalAdvance(widest);
                needed = QSize(advance + w->width() - box->textRoom(), box->fontMetrics().height());
            } else {
                continue;
            }
            if (needed.width() > w->width() || needed.height() > w->height())
                clipped << QStringLiteral("%1 needs %2x%3, has %4x%5")
                               .arg(w->objectName())
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(w->width())
                               .arg(w->height());
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    }

    // Half micrometres add digits the boxes were not drawn for: such a line
    // is drawn a little smaller, never cut off.
    void finerValuesAreShownWhole_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("line");
        QTest::newRow("JS7 at 3150 mm in a deviation box") << "ListBox_EI_o" << "-0.0675";
        QTest::newRow("JS7 at 3150 mm in a limit box") << "ListBox_Nmax_p_o" << "3150.0675";
        QTest::newRow("a mean of a quarter micrometre in a figure box") << "ListBox_Wsr_pn" << "-0.00225";
        QTest::newRow("half a micrometre in the narrowest box") << "ListBox_ei_w_pn" << "-0.0045";
    }
    void finerValuesAreShownWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, line);
        window_->buildEveryPage();  // pages not in front are built when needed
        auto* output = window_->findChild<OutputBox*>(box);
        QVERIFY(output);
        output->setLine(line);
        const QFont drawn = output->lineFont();
        QVERIFY2(QFontMetricsF(drawn).horizontalAdvance(line) <= output->textRoom(), qPrintable(drawn.toString()));
        QVERIFY(QFontInfo(drawn).pixelSize() >= 7);
        output->setLine(QStringLiteral("0.021"));
        QCOMPARE(output->lineFont(), output->font());  // whole micrometres keep the box's font
        output->clearBox();
    }

    void productionMessageBoxes_data()
    {
        QTest::addColumn<bool>("error");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("icon");
        QTest::newRow("information box: no icon, Enter presses OK") << false << int(Qt::Key_Return) << int(QMessageBox::NoIcon);
        QTest::newRow("information box: no icon, Esc presses OK") << false << int(Qt::Key_Escape) << int(QMessageBox::NoIcon);
        QTest::newRow("error box: error icon, Enter presses OK") << true << int(Qt::Key_Return) << int(QMessageBox::Critical);
    }
    void productionMessageBoxes()
    {
        QFETCH(bool, error);
        QFETCH(int, key);
        QFETCH(int, icon);
        DialogMessageBoxes boxes(window_.get());
        const QString text = error ? QStringLiteral("File not found.") : QStringLiteral("Wymiar poza zakresem");

        QString title, shownText;
        int shownIcon = -1;
        qsizetype buttons = 0;
        bool answered = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            shownText = box->text();
            shownIcon = int(box->icon());
            buttons = box->buttons().size();
            QTest::keyClick(box, Qt::Key(key));
            answered = true;
        });
        // A box the key failed to close is closed here, so the test ends.
        QTimer::singleShot(2000, this, [] {
            if (QWidget* stuck = QApplication::activeModalWidget()) stuck->close();
        });
        if (error)
            boxes.error(text);
        else
            boxes.information(text);

        QVERIFY(answered);
        QCOMPARE(title, QStringLiteral("Galvora ISO"));
        QCOMPARE(shownText, text);
        QCOMPARE(shownIcon, icon);
        QCOMPARE(buttons, 1);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

// The program's own widgets and helpers.
using namespace galvora::ui;

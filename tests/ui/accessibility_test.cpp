// What assistive technology reads from the window, asked through QAccessible
// as a screen reader's bridge asks: result boxes named by their captions with
// their lines as values and changes announced, the page control's tabs, and
// the names of controls that have no caption of their own.
#include "pages/answer_page.h"
#include "answered_window.h"
#include "widgets/output_box.h"

#include <QAccessible>
#include <QStackedWidget>
// Qt sends accessibility events only while the platform's accessibility is
// active, which a screen reader's bridge switches on; offscreen it is done
// here, as Qt's own accessibility tests do.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <memory>
#include <vector>

namespace {

struct Heard {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString value;
};

std::vector<Heard> g_heard;

void record(QAccessibleEvent* event)
{
    QString value;
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    g_heard.push_back({event->type(), event->object(), event->child(), value});
}

// The values announced for `object`, oldest first.
QStringList values_heard(const QObject* object)
{
    QStringList values;
    for (const Heard& h : g_heard)
        if (h.type == QAccessible::ValueChanged && h.object == object) values << h.value;
    return values;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AnsweredWindow> run_;

    QAccessibleInterface* of(const char* name)
    {
        // Asked by name, the control's page is needed: it is built first.
        run_->window.buildEveryPage();
        QObject* object = run_->window.findChild<QObject*>(QString::fromLatin1(name));
        return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(record);
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    void cleanupTestCase()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    void init()
    {
        run_ = std::make_unique<AnsweredWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(&run_->window));
        g_heard.clear();
    }
    void cleanup() { run_.reset(); }

    void resultBoxIsNamedByItsCaption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ListBox_wym_o") << QStringLiteral("Wymiar nominalny");
        QTest::newRow("ListBox_ES_o") << QStringLiteral("ES");
        QTest::newRow("ListBox_Nmin_o") << QStringLiteral("Nmin");
        QTest::newRow("ListBox_ei_w") << QStringLiteral("ei");
        QTest::newRow("ListBox_Nmax_w") << QStringLiteral("Nmax");
        QTest::newRow("ListBox_EI_p_o") << QStringLiteral("Otwór EI");
        QTest::newRow("ListBox_Nmax_p_o") << QStringLiteral("Otwór max");
        QTest::newRow("ListBox_Nmin_w_pn") << QStringLiteral("Walek min");
        QTest::newRow("ListBox_es_w_pn") << QStringLiteral("Walek es");
        QTest::newRow("ListBox_Wsr") << QStringLiteral("Wsr");
        QTest::newRow("ListBox_Lmin_pn") << QStringLiteral("Lmin");
    }
    void resultBoxIsNamedByItsCaption()
    {
        QFETCH(QString, name);
        QAccessibleInterface* box = of(QTest::currentDataTag());
        QVERIFY(box);
        QCOMPARE(box->text(QAccessible::Name), name);
        QCOMPARE(box->role(), QAccessible::StaticText);
        QVERIFY(box->state().readOnly);
        QVERIFY(box->state().focusable);
        QCOMPARE(box->text(QAccessible::Value), QString());
    }

    // The value is the line as shown, and every change is announced: the
    // new answer, then the emptying when the size is edited.
    void resultBoxValueFollowsItsLine_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("line");
        QTest::newRow("Otwory: ES") << 0 << "ListBox_ES_o" << "0.021";
        QTest::newRow("Walki: the size as typed") << 1 << "ListBox_wym_w" << "25";
        QTest::newRow("Pasowania: a shaft's lower limit") << 2 << "ListBox_Nmin_p_w" << "24.980";
        QTest::newRow("Pasowania normalne: Wsr") << 3 << "ListBox_Wsr_pn" << "-0.024";
    }
    void resultBoxValueFollowsItsLine()
    {
        QFETCH(int, page);
        QFETCH(QString, box);
        QFETCH(QString, line);
        run_->fillPage(page);
        run_->window.buildEveryPage();
        auto* output = run_->window.findChild<OutputBox*>(box);
        g_heard.clear();

        run_->control<QPushButton>(kPages[page].button)->click();
        QCOMPARE(QAccessible::queryAccessibleInterface(output)->text(QAccessible::Value), line);
        QCOMPARE(values_heard(output), QStringList{line});
        // What a screen reader on Linux reads of a static text: its text interface.
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(output)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), line);
        QVERIFY(text->characterRect(0).intersects(QRect(output->mapToGlobal(QPoint(0, 0)), output->size())));

        QTest::keyClick(run_->control<QLineEdit>(kPages[page].edit), Qt::Key_0);
        QCOMPARE(QAccessible::queryAccessibleInterface(output)->text(QAccessible::Value), QString());
        QCOMPARE(values_heard(output), QStringList({line, QString()}));
    }

    void pageControlIsATabListOfItsPages()
    {
        PageControl* control = run_->pages();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(control);
        QCOMPARE(list->role(), QAccessible::PageTabList);
        QCOMPARE(list->childCount(), control->count() + 1);  // the tabs, then the pages

        for (int i = 0; i < control->count(); ++i) {
            QAccessibleInterface* tab = list->child(i);
            QVERIFY(tab);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), control->tabText(i));
            QCOMPARE(tab->state().selected, i == control->currentIndex());
            QCOMPARE(tab->parent(), list);
            QCOMPARE(list->indexOfChild(tab), i);
            QCOMPARE(tab->rect(), QRect(control->mapToGlobal(control->tabRect(i).topLeft()), control->tabRect(i).size()));
            QCOMPARE(list->childAt(tab->rect().center().x(), tab->rect().center().y()), tab);
            // The page behind the tab carries its caption too.
            QCOMPARE(QAccessible::queryAccessibleInterface(control->widget(i))->text(QAccessible::Name),
                     control->tabText(i));
        }
        QAccessibleInterface* pages = list->child(control->count());
        QCOMPARE(pages->object(), control->findChild<QStackedWidget*>());
        QCOMPARE(list->indexOfChild(pages), control->count());
    }

    void pageControlAnnouncesTheCurrentPage()
    {
        PageControl* control = run_->pages();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(control);

        control->setCurrentIndex(1);
        QVERIFY(list->child(1)->state().selected);
        QVERIFY(!list->child(3)->state().selected);
        bool announced = false;
        for (const Heard& h : g_heard)
            announced = announced || (h.type == QAccessible::Selection && h.object == control && h.child == 1);
        QVERIFY2(announced, "no selection event for tab 1");

        // A screen reader's "press" on a tab brings its page to the front.
        QAccessibleActionInterface* action = list->child(2)->actionInterface();
        QVERIFY(action);
        QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(control->currentIndex(), 2);
        QVERIFY(list->child(2)->state().selected);
    }

    // Edits and selectors have only a hint beside no label: the hint names them.
    void controlWithoutCaptionIsNamedByItsHint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Edit_wym_o") << QStringLiteral("Wymiar nominalny");
        QTest::newRow("ComboBox_litera_o") << QStringLiteral("Litera");
        QTest::newRow("ComboBox_IT_w") << QStringLiteral("Klasa IT");
        QTest::newRow("Edit_wym_p") << QStringLiteral("Wymiar nominalny");
        QTest::newRow("ComboBox_litera_p_o") << QStringLiteral("Litera otworu");
        QTest::newRow("ComboBox_IT_p_w") << QStringLiteral("Klasa IT walka");
        QTest::newRow("ComboBox_pas_pn") << QStringLiteral("Pasowanie");
    }
    void controlWithoutCaptionIsNamedByItsHint()
    {
        QFETCH(QString, name);
        QAccessibleInterface* control = of(QTest::currentDataTag());
        QVERIFY(control);
        QCOMPARE(control->text(QAccessible::Name), name);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

// The program's own widgets and helpers.
using namespace galvora::ui;

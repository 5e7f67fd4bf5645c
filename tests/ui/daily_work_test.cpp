// Daily work in the window: the quick query from anywhere (Ctrl+L), the
// general tolerances of ISO 2768-1, and the rough edges a new user met
// (the zone window without an answer, its file name and Ctrl+C, a value too
// wide for its box).
#include "dialogs/U_ogolne.h"
#include "wykres/U_wykres.h"
#include "app/main_window.h"
#include "widgets/output_box.h"
#include "widgets/page_control.h"
#include "page_rig.h"
#include "app/quick_query.h"
#include "support/fixture_files.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using galvora::testing::tol;

namespace {

// Range 9 is above 40 up to 50, range 7 above 24 up to 30, range 41 above 2800 up to 3150.
struct Run : WindowRig {
    QPointer<TForm_wykres> wykres = new TForm_wykres(messages);
    QPointer<TForm_ogolne> ogolne = new TForm_ogolne;

    Run()
    {
        galvora::testing::write_tolerance_file(folder / "dravimor.dan",
                                               {tol(1, 9, "H", 7, 0.025, 0.0), tol(0, 9, "g", 6, -0.009, -0.025),
                                                tol(1, 7, "H", 7, 0.021, 0.0), tol(0, 7, "js", 6, 0.0065, -0.0065),
                                                tol(1, 41, "H", 7, 0.171456, 0.0)});
        galvora::testing::write_fits_file(folder / "pas_vek.dan", {});
        window.setDialogs(nullptr, nullptr, wykres, ogolne);
        window.show();
        // Ctrl+L is the main window's shortcut: it answers while the window is active.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    ~Run()
    {
        delete wykres;
        delete ogolne;
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    template <typename T>
    T* control(const char* name)
    {
        return control_of<T>(window, name);
    }
    QAction* menuItem(const char* name) { return window.findChild<QAction*>(QString::fromLatin1(name)); }
    QuickQuery* quick() { return window.quickQuery(); }

    void typeQuery(const QString& text)
    {
        QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
        QLineEdit* field = quick()->field();
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
};

} // namespace

class DailyWorkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quickQueryShowsTheFitOnItsPage()
    {
        Run run;
        run.menuItem("Wykres")->trigger();
        run.typeQuery(QStringLiteral("50 H7/g6"));
        QVERIFY(!run.quick()->isVisible());
        auto* pages = run.control<PageControl>("PageControl");
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet3"));
        QCOMPARE(run.control<QLineEdit>("Edit_wym_p")->text(), QStringLiteral("50"));
        QCOMPARE(run.control<OutputBox>("ListBox_Lmax")->line(), QStringLiteral("0.050"));
        QCOMPARE(run.messages.take(), QStringList());
        // The zone window follows the page it answered on.
        QVERIFY(run.wykres->answer().has_value());
        QCOMPARE(QString::fromStdString(run.wykres->answer()->name), QStringLiteral("H7/g6"));

        // A class goes to its side's page; a decimal comma as typed.
        run.typeQuery(QStringLiteral("25,5 js6"));
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
        QCOMPARE(run.control<OutputBox>("ListBox_Nmax_w")->line(), QStringLiteral("25.5065"));
    }

    void malformedQueryStaysForCorrection_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no class") << "50" << "podaj wymiar i klasę";
        QTest::newRow("an unknown letter") << "50 Q7" << "nieznana litera";
        QTest::newRow("a shaft first") << "50 g6/H7" << "najpierw otwór";
        QTest::newRow("a size out of range") << "4000 H7" << "Wymiar poza zakresem";
    }
    void malformedQueryStaysForCorrection()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        Run run;
        run.typeQuery(typed);
        QVERIFY(run.quick()->isVisible());
        QCOMPARE(run.quick()->field()->text(), typed);
        QVERIFY2(run.quick()->message().contains(reason), qPrintable(run.quick()->message()));
        QCOMPARE(run.messages.take(), QStringList());  // said under the field, not in a box
        QVERIFY(run.quick()->history().isEmpty());

        QTest::keyClick(run.quick()->field(), Qt::Key_Escape);
        QVERIFY(!run.quick()->isVisible());
    }

    void quickQueryRemembersItsLines()
    {
        Run run;
        run.typeQuery(QStringLiteral("50 H7"));
        run.typeQuery(QStringLiteral("50 H7/g6"));
        QCOMPARE(run.quick()->history(), (QStringList{"50 H7", "50 H7/g6"}));
        QTest::keyClick(&run.window, Qt::Key_L, Qt::ControlModifier);
        QLineEdit* field = run.quick()->field();
        field->clear();
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->text(), QStringLiteral("50 H7/g6"));
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->text(), QStringLiteral("50 H7"));
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(field->text(), QStringLiteral("50 H7/g6"));
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(field->text(), QString());
    }

    void generalToleranceWindowAnswersAsTyped()
    {
        Run run;
        run.menuItem("Ogolne")->trigger();
        QVERIFY(run.ogolne->isVisible());
        auto* edit = run.ogolne->findChild<QLineEdit*>(QStringLiteral("Edit_wym_og"));
        QTest::keyClicks(edit, QStringLiteral("100"));
        QVERIFY(run.ogolne->answer().has_value());
        const QString result = run.ogolne->findChild<QLabel*>(QStringLiteral("Label_wynik_og"))->text();
        for (const char* line : {"Klasa: m (średnia)", "Odchyłka: ±0.3 mm", "Wymiar maksymalny: 100.3 mm",
                                 "Wymiar minimalny: 99.7 mm", "Zakres: powyżej 30 do 120 mm"})
            QVERIFY2(result.contains(QString::fromUtf8(line)), qPrintable(result));
        auto* table = run.ogolne->findChild<QTableWidget*>(QStringLiteral("Table_klasy_og"));
        QCOMPARE(table->item(3, 1)->text(), QStringLiteral("±1.5 mm"));

        // Where the standard has no value it says so, never a 0.
        edit->setText(QStringLiteral("2"));
        run.ogolne->findChild<QComboBox*>(QStringLiteral("ComboBox_klasa_og"))->setCurrentIndex(3);
        const QString none = run.ogolne->findChild<QLabel*>(QStringLiteral("Label_wynik_og"))->text();
        QVERIFY2(none.contains(QStringLiteral("Norma nie podaje odchyłki klasy v")), qPrintable(none));
        QCOMPARE(table->item(3, 1)->text(), QStringLiteral("brak"));

        // Angles by the shorter side, in the standard's degrees and minutes.
        edit->setText(QStringLiteral("25"));
        run.ogolne->findChild<QComboBox*>(QStringLiteral("ComboBox_rodzaj_og"))->setCurrentIndex(2);
        QCOMPARE(table->item(2, 1)->text(), QStringLiteral("±1°"));

        QTest::mouseClick(run.ogolne->findChild<QPushButton*>(QStringLiteral("Button_kopiuj_og")), Qt::LeftButton);
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Odchyłka\t±2°")));
    }

    void zoneWindowWithoutAnAnswerOffersNothing()
    {
        Run run;
        run.menuItem("Wykres")->trigger();
        for (const char* name : {"Button_kopiuj", "Button_zapisz", "Button_drukuj"})
            QVERIFY2(!run.wykres->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled(), name);

        QGuiApplication::clipboard()->clear();
        run.typeQuery(QStringLiteral("50 H7/g6"));
        for (const char* name : {"Button_kopiuj", "Button_zapisz", "Button_drukuj"})
            QVERIFY2(run.wykres->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled(), name);
        // Ctrl+C in the zone window copies as "Kopiuj" does.
        run.wykres->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run.wykres));
        QTest::keyClick(run.wykres, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied && copied->hasImage());
        QVERIFY(copied->text().startsWith(QStringLiteral("Pasowanie H7/g6, wymiar nominalny 50 mm")));
    }

    // Limits with six decimals drawn at six pixels could not be read.
    void wideValueStaysLegibleWithItsWholeValueAtHand()
    {
        Run run;
        run.typeQuery(QStringLiteral("2999 H7"));
        auto* box = run.control<OutputBox>("ListBox_Nmax_o");
        QCOMPARE(box->line(), QStringLiteral("2999.171456"));
        QVERIFY(QFontInfo(box->lineFont()).pixelSize() >= OutputBox::kSmallestPixelSize);
        QVERIFY(box->lineCut());
        QVERIFY2(box->toolTip().contains(QStringLiteral("2999.171456")), qPrintable(box->toolTip()));
        QVERIFY2(box->toolTip().startsWith(QStringLiteral("Wymiar maksymalny")), qPrintable(box->toolTip()));

        // A value that fits gives the hint back.
        run.typeQuery(QStringLiteral("25 H7"));
        QCOMPARE(box->toolTip(), QStringLiteral("Wymiar maksymalny"));
    }
};

QTEST_MAIN(DailyWorkTest)
#include "daily_work_test.moc"

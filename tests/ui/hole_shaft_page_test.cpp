// Pages "Otwory" and "Walki" driven through the real main window: a size, a
// letter and a grade typed and chosen as a user would, "Pokaż" clicked, and
// the five output boxes and the message boxes read back. Each test runs in
// its own working folder with a small tolerance file written by the test.
#include "app/main_window.h"
#include "widgets/output_box.h"
#include "widgets/page_control.h"
#include "page_rig.h"
#include "support/fixture_files.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>

using galvora::testing::tol;

namespace {

// Range 7 is above 24 up to 30, range 8 above 30 up to 40.
const std::vector<galvora::TToleranceRec> kFixture = {
    tol(1, 7, "H", 7, 0.021, 0.0),
    tol(1, 8, "H", 7, 0.025, 0.0),
    tol(0, 7, "g", 6, -0.007, -0.020),
    tol(1, 7, "M", 7, 0.0, -0.021),   // a hole only: "m" 7 on the shaft page must not find it
    tol(0, 7, "n", 6, 0.028, 0.015),  // a shaft only: "N" 6 on the hole page must not find it
    tol(1, 7, "A", 18, 99.0, 0.300),  // a deviation above 90: no value
    tol(0, 7, "K", 7, 0.5, 0.4),      // a shaft record with a hole's letter: never a hole
    tol(0, 3, "js", 6, 0.0045, -0.0045),
    tol(1, 7, "JS", 7, 0.0105, -0.0105),
};

enum Side { hole, shaft };

// The controls of one page, found by their object names.
struct Page {
    QWidget* sheet = nullptr;
    QLineEdit* edit = nullptr;
    QComboBox* letter = nullptr;
    QComboBox* grade = nullptr;
    QPushButton* button = nullptr;
    std::array<OutputBox*, 5> boxes{};  // nominal, upper, lower, largest, smallest

    bool complete() const
    {
        return sheet && edit && letter && grade && button
               && std::all_of(boxes.begin(), boxes.end(), [](auto* b) { return b != nullptr; });
    }
    QStringList shown() const
    {
        QStringList lines;
        for (auto* box : boxes) lines << box->line();
        return lines;
    }
};

template <typename T>
T* child(QWidget& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}

Page find_page(QWidget& window, Side side)
{
    const bool h = side == hole;
    Page p;
    p.sheet = child<QWidget>(window, h ? "TabSheet1" : "TabSheet2");
    p.edit = child<QLineEdit>(window, h ? "Edit_wym_o" : "Edit_wym_w");
    p.letter = child<QComboBox>(window, h ? "ComboBox_litera_o" : "ComboBox_litera_w");
    p.grade = child<QComboBox>(window, h ? "ComboBox_IT_o" : "ComboBox_IT_w");
    p.button = child<QPushButton>(window, h ? "Button1" : "Button2");
    const char* names[2][5] = {
        {"ListBox_wym_o", "ListBox_ES_o", "ListBox_EI_o", "ListBox_Nmax_o", "ListBox_Nmin_o"},
        {"ListBox_wym_w", "ListBox_es_w", "ListBox_ei_w", "ListBox_Nmax_w", "ListBox_Nmin_w"},
    };
    for (std::size_t i = 0; i < 5; ++i) p.boxes[i] = child<OutputBox>(window, names[h ? 0 : 1][i]);
    return p;
}

QStringList five(const char* a, const char* b, const char* c, const char* d, const char* e)
{
    return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c), QString::fromUtf8(d),
            QString::fromUtf8(e)};
}

} // namespace

Q_DECLARE_METATYPE(Side)

class HoleShaftPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowRig> run_;

    Page open(Side side)
    {
        auto* pages = run_->window.findChild<PageControl*>(QStringLiteral("PageControl"));
        pages->setCurrentIndex(side == hole ? 0 : 1);
        return find_page(run_->window, side);
    }

    // Chooses an entry as the user does; an empty text leaves the list without selection.
    static bool choose(QComboBox* box, const QString& entry)
    {
        if (entry.isEmpty()) return box->currentIndex() == -1;
        const int i = box->findText(entry);
        box->setCurrentIndex(i);
        return i >= 0;
    }

    static void type(QLineEdit* edit, const QString& text) { type_into(edit, text); }

    void query(const Page& p, const QString& size, const QString& letter, const QString& grade)
    {
        type(p.edit, size);
        QVERIFY2(choose(p.letter, letter), qPrintable(letter));
        QVERIFY2(choose(p.grade, grade), qPrintable(grade));
        QTest::mouseClick(p.button, Qt::LeftButton);
    }

private Q_SLOTS:
    void init()
    {
        run_ = std::make_unique<WindowRig>();
        galvora::testing::write_tolerance_file(run_->folder / "dravimor.dan", kFixture);
        run_->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&run_->window));
    }

    void cleanup() { run_.reset(); }

    void startsEmptyWithItsLists_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QStringList>("letters");
        QTest::newRow("hole page lists upper-case letters, JS before J")
            << hole
            << QStringList{"A", "B", "C", "CD", "D", "E", "EF", "F", "FG", "G", "H", "JS", "J", "K",
                           "M", "N", "P", "R", "S", "T", "U", "V", "X", "Y", "Z", "ZA", "ZB", "ZC"};
        QTest::newRow("shaft page lists lower-case letters, js before j")
            << shaft
            << QStringList{"a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g", "h", "js", "j", "k",
                           "m", "n", "p", "r", "s", "t", "u", "v", "x", "y", "z", "za", "zb", "zc"};
    }
    void startsEmptyWithItsLists()
    {
        QFETCH(Side, side);
        QFETCH(QStringList, letters);
        const Page p = open(side);
        QVERIFY(p.complete());

        QStringList shownLetters, shownGrades, grades;
        for (int i = 0; i < p.letter->count(); ++i) shownLetters << p.letter->itemText(i);
        for (int i = 0; i < p.grade->count(); ++i) shownGrades << p.grade->itemText(i);
        for (int g = 1; g <= 18; ++g) grades << QString::number(g);
        QCOMPARE(shownLetters, letters);
        QCOMPARE(shownGrades, grades);
        QVERIFY(!p.letter->isEditable());
        QVERIFY(!p.grade->isEditable());

        QCOMPARE(p.letter->currentIndex(), -1);
        QCOMPARE(p.grade->currentIndex(), -1);
        QCOMPARE(p.edit->text(), QString());
        QCOMPARE(p.shown(), five("", "", "", "", ""));
    }

    void showsDeviationsAndLimits_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QStringList noValue{"info: Brak wartosci"};

        QTest::newRow("hole 25 H7 shows the record and both limits")
            << hole << "25" << "H" << "7" << five("25", "0.021", "0.000", "25.021", "25.000") << none;
        QTest::newRow("a size with a comma is shown as typed and computed as 25.5")
            << hole << "25,5" << "H" << "7" << five("25,5", "0.021", "0.000", "25.521", "25.500") << none;
        QTest::newRow("30 is the top of range 7")
            << hole << "30" << "H" << "7" << five("30", "0.021", "0.000", "30.021", "30.000") << none;
        QTest::newRow("30.5 falls in range 8")
            << hole << "30.5" << "H" << "7" << five("30.5", "0.025", "0.000", "30.525", "30.500") << none;
        QTest::newRow("shaft 25 g6 shows the shaft deviations es and ei")
            << shaft << "25" << "g" << "6" << five("25", "-0.007", "-0.020", "24.993", "24.980") << none;
        QTest::newRow("no letter chosen gives no value, the nominal box keeps the size")
            << hole << "25" << "" << "7" << five("25", "", "", "", "") << noValue;
        QTest::newRow("no grade chosen gives no value")
            << shaft << "25" << "g" << "" << five("25", "", "", "", "") << noValue;
        QTest::newRow("hole letter N never finds the shaft record n")
            << hole << "25" << "N" << "6" << five("25", "", "", "", "") << noValue;
        QTest::newRow("shaft letter m never finds the hole record M")
            << shaft << "25" << "m" << "7" << five("25", "", "", "", "") << noValue;
        QTest::newRow("a deviation above 90 means no value")
            << hole << "25" << "A" << "18" << five("25", "", "", "", "") << noValue;
        QTest::newRow("a shaft record lettered K is no hole K7")
            << hole << "25" << "K" << "7" << five("25", "", "", "", "") << noValue;
        QTest::newRow("10 js6 shows its half micrometres in deviations and limits")
            << shaft << "10" << "js" << "6" << five("10", "0.0045", "-0.0045", "10.0045", "9.9955") << none;
        QTest::newRow("25 JS7 shows +-0.0105")
            << hole << "25" << "JS" << "7" << five("25", "0.0105", "-0.0105", "25.0105", "24.9895") << none;
    }
    // Typing picks the letter typed, not the first one starting with it:
    // "J" is J although JS comes first; letters typed quickly make one.
    void typingPicksTheLetterTyped_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::newRow("J is J") << hole << "J" << "J";
        QTest::newRow("j typed for a hole is J") << hole << "j" << "J";
        QTest::newRow("JS typed quickly is JS") << hole << "JS" << "JS";
        QTest::newRow("ZC is ZC, Z is Z") << hole << "ZC" << "ZC";
        QTest::newRow("js on the shaft page") << shaft << "js" << "js";
        QTest::newRow("j on the shaft page") << shaft << "j" << "j";
        QTest::newRow("c, then d: cd") << shaft << "cd" << "cd";
        QTest::newRow("a letter not listed leaves the last pick") << shaft << "cq" << "c";
    }
    void typingPicksTheLetterTyped()
    {
        QFETCH(Side, side);
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        const Page p = open(side);
        p.letter->setFocus();
        QTest::keyClicks(p.letter, typed);
        QCOMPARE(p.letter->currentText(), picked);
        // The open list answers the same.
        p.letter->setCurrentIndex(-1);
        p.letter->showPopup();
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(p.letter->view(), typed);
        QCOMPARE(p.letter->view()->currentIndex().data().toString(), picked);
        p.letter->hidePopup();
    }

    void showsDeviationsAndLimits()
    {
        QFETCH(Side, side);
        QFETCH(QString, size);
        QFETCH(QString, letter);
        QFETCH(QString, grade);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, messages);
        const Page p = open(side);
        QVERIFY(p.complete());

        query(p, size, letter, grade);
        QCOMPARE(run_->messages.take(), messages);
        QCOMPARE(p.shown(), boxes);
        QCOMPARE(p.edit->text(), size);
    }

    void pressingAgainReplacesTheOldResult_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("noValueLetter");
        QTest::newRow("hole: pressing again clears the old limits, then reports no value") << hole << "N";
        QTest::newRow("shaft: pressing again clears the old limits, then reports no value") << shaft << "m";
    }
    void pressingAgainReplacesTheOldResult()
    {
        QFETCH(Side, side);
        QFETCH(QString, noValueLetter);
        const Page p = open(side);
        query(p, QStringLiteral("25"), side == hole ? "H" : "g", side == hole ? "7" : "6");
        QCOMPARE(run_->messages.take(), QStringList());

        // Only the letter changes, so the size and its limits stay on view
        // until "Pokaż" runs again and finds nothing.
        QVERIFY(choose(p.letter, noValueLetter));
        QTest::mouseClick(p.button, Qt::LeftButton);
        QCOMPARE(run_->messages.take(), QStringList{"info: Brak wartosci"});
        QCOMPARE(p.shown(), five("25", "", "", "", ""));
    }

    void refusesSizeOutsideTheSpan_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("size");
        QTest::newRow("0 is refused") << hole << "0";
        QTest::newRow("-1 is refused") << hole << "-1";
        QTest::newRow("4000 is refused") << hole << "4000";
        QTest::newRow("3150,0001 is refused") << shaft << "3150,0001";
        QTest::newRow("an empty size is refused") << shaft << "";
        QTest::newRow("text that is not a number is refused") << hole << "25 mm";
        QTest::newRow("a size too large for a double is refused") << shaft << "1e400";
    }
    void refusesSizeOutsideTheSpan()
    {
        QFETCH(Side, side);
        QFETCH(QString, size);
        const Page p = open(side);
        const QString letter = side == hole ? "H" : "g";
        const QString grade = side == hole ? "7" : "6";

        query(p, size, letter, grade);
        QCOMPARE(run_->messages.take(), QStringList{"info: Wymiar poza zakresem"});
        QCOMPARE(p.edit->text(), QString());
        QCOMPARE(p.shown(), five("", "", "", "", ""));
        // The selectors lose their choice but keep their entries.
        QCOMPARE(p.letter->currentIndex(), -1);
        QCOMPARE(p.grade->currentIndex(), -1);
        QCOMPARE(p.letter->count(), 28);
        QCOMPARE(p.grade->count(), 18);

        // ... so the page answers the next query at once.
        query(p, QStringLiteral("25"), letter, grade);
        QCOMPARE(run_->messages.take(), QStringList());
        QCOMPARE(p.shown().at(0), QStringLiteral("25"));
        QVERIFY(!p.shown().at(1).isEmpty());
    }

    void changeClearsItsBoxes_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QStringList>("boxes");
        const QStringList sizeKept = five("25", "", "", "", "");
        const QStringList allClear = five("", "", "", "", "");
        QTest::newRow("hole: editing the size clears all five boxes") << hole << "size" << allClear;
        QTest::newRow("hole: a new letter clears deviations and limits") << hole << "letter" << sizeKept;
        QTest::newRow("hole: a new grade clears deviations and limits") << hole << "grade" << sizeKept;
        QTest::newRow("shaft: editing the size clears all five boxes") << shaft << "size" << allClear;
        QTest::newRow("shaft: a new letter clears deviations and limits") << shaft << "letter" << sizeKept;
        QTest::newRow("shaft: a new grade clears deviations and limits") << shaft << "grade" << sizeKept;
    }
    void changeClearsItsBoxes()
    {
        QFETCH(Side, side);
        QFETCH(QString, changed);
        QFETCH(QStringList, boxes);
        const Page p = open(side);
        query(p, QStringLiteral("25"), side == hole ? "H" : "g", side == hole ? "7" : "6");
        QVERIFY(!p.shown().contains(QString()));

        if (changed == "size") QTest::keyClick(p.edit, Qt::Key_Backspace);
        if (changed == "letter") QTest::keyClick(p.letter, Qt::Key_Down);
        if (changed == "grade") QTest::keyClick(p.grade, Qt::Key_Down);
        QCOMPARE(p.shown(), boxes);
        QCOMPARE(run_->messages.take(), QStringList());
    }

    void missingFileShowsTheErrorBox_data()
    {
        QTest::addColumn<Side>("side");
        QTest::newRow("hole page reports the missing file and answers once it is there") << hole;
        QTest::newRow("shaft page reports the missing file and answers once it is there") << shaft;
    }
    void missingFileShowsTheErrorBox()
    {
        QFETCH(Side, side);
        QVERIFY(QFile::remove(QStringLiteral("dravimor.dan")));
        const Page p = open(side);
        const QString letter = side == hole ? "H" : "g";
        const QString grade = side == hole ? "7" : "6";

        query(p, QStringLiteral("25"), letter, grade);
        QCOMPARE(run_->messages.take(), QStringList{"error: File not found."});
        QCOMPARE(p.shown(), five("25", "", "", "", ""));

        galvora::testing::write_tolerance_file(run_->folder / "dravimor.dan", kFixture);
        QTest::mouseClick(p.button, Qt::LeftButton);
        QCOMPARE(run_->messages.take(), QStringList());
        QCOMPARE(p.shown(), side == hole ? five("25", "0.021", "0.000", "25.021", "25.000")
                                         : five("25", "-0.007", "-0.020", "24.993", "24.980"));
    }

    void controlsAsDesigned_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        auto row = [](const char* sheet, const char* name, const char* kind, QRect g, const char* caption,
                      const char* hint) {
            QTest::newRow(name) << QString::fromLatin1(sheet) << QString::fromLatin1(kind) << g
                                << QString::fromUtf8(caption) << QString::fromUtf8(hint);
        };
        const char* o = "TabSheet1";
        row(o, "Edit_wym_o", "QLineEdit", {10, 5, 45, 21}, "", "Wymiar nominalny");
        row(o, "ComboBox_litera_o", "QComboBox", {60, 5, 45, 21}, "", "Litera");
        row(o, "ComboBox_IT_o", "QComboBox", {110, 5, 45, 21}, "", "Klasa IT");
        row(o, "ListBox_wym_o", "galvora::ui::OutputBox", {16, 45, 57, 21}, "", "");
        row(o, "ListBox_ES_o", "galvora::ui::OutputBox", {76, 35, 41, 20}, "", "Odchylka górna ES");
        row(o, "ListBox_EI_o", "galvora::ui::OutputBox", {76, 55, 41, 20}, "", "Odchylka dolna EI");
        row(o, "Button1", "QPushButton", {126, 45, 51, 21}, "Pokaż", "");
        row(o, "StaticText1", "QLabel", {5, 95, 37, 17}, "Nmax=", "");
        row(o, "ListBox_Nmax_o", "galvora::ui::OutputBox", {50, 90, 51, 21}, "", "Wymiar maksymalny");
        row(o, "StaticText3", "QLabel", {105, 95, 20, 17}, "mm", "");
        row(o, "StaticText2", "QLabel", {5, 120, 34, 17}, "Nmin=", "");
        row(o, "ListBox_Nmin_o", "galvora::ui::OutputBox", {50, 115, 51, 21}, "", "Wymiar minimalny");
        row(o, "StaticText4", "QLabel", {105, 120, 20, 17}, "mm", "");
        const char* w = "TabSheet2";
        row(w, "Edit_wym_w", "QLineEdit", {10, 5, 45, 21}, "", "Wymiar nominalny");
        row(w, "ComboBox_litera_w", "QComboBox", {60, 5, 45, 21}, "", "Litera");
        row(w, "ComboBox_IT_w", "QComboBox", {110, 5, 45, 21}, "", "Klasa IT");
        row(w, "ListBox_wym_w", "galvora::ui::OutputBox", {15, 45, 58, 21}, "", "Wymiar nominalny");
        row(w, "ListBox_es_w", "galvora::ui::OutputBox", {76, 35, 41, 20}, "", "Odchylka górna es");
        row(w, "ListBox_ei_w", "galvora::ui::OutputBox", {76, 55, 41, 20}, "", "Odchylka dolna ei");
        row(w, "Button2", "QPushButton", {126, 45, 51, 21}, "Pokaz", "");
        row(w, "StaticText5", "QLabel", {5, 95, 37, 17}, "Nmax=", "");
        row(w, "ListBox_Nmax_w", "galvora::ui::OutputBox", {50, 90, 51, 21}, "", "Wymiar maksymalny");
        row(w, "StaticText7", "QLabel", {105, 95, 20, 17}, "mm", "");
        row(w, "StaticText6", "QLabel", {5, 120, 34, 17}, "Nmin=", "");
        row(w, "ListBox_Nmin_w", "galvora::ui::OutputBox", {50, 115, 51, 21}, "", "Wymiar minimalny");
        row(w, "StaticText8", "QLabel", {105, 120, 20, 17}, "mm", "");
    }
    void controlsAsDesigned()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        const QString name = QString::fromLatin1(QTest::currentDataTag());

        run_->window.buildEveryPage();  // pages not in front are built when needed
        auto* w = run_->window.findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY2(w->inherits(kind.toLatin1().constData()), w->metaObject()->className());
        QCOMPARE(w->parentWidget()->objectName(), sheet);
        QCOMPARE(w->geometry(), geometry);
        QCOMPARE(w->toolTip(), hint);
        if (auto* label = qobject_cast<QLabel*>(w)) QCOMPARE(label->text(), caption);
        if (auto* button = qobject_cast<QPushButton*>(w)) QCOMPARE(button->text(), caption);
    }

    void tabOrder_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("hole page: the button follows the selectors")
            << hole
            << QStringList{"Edit_wym_o",   "ComboBox_litera_o", "ComboBox_IT_o",  "Button1",        "ListBox_ES_o",
                           "ListBox_wym_o", "ListBox_EI_o",     "ListBox_Nmax_o", "ListBox_Nmin_o"};
        QTest::newRow("shaft page: the button comes last")
            << shaft
            << QStringList{"Edit_wym_w",   "ComboBox_litera_w", "ComboBox_IT_w",  "ListBox_wym_w", "ListBox_es_w",
                           "ListBox_ei_w", "ListBox_Nmax_w",    "ListBox_Nmin_w", "Button2"};
    }
    void tabOrder()
    {
        QFETCH(Side, side);
        QFETCH(QStringList, order);
        const Page p = open(side);
        run_->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&run_->window));
        p.edit->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.edit));

        QStringList visited{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, order);
    }
};

QTEST_MAIN(HoleShaftPageTest)
#include "hole_shaft_page_test.moc"

// The program's own widgets and helpers.
using namespace galvora::ui;

// Page "Pasowania": its controls, and `pasowanie` driven through the real
// widgets over small tolerance files written into a temporary working folder.
#include "pages/fits_page.h"
#include "widgets/output_box.h"
#include "page_probe.h"
#include "page_rig.h"
#include "widgets/selector_lists.h"
#include "support/fixture_files.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <limits>
#include <vector>

using galvora::testing::tol;
using galvora::testing::write_tolerance_file;

namespace {

// Tolerance records carry the number of a size range, not a size, so this one record serves the
// size 25 used below. The size 35 needs records with range 8.
constexpr std::uint8_t kRange25 = 7;  // above 24 up to 30 mm

// One hole and one shaft record, enough for a complete answer at 25 mm. The last two arguments are
// the upper and the lower deviation, in that order.
const std::vector<galvora::TToleranceRec> kH7g6 = {
    tol(galvora::kHoleKind, kRange25, "H", 7, 0.021, 0.0),
    tol(galvora::kShaftKind, kRange25, "g", 6, -0.007, -0.020),
};

// The fourteen output boxes in keyboard order.
const char* const kOutputBoxes[] = {
    "ListBox_ES_p_o", "ListBox_EI_p_o", "ListBox_Nmax_p_o", "ListBox_Nmin_p_o", "ListBox_es_p_w",
    "ListBox_ei_p_w", "ListBox_Nmax_p_w", "ListBox_Nmin_p_w", "ListBox_Wmax",   "ListBox_Wmin",
    "ListBox_Lmax",   "ListBox_Lmin",   "ListBox_Wsr",      "ListBox_Lsr",
};

// In box order: ES, EI, then the limits 25 + 0.021 = 25.021 and 25 + 0.000 = 25.000.
const QStringList kHoleFilled = {"0.021", "0.000", "25.021", "25.000"};
// The same order for the shaft: 25 - 0.007 = 24.993 and 25 - 0.020 = 24.980.
const QStringList kShaftFilled = {"-0.007", "-0.020", "24.993", "24.980"};
// Ordered as the boxes are in kOutputBoxes: Wmax, Wmin, Lmax, Lmin, Wsr, Lsr. The means come last:
// (-0.007 - 0.041) / 2 = -0.024, and 0.024 for the clearances.
const QStringList kFiguresFilled = {"-0.007", "-0.041", "0.041", "0.007", "-0.024", "0.024"};
// Parentheses matter here: they make a list of four empty strings, the expected content of one
// side's boxes when that side has no answer.
const QStringList kFourEmpty(4);
const QStringList kSixEmpty(6);

// The page on its own over a tolerance file written into its working folder.
struct Rig : PageRig<FitsPage> {
    // The file is written after the page is built but before a button can be pressed. Tests may
    // rewrite it later, and the next press has to work from the new content.
    explicit Rig(const std::vector<galvora::TToleranceRec>& records)
    {
        write_tolerance_file(folder / "dravimor.dan", records);
        page.show();
    }

    // An empty entry leaves the selector without a selection.
    void choose(const QString& holeLetter, const QString& holeGrade, const QString& shaftLetter,
                const QString& shaftGrade)
    {
        const std::pair<const char*, QString> choices[] = {
            {"ComboBox_litera_p_o", holeLetter},
            {"ComboBox_IT_p_o", holeGrade},
            {"ComboBox_litera_p_w", shaftLetter},
            {"ComboBox_IT_p_w", shaftGrade},
        };
        for (const auto& [name, entry] : choices) {
            auto* box = control<QComboBox>(name);
            // findText gives -1 for a text that is not in the list, and index -1 clears the
            // selection. A misspelt entry in a test therefore acts like an empty one, with no
            // error.
            box->setCurrentIndex(box->findText(entry));
        }
    }

    // The size goes in before the click, because the click computes from what the controls hold at
    // that moment.
    void press(const QString& size)
    {
        type("Edit_wym_p", size);
        click("Button3");
    }

    // The lines come in the order of kOutputBoxes, so an expected result is always four hole
    // values, four shaft values and six figures joined in that order.
    QStringList outputs() const { return lines(kOutputBoxes); }
};

} // namespace

// Each test builds its own Rig, so no file, selection or message carries over from one row to the
// next. Functions ending in _data supply the rows for the test of the same name.
class FitsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controls_data();
    void controls();
    void holeDeviationsLieOverGroupBox1();
    void keyboardOrder();
    void selectorsStartWithTheirEntriesAndNoSelection();
    void h7WithG6At25ShowsAllFourteenValues();
    void recordsOfTheOtherKindAreNoAnswer();
    void eachPressAnnouncesOneAnswer();
    void changedInputClearsTheAnswer_data();
    void changedInputClearsTheAnswer();
    void missingSide_data();
    void missingSide();
    void refusedSize_data();
    void refusedSize();
    void failedFirstLookup_data();
    void failedFirstLookup();
};

// A row gives a control's name, class, parent, place in that parent and text. Places are relative
// to the parent named in the row, so moving a control into a group box changes its numbers even if
// it stays put on screen.
void FitsPageTest::controls_data()
{
    add_control_columns();
    control_row("Edit_wym_p", "QLineEdit", "TabSheet3", {5, 20, 60, 21}, {}, "Wymiar nominalny");
    control_row("ComboBox_litera_p_o", "QComboBox", "TabSheet3", {71, 10, 46, 21}, {}, "Litera otworu");
    control_row("ComboBox_IT_p_o", "QComboBox", "TabSheet3", {116, 10, 46, 21}, {}, "Klasa IT otworu");
    control_row("ComboBox_litera_p_w", "QComboBox", "TabSheet3", {71, 40, 46, 21}, {}, "Litera walka");
    control_row("ComboBox_IT_p_w", "QComboBox", "TabSheet3", {116, 40, 46, 21}, {}, "Klasa IT walka");
    control_row("Bevel1", "QFrame", "TabSheet3", {66, 30, 101, 6});
    control_row("Button3", "QPushButton", "TabSheet3", {35, 70, 96, 21}, "Pokaż");
    control_row("GroupBox1", "QGroupBox", "TabSheet3", {0, 100, 96, 106}, "Otwór");
    // The hole's deviation labels and boxes belong to the sheet, although they lie within the area
    // of GroupBox1, which spans 0 to 96 across and 100 to 206 down. The shaft's counterparts are
    // children of GroupBox2 instead.
    control_row("StaticText10", "QLabel", "TabSheet3", {25, 115, 24, 17}, "ES=");
    control_row("ListBox_ES_p_o", "galvora::ui::OutputBox", "TabSheet3", {50, 115, 41, 20});
    control_row("StaticText11", "QLabel", "TabSheet3", {25, 135, 23, 17}, "EI =");
    control_row("ListBox_EI_p_o", "galvora::ui::OutputBox", "TabSheet3", {50, 135, 41, 20});
    control_row("StaticText9", "QLabel", "GroupBox1", {5, 60, 29, 17}, "max=");
    control_row("ListBox_Nmax_p_o", "galvora::ui::OutputBox", "GroupBox1", {35, 60, 50, 20});
    control_row("StaticText12", "QLabel", "GroupBox1", {5, 80, 29, 17}, "min =");
    control_row("ListBox_Nmin_p_o", "galvora::ui::OutputBox", "GroupBox1", {35, 80, 50, 20});
    control_row("GroupBox2", "QGroupBox", "TabSheet3", {100, 100, 96, 106}, "Walek");
    control_row("StaticText13", "QLabel", "GroupBox2", {20, 15, 21, 17}, "es=");
    control_row("ListBox_es_p_w", "galvora::ui::OutputBox", "GroupBox2", {45, 15, 41, 20});
    control_row("StaticText14", "QLabel", "GroupBox2", {20, 35, 21, 17}, "ei =");
    control_row("ListBox_ei_p_w", "galvora::ui::OutputBox", "GroupBox2", {45, 35, 41, 20});
    control_row("StaticText15", "QLabel", "GroupBox2", {5, 60, 29, 17}, "max=");
    control_row("ListBox_Nmax_p_w", "galvora::ui::OutputBox", "GroupBox2", {35, 60, 50, 20});
    control_row("StaticText16", "QLabel", "GroupBox2", {5, 80, 29, 17}, "min =");
    control_row("ListBox_Nmin_p_w", "galvora::ui::OutputBox", "GroupBox2", {35, 80, 50, 20});
    control_row("GroupBox3", "QGroupBox", "TabSheet3", {0, 210, 196, 101}, "Luzy/wciski");
    control_row("StaticText17", "QLabel", "GroupBox3", {5, 20, 34, 17}, "Wmax");
    control_row("ListBox_Wmax", "galvora::ui::OutputBox", "GroupBox3", {40, 20, 49, 20});
    control_row("StaticText18", "QLabel", "GroupBox3", {5, 45, 31, 17}, "Wmin");
    control_row("ListBox_Wmin", "galvora::ui::OutputBox", "GroupBox3", {40, 45, 49, 20});
    control_row("StaticText21", "QLabel", "GroupBox3", {5, 70, 23, 17}, "Wsr");
    control_row("ListBox_Wsr", "galvora::ui::OutputBox", "GroupBox3", {40, 70, 49, 20});
    control_row("StaticText19", "QLabel", "GroupBox3", {100, 20, 29, 17}, "Lmax");
    control_row("ListBox_Lmax", "galvora::ui::OutputBox", "GroupBox3", {135, 20, 50, 20});
    control_row("StaticText20", "QLabel", "GroupBox3", {100, 45, 26, 17}, "Lmin");
    control_row("ListBox_Lmin", "galvora::ui::OutputBox", "GroupBox3", {135, 45, 50, 20});
    control_row("StaticText22", "QLabel", "GroupBox3", {100, 70, 18, 17}, "Lsr");
    control_row("ListBox_Lsr", "galvora::ui::OutputBox", "GroupBox3", {135, 70, 50, 20});
}

void FitsPageTest::controls()
{
    Rig rig(kH7g6);
    // Checks the one control of the current data row, so a failure names the control and the other
    // rows still run.
    check_control_row(&rig.page);
}

void FitsPageTest::holeDeviationsLieOverGroupBox1()
{
    Rig rig(kH7g6);
    auto* bevel = rig.control<QFrame>("Bevel1");
    QCOMPARE(bevel->frameShape(), QFrame::HLine);
    QCOMPARE(bevel->frameShadow(), QFrame::Raised);

    // What the page shows at the middle of each control is that control, not the group box under it.
    for (const char* name : {"StaticText10", "ListBox_ES_p_o", "StaticText11", "ListBox_EI_p_o"}) {
        QWidget* w = rig.control<QWidget>(name);
        // geometry() is given in the parent's coordinates and childAt() expects the page's. The
        // two agree for controls placed directly on the page, but not for those inside a group
        // box.
        QWidget* shown = rig.page.childAt(w->geometry().center());
        // childAt() returns the innermost widget, which may be a part inside the box, so a
        // descendant counts as the control itself.
        QVERIFY2(shown == w || w->isAncestorOf(shown), name);
    }
}

void FitsPageTest::keyboardOrder()
{
    Rig rig(kH7g6);
    const QStringList expected = {
        "Edit_wym_p",     "ComboBox_litera_p_o", "ComboBox_IT_p_o",  "ComboBox_litera_p_w", "ComboBox_IT_p_w",
        "Button3",        "ListBox_ES_p_o",      "ListBox_EI_p_o",   "ListBox_Nmax_p_o",    "ListBox_Nmin_p_o",
        "ListBox_es_p_w", "ListBox_ei_p_w",      "ListBox_Nmax_p_w", "ListBox_Nmin_p_w",    "ListBox_Wmax",
        "ListBox_Wmin",   "ListBox_Lmax",        "ListBox_Lmin",     "ListBox_Wsr",         "ListBox_Lsr",
    };
    // The walk starts at the size edit and is compared as a whole list, so an extra stop, a
    // missing one or a swapped pair each fail. Inputs come first, then the button, then the
    // results in the order of kOutputBoxes.
    QCOMPARE(tab_chain(&rig.page, rig.control<QWidget>("Edit_wym_p")), expected);
}

void FitsPageTest::selectorsStartWithTheirEntriesAndNoSelection()
{
    Rig rig(kH7g6);
    const std::pair<const char*, QStringList> selectors[] = {
        {"ComboBox_litera_p_o", kHoleLetters},
        {"ComboBox_IT_p_o", kGrades},
        {"ComboBox_litera_p_w", kShaftLetters},
        {"ComboBox_IT_p_w", kGrades},
    };
    for (const auto& [name, entries] : selectors) {
        auto* box = rig.control<QComboBox>(name);
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        QCOMPARE(items, entries);
        // Index -1 is Qt's "nothing selected". A combo box filled with entries in the usual way
        // selects its first one, so the page has to clear the selection itself.
        QCOMPARE(box->currentIndex(), -1);
        QVERIFY(!box->isEditable());
    }
    QCOMPARE(rig.outputs(), QStringList(14));
}

void FitsPageTest::h7WithG6At25ShowsAllFourteenValues()
{
    Rig rig(kH7g6);
    rig.choose("H", "7", "g", "6");
    rig.press("25");
    // Taken before the values are compared, so an unexpected message shows up as itself and not as
    // a list of empty boxes.
    QCOMPARE(rig.messages.take(), QStringList());
    QCOMPARE(rig.outputs(), kHoleFilled + kShaftFilled + kFiguresFilled);
}

// A shaft record lettered H once answered the hole H7 and left the hole
// boxes with whatever the previous press had put in the shared record.
void FitsPageTest::recordsOfTheOtherKindAreNoAnswer()
{
    // Both decoys match a wanted letter, grade and range and differ only in kind. They stand ahead
    // of the real records, so a lookup that ignored the kind would meet them first and show 0.500
    // for the hole.
    std::vector<galvora::TToleranceRec> records = {
        tol(galvora::kShaftKind, kRange25, "H", 7, 0.5, 0.4),
        tol(galvora::kHoleKind, kRange25, "g", 6, 0.3, 0.2),
    };
    records.insert(records.end(), kH7g6.begin(), kH7g6.end());
    Rig rig(records);
    rig.choose("H", "7", "g", "6");
    rig.press("25");
    QCOMPARE(rig.messages.take(), QStringList());
    QCOMPARE(rig.outputs(), kHoleFilled + kShaftFilled + kFiguresFilled);

    // Without a hole record of H7 at 35 mm the hole is reported, never taken from 25 mm.
    write_tolerance_file(rig.folder / "dravimor.dan",
                         {tol(galvora::kShaftKind, 8, "H", 7, 0.5, 0.4), tol(galvora::kShaftKind, 8, "g", 6, -0.009, -0.025)});
    // The shaft side is still answered from range 8: 35 - 0.009 = 34.991 and 35 - 0.025 = 34.975.
    // The only H7 record in that range is a shaft's, so the hole boxes stay empty, and so do the
    // six figures, which need both sides.
    rig.press("35");
    QCOMPARE(rig.messages.take(), QStringList{"info: Brak wartosci dla otworu"});
    QCOMPARE(rig.outputs(), (kFourEmpty + QStringList{"-0.009", "-0.025", "34.991", "34.975"} + kSixEmpty));
}

// Each press clears the old answer and sets the new one: a window that
// follows the page hears of it once, not of the empty answer in between.
void FitsPageTest::eachPressAnnouncesOneAnswer()
{
    Rig rig(kH7g6);
    rig.choose("H", "7", "g", "6");
    // Connected after the selectors are set, so only the presses and the typed size can be
    // counted.
    QSignalSpy announced(&rig.page, &AnswerPage::answerChanged);
    rig.click("Button3");
    QCOMPARE(announced.count(), 0);  // no size yet: refused, and there was no answer to clear
    rig.type("Edit_wym_p", "25");
    rig.click("Button3");
    QCOMPARE(announced.count(), 1);
    rig.click("Button3");
    // Input and result are the same as at the press before, yet the press is announced again, and
    // once only: 2 in total, not 1 and not 3.
    QCOMPARE(announced.count(), 2);
    QVERIFY(rig.page.answer().has_value());
}

void FitsPageTest::changedInputClearsTheAnswer_data()
{
    QTest::addColumn<QString>("changed");
    QTest::newRow("editing the size clears all fourteen boxes") << "Edit_wym_p";
    QTest::newRow("a new hole letter clears all fourteen boxes") << "ComboBox_litera_p_o";
    QTest::newRow("a new hole grade clears all fourteen boxes") << "ComboBox_IT_p_o";
    QTest::newRow("a new shaft letter clears all fourteen boxes") << "ComboBox_litera_p_w";
    QTest::newRow("a new shaft grade clears all fourteen boxes") << "ComboBox_IT_p_w";
}

void FitsPageTest::changedInputClearsTheAnswer()
{
    QFETCH(QString, changed);
    Rig rig(kH7g6);
    rig.choose("H", "7", "g", "6");
    rig.press("25");
    // Without this check, boxes that were never filled would pass for boxes that were cleared.
    QCOMPARE(rig.outputs(), kHoleFilled + kShaftFilled + kFiguresFilled);

    QWidget* input = rig.control<QWidget>(qPrintable(changed));
    input->setFocus();
    // A real key is sent so that the change takes the same way as a user's. Backspace shortens the
    // size, and Down moves a combo box to another entry.
    QTest::keyClick(input, qobject_cast<QLineEdit*>(input) ? Qt::Key_Backspace : Qt::Key_Down);
    QCOMPARE(rig.outputs(), QStringList(14));
    // The stored answer has to go together with the boxes, since it is what the page holds apart
    // from what it shows.
    QVERIFY(rig.page.answer() == std::nullopt);
    // Clearing is silent: a message belongs to a press of the button, not to editing.
    QCOMPARE(rig.messages.take(), QStringList());
}

void FitsPageTest::missingSide_data()
{
    QTest::addColumn<QStringList>("choice");  // hole letter, hole grade, shaft letter, shaft grade
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("outputs");

    // The hole comes first, but its absence does not end the action: the shaft is still looked up
    // and shown. Only the six figures, which need both sides, stay empty.
    QTest::newRow("no hole chosen: hole reported, shaft still shown, no figures")
        << QStringList{"", "", "g", "6"} << QStringList{"info: Brak wartosci dla otworu"}
        << kFourEmpty + kShaftFilled + kSixEmpty;
    QTest::newRow("no shaft grade chosen: shaft reported after the hole is shown")
        << QStringList{"H", "7", "g", ""} << QStringList{"info: Brak wartosci dla walka"}
        << kHoleFilled + kFourEmpty + kSixEmpty;
    // kH7g6 holds H only in grade 7, so H8 finds nothing and gives the same message as an empty
    // selection.
    QTest::newRow("a class without a record is reported like no choice")
        << QStringList{"H", "8", "g", "6"} << QStringList{"info: Brak wartosci dla otworu"}
        << kFourEmpty + kShaftFilled + kSixEmpty;
    // Two messages from one press, in the order of the lookups. The list comparison fixes the
    // order as well as the texts.
    QTest::newRow("both missing: hole message first, then shaft message")
        << QStringList{"", "", "", ""}
        << QStringList{"info: Brak wartosci dla otworu", "info: Brak wartosci dla walka"} << QStringList(14);
}

void FitsPageTest::missingSide()
{
    QFETCH(QStringList, choice);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, outputs);

    // A full result first, so that every box left empty was emptied by the press.
    Rig rig(kH7g6);
    rig.choose("H", "7", "g", "6");
    rig.press("25");
    QCOMPARE(rig.outputs(), kHoleFilled + kShaftFilled + kFiguresFilled);

    rig.choose(choice[0], choice[1], choice[2], choice[3]);
    rig.press("25");
    QCOMPARE(rig.messages.take(), messages);
    QCOMPARE(rig.outputs(), outputs);
}

void FitsPageTest::refusedSize_data()
{
    QTest::addColumn<QString>("size");
    // The lower end of the range is open: 0 itself is refused, not only the sizes below it.
    QTest::newRow("zero is refused") << "0";
    QTest::newRow("a negative size is refused") << "-1";
    QTest::newRow("a size above 3150 is refused") << "4000";
    // The text starts with a valid number, so this row fails if parsing stops at the first
    // character it cannot read and accepts 2.5.
    QTest::newRow("text that is no number is refused") << "2.5 mm";
}

void FitsPageTest::refusedSize()
{
    QFETCH(QString, size);
    Rig rig(kH7g6);
    rig.choose("H", "7", "g", "6");
    // Fills all the boxes first, so that the refused press below has something to clear.
    rig.press("25");

    rig.press(size);
    QCOMPARE(rig.messages.take(), QStringList{"info: Wymiar poza zakresem"});
    // The refused text is removed from the edit as well, so a second press would not find the old
    // entry there.
    QCOMPARE(rig.control<QLineEdit>("Edit_wym_p")->text(), QString());
    QCOMPARE(rig.outputs(), QStringList(14));

    // The selectors keep their entries and their selections.
    const std::tuple<const char*, QString, int> selectors[] = {
        {"ComboBox_litera_p_o", "H", 28},
        {"ComboBox_IT_p_o", "7", 18},
        {"ComboBox_litera_p_w", "g", 28},
        {"ComboBox_IT_p_w", "6", 18},
    };
    for (const auto& [name, selected, count] : selectors) {
        auto* box = rig.control<QComboBox>(name);
        // The number of entries is checked besides the selection, because a reset that emptied the
        // lists would also lose the choices a user needs next.
        QCOMPARE(box->count(), count);
        QCOMPARE(box->currentText(), selected);
    }
}

void FitsPageTest::failedFirstLookup_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<std::vector<galvora::TToleranceRec>>("records");
    QTest::addColumn<QString>("error");

    // The empty record list is not used in this row: with fileThere false the test removes the
    // file instead of writing one.
    QTest::newRow("missing tolerance file: one error box, nothing after it")
        << false << std::vector<galvora::TToleranceRec>{} << "error: File not found.";
    // The shaft's record comes first in the file, so a shaft lookup would
    // find it: an empty shaft side shows the action ended at the hole.
    QTest::newRow("NaN hole deviation ends the action before the shaft is looked up")
        << true
        << std::vector<galvora::TToleranceRec>{
               tol(galvora::kShaftKind, kRange25, "g", 6, -0.007, -0.020),
               tol(galvora::kHoleKind, kRange25, "H", 7, std::numeric_limits<double>::quiet_NaN(), 0.0)}
        << "error: Invalid floating point operation.";
}

void FitsPageTest::failedFirstLookup()
{
    QFETCH(bool, fileThere);
    QFETCH(std::vector<galvora::TToleranceRec>, records);
    QFETCH(QString, error);

    // Starts with a good file and a full answer. The file is changed only afterwards, so the error
    // must come from the second press reading it anew, and old values left in the boxes would be
    // noticed.
    Rig rig(kH7g6);
    rig.choose("H", "7", "g", "6");
    rig.press("25");
    QCOMPARE(rig.outputs(), kHoleFilled + kShaftFilled + kFiguresFilled);

    if (fileThere)
        write_tolerance_file(rig.folder / "dravimor.dan", records);
    else
        std::filesystem::remove(rig.folder / "dravimor.dan");
    rig.press("25");
    // A list of exactly one message shows that the failure ended the action. Had the shaft lookup
    // gone on without the file, a second error would be expected here.
    QCOMPARE(rig.messages.take(), QStringList{error});
    // Unlike a side that is merely missing, a failed lookup leaves both sides empty, even though
    // the shaft's record can be found in the NaN row.
    QCOMPARE(rig.outputs(), QStringList(14));
}

// Creates the QApplication before any Rig builds its widgets, then runs the private slots declared
// above.
QTEST_MAIN(FitsPageTest)
#include "fits_page_test.moc"

// The program's own widgets and helpers.
using namespace galvora::ui;

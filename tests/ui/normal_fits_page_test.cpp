// Page "Pasowania normalne": its controls, the list of fits, the kind label
// and `pasowanie_wartosci`, driven through the real widgets over a small
// catalogue and tolerance file written into a temporary working folder.
#include "pages/normal_fits_page.h"
#include "widgets/note_mark.h"
#include "widgets/output_box.h"
#include "page_probe.h"
#include "page_rig.h"
#include "iso/size_ranges.h"
#include "support/fixture_files.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <vector>

using galvora::kHoleBasis;
using galvora::kHoleKind;
using galvora::kShaftBasis;
using galvora::kShaftKind;
using galvora::testing::fit;
using galvora::testing::tol;

namespace {

// Kind words and one designation carry Windows-1250 bytes, as in the
// shipped catalogue: "lu\x9fne" is "luźne", "pr\xf3" "bne" is "próbne",
// "H7/\x9c" "6" is "H7/ś6".
const std::vector<galvora::TFitRec> kCatalogue = {
    fit(kHoleBasis, "lu\x9f" "ne", "H7/g6", 1),
    fit(kHoleBasis, "mieszane", "H7/js6", 0),
    fit(kShaftBasis, "lu\x9f" "ne", "G7/h6", 1),
    fit(kHoleBasis, "ciasne", "H7/p6", 1),
    fit(kShaftBasis, "mieszane", "JS7/h6", 0),
    fit(kHoleBasis, "lu\x9f" "ne", "H11/a11", 0),
    fit(kHoleBasis, "pr\xf3" "bne", "H7/\x9c" "6", 0),
};

const QStringList kHoleBasisFits = {"H7/g6", "H7/js6", "H7/p6", "H11/a11", "H7/ś6"};
const QStringList kPreferredHoleBasisFits = {"H7/g6", "H7/p6"};
const QStringList kShaftBasisFits = {"G7/h6", "JS7/h6"};

constexpr std::uint8_t kRange25 = 7;  // above 24 up to 30 mm

// No p6 at all, G7 filed with 99 (no value), and no a11 in the range of 600 mm.
std::vector<galvora::TToleranceRec> tolerances()
{
    return {
        tol(kHoleKind, kRange25, "H", 7, 0.021, 0.0),    tol(kShaftKind, kRange25, "g", 6, -0.007, -0.020),
        tol(kHoleKind, kRange25, "JS", 7, 0.012, -0.012), tol(kShaftKind, kRange25, "h", 6, 0.0, -0.014),
        tol(kHoleKind, kRange25, "G", 7, 99.0, 99.0),     tol(kHoleKind, galvora::classify_range(600), "H", 11, 0.44, 0.0),
    };
}

// The fourteen output boxes in keyboard order.
const char* const kOutputBoxes[] = {
    "ListBox_ES_o_pn",   "ListBox_EI_o_pn",   "ListBox_Nmax_o_pn", "ListBox_Nmin_o_pn", "ListBox_es_w_pn",
    "ListBox_ei_w_pn",   "ListBox_nmax_w_pn", "ListBox_Nmin_w_pn", "ListBox_Wmax_pn",   "ListBox_Wmin_pn",
    "ListBox_Wsr_pn",    "ListBox_Lmax_pn",   "ListBox_Lmin_pn",   "ListBox_Lsr_pn",
};

const QStringList kH7g6At25 = {"0.021",  "0.000",  "25.021", "25.000", "-0.007", "-0.020", "24.993",
                               "24.980", "-0.007", "-0.041", "-0.024", "0.041",  "0.007",  "0.024"};
const QStringList kFourEmpty(4);
const QStringList kSixEmpty(6);
const QStringList kAllEmpty(14);

const QString kFileNotFound = QStringLiteral("error: File not found.");

struct Rig : PageRig<NormalFitsPage> {
    Rig()
    {
        galvora::testing::write_fits_file(folder / "pas_vek.dan", kCatalogue);
        galvora::testing::write_tolerance_file(folder / "dravimor.dan", tolerances());
        page.show();
    }

    // A mouse click on the indicator of a radio button or the check box.
    void click(const char* name)
    {
        auto* button = control<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
    }

    QComboBox* fitList() { return control<QComboBox>("ComboBox_pas_pn"); }

    QStringList entries()
    {
        QStringList shown;
        for (int i = 0; i < fitList()->count(); ++i) shown << fitList()->itemText(i);
        return shown;
    }

    // False when the list has no such entry.
    [[nodiscard]] bool chooseFit(const QString& shown)
    {
        const int index = fitList()->findText(shown);
        if (index < 0) return false;
        fitList()->setCurrentIndex(index);
        return true;
    }

    void press(const QString& size)
    {
        type("Edit_wym_pn", size);
        PageRig::click("Button4");
    }

    QStringList outputs() const { return lines(kOutputBoxes); }

    QString kind() { return control<QLabel>("Label_rodz")->text(); }
    /// The notes the page's mark shows; none while it is hidden.
    QStringList marked()
    {
        const auto* mark = control<NoteMark>("NoteMark_pn");
        return mark->isVisibleTo(mark->parentWidget()) ? mark->notes() : QStringList();
    }

    // H7/g6 at 25 mm on view, so that an emptied box shows the action cleared it.
    [[nodiscard]] bool showH7g6()
    {
        click("RadioButton_sto");
        const bool chosen = chooseFit("H7/g6");
        press("25");
        return chosen && messages.take().isEmpty() && outputs() == kH7g6At25;
    }
};

} // namespace

class NormalFitsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controls_data();
    void controls();
    void startState();
    void keyboardOrder();
    void fitList_data();
    void fitList();
    void basisButtons();
    void kindOfChosenFit_data();
    void kindOfChosenFit();
    void kindGoesWithARebuiltList();
    void fitValues_data();
    void fitValues();
    void refusedSize_data();
    void refusedSize();
    void missingFitsFile();
    void failedFirstListLeavesNoBasis();
    void editingTheSizeClearsTheAnswer();
    void missingToleranceFile();
};

void NormalFitsPageTest::controls_data()
{
    add_control_columns();
    control_row("RadioGroup1", "QGroupBox", "TabSheet4", {15, 5, 146, 71}, "Rodzaj pasowania");
    control_row("RadioButton_sto", "QRadioButton", "TabSheet4", {25, 25, 126, 21}, "Wg stalego otworu");
    control_row("RadioButton_stw", "QRadioButton", "TabSheet4", {25, 50, 121, 21}, "Wg stalego walka");
    control_row("CheckBox_pnu", "QCheckBox", "TabSheet4", {10, 80, 186, 21}, "Tylko pasowania uprzywilejowane");
    control_row("Edit_wym_pn", "QLineEdit", "TabSheet4", {0, 110, 51, 21}, {}, "Wymiar nominalny");
    control_row("ComboBox_pas_pn", "QComboBox", "TabSheet4", {55, 110, 71, 21}, {}, "Pasowanie");
    control_row("Button4", "QPushButton", "TabSheet4", {135, 110, 56, 21}, "Pokaż");
    control_row("StaticText37", "QLabel", "TabSheet4", {10, 140, 40, 17}, "Rodzaj:");
    control_row("GroupBox4", "QGroupBox", "TabSheet4", {0, 160, 96, 106}, "Otwór");
    control_row("StaticText23", "QLabel", "GroupBox4", {15, 20, 24, 17}, "ES=");
    control_row("ListBox_ES_o_pn", "galvora::ui::OutputBox", "GroupBox4", {45, 15, 40, 20}, {}, "Odchylka górna otworu");
    control_row("StaticText24", "QLabel", "GroupBox4", {15, 35, 23, 17}, "EI =");
    control_row("ListBox_EI_o_pn", "galvora::ui::OutputBox", "GroupBox4", {45, 35, 40, 20}, {}, "Odchylka dolna otworu");
    control_row("StaticText25", "QLabel", "GroupBox4", {10, 60, 23, 17}, "max");
    control_row("ListBox_Nmax_o_pn", "galvora::ui::OutputBox", "GroupBox4", {35, 60, 54, 20}, {}, "Wymiar maksymalny");
    control_row("StaticText26", "QLabel", "GroupBox4", {15, 80, 20, 17}, "min");
    control_row("ListBox_Nmin_o_pn", "galvora::ui::OutputBox", "GroupBox4", {35, 80, 54, 20}, {}, "Wymiar minimalny", false);
    control_row("GroupBox5", "QGroupBox", "TabSheet4", {100, 160, 96, 106}, "Walek");
    control_row("StaticText27", "QLabel", "GroupBox5", {15, 20, 21, 17}, "es=");
    control_row("ListBox_es_w_pn", "galvora::ui::OutputBox", "GroupBox5", {45, 15, 40, 20}, {}, "Odchylka górna walka");
    control_row("StaticText28", "QLabel", "GroupBox5", {15, 35, 21, 17}, "ei =");
    control_row("ListBox_ei_w_pn", "galvora::ui::OutputBox", "GroupBox5", {45, 35, 40, 20}, {}, "Odchylka dolna walka");
    control_row("StaticText29", "QLabel", "GroupBox5", {10, 60, 23, 17}, "max");
    control_row("ListBox_nmax_w_pn", "galvora::ui::OutputBox", "GroupBox5", {35, 60, 54, 20}, {}, "Wymiar maksymalny");
    control_row("StaticText30", "QLabel", "GroupBox5", {15, 80, 20, 17}, "min");
    control_row("ListBox_Nmin_w_pn", "galvora::ui::OutputBox", "GroupBox5", {35, 80, 54, 20}, {}, "Wymiar minimalny", false);
    control_row("GroupBox6", "QGroupBox", "TabSheet4", {0, 270, 196, 101}, "Luzy/wciski");
    control_row("StaticText31", "QLabel", "GroupBox6", {5, 20, 34, 17}, "Wmax");
    control_row("ListBox_Wmax_pn", "galvora::ui::OutputBox", "GroupBox6", {40, 20, 49, 20});
    control_row("StaticText32", "QLabel", "GroupBox6", {5, 45, 31, 17}, "Wmin");
    control_row("ListBox_Wmin_pn", "galvora::ui::OutputBox", "GroupBox6", {40, 45, 49, 20});
    control_row("StaticText33", "QLabel", "GroupBox6", {5, 70, 23, 17}, "Wsr");
    control_row("ListBox_Wsr_pn", "galvora::ui::OutputBox", "GroupBox6", {40, 70, 49, 20});
    control_row("StaticText34", "QLabel", "GroupBox6", {100, 20, 29, 17}, "Lmax");
    control_row("ListBox_Lmax_pn", "galvora::ui::OutputBox", "GroupBox6", {135, 20, 50, 20});
    control_row("StaticText35", "QLabel", "GroupBox6", {100, 45, 26, 17}, "Lmin");
    control_row("ListBox_Lmin_pn", "galvora::ui::OutputBox", "GroupBox6", {135, 45, 50, 20});
    control_row("StaticText36", "QLabel", "GroupBox6", {100, 70, 18, 17}, "Lsr");
    control_row("ListBox_Lsr_pn", "galvora::ui::OutputBox", "GroupBox6", {135, 70, 50, 20});
}

void NormalFitsPageTest::controls()
{
    Rig rig;
    check_control_row(&rig.page);
}

void NormalFitsPageTest::startState()
{
    Rig rig;
    QVERIFY(!rig.control<QRadioButton>("RadioButton_sto")->isChecked());
    QVERIFY(!rig.control<QRadioButton>("RadioButton_stw")->isChecked());
    QVERIFY(!rig.control<QCheckBox>("CheckBox_pnu")->isChecked());
    QCOMPARE(rig.fitList()->count(), 0);
    QCOMPARE(rig.outputs(), kAllEmpty);

    auto* label = rig.control<QLabel>("Label_rodz");
    QCOMPARE(label->text(), QString());
    QCOMPARE(label->pos(), QPoint(51, 140));
    QVERIFY(label->font().bold());

    // The frame holds no buttons; the page shows the radio buttons over it.
    QVERIFY(rig.control<QGroupBox>("RadioGroup1")->findChildren<QAbstractButton*>().isEmpty());
    for (const char* name : {"RadioButton_sto", "RadioButton_stw"}) {
        QWidget* button = rig.control<QWidget>(name);
        QWidget* shown = rig.page.childAt(button->geometry().center());
        QVERIFY2(shown == button || button->isAncestorOf(shown), name);
    }
    QCOMPARE(rig.messages.take(), QStringList());
}

void NormalFitsPageTest::keyboardOrder()
{
    Rig rig;
    const QStringList expected = {
        "RadioButton_sto",   "RadioButton_stw",   "CheckBox_pnu",    "Edit_wym_pn",       "ComboBox_pas_pn",
        "Button4",           "ListBox_ES_o_pn",   "ListBox_EI_o_pn", "ListBox_Nmax_o_pn", "ListBox_Nmin_o_pn",
        "ListBox_es_w_pn",   "ListBox_ei_w_pn",   "ListBox_nmax_w_pn", "ListBox_Nmin_w_pn", "ListBox_Wmax_pn",
        "ListBox_Wmin_pn",   "ListBox_Wsr_pn",    "ListBox_Lmax_pn", "ListBox_Lmin_pn",   "ListBox_Lsr_pn",
    };
    QCOMPARE(tab_chain(&rig.page, rig.control<QWidget>("RadioButton_sto")), expected);
}

void NormalFitsPageTest::fitList_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("ticking the box before a basis leaves the list empty") << QStringList{"CheckBox_pnu"} << QStringList{};
    QTest::newRow("hole basis lists every hole-basis fit in file order")
        << QStringList{"RadioButton_sto"} << kHoleBasisFits;
    QTest::newRow("ticking the box narrows to the preferred fits")
        << QStringList{"RadioButton_sto", "CheckBox_pnu"} << kPreferredHoleBasisFits;
    QTest::newRow("unticking the box widens the list again")
        << QStringList{"RadioButton_sto", "CheckBox_pnu", "CheckBox_pnu"} << kHoleBasisFits;
    QTest::newRow("shaft basis lists every shaft-basis fit") << QStringList{"RadioButton_stw"} << kShaftBasisFits;
    QTest::newRow("the other basis replaces the list")
        << QStringList{"RadioButton_sto", "RadioButton_stw"} << kShaftBasisFits;
    QTest::newRow("a box ticked first still filters the basis chosen later")
        << QStringList{"CheckBox_pnu", "RadioButton_stw"} << QStringList{"G7/h6"};
}

void NormalFitsPageTest::fitList()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, entries);

    Rig rig;
    for (const QString& name : clicks) rig.click(qPrintable(name));
    QCOMPARE(rig.entries(), entries);
    QCOMPARE(rig.fitList()->currentIndex(), -1);
    QCOMPARE(rig.kind(), QString());  // filling the list chooses no fit
    QCOMPARE(rig.messages.take(), QStringList());
}

void NormalFitsPageTest::basisButtons()
{
    Rig rig;
    auto* sto = rig.control<QRadioButton>("RadioButton_sto");
    auto* stw = rig.control<QRadioButton>("RadioButton_stw");
    auto* pnu = rig.control<QCheckBox>("CheckBox_pnu");

    QVERIFY(rig.showH7g6());

    // A click on the basis already chosen raises nothing: the choice and
    // the figures stay.
    rig.click("RadioButton_sto");
    QVERIFY(sto->isChecked());
    QCOMPARE(rig.fitList()->currentText(), QStringLiteral("H7/g6"));
    QCOMPARE(rig.outputs(), kH7g6At25);

    // The two radio buttons exclude each other; the check box goes its own way.
    rig.click("RadioButton_stw");
    QVERIFY(stw->isChecked());
    QVERIFY(!sto->isChecked());
    QVERIFY(!pnu->isChecked());
    rig.click("CheckBox_pnu");
    QVERIFY(pnu->isChecked());
    QVERIFY(stw->isChecked());
    QCOMPARE(rig.messages.take(), QStringList());
}

void NormalFitsPageTest::kindOfChosenFit_data()
{
    QTest::addColumn<QString>("basis");
    QTest::addColumn<QString>("fit");
    QTest::addColumn<QString>("kind");

    QTest::newRow("the kind word is decoded from Windows-1250") << "RadioButton_sto" << "H7/g6" << "luźne";
    QTest::newRow("a shaft-basis fit shows its kind") << "RadioButton_stw" << "JS7/h6" << "mieszane";
    QTest::newRow("a designation with a Polish letter finds its kind by the file's own bytes")
        << "RadioButton_sto" << "H7/ś6" << "próbne";
}

void NormalFitsPageTest::kindOfChosenFit()
{
    QFETCH(QString, basis);
    QFETCH(QString, fit);
    QFETCH(QString, kind);

    Rig rig;
    rig.click(qPrintable(basis));
    QVERIFY(rig.chooseFit(fit));
    QCOMPARE(rig.kind(), kind);
    QCOMPARE(rig.messages.take(), QStringList());
}

void NormalFitsPageTest::kindGoesWithARebuiltList()
{
    Rig rig;
    QVERIFY(rig.showH7g6());
    QCOMPARE(rig.kind(), QStringLiteral("luźne"));

    // Choosing a fit clears the figures of the one before.
    QVERIFY(rig.chooseFit("H7/p6"));
    QCOMPARE(rig.kind(), QStringLiteral("ciasne"));
    QCOMPARE(rig.outputs(), kAllEmpty);

    // The other basis empties the selection and with it the kind label, which
    // would otherwise name a fit no longer chosen; "Pokaż" then has no fit
    // and reports both sides.
    rig.click("RadioButton_stw");
    QCOMPARE(rig.entries(), kShaftBasisFits);
    QCOMPARE(rig.fitList()->currentIndex(), -1);
    QCOMPARE(rig.kind(), QString());
    rig.press("25");
    QCOMPARE(rig.messages.take(), QStringList());  // the page's mark says it, not a box
    QCOMPARE(rig.marked(), (QStringList{"Otwór: nie wybrano klasy.", "Wałek: nie wybrano klasy."}));
    QCOMPARE(rig.outputs(), kAllEmpty);
}

void NormalFitsPageTest::fitValues_data()
{
    QTest::addColumn<QString>("basis");
    QTest::addColumn<QString>("fit");  // empty: none chosen
    QTest::addColumn<QString>("size");
    QTest::addColumn<QStringList>("marked");  // what the mark says; no message box on this page
    QTest::addColumn<QStringList>("outputs");

    QTest::newRow("H7/g6 at 25 mm shows both sides and the six figures")
        << "RadioButton_sto" << "H7/g6" << "25" << QStringList{} << kH7g6At25;
    QTest::newRow("JS7/h6 is taken apart on the shaft basis")
        << "RadioButton_stw" << "JS7/h6" << "25" << QStringList{}
        << QStringList{"0.012",  "-0.012", "25.012", "24.988", "0.000", "-0.014", "25.000",
                       "24.986", "0.012",  "-0.026", "-0.007", "0.026", "-0.012", "0.007"};
    QTest::newRow("no fit chosen marks both sides and shows nothing")
        << "RadioButton_sto" << "" << "25" << QStringList{"Otwór: nie wybrano klasy.", "Wałek: nie wybrano klasy."}
        << kAllEmpty;
    QTest::newRow("a shaft class missing from the file is marked, the hole still shows")
        << "RadioButton_sto" << "H7/p6" << "25" << QStringList{"Wałek p6: brak wartości dla tego wymiaru"}
        << QStringList{"0.021", "0.000", "25.021", "25.000"} + kFourEmpty + kSixEmpty;
    QTest::newRow("a hole record above 90 mm is no value, the shaft still shows")
        << "RadioButton_stw" << "G7/h6" << "25" << QStringList{"Otwór G7: brak wartości dla tego wymiaru"}
        << kFourEmpty + QStringList{"0.000", "-0.014", "25.000", "24.986"} + kSixEmpty;
    QTest::newRow("H11/a11 at 600 mm has no shaft class: no limits equal to the nominal size")
        << "RadioButton_sto" << "H11/a11" << "600" << QStringList{"Wałek a11: brak wartości dla tego wymiaru"}
        << QStringList{"0.440", "0.000", "600.440", "600.000"} + kFourEmpty + kSixEmpty;
}

void NormalFitsPageTest::fitValues()
{
    QFETCH(QString, basis);
    QFETCH(QString, fit);
    QFETCH(QString, size);
    QFETCH(QStringList, marked);
    QFETCH(QStringList, outputs);

    Rig rig;
    rig.click(qPrintable(basis));
    if (!fit.isEmpty()) QVERIFY(rig.chooseFit(fit));
    rig.press(size);
    QCOMPARE(rig.messages.take(), QStringList());
    QCOMPARE(rig.outputs(), outputs);
    // Each side without a value is marked, with why; the kind label does not
    // speak for figures that are not shown.
    const QStringList notes = rig.marked();
    QCOMPARE(notes.size(), marked.size());
    for (const QString& said : marked) QVERIFY2(!notes.filter(said).isEmpty(), qPrintable(notes.join(QLatin1Char('|'))));
    if (!marked.isEmpty()) QCOMPARE(rig.kind(), QString());
}

void NormalFitsPageTest::refusedSize_data()
{
    QTest::addColumn<QString>("size");
    QTest::newRow("zero is refused") << "0";
    QTest::newRow("a size above 3150 is refused") << "3150.0001";
    QTest::newRow("an empty size is refused") << "";
}

void NormalFitsPageTest::refusedSize()
{
    QFETCH(QString, size);
    Rig rig;
    QVERIFY(rig.showH7g6());

    rig.press(size);
    QCOMPARE(rig.messages.take(), QStringList{"info: Wymiar poza zakresem"});
    QCOMPARE(rig.control<QLineEdit>("Edit_wym_pn")->text(), QString());
    QCOMPARE(rig.outputs(), kAllEmpty);
    QCOMPARE(rig.fitList()->currentText(), QStringLiteral("H7/g6"));
}

void NormalFitsPageTest::missingFitsFile()
{
    Rig rig;
    QVERIFY(rig.showH7g6());
    std::filesystem::remove(rig.folder / "pas_vek.dan");

    // Each action that reads the catalogue clears the figures first, then
    // reports; the list keeps its entries and its fit, and the buttons go
    // back to the filter of that list, so "Pokaż" computes the fit on show.
    auto* hole = rig.control<QRadioButton>("RadioButton_sto");
    auto* shaft = rig.control<QRadioButton>("RadioButton_stw");
    auto* preferred = rig.control<QCheckBox>("CheckBox_pnu");
    for (const char* name : {"RadioButton_stw", "CheckBox_pnu"}) {
        rig.press("25");
        QCOMPARE(rig.messages.take(), QStringList());
        QVERIFY(!rig.outputs().join(QString()).isEmpty());

        rig.click(name);
        QCOMPARE(rig.messages.take(), QStringList{kFileNotFound});
        QCOMPARE(rig.outputs(), kAllEmpty);
        QCOMPARE(rig.entries(), kHoleBasisFits);
        QCOMPARE(rig.fitList()->currentText(), QStringLiteral("H7/g6"));
        QVERIFY2(hole->isChecked() && !shaft->isChecked() && !preferred->isChecked(), name);
        QCOMPARE(rig.kind(), QStringLiteral("luźne"));

        rig.press("25");
        QCOMPARE(rig.messages.take(), QStringList());
        QCOMPARE(rig.outputs(), kH7g6At25);
    }

    // A new fit whose kind cannot be read shows no kind, not the old one's.
    QVERIFY(rig.chooseFit("H7/js6"));
    QCOMPARE(rig.messages.take(), QStringList{kFileNotFound});
    QCOMPARE(rig.outputs(), kAllEmpty);
    QCOMPARE(rig.kind(), QString());
}

// The first choice of a basis failing leaves neither button chosen, as at start.
void NormalFitsPageTest::failedFirstListLeavesNoBasis()
{
    Rig rig;
    std::filesystem::remove(rig.folder / "pas_vek.dan");
    rig.click("RadioButton_sto");
    QCOMPARE(rig.messages.take(), QStringList{kFileNotFound});
    QVERIFY(!rig.control<QRadioButton>("RadioButton_sto")->isChecked());
    QVERIFY(!rig.control<QRadioButton>("RadioButton_stw")->isChecked());
    QCOMPARE(rig.entries(), QStringList());

    galvora::testing::write_fits_file(rig.folder / "pas_vek.dan", kCatalogue);
    rig.click("RadioButton_sto");
    QCOMPARE(rig.messages.take(), QStringList());
    QCOMPARE(rig.entries(), kHoleBasisFits);
}

void NormalFitsPageTest::editingTheSizeClearsTheAnswer()
{
    Rig rig;
    QVERIFY(rig.showH7g6());
    QVERIFY(rig.page.answer().has_value());
    QTest::keyClick(rig.control<QLineEdit>("Edit_wym_pn"), Qt::Key_Backspace);
    QCOMPARE(rig.outputs(), kAllEmpty);
    QVERIFY(rig.page.answer() == std::nullopt);
    QCOMPARE(rig.kind(), QStringLiteral("luźne"));  // the fit is still the one chosen
}

void NormalFitsPageTest::missingToleranceFile()
{
    Rig rig;
    QVERIFY(rig.showH7g6());
    std::filesystem::remove(rig.folder / "dravimor.dan");

    rig.press("25");
    QCOMPARE(rig.messages.take(), QStringList{kFileNotFound});
    QCOMPARE(rig.outputs(), kAllEmpty);
}

QTEST_MAIN(NormalFitsPageTest)
#include "normal_fits_page_test.moc"

// The program's own widgets and helpers.
using namespace galvora::ui;

/*
 * Serves both the hole page and the shaft page with one class: the side given to the constructor
 * picks a table of names and texts, the letter list, the Tab order and the slots to connect. Both
 * buttons end in showDeviations(), which clears the page, queries galvora::answer() for one class,
 * echoes the size and shows the deviations and limits. Changing the size empties everything
 * through clearAllBoxes(), while changing the letter or grade goes through clearResults() and
 * leaves the echoed size. Each path also drops the stored answer, so the boxes never outlast it.
 */
#include "pages/hole_shaft_page.h"

#include "widgets/letter_search.h"
#include "widgets/note_mark.h"

#include "answer/answers.h"
#include "pages/page_action.h"
#include "pages/page_parts.h"
#include "widgets/selector_lists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <array>

namespace galvora::ui {

namespace {

// What tells the twin pages apart.
struct SideDesign {
    // The fields from here to nminUnit are object names given to the widgets; the last three are
    // texts the user reads.
    const char* sheet;
    const char* edit;
    const char* letter;
    const char* grade;
    const char* nominal;
    const char* upper;
    const char* lower;
    const char* largest;
    const char* smallest;
    const char* button;
    const char* nmaxLabel;
    const char* nminLabel;
    const char* nmaxUnit;
    const char* nminUnit;
    const char* upperHint;
    const char* lowerHint;
    const char* caption;
};

// Designated initializers must follow the order of the fields in SideDesign, so moving a field
// there means moving it in both tables.
const SideDesign kHoleDesign{
    .sheet = "TabSheet1",
    .edit = "Edit_wym_o",
    .letter = "ComboBox_litera_o",
    .grade = "ComboBox_IT_o",
    .nominal = "ListBox_wym_o",
    .upper = "ListBox_ES_o",
    .lower = "ListBox_EI_o",
    .largest = "ListBox_Nmax_o",
    .smallest = "ListBox_Nmin_o",
    .button = "Button1",
    .nmaxLabel = "StaticText1",
    .nminLabel = "StaticText2",
    .nmaxUnit = "StaticText3",
    .nminUnit = "StaticText4",
    .upperHint = "Odchylka górna ES",
    .lowerHint = "Odchylka dolna EI",
    .caption = "Pokaż",
};

// Upper and lower differ from the hole's names in letter case as well as suffix: capital ES and EI
// belong to holes, small es and ei to shafts.
const SideDesign kShaftDesign{
    .sheet = "TabSheet2",
    .edit = "Edit_wym_w",
    .letter = "ComboBox_litera_w",
    .grade = "ComboBox_IT_w",
    .nominal = "ListBox_wym_w",
    .upper = "ListBox_es_w",
    .lower = "ListBox_ei_w",
    .largest = "ListBox_Nmax_w",
    .smallest = "ListBox_Nmin_w",
    .button = "Button2",
    .nmaxLabel = "StaticText5",
    .nminLabel = "StaticText6",
    .nmaxUnit = "StaticText7",
    .nminUnit = "StaticText8",
    .upperHint = "Odchylka górna es",
    .lowerHint = "Odchylka dolna ei",
    .caption = "Pokaz",  // this button's caption has no dot above the z
};

// The table's texts hold Polish letters: the ó in "górna" is two bytes in UTF-8 and would turn
// into two wrong characters if read as Latin-1.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The index goes back to -1 because addItems() on an empty combo box selects the first entry,
// which would pass for a choice the user never made.
QComboBox* selector(QWidget* page, const char* name, int left, const QStringList& entries, const char* hint)
{
    auto* box = place(new QComboBox(page), name, left, 5, 45, 21);
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setToolTip(text(hint));
    return box;
}

} // namespace

HoleShaftPage::HoleShaftPage(Side side, PageContext& context, QWidget* parent)
    : AnswerPage(parent), side_(side), context_(context)
{
    const bool hole = side == Side::hole;
    const SideDesign& d = hole ? kHoleDesign : kShaftDesign;
    setObjectName(text(d.sheet));

    edit_ = place(new QLineEdit(this), d.edit, 10, 5, 45, 21);
    edit_->setToolTip(QStringLiteral("Wymiar nominalny"));
    letter_ = selector(this, d.letter, 60, hole ? kHoleLetters : kShaftLetters, "Litera");
    pick_letters_as_typed(letter_);
    grade_ = selector(this, d.grade, 110, kGrades, "Klasa IT");

    // The two boxes start one pixel apart but share their right edge: 16 + 57 and 15 + 58 both
    // give 73, three pixels before the deviation boxes at 76.
    nominalBox_ = hole ? place(new OutputBox(this), d.nominal, 16, 45, 57, 21)
                       : place(new OutputBox(this), d.nominal, 15, 45, 58, 21);
    QFont nominalFont;
    nominalFont.setPixelSize(13);
    nominalBox_->setFont(nominalFont);
    if (hole) {
        // The hole page's box reads right to left, which only shows under a
        // right-to-left system locale; it has no hint.
        if (QLocale::system().textDirection() == Qt::RightToLeft) nominalBox_->setLayoutDirection(Qt::RightToLeft);
    } else {
        nominalBox_->setToolTip(QStringLiteral("Wymiar nominalny"));
    }

    boxes_.upper = place(new OutputBox(this), d.upper, 76, 35, 41, 20);
    boxes_.upper->setToolTip(text(d.upperHint));
    boxes_.lower = place(new OutputBox(this), d.lower, 76, 55, 41, 20);
    boxes_.lower->setToolTip(text(d.lowerHint));

    button_ = place(new QPushButton(text(d.caption), this), d.button, 126, 45, 51, 21);

    static_text(this, d.nmaxLabel, 5, 95, 37, 17, QStringLiteral("Nmax="));
    boxes_.largest = place(new OutputBox(this), d.largest, 50, 90, 51, 21);
    boxes_.largest->setToolTip(QStringLiteral("Wymiar maksymalny"));
    static_text(this, d.nmaxUnit, 105, 95, 20, 17, QStringLiteral("mm"));

    static_text(this, d.nminLabel, 5, 120, 34, 17, QStringLiteral("Nmin="));
    boxes_.smallest = place(new OutputBox(this), d.smallest, 50, 115, 51, 21);
    boxes_.smallest->setToolTip(QStringLiteral("Wymiar minimalny"));
    static_text(this, d.nminUnit, 105, 120, 20, 17, QStringLiteral("mm"));

    // On "Otwory" the button follows the selectors; on "Walki" it comes last.
    const std::array<QWidget*, 9> order =
        hole ? std::array<QWidget*, 9>{edit_, letter_, grade_, button_, boxes_.upper, nominalBox_, boxes_.lower,
                                       boxes_.largest, boxes_.smallest}
             : std::array<QWidget*, 9>{edit_, letter_, grade_, nominalBox_, boxes_.upper, boxes_.lower,
                                       boxes_.largest, boxes_.smallest, button_};
    set_tab_order(order);

    // Below the figures: the answer's notes, last in the Tab order.
    auto* mark = place(new NoteMark(this), hole ? "NoteMark_o" : "NoteMark_w", 5, 150, 120, 22);
    // The last widget depends on the side: order.back() is the smallest-size box for a hole and
    // the button for a shaft.
    setTabOrder(order.back(), mark);
    setNoteMark(mark);

    nominalBox_->setCaption(QStringLiteral("Wymiar nominalny"));
    boxes_.setCaptions(hole ? galvora::Side::hole : galvora::Side::shaft);
    // nominalBox_ is not among these boxes; answerText() writes the nominal size from the answer
    // itself, so a copy lists it once.
    setFigureBoxes(boxes_.all());
    // Needs letter_ and grade_ to exist already, because the base class collects the page's combo
    // boxes during the call.
    setShowButton(edit_, button_);

    // Connected last, so that filling the lists and resetting their index during construction does
    // not call the clearing slots.
    if (hole) {
        connect(button_, &QPushButton::clicked, this, &HoleShaftPage::wypis_odch_o);
        connect(edit_, &QLineEdit::textChanged, this, &HoleShaftPage::Edit_wym_oChange);
        connect(letter_, &QComboBox::currentIndexChanged, this, &HoleShaftPage::ComboBox_litera_oChange);
        connect(grade_, &QComboBox::currentIndexChanged, this, &HoleShaftPage::ComboBox_IT_oChange);
    } else {
        connect(button_, &QPushButton::clicked, this, &HoleShaftPage::wypis_odch_w);
        connect(edit_, &QLineEdit::textChanged, this, &HoleShaftPage::Edit_wym_wChange);
        connect(letter_, &QComboBox::currentIndexChanged, this, &HoleShaftPage::ComboBox_litera_wChange);
        connect(grade_, &QComboBox::currentIndexChanged, this, &HoleShaftPage::ComboBox_IT_wChange);
    }
}

// The click comes last because showDeviations() reads the widgets, and because changing an input
// afterwards would wipe the new result.
void HoleShaftPage::showClass(const QString& size, const galvora::ClassKey& key)
{
    edit_->setText(size);
    select_class(letter_, grade_, key);
    button_->click();
}

void HoleShaftPage::wypis_odch_o() { showDeviations(); }
void HoleShaftPage::wypis_odch_w() { showDeviations(); }
void HoleShaftPage::Edit_wym_oChange() { clearAllBoxes(); }
void HoleShaftPage::Edit_wym_wChange() { clearAllBoxes(); }
// A new letter or grade clears the whole answer: limits of the old class
// beside an empty deviation would belong to nothing on screen. The size
// typed stays echoed; it has not changed.
void HoleShaftPage::ComboBox_litera_oChange() { clearResults(); }
void HoleShaftPage::ComboBox_litera_wChange() { clearResults(); }
void HoleShaftPage::ComboBox_IT_oChange() { clearResults(); }
void HoleShaftPage::ComboBox_IT_wChange() { clearResults(); }

void HoleShaftPage::showDeviations()
{
    // Joins the clearing at the start and the setting at the end into one announcement, made after
    // the action has finished, on the early returns too.
    const Update update(*this);
    run_page_action(context_.messages, [this] {
        clearAllBoxes();
        const galvora::Side side = side_ == Side::hole ? galvora::Side::hole : galvora::Side::shaft;
        const galvora::Answer answer = galvora::answer(
            context_.files, {edit_->text().toStdString(), chosen_class(side, letter_, grade_)});
        // A refused size resets all three inputs. Their change signals call the clearing slots
        // again, which is harmless here because the boxes and the answer are already empty.
        if (answer.size.refusal) {
            show_outcome(context_.messages, *answer.size.refusal);
            edit_->clear();
            // The selectors keep their entries, so the page stays usable.
            letter_->setCurrentIndex(-1);
            grade_->setCurrentIndex(-1);
            return;
        }
        // Echoes the text exactly as typed. It has to follow clearAllBoxes(), which would erase
        // it, and the refusal check, so that a refused size is not echoed.
        nominalBox_->setLine(edit_->text());
        // On a failure the echoed size stays, but no answer is stored, so there is nothing to
        // copy.
        if (answer.failure) {
            show_outcome(context_.messages, *answer.failure);
            return;
        }
        // A missing value is not a failure: the figure boxes stay empty and the reason is
        // reported, yet the answer is kept. answerText() skips empty boxes, so a copy then holds
        // the size, the class and any notes.
        if (answer.first_side().missing) {
            show_outcome(context_.messages, *answer.first_side().missing);
        } else {
            boxes_.show(answer.first_side());
        }
        // Without a value too: the zone window then says why there is none.
        setAnswer(answer);
    });
}

void HoleShaftPage::clearAllBoxes()
{
    nominalBox_->clearBox();
    clearResults();
}

// Leaves nominalBox_ alone. clearAnswer() returns at once when no answer is held, so repeated
// calls send no further signals.
void HoleShaftPage::clearResults()
{
    boxes_.clear();
    clearAnswer();
}

} // namespace galvora::ui

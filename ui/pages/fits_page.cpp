/*
 * Computes a fit from a nominal size and two tolerance classes and shows its deviations, limits
 * and clearances. The button runs pasowanie(), which empties the outputs, asks galvora::answer()
 * and then either refuses the size or fills boxes_ and hands the answer to the base class. The
 * base class's answerChanged signal in turn refreshes the kind label. Editing an input goes
 * through clearOutputs(), so the boxes and the stored answer empty together. showFit() takes the
 * same path from code by filling the inputs and clicking the button.
 */
#include "pages/fits_page.h"

#include "widgets/letter_search.h"
#include "widgets/note_mark.h"

#include "answer/answers.h"
#include "pages/page_action.h"
#include "widgets/selector_lists.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace galvora::ui {

namespace {

// Adding entries to an empty combo box makes the first one current, so the index is put back to
// -1: no letter or grade counts as chosen until someone picks it.
QComboBox* selector(QWidget* parent, const char* name, int left, int top, const QStringList& entries,
                    const QString& hint)
{
    auto* box = place(new QComboBox(parent), name, left, top, 46, 21);
    box->addItems(entries);
    box->setCurrentIndex(-1);
    set_hint(box, hint);
    return box;
}

} // namespace

FitsPage::FitsPage(PageContext& context, QWidget* parent) : AnswerPage(parent), context_(context)
{
    setObjectName(QStringLiteral("TabSheet3"));

    Edit_wym_p = place(new QLineEdit(this), "Edit_wym_p", 5, 20, 60, 21);
    set_hint(Edit_wym_p, QStringLiteral("Wymiar nominalny"));
    ComboBox_litera_p_o = selector(this, "ComboBox_litera_p_o", 71, 10, kHoleLetters, QStringLiteral("Litera otworu"));
    ComboBox_IT_p_o = selector(this, "ComboBox_IT_p_o", 116, 10, kGrades, QStringLiteral("Klasa IT otworu"));
    ComboBox_litera_p_w = selector(this, "ComboBox_litera_p_w", 71, 40, kShaftLetters, QStringLiteral("Litera walka"));
    ComboBox_IT_p_w = selector(this, "ComboBox_IT_p_w", 116, 40, kGrades, QStringLiteral("Klasa IT walka"));
    pick_letters_as_typed(ComboBox_litera_p_o);
    pick_letters_as_typed(ComboBox_litera_p_w);

    auto* bevel1 = place(new QFrame(this), "Bevel1", 66, 30, 101, 6);
    bevel1->setFrameShape(QFrame::HLine);
    bevel1->setFrameShadow(QFrame::Raised);

    Button3 = place(new QPushButton(QStringLiteral("Pokaż"), this), "Button3", 35, 70, 96, 21);
    connect(Button3, &QPushButton::clicked, this, &FitsPage::pasowanie);

    // Figures stay only as long as the inputs they were computed from.
    connect(Edit_wym_p, &QLineEdit::textChanged, this, &FitsPage::clearOutputs);
    // These signals fire for changes made in code too, so showFit() also drops the old figures.
    // They are connected after selector() has set the index to -1, so filling the lists triggers
    // nothing.
    for (QComboBox* box : {ComboBox_litera_p_o, ComboBox_IT_p_o, ComboBox_litera_p_w, ComboBox_IT_p_w})
        connect(box, &QComboBox::currentIndexChanged, this, &FitsPage::clearOutputs);

    auto* groupBox1 = place(new QGroupBox(QStringLiteral("Otwór"), this), "GroupBox1", 0, 100, 96, 106);
    static_text(groupBox1, "StaticText9", 5, 60, 29, 17, QStringLiteral("max="));
    boxes_.hole.largest = output_box(groupBox1, "ListBox_Nmax_p_o", 35, 60, 50, 20);
    static_text(groupBox1, "StaticText12", 5, 80, 29, 17, QStringLiteral("min ="));
    boxes_.hole.smallest = output_box(groupBox1, "ListBox_Nmin_p_o", 35, 80, 50, 20);

    // The hole's two deviations lie on the page itself, over GroupBox1:
    // created after it, so they are stacked above it.
    static_text(this, "StaticText10", 25, 115, 24, 17, QStringLiteral("ES="));
    boxes_.hole.upper = output_box(this, "ListBox_ES_p_o", 50, 115, 41, 20);
    static_text(this, "StaticText11", 25, 135, 23, 17, QStringLiteral("EI ="));
    boxes_.hole.lower = output_box(this, "ListBox_EI_p_o", 50, 135, 41, 20);

    auto* groupBox2 = place(new QGroupBox(QStringLiteral("Walek"), this), "GroupBox2", 100, 100, 96, 106);
    static_text(groupBox2, "StaticText13", 20, 15, 21, 17, QStringLiteral("es="));
    boxes_.shaft.upper = output_box(groupBox2, "ListBox_es_p_w", 45, 15, 41, 20);
    static_text(groupBox2, "StaticText14", 20, 35, 21, 17, QStringLiteral("ei ="));
    boxes_.shaft.lower = output_box(groupBox2, "ListBox_ei_p_w", 45, 35, 41, 20);
    static_text(groupBox2, "StaticText15", 5, 60, 29, 17, QStringLiteral("max="));
    boxes_.shaft.largest = output_box(groupBox2, "ListBox_Nmax_p_w", 35, 60, 50, 20);
    static_text(groupBox2, "StaticText16", 5, 80, 29, 17, QStringLiteral("min ="));
    boxes_.shaft.smallest = output_box(groupBox2, "ListBox_Nmin_p_w", 35, 80, 50, 20);

    boxes_.clearances = clearance_group(
        this, 210,
        {"GroupBox3",
         {"StaticText17", "StaticText18", "StaticText21", "StaticText19", "StaticText20", "StaticText22"},
         {"ListBox_Wmax", "ListBox_Wmin", "ListBox_Wsr", "ListBox_Lmax", "ListBox_Lmin", "ListBox_Lsr"}});

    // Wsr and Lsr come after all four max and min boxes, whereas in the name lists above each
    // closes its own group of three.
    QWidget* const tabOrder[] = {
        Edit_wym_p,       ComboBox_litera_p_o, ComboBox_IT_p_o,  ComboBox_litera_p_w, ComboBox_IT_p_w,
        Button3,
        boxes_.hole.upper,      boxes_.hole.lower,      boxes_.hole.largest,    boxes_.hole.smallest,
        boxes_.shaft.upper,     boxes_.shaft.lower,     boxes_.shaft.largest,   boxes_.shaft.smallest,
        boxes_.clearances.Wmax, boxes_.clearances.Wmin, boxes_.clearances.Lmax, boxes_.clearances.Lmin,
        boxes_.clearances.Wsr,  boxes_.clearances.Lsr,
    };
    set_tab_order(tabOrder);

    // Below the figures: the fit's kind at this size, and its notes.
    Label_rodzaj_p = place(new QLabel(this), "Label_rodzaj_p", 5, 318, 112, 17);
    auto* mark = place(new NoteMark(this), "NoteMark_p", 120, 315, 76, 22);
    // Lsr ends the array above, so this link puts the mark last; a new last box there must be
    // named here too.
    setTabOrder(boxes_.clearances.Lsr, mark);
    setNoteMark(mark);
    // Runs for an answer cleared as well as set. The label goes blank both when there is no answer
    // and when the answer has no kind, so no earlier kind stays on show.
    connect(this, &AnswerPage::answerChanged, this, [this] {
        const PageAnswer& a = answer();
        Label_rodzaj_p->setText(a && a->kind ? QStringLiteral("Rodzaj: ") +
                                                   QString::fromStdString(std::string(a->kind_word()))
                                             : QString());
        Label_rodzaj_p->setAccessibleName(Label_rodzaj_p->text());
    });

    boxes_.setCaptions();
    setFigureBoxes(boxes_.all());
    // The base class looks up the page's combo boxes during this call, so the selectors must exist
    // by now; a list created later would not react to Enter.
    setShowButton(Edit_wym_p, Button3);
}

// The inputs must be filled before the click, because pasowanie() reads the size and classes back
// from the widgets. Setting a value that is already there emits no change signal, but pasowanie()
// clears the old answer itself.
void FitsPage::showFit(const QString& size, const galvora::ClassKey& hole, const galvora::ClassKey& shaft)
{
    Edit_wym_p->setText(size);
    select_class(ComboBox_litera_p_o, ComboBox_IT_p_o, hole);
    select_class(ComboBox_litera_p_w, ComboBox_IT_p_w, shaft);
    Button3->click();
}

void FitsPage::clearOutputs()
{
    boxes_.clear();
    clearAnswer();
}

void FitsPage::pasowanie()
{
    // Declared outside the action so that it outlives it. Pressing the button twice with the same
    // inputs clears and sets the answer, yet followers get one answerChanged, sent when this
    // object is destroyed.
    const Update update(*this);
    run_page_action(context_.messages, [this] {
        clearOutputs();
        // A fit the catalogue lists is compared with its word there.
        const galvora::FitQuery fit{chosen_class(galvora::Side::hole, ComboBox_litera_p_o, ComboBox_IT_p_o),
                                    chosen_class(galvora::Side::shaft, ComboBox_litera_p_w, ComboBox_IT_p_w), true};
        const galvora::Answer answer = galvora::answer(context_.files, {Edit_wym_p->text().toStdString(), fit});
        // Clearing the edit fires textChanged and so clearOutputs() once more, which finds nothing
        // left to remove. The four selectors keep their choice, so only the size has to be typed
        // again.
        if (answer.size.refusal) {
            show_outcome(context_.messages, *answer.size.refusal);
            Edit_wym_p->clear();
            return;
        }
        boxes_.show(answer, context_.messages);
        // After a failure the page holds no answer, since clearOutputs() dropped the old one, and
        // the copy action stays disabled.
        if (!answer.failure) setAnswer(answer);
    });
}

} // namespace galvora::ui

#include "pages/normal_fits_page.h"

#include "answer/answers.h"
#include "pages/page_action.h"
#include "text/windows_1250.h"
#include "widgets/note_mark.h"

#include <QButtonGroup>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace galvora::ui {

namespace {

QString from_windows_1250(const std::string& bytes)
{
    return QString::fromStdString(galvora::windows_1250_to_utf8(bytes));
}

} // namespace

NormalFitsPage::NormalFitsPage(PageContext& context, QWidget* parent) : AnswerPage(parent), context_(context)
{
    setObjectName(QStringLiteral("TabSheet4"));

    // The frame has no buttons of its own: the two radio buttons lie on the
    // page over it, created after it so they are stacked above it.
    place(new QGroupBox(QStringLiteral("Rodzaj pasowania"), this), "RadioGroup1", 15, 5, 146, 71);
    RadioButton_sto = place(new QRadioButton(QStringLiteral("Wg stalego otworu"), this), "RadioButton_sto", 25, 25, 126, 21);
    RadioButton_stw = place(new QRadioButton(QStringLiteral("Wg stalego walka"), this), "RadioButton_stw", 25, 50, 121, 21);
    basisGroup_ = new QButtonGroup(this);
    basisGroup_->addButton(RadioButton_sto);
    basisGroup_->addButton(RadioButton_stw);
    // Only a button becoming chosen reloads the list: a click on the one
    // already chosen changes nothing and raises nothing.
    connect(RadioButton_sto, &QRadioButton::toggled, this, &NormalFitsPage::RadioButtonToggled);
    connect(RadioButton_stw, &QRadioButton::toggled, this, &NormalFitsPage::RadioButtonToggled);

    CheckBox_pnu = place(new QCheckBox(QStringLiteral("Tylko pasowania uprzywilejowane"), this), "CheckBox_pnu", 10, 80, 186, 21);
    connect(CheckBox_pnu, &QCheckBox::toggled, this, &NormalFitsPage::ladowanie_listy_pas);

    Edit_wym_pn = place(new QLineEdit(this), "Edit_wym_pn", 0, 110, 51, 21);
    set_hint(Edit_wym_pn, QStringLiteral("Wymiar nominalny"));
    // Figures stay only as long as the size they were computed for.
    connect(Edit_wym_pn, &QLineEdit::textChanged, this, &NormalFitsPage::clearOutputs);

    ComboBox_pas_pn = place(new QComboBox(this), "ComboBox_pas_pn", 55, 110, 71, 21);
    set_hint(ComboBox_pas_pn, QStringLiteral("Pasowanie"));
    connect(ComboBox_pas_pn, &QComboBox::currentIndexChanged, this, &NormalFitsPage::rodzaj);

    Button4 = place(new QPushButton(QStringLiteral("Pokaż"), this), "Button4", 135, 110, 56, 21);
    connect(Button4, &QPushButton::clicked, this, &NormalFitsPage::pasowanie_wartosci);

    static_text(this, "StaticText37", 10, 140, 40, 17, QStringLiteral("Rodzaj:"));
    // Sized to its text, like the kind word it shows.
    Label_rodz = new QLabel(this);
    Label_rodz->setObjectName(QStringLiteral("Label_rodz"));
    Label_rodz->move(51, 140);
    QFont bold;  // only the weight is set; family and size follow the page
    bold.setBold(true);
    Label_rodz->setFont(bold);
    showKind({});

    auto* groupBox4 = place(new QGroupBox(QStringLiteral("Otwór"), this), "GroupBox4", 0, 160, 96, 106);
    static_text(groupBox4, "StaticText23", 15, 20, 24, 17, QStringLiteral("ES="));
    boxes_.hole.upper = output_box(groupBox4, "ListBox_ES_o_pn", 45, 15, 40, 20);
    set_hint(boxes_.hole.upper, QStringLiteral("Odchylka górna otworu"));
    static_text(groupBox4, "StaticText24", 15, 35, 23, 17, QStringLiteral("EI ="));
    boxes_.hole.lower = output_box(groupBox4, "ListBox_EI_o_pn", 45, 35, 40, 20);
    set_hint(boxes_.hole.lower, QStringLiteral("Odchylka dolna otworu"));
    static_text(groupBox4, "StaticText25", 10, 60, 23, 17, QStringLiteral("max"));
    boxes_.hole.largest = output_box(groupBox4, "ListBox_Nmax_o_pn", 35, 60, 54, 20);
    set_hint(boxes_.hole.largest, QStringLiteral("Wymiar maksymalny"));
    static_text(groupBox4, "StaticText26", 15, 80, 20, 17, QStringLiteral("min"));
    boxes_.hole.smallest = output_box(groupBox4, "ListBox_Nmin_o_pn", 35, 80, 54, 20);
    set_hint(boxes_.hole.smallest, QStringLiteral("Wymiar minimalny"), HintShown::no);

    auto* groupBox5 = place(new QGroupBox(QStringLiteral("Walek"), this), "GroupBox5", 100, 160, 96, 106);
    static_text(groupBox5, "StaticText27", 15, 20, 21, 17, QStringLiteral("es="));
    boxes_.shaft.upper = output_box(groupBox5, "ListBox_es_w_pn", 45, 15, 40, 20);
    set_hint(boxes_.shaft.upper, QStringLiteral("Odchylka górna walka"));
    static_text(groupBox5, "StaticText28", 15, 35, 21, 17, QStringLiteral("ei ="));
    boxes_.shaft.lower = output_box(groupBox5, "ListBox_ei_w_pn", 45, 35, 40, 20);
    set_hint(boxes_.shaft.lower, QStringLiteral("Odchylka dolna walka"));
    static_text(groupBox5, "StaticText29", 10, 60, 23, 17, QStringLiteral("max"));
    boxes_.shaft.largest = output_box(groupBox5, "ListBox_nmax_w_pn", 35, 60, 54, 20);
    set_hint(boxes_.shaft.largest, QStringLiteral("Wymiar maksymalny"));
    static_text(groupBox5, "StaticText30", 15, 80, 20, 17, QStringLiteral("min"));
    boxes_.shaft.smallest = output_box(groupBox5, "ListBox_Nmin_w_pn", 35, 80, 54, 20);
    set_hint(boxes_.shaft.smallest, QStringLiteral("Wymiar minimalny"), HintShown::no);

    boxes_.clearances = clearance_group(
        this, 270,
        {"GroupBox6",
         {"StaticText31", "StaticText32", "StaticText33", "StaticText34", "StaticText35", "StaticText36"},
         {"ListBox_Wmax_pn", "ListBox_Wmin_pn", "ListBox_Wsr_pn", "ListBox_Lmax_pn", "ListBox_Lmin_pn",
          "ListBox_Lsr_pn"}});

    QWidget* const tabOrder[] = {
        RadioButton_sto,        RadioButton_stw,        CheckBox_pnu,           Edit_wym_pn,
        ComboBox_pas_pn,        Button4,
        boxes_.hole.upper,      boxes_.hole.lower,      boxes_.hole.largest,    boxes_.hole.smallest,
        boxes_.shaft.upper,     boxes_.shaft.lower,     boxes_.shaft.largest,   boxes_.shaft.smallest,
        boxes_.clearances.Wmax, boxes_.clearances.Wmin, boxes_.clearances.Wsr,  boxes_.clearances.Lmax,
        boxes_.clearances.Lmin, boxes_.clearances.Lsr,
    };
    set_tab_order(tabOrder);

    // The answer's notes, in the one corner this page has free: beside the
    // basis frame. Last in the Tab order.
    auto* mark = place(new NoteMark(this, true), "NoteMark_pn", 166, 8, 28, 22);
    setTabOrder(boxes_.clearances.Lsr, mark);
    setNoteMark(mark);

    boxes_.setCaptions();
    setFigureBoxes(boxes_.all());
    setShowButton(Edit_wym_pn, Button4);
    setCatalogueFits();
}

void NormalFitsPage::clearOutputs()
{
    boxes_.clear();
    clearAnswer();
    // The kind at a size goes with the figures of that size; the
    // catalogue's word stays.
    if (Label_rodz->text() != catalogueWord_) showKind(catalogueWord_);
}

galvora::BasisChoice NormalFitsPage::chosenBasis() const
{
    if (RadioButton_sto->isChecked()) return galvora::BasisChoice::hole;
    if (RadioButton_stw->isChecked()) return galvora::BasisChoice::shaft;
    return galvora::BasisChoice::none;
}

// The designation exactly as the file holds it, not the decoded text shown.
std::string NormalFitsPage::selectedDesignation() const
{
    return ComboBox_pas_pn->currentData().toByteArray().toStdString();
}

void NormalFitsPage::RadioButtonToggled(bool checked)
{
    if (checked) ladowanie_listy_pas();
}

void NormalFitsPage::ladowanie_listy_pas()
{
    run_page_action(context_.messages, [this] {
        clearOutputs();
        const galvora::BasisChoice basis = chosenBasis();
        const bool preferredOnly = CheckBox_pnu->isChecked();
        std::vector<std::string> designations;
        try {
            // The whole list is read first, so a failed read leaves the old entries.
            designations = galvora::load_fit_list(context_.files, basis, preferredOnly);
        } catch (...) {
            // The list still holds the fits of the filter it was loaded with:
            // the buttons go back to that filter, so what is on show is what
            // "Pokaż" computes.
            showListFilter(listBasis_, listPreferredOnly_);
            throw;
        }
        listBasis_ = basis;
        listPreferredOnly_ = preferredOnly;

        // Refilling the list is no choice of the user: no kind is looked up,
        // and the kind of a fit no longer selected goes.
        const QSignalBlocker quiet(ComboBox_pas_pn);
        ComboBox_pas_pn->clear();
        for (const std::string& designation : designations)
            ComboBox_pas_pn->addItem(from_windows_1250(designation), QByteArray::fromStdString(designation));
        ComboBox_pas_pn->setCurrentIndex(-1);
        catalogueWord_.clear();
        showKind({});
    });
}

void NormalFitsPage::showCatalogue(galvora::BasisChoice basis, bool preferredOnly)
{
    showListFilter(basis, preferredOnly);
    ladowanie_listy_pas();
}

void NormalFitsPage::showListFilter(galvora::BasisChoice basis, bool preferredOnly)
{
    const QSignalBlocker quietHole(RadioButton_sto);
    const QSignalBlocker quietShaft(RadioButton_stw);
    const QSignalBlocker quietCheck(CheckBox_pnu);
    // An exclusive group cannot go back to no button chosen.
    basisGroup_->setExclusive(false);
    RadioButton_sto->setChecked(basis == galvora::BasisChoice::hole);
    RadioButton_stw->setChecked(basis == galvora::BasisChoice::shaft);
    basisGroup_->setExclusive(true);
    CheckBox_pnu->setChecked(preferredOnly);
}

void NormalFitsPage::showKind(const QString& kind, const QString& why)
{
    Label_rodz->setText(kind);
    Label_rodz->setToolTip(why);
    Label_rodz->setAccessibleDescription(why);
    // No kind needs no room: measuring the empty text would load the bold
    // font at start-up, before any kind is shown.
    if (kind.isEmpty())
        Label_rodz->resize(0, Label_rodz->height());
    else
        Label_rodz->adjustSize();
}

void NormalFitsPage::rodzaj()
{
    clearOutputs();
    // The old fit's kind goes first, so a failed read never leaves it beside the new fit.
    catalogueWord_.clear();
    showKind({});
    run_page_action(context_.messages, [this] {
        const std::string kind = galvora::find_fit_kind(context_.files, selectedDesignation());
        catalogueWord_ = from_windows_1250(kind);
        showKind(catalogueWord_);
    });
}

void NormalFitsPage::pasowanie_wartosci()
{
    const Update update(*this);
    run_page_action(context_.messages, [this] {
        clearOutputs();
        const galvora::Answer answer =
            galvora::answer(context_.files, {Edit_wym_pn->text().toStdString(),
                                             galvora::CatalogueQuery{selectedDesignation(), chosenBasis()}});
        if (answer.size.refusal) {
            show_outcome(context_.messages, *answer.size.refusal);
            Edit_wym_pn->clear();
            return;
        }
        if (answer.refusal) {
            show_outcome(context_.messages, *answer.refusal);
            return;
        }
        // This page has no message box for a side without a value: its mark
        // says it, and the kind label speaks only for figures on show.
        boxes_.show(answer, context_.messages, false);
        if (answer.failure) return;
        if (!answer.clearances) showKind({});
        setAnswer(answer);
        // Where the figures at this size make another kind than the
        // catalogue's word, the label says both and why.
        const std::string differs = answer.note_text(galvora::NoteCode::catalogue_kind_differs);
        if (!differs.empty())
            showKind(QString::fromStdString(answer.catalogue_word) + QStringLiteral(" → ") +
                         QString::fromStdString(std::string(answer.kind_word())),
                     QString::fromStdString(differs));
    });
}

} // namespace galvora::ui

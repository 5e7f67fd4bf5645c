#include "normal_fits_page.h"

#include "fit_arithmetic.h"
#include "number_text.h"
#include "page_action.h"
#include "size_ranges.h"
#include "tolerance_file.h"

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
#include <QStringDecoder>

namespace {

// The texts of the fits file are Windows-1250 bytes.
QString from_windows_1250(const std::string& bytes)
{
    QStringDecoder decoder("windows-1250");
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace

NormalFitsPage::NormalFitsPage(PageContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TabSheet4"));

    // The frame has no buttons of its own: the two radio buttons lie on the
    // page over it, created after it so they are stacked above it.
    place(new QGroupBox(QStringLiteral("Rodzaj pasowania"), this), "RadioGroup1", 15, 5, 146, 71);
    RadioButton_sto = place(new QRadioButton(QStringLiteral("Wg stalego otworu"), this), "RadioButton_sto", 25, 25, 126, 21);
    RadioButton_stw = place(new QRadioButton(QStringLiteral("Wg stalego walka"), this), "RadioButton_stw", 25, 50, 121, 21);
    auto* basisGroup = new QButtonGroup(this);
    basisGroup->addButton(RadioButton_sto);
    basisGroup->addButton(RadioButton_stw);
    // Only a button becoming chosen reloads the list: a click on the one
    // already chosen changes nothing and raises nothing.
    connect(RadioButton_sto, &QRadioButton::toggled, this, &NormalFitsPage::RadioButtonToggled);
    connect(RadioButton_stw, &QRadioButton::toggled, this, &NormalFitsPage::RadioButtonToggled);

    CheckBox_pnu = place(new QCheckBox(QStringLiteral("Tylko pasowania uprzywilejowane"), this), "CheckBox_pnu", 10, 80, 186, 21);
    connect(CheckBox_pnu, &QCheckBox::toggled, this, &NormalFitsPage::ladowanie_listy_pas);

    Edit_wym_pn = place(new QLineEdit(this), "Edit_wym_pn", 0, 110, 51, 21);
    set_hint(Edit_wym_pn, QStringLiteral("Wymiar nominalny"));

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
    Label_rodz->adjustSize();

    auto* groupBox4 = place(new QGroupBox(QStringLiteral("Otwór"), this), "GroupBox4", 0, 160, 96, 106);
    static_text(groupBox4, "StaticText23", 15, 20, 24, 17, QStringLiteral("ES="));
    hole_.upper = output_box(groupBox4, "ListBox_ES_o_pn", 45, 15, 40, 20);
    set_hint(hole_.upper, QStringLiteral("Odchylka górna otworu"));
    static_text(groupBox4, "StaticText24", 15, 35, 23, 17, QStringLiteral("EI ="));
    hole_.lower = output_box(groupBox4, "ListBox_EI_o_pn", 45, 35, 40, 20);
    set_hint(hole_.lower, QStringLiteral("Odchylka dolna otworu"));
    static_text(groupBox4, "StaticText25", 10, 60, 23, 17, QStringLiteral("max"));
    hole_.largest = output_box(groupBox4, "ListBox_Nmax_o_pn", 35, 60, 54, 20);
    set_hint(hole_.largest, QStringLiteral("Wymiar maksymalny"));
    static_text(groupBox4, "StaticText26", 15, 80, 20, 17, QStringLiteral("min"));
    hole_.smallest = output_box(groupBox4, "ListBox_Nmin_o_pn", 35, 80, 54, 20);
    set_hint(hole_.smallest, QStringLiteral("Wymiar minimalny"), HintShown::no);

    auto* groupBox5 = place(new QGroupBox(QStringLiteral("Walek"), this), "GroupBox5", 100, 160, 96, 106);
    static_text(groupBox5, "StaticText27", 15, 20, 21, 17, QStringLiteral("es="));
    shaft_.upper = output_box(groupBox5, "ListBox_es_w_pn", 45, 15, 40, 20);
    set_hint(shaft_.upper, QStringLiteral("Odchylka górna walka"));
    static_text(groupBox5, "StaticText28", 15, 35, 21, 17, QStringLiteral("ei ="));
    shaft_.lower = output_box(groupBox5, "ListBox_ei_w_pn", 45, 35, 40, 20);
    set_hint(shaft_.lower, QStringLiteral("Odchylka dolna walka"));
    static_text(groupBox5, "StaticText29", 10, 60, 23, 17, QStringLiteral("max"));
    shaft_.largest = output_box(groupBox5, "ListBox_nmax_w_pn", 35, 60, 54, 20);
    set_hint(shaft_.largest, QStringLiteral("Wymiar maksymalny"));
    static_text(groupBox5, "StaticText30", 15, 80, 20, 17, QStringLiteral("min"));
    shaft_.smallest = output_box(groupBox5, "ListBox_Nmin_w_pn", 35, 80, 54, 20);
    set_hint(shaft_.smallest, QStringLiteral("Wymiar minimalny"), HintShown::no);

    clearances_ = clearance_group(
        this, 270,
        {"GroupBox6",
         {"StaticText31", "StaticText32", "StaticText33", "StaticText34", "StaticText35", "StaticText36"},
         {"ListBox_Wmax_pn", "ListBox_Wmin_pn", "ListBox_Wsr_pn", "ListBox_Lmax_pn", "ListBox_Lmin_pn",
          "ListBox_Lsr_pn"}});

    QWidget* const tabOrder[] = {
        RadioButton_sto, RadioButton_stw,  CheckBox_pnu,     Edit_wym_pn,      ComboBox_pas_pn,
        Button4,         hole_.upper,      hole_.lower,      hole_.largest,    hole_.smallest,
        shaft_.upper,    shaft_.lower,     shaft_.largest,   shaft_.smallest,  clearances_.Wmax,
        clearances_.Wmin, clearances_.Wsr, clearances_.Lmax, clearances_.Lmin, clearances_.Lsr,
    };
    set_tab_order(tabOrder);
}

void NormalFitsPage::clearOutputs()
{
    hole_.clear();
    shaft_.clear();
    clearances_.clear();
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
        // Read the whole list first, so a failed read leaves the old entries.
        const std::vector<std::string> designations =
            galvora::load_fit_list(context_.files.fits_file, chosenBasis(), CheckBox_pnu->isChecked());

        // Refilling the list is no choice of the user: no kind is looked up.
        const QSignalBlocker quiet(ComboBox_pas_pn);
        ComboBox_pas_pn->clear();
        for (const std::string& designation : designations)
            ComboBox_pas_pn->addItem(from_windows_1250(designation), QByteArray::fromStdString(designation));
        ComboBox_pas_pn->setCurrentIndex(-1);
    });
}

void NormalFitsPage::rodzaj()
{
    run_page_action(context_.messages, [this] {
        clearOutputs();
        const std::string kind = galvora::find_fit_kind(context_.files.fits_file, selectedDesignation());
        Label_rodz->setText(from_windows_1250(kind));
        Label_rodz->adjustSize();
    });
}

void NormalFitsPage::pasowanie_wartosci()
{
    run_page_action(context_.messages, [this] {
        clearOutputs();
        galvora::TWorkValues& work = context_.work;
        work.nominal = galvora::parse_dimension(Edit_wym_pn->text().toStdString());
        if (!galvora::size_accepted(work.nominal)) {
            context_.messages.information(QStringLiteral("Wymiar poza zakresem"));
            Edit_wym_pn->clear();
            return;
        }
        galvora::classify_range(work);

        const galvora::TDesignationParts parts = galvora::split_designation(selectedDesignation(), chosenBasis());
        const std::filesystem::path& file = context_.files.tolerance_file;

        // A side without a usable record is reported and left empty rather
        // than shown as zero deviations: those would be wrong figures.
        const galvora::BasisTolerance hole =
            galvora::find_basis_tolerance(file, work.range_no, parts.letter_o, parts.grade_o, galvora::kHoleKind);
        if (hole.found)
            hole_.show(hole.upper, hole.lower, galvora::size_limits(work.nominal, hole.upper, hole.lower));
        else
            context_.messages.information(QStringLiteral("Brak wartosci dla otworu"));

        const galvora::BasisTolerance shaft =
            galvora::find_basis_tolerance(file, work.range_no, parts.letter_w, parts.grade_w, galvora::kShaftKind);
        if (shaft.found)
            shaft_.show(shaft.upper, shaft.lower, galvora::size_limits(work.nominal, shaft.upper, shaft.lower));
        else
            context_.messages.information(QStringLiteral("Brak wartosci dla walka"));

        if (hole.found && shaft.found)
            clearances_.show(galvora::compute_clearances(hole.upper, hole.lower, shaft.upper, shaft.lower));
    });
}

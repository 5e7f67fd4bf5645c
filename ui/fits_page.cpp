#include "fits_page.h"

#include "fit_arithmetic.h"
#include "number_text.h"
#include "page_action.h"
#include "selector_lists.h"
#include "size_ranges.h"
#include "tolerance_file.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QComboBox* selector(QWidget* parent, const char* name, int left, int top, const QStringList& entries,
                    const QString& hint)
{
    auto* box = place(new QComboBox(parent), name, left, top, 46, 21);
    box->addItems(entries);
    box->setCurrentIndex(-1);
    set_hint(box, hint);
    return box;
}

// The letter (at most two characters) and the grade (0 when none is chosen)
// of one side, as the tolerance lookup takes them.
void take_selection(galvora::TWorkValues& work, const QComboBox* letter, const QComboBox* grade)
{
    work.letter = galvora::Letter::from(letter->currentText().toLatin1().toStdString());
    work.grade = galvora::whole_number_8bit(grade->currentText().toLatin1().toStdString());
}

} // namespace

FitsPage::FitsPage(PageContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TabSheet3"));

    Edit_wym_p = place(new QLineEdit(this), "Edit_wym_p", 5, 20, 60, 21);
    set_hint(Edit_wym_p, QStringLiteral("Wymiar nominalny"));
    ComboBox_litera_p_o = selector(this, "ComboBox_litera_p_o", 71, 10, kHoleLetters, QStringLiteral("Litera otworu"));
    ComboBox_IT_p_o = selector(this, "ComboBox_IT_p_o", 116, 10, kGrades, QStringLiteral("Klasa IT otworu"));
    ComboBox_litera_p_w = selector(this, "ComboBox_litera_p_w", 71, 40, kShaftLetters, QStringLiteral("Litera walka"));
    ComboBox_IT_p_w = selector(this, "ComboBox_IT_p_w", 116, 40, kGrades, QStringLiteral("Klasa IT walka"));

    auto* bevel1 = place(new QFrame(this), "Bevel1", 66, 30, 101, 6);
    bevel1->setFrameShape(QFrame::HLine);
    bevel1->setFrameShadow(QFrame::Raised);

    Button3 = place(new QPushButton(QStringLiteral("Pokaż"), this), "Button3", 35, 70, 96, 21);
    connect(Button3, &QPushButton::clicked, this, &FitsPage::pasowanie);

    auto* groupBox1 = place(new QGroupBox(QStringLiteral("Otwór"), this), "GroupBox1", 0, 100, 96, 106);
    static_text(groupBox1, "StaticText9", 5, 60, 29, 17, QStringLiteral("max="));
    hole_.largest = output_box(groupBox1, "ListBox_Nmax_p_o", 35, 60, 50, 20);
    static_text(groupBox1, "StaticText12", 5, 80, 29, 17, QStringLiteral("min ="));
    hole_.smallest = output_box(groupBox1, "ListBox_Nmin_p_o", 35, 80, 50, 20);

    // The hole's two deviations lie on the page itself, over GroupBox1:
    // created after it, so they are stacked above it.
    static_text(this, "StaticText10", 25, 115, 24, 17, QStringLiteral("ES="));
    hole_.upper = output_box(this, "ListBox_ES_p_o", 50, 115, 41, 20);
    static_text(this, "StaticText11", 25, 135, 23, 17, QStringLiteral("EI ="));
    hole_.lower = output_box(this, "ListBox_EI_p_o", 50, 135, 41, 20);

    auto* groupBox2 = place(new QGroupBox(QStringLiteral("Walek"), this), "GroupBox2", 100, 100, 96, 106);
    static_text(groupBox2, "StaticText13", 20, 15, 21, 17, QStringLiteral("es="));
    shaft_.upper = output_box(groupBox2, "ListBox_es_p_w", 45, 15, 41, 20);
    static_text(groupBox2, "StaticText14", 20, 35, 21, 17, QStringLiteral("ei ="));
    shaft_.lower = output_box(groupBox2, "ListBox_ei_p_w", 45, 35, 41, 20);
    static_text(groupBox2, "StaticText15", 5, 60, 29, 17, QStringLiteral("max="));
    shaft_.largest = output_box(groupBox2, "ListBox_Nmax_p_w", 35, 60, 50, 20);
    static_text(groupBox2, "StaticText16", 5, 80, 29, 17, QStringLiteral("min ="));
    shaft_.smallest = output_box(groupBox2, "ListBox_Nmin_p_w", 35, 80, 50, 20);

    clearances_ = clearance_group(
        this, 210,
        {"GroupBox3",
         {"StaticText17", "StaticText18", "StaticText21", "StaticText19", "StaticText20", "StaticText22"},
         {"ListBox_Wmax", "ListBox_Wmin", "ListBox_Wsr", "ListBox_Lmax", "ListBox_Lmin", "ListBox_Lsr"}});

    QWidget* const tabOrder[] = {
        Edit_wym_p,       ComboBox_litera_p_o, ComboBox_IT_p_o,  ComboBox_litera_p_w, ComboBox_IT_p_w,
        Button3,          hole_.upper,         hole_.lower,      hole_.largest,       hole_.smallest,
        shaft_.upper,     shaft_.lower,        shaft_.largest,   shaft_.smallest,     clearances_.Wmax,
        clearances_.Wmin, clearances_.Lmax,    clearances_.Lmin, clearances_.Wsr,     clearances_.Lsr,
    };
    set_tab_order(tabOrder);
}

void FitsPage::clearOutputs()
{
    hole_.clear();
    shaft_.clear();
    clearances_.clear();
}

void FitsPage::pasowanie()
{
    run_page_action(context_.messages, [this] {
        clearOutputs();
        galvora::TWorkValues& work = context_.work;
        work.nominal = galvora::parse_dimension(Edit_wym_p->text().toStdString());
        if (!galvora::size_accepted(work.nominal)) {
            context_.messages.information(QStringLiteral("Wymiar poza zakresem"));
            Edit_wym_p->clear();
            return;
        }
        galvora::classify_range(work);

        // Both sides are looked up on every press: a missing hole value only
        // skips the hole's boxes, the shaft is still shown.
        take_selection(work, ComboBox_litera_p_o, ComboBox_IT_p_o);
        galvora::find_tolerance(work, context_.files.tolerance_file);
        const bool holeFound = work.found == 1;
        if (holeFound)
            hole_.show(work.ES, work.EI, work.Nmax_o, work.Nmin_o);
        else
            context_.messages.information(QStringLiteral("Brak wartosci dla otworu"));

        take_selection(work, ComboBox_litera_p_w, ComboBox_IT_p_w);
        galvora::find_tolerance(work, context_.files.tolerance_file);
        const bool shaftFound = work.found == 1;
        if (shaftFound)
            shaft_.show(work.es, work.ei, work.Nmax_w, work.Nmin_w);
        else
            context_.messages.information(QStringLiteral("Brak wartosci dla walka"));

        if (holeFound && shaftFound) clearances_.show(galvora::compute_clearances(work.ES, work.EI, work.es, work.ei));
    });
}

#include "dobor/size_check_form.h"

#include "dobor/form_parts.h"
#include "selection/requirement_text.h"
#include "text/class_text.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace galvora::ui {

using namespace form;


SizeCheckForm::SizeCheckForm(QWidget* parent) : QWidget(parent)
{
    Edit_wym_spr = line_edit("Edit_wym_spr", QStringLiteral("Wymiar nominalny w mm"), QStringLiteral("np. 25"));
    Edit_klasa_spr = line_edit("Edit_klasa_spr", QStringLiteral("Klasa otworu lub wałka albo pasowanie"),
                               QStringLiteral("np. H7 lub H7/g6"));
    Memo_pomiary = new QPlainTextEdit;
    Memo_pomiary->setObjectName(QStringLiteral("Memo_pomiary"));
    Memo_pomiary->setAccessibleName(QStringLiteral("Zmierzone wymiary w mm"));
    Memo_pomiary->setToolTip(QStringLiteral(
        "Jeden wymiar w wierszu; można wkleić kolumnę z arkusza.\n"
        "Przy pasowaniu w wierszu para: otwór i wałek rozdzielone tabulatorem, średnikiem lub spacją\n"
        "(można wkleić dwie kolumny); pusta komórka, np. „;24,985”, sprawdza tylko drugą część."));
    Memo_pomiary->setTabChangesFocus(true);
    Memo_pomiary->setMaximumHeight(Memo_pomiary->fontMetrics().height() * 5 + 12);
    for (QLineEdit* edit : {Edit_wym_spr, Edit_klasa_spr}) {
        connect(edit, &QLineEdit::textEdited, this, &SizeCheckForm::edited);
        connect(edit, &QLineEdit::returnPressed, this, &SizeCheckForm::entered);
    }
    connect(Memo_pomiary, &QPlainTextEdit::textChanged, this, &SizeCheckForm::edited);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(caption(QStringLiteral("&Wymiar [mm]:"), Edit_wym_spr), 0, 0);
    grid->addWidget(Edit_wym_spr, 0, 1);
    grid->addWidget(caption(QStringLiteral("&Klasa lub pasowanie:"), Edit_klasa_spr), 0, 2);
    grid->addWidget(Edit_klasa_spr, 0, 3);
    grid->addWidget(caption(QStringLiteral("Z&mierzone [mm]:"), Memo_pomiary), 1, 0, Qt::AlignTop);
    grid->addWidget(Memo_pomiary, 1, 1, 1, 3);
    grid->setColumnStretch(4, 1);
}

std::variant<galvora::SizeCheck, galvora::FitCheck, QString> SizeCheckForm::check() const
{
    const std::string size = Edit_wym_spr->text().trimmed().toStdString();
    const std::string designation = Edit_klasa_spr->text().trimmed().toStdString();
    if (size.empty() || designation.empty()) return QStringLiteral("Podaj wymiar nominalny, klasę i zmierzone wymiary.");
    // A header row pasted with the column is passed over, and said.
    const galvora::PastedValues pasted = galvora::without_lines_of_words(Memo_pomiary->toPlainText().toStdString());
    skipped_ = pasted.skipped;
    const std::string& measured = pasted.text;
    if (designation.find('/') != std::string::npos) {
        const galvora::Parsed<galvora::FitClasses> classes = galvora::parse_fit_classes(designation);
        if (!classes.value) return text_of("Pasowanie: " + classes.error + ".");
        // A single number cannot be given a side by guessing: the line is refused.
        const galvora::Parsed<std::vector<galvora::MeasuredPair>> pairs = galvora::parse_measured_pairs(measured);
        if (!pairs.value) return text_of("Zmierzone: " + pairs.error + ".");
        return galvora::FitCheck{size, {classes.value->hole, classes.value->shaft, true}, *pairs.value};
    }
    const galvora::Parsed<galvora::ClassKey> cls = galvora::parse_tolerance_class(designation);
    if (!cls.value) return text_of("Klasa: " + cls.error + ".");
    const galvora::Parsed<std::vector<double>> values = galvora::parse_measured_sizes(measured);
    if (!values.value) return text_of("Zmierzone: " + values.error + ".");
    return galvora::SizeCheck{size, *cls.value, *values.value};
}

void SizeCheckForm::setCheck(const galvora::SizeCheck& check)
{
    QStringList lines;
    for (double value : check.values) lines << millimetre_text(value);
    Edit_wym_spr->setText(text_of(check.size_text));
    Edit_klasa_spr->setText(text_of(check.key.text()));
    Memo_pomiary->setPlainText(lines.join(QLatin1Char('\n')));
}

void SizeCheckForm::setCheck(const galvora::FitCheck& check)
{
    // Pairs as two spreadsheet columns: an empty cell for a part not measured.
    const auto cell = [](const std::optional<double>& mm) { return mm ? millimetre_text(*mm) : QString(); };
    QStringList lines;
    for (const galvora::MeasuredPair& pair : check.pairs) lines << cell(pair.hole) + QLatin1Char('\t') + cell(pair.shaft);
    Edit_wym_spr->setText(text_of(check.size_text));
    Edit_klasa_spr->setText(text_of(check.fit.hole.text() + "/" + check.fit.shaft.text()));
    Memo_pomiary->setPlainText(lines.join(QLatin1Char('\n')));
}

} // namespace galvora::ui

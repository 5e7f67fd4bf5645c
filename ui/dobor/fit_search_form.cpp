#include "dobor/fit_search_form.h"

#include "dobor/form_parts.h"
#include "iso/tolerance_letters.h"
#include "selection/requirement_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <tuple>

namespace galvora::ui {

using namespace form;

namespace {

constexpr std::array kBases{galvora::SearchBasis::hole, galvora::SearchBasis::shaft, galvora::SearchBasis::any};

} // namespace

FitSearchForm::FitSearchForm(QWidget* parent) : QWidget(parent)
{
    Edit_wym_luz = line_edit("Edit_wym_luz", QStringLiteral("Wymiar nominalny w mm"), QStringLiteral("np. 40"));
    Edit_luz_min = line_edit("Edit_luz_min", QStringLiteral("Najmniejszy luz w µm"), QStringLiteral("dowolny"));
    Edit_luz_max = line_edit("Edit_luz_max", QStringLiteral("Największy luz w µm"), QStringLiteral("dowolny"));
    ComboBox_zakres = combo("ComboBox_zakres", QStringLiteral("Zakres poszukiwań"),
                            {QStringLiteral("Wszystkie klasy ISO"), QStringLiteral("Katalog pasowań normalnych")});
    ComboBox_baza = combo("ComboBox_baza", QStringLiteral("Układ pasowań"),
                          {QStringLiteral("Stały otwór (H)"), QStringLiteral("Stały wałek (h)"),
                           QStringLiteral("Dowolny")});
    CheckBox_uprzywilejowane = new QCheckBox(QStringLiteral("Tylko uprzywilejowane"));
    CheckBox_uprzywilejowane->setObjectName(QStringLiteral("CheckBox_uprzywilejowane"));
    CheckBox_uprzywilejowane->setEnabled(false);
    SpinBox_IT_od = new QSpinBox;
    SpinBox_IT_do = new QSpinBox;
    for (auto [box, name, accessible, value] :
         {std::tuple(SpinBox_IT_od, "SpinBox_IT_od", "Najdokładniejsza klasa IT", 5),
          std::tuple(SpinBox_IT_do, "SpinBox_IT_do", "Najmniej dokładna klasa IT", 11)}) {
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(QString::fromUtf8(accessible));
        box->setRange(galvora::kLowestGrade, galvora::kHighestGrade);
        box->setPrefix(QStringLiteral("IT"));
        box->setValue(value);
        connect(box, &QSpinBox::valueChanged, this, &FitSearchForm::edited);
    }
    CheckBox_wykluczone = new QCheckBox(QStringLiteral("Także klasy wykluczone przy tym wymiarze"));
    CheckBox_wykluczone->setObjectName(QStringLiteral("CheckBox_wykluczone"));
    CheckBox_wykluczone->setToolTip(QStringLiteral("Klasy, których ISO 286-1 nie stosuje do 1 mm, z uwagą"));
    CheckBox_rzadkie = new QCheckBox(QStringLiteral("Także rzadkie litery (cd, ef, fg)"));
    CheckBox_rzadkie->setObjectName(QStringLiteral("CheckBox_rzadkie"));
    SpinBox_ile = limit_box("SpinBox_ile");
    connect(SpinBox_ile, &QSpinBox::valueChanged, this, &FitSearchForm::edited);
    for (QLineEdit* edit : {Edit_wym_luz, Edit_luz_min, Edit_luz_max}) {
        connect(edit, &QLineEdit::textEdited, this, &FitSearchForm::edited);
        connect(edit, &QLineEdit::returnPressed, this, &FitSearchForm::entered);
    }
    connect(ComboBox_zakres, &QComboBox::currentIndexChanged, this, [this](int index) {
        CheckBox_uprzywilejowane->setEnabled(index == 1);
        SpinBox_IT_od->setEnabled(index == 0);
        SpinBox_IT_do->setEnabled(index == 0);
        Q_EMIT edited();
    });
    connect(ComboBox_baza, &QComboBox::currentIndexChanged, this, &FitSearchForm::edited);
    for (QCheckBox* box : {CheckBox_uprzywilejowane, CheckBox_wykluczone, CheckBox_rzadkie})
        connect(box, &QCheckBox::toggled, this, &FitSearchForm::edited);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(caption(QStringLiteral("&Wymiar [mm]:"), Edit_wym_luz), 0, 0);
    grid->addWidget(Edit_wym_luz, 0, 1);
    grid->addWidget(caption(QStringLiteral("Luz o&d [µm]:"), Edit_luz_min), 0, 2);
    grid->addWidget(Edit_luz_min, 0, 3);
    grid->addWidget(caption(QStringLiteral("d&o [µm]:"), Edit_luz_max), 0, 4);
    grid->addWidget(Edit_luz_max, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("ujemny luz to wcisk")), 0, 6);
    grid->addWidget(caption(QStringLiteral("&Zakres:"), ComboBox_zakres), 1, 0);
    grid->addWidget(ComboBox_zakres, 1, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("&Układ:"), ComboBox_baza), 1, 3);
    grid->addWidget(ComboBox_baza, 1, 4, 1, 2);
    grid->addWidget(CheckBox_uprzywilejowane, 1, 6);
    grid->addWidget(caption(QStringLiteral("Klasy &IT:"), SpinBox_IT_od), 2, 0);
    grid->addWidget(SpinBox_IT_od, 2, 1);
    grid->addWidget(caption(QStringLiteral("do"), SpinBox_IT_do), 2, 2);
    grid->addWidget(SpinBox_IT_do, 2, 3);
    grid->addWidget(CheckBox_wykluczone, 2, 4, 1, 3);
    grid->addWidget(caption(QStringLiteral("Pokaż &najlepsze:"), SpinBox_ile), 3, 0);
    grid->addWidget(SpinBox_ile, 3, 1);
    grid->addWidget(CheckBox_rzadkie, 3, 4, 1, 3);
    grid->setColumnStretch(7, 1);
}

std::variant<galvora::FitSearch, QString> FitSearchForm::search() const
{
    const std::string size = Edit_wym_luz->text().trimmed().toStdString();
    if (size.empty()) return QStringLiteral("Podaj wymiar nominalny i wymagany luz.");
    const auto min = galvora::parse_micrometres(Edit_luz_min->text().toStdString());
    const auto max = galvora::parse_micrometres(Edit_luz_max->text().toStdString());
    for (const auto* p : {&min, &max})
        if (!p->value) return text_of("Luz: " + p->error + ".");

    galvora::FitSearch search;
    search.size_text = size;
    if (*min.value) search.min_clearance = **min.value / 1000;
    if (*max.value) search.max_clearance = **max.value / 1000;
    search.catalogue_only = ComboBox_zakres->currentIndex() == 1;
    search.preferred_only = search.catalogue_only && CheckBox_uprzywilejowane->isChecked();
    search.include_rare = CheckBox_rzadkie->isChecked();
    search.basis = kBases[static_cast<std::size_t>(ComboBox_baza->currentIndex())];
    search.grades = {static_cast<std::uint8_t>(SpinBox_IT_od->value()),
                     static_cast<std::uint8_t>(SpinBox_IT_do->value())};
    search.include_excluded = CheckBox_wykluczone->isChecked();
    search.limit = static_cast<std::size_t>(SpinBox_ile->value());
    return search;
}

void FitSearchForm::setSearch(const galvora::FitSearch& search)
{
    Edit_wym_luz->setText(text_of(search.size_text));
    Edit_luz_min->setText(micrometre_text(search.min_clearance));
    Edit_luz_max->setText(micrometre_text(search.max_clearance));
    ComboBox_zakres->setCurrentIndex(search.catalogue_only ? 1 : 0);
    const auto basis = std::find(kBases.begin(), kBases.end(), search.basis);
    ComboBox_baza->setCurrentIndex(static_cast<int>(basis - kBases.begin()));
    CheckBox_uprzywilejowane->setChecked(search.catalogue_only && search.preferred_only);
    SpinBox_IT_od->setValue(search.grades.first);
    SpinBox_IT_do->setValue(search.grades.last);
    CheckBox_wykluczone->setChecked(search.include_excluded);
    CheckBox_rzadkie->setChecked(search.include_rare);
    SpinBox_ile->setValue(static_cast<int>(std::min<std::size_t>(search.limit, 99999)));
}

} // namespace galvora::ui

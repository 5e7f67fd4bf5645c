#include "dobor/U_dobor.h"

#include "wykres/U_wykres.h"
#include "selection/class_selection.h"
#include "common/copy_text.h"
#include "selection/fit_selection.h"
#include "common/interface_font.h"
#include "text/number_text.h"
#include "selection/requirement_text.h"
#include "selection/size_check.h"
#include "text/class_text.h"
#include "iso/tolerance_letters.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace galvora::ui {

namespace {

using galvora::NumberStyle;

// A search starts this long after the last keystroke: long enough to let a
// number be typed whole, short enough to feel immediate.
constexpr int kDebounceMs = 300;

enum PartIndex { kFits = 0, kClasses = 1, kChecks = 2 };

QString qs(const std::string& text) { return QString::fromStdString(text); }
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A figure in µm: as the window shows it, and as the clipboard takes it.
QString shown_um(double mm, NumberStyle::Sign sign = NumberStyle::Sign::minus)
{
    return qs(galvora::format_number(mm, {NumberStyle::Unit::micrometre, sign}));
}

QString copied_um(double mm)
{
    return qs(galvora::format_number(mm, copy_number_style(NumberStyle::Unit::micrometre)));
}

template <typename Cell>
Cell um_cell(double mm, NumberStyle::Sign sign = NumberStyle::Sign::minus)
{
    return {shown_um(mm, sign), copied_um(mm)};
}

template <typename Cell>
Cell um_cell(const std::optional<double>& mm)
{
    return mm ? um_cell<Cell>(*mm) : Cell{QStringLiteral("—"), QString()};
}

template <typename Cell>
Cell text_cell(const QString& text)
{
    return {text, text};
}

QString catalogue_word(const galvora::CatalogueMark& m)
{
    return m.preferred ? QStringLiteral("uprzywilejowane") : m.listed ? QStringLiteral("katalog") : QString();
}

QLineEdit* line_edit(const char* name, const QString& accessible, const QString& placeholder = {})
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(accessible);
    edit->setToolTip(accessible);
    edit->setPlaceholderText(placeholder);
    return edit;
}

QComboBox* combo(const char* name, const QString& accessible, const QStringList& entries)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessible);
    box->addItems(entries);
    return box;
}

QLabel* caption(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

QLabel* status_label(const char* name, const QString& accessible)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(accessible);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

} // namespace

TForm_dobor::TForm_dobor(const galvora::DataFiles& files, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      files_(files)
{
    setObjectName(QStringLiteral("Form_dobor"));
    setWindowTitle(QStringLiteral("Dobór pasowań i klas"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(interface_font());
}

void TForm_dobor::setVisible(bool visible)
{
    if (visible) build();
    QDialog::setVisible(visible);
}

// The contents are made when the window is first shown: some hundred
// widgets, three tables and their polish, which a start-up need not pay.
void TForm_dobor::build()
{
    if (Tryby) return;
    debounce_ = new QTimer(this);
    debounce_->setSingleShot(true);
    debounce_->setInterval(kDebounceMs);
    connect(debounce_, &QTimer::timeout, this, &TForm_dobor::runSearches);

    Tryby = new QTabWidget(this);
    Tryby->setObjectName(QStringLiteral("Tryby"));
    Tryby->setAccessibleName(QStringLiteral("Rodzaj doboru"));
    Tryby->addTab(buildFitPart(), QStringLiteral("Pasowanie z wymaganego luzu"));
    Tryby->addTab(buildClassPart(), QStringLiteral("Klasa z wymaganych odchyłek"));
    Tryby->addTab(buildCheckPart(), QStringLiteral("Sprawdzenie wymiaru"));
    connect(Tryby, &QTabWidget::currentChanged, this, &TForm_dobor::rowChosen);

    Button_pokaz = new QPushButton(QStringLiteral("Pokaż na stronie"), this);
    Button_pokaz->setObjectName(QStringLiteral("Button_pokaz"));
    Button_pokaz->setToolTip(QStringLiteral("Pokazuje wybrane pasowanie lub klasę na stronie okna głównego"));
    Button_pokaz->setEnabled(false);
    Button_kopiuj = new QPushButton(QStringLiteral("Kopiuj wszystko"), this);
    Button_kopiuj->setObjectName(QStringLiteral("Button_kopiuj"));
    Button_kopiuj->setToolTip(QStringLiteral("Kopiuje całą tabelę do schowka (wartości rozdzielone tabulatorami)"));
    // Enter searches in the boxes; it must not press a button as well.
    for (QPushButton* b : {Button_pokaz, Button_kopiuj}) b->setAutoDefault(false);
    connect(Button_pokaz, &QPushButton::clicked, this, &TForm_dobor::PokazClick);
    connect(Button_kopiuj, &QPushButton::clicked, this, &TForm_dobor::KopiujClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button_pokaz);
    buttons->addWidget(Button_kopiuj);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Tryby, 1);
    all->addLayout(buttons);
    resize(QSize(820, 480).expandedTo(sizeHint()));
    // The window opens ready for the size, not on its tab bar.
    Edit_wym_luz->setFocus();
}

QTableWidget* TForm_dobor::newTable(const char* name, const QString& accessibleName)
{
    auto* table = new QTableWidget;
    table->setObjectName(QString::fromLatin1(name));
    table->setAccessibleName(accessibleName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    connect(table, &QTableWidget::itemSelectionChanged, this, &TForm_dobor::rowChosen);
    // Ctrl+C copies the chosen rows, as a spreadsheet does; the view's own
    // Ctrl+C would copy a single cell.
    table->installEventFilter(this);
    return table;
}

void TForm_dobor::watch(QLineEdit* edit, int part)
{
    connect(edit, &QLineEdit::textEdited, this, [this, part] { searchSoon(part); });
    connect(edit, &QLineEdit::returnPressed, this, [this, part] { searchNow(part); });
}

QWidget* TForm_dobor::buildFitPart()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Tab_luz"));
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
        connect(box, &QSpinBox::valueChanged, this, [this] { searchSoon(kFits); });
    }
    CheckBox_wykluczone = new QCheckBox(QStringLiteral("Także klasy wykluczone przy tym wymiarze"));
    CheckBox_wykluczone->setObjectName(QStringLiteral("CheckBox_wykluczone"));
    CheckBox_wykluczone->setToolTip(QStringLiteral("Klasy, których ISO 286-1 nie stosuje do 1 mm, z uwagą"));
    watch(Edit_wym_luz, kFits);
    watch(Edit_luz_min, kFits);
    watch(Edit_luz_max, kFits);
    connect(ComboBox_zakres, &QComboBox::currentIndexChanged, this, [this](int index) {
        CheckBox_uprzywilejowane->setEnabled(index == 1);
        SpinBox_IT_od->setEnabled(index == 0);
        SpinBox_IT_do->setEnabled(index == 0);
        searchSoon(kFits);
    });
    connect(ComboBox_baza, &QComboBox::currentIndexChanged, this, [this] { searchSoon(kFits); });
    for (QCheckBox* box : {CheckBox_uprzywilejowane, CheckBox_wykluczone})
        connect(box, &QCheckBox::toggled, this, [this] { searchSoon(kFits); });

    auto* grid = new QGridLayout;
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
    grid->setColumnStretch(7, 1);

    Part& part = parts_[kFits];
    part.table = newTable("Table_pasowania", QStringLiteral("Znalezione pasowania"));
    part.status = status_label("Label_stan_luz", QStringLiteral("Wynik doboru pasowań"));
    auto* box = new QVBoxLayout(page);
    box->addLayout(grid);
    box->addWidget(part.table, 1);
    box->addWidget(part.status);
    return page;
}

QWidget* TForm_dobor::buildClassPart()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Tab_klasa"));
    Edit_wym_klasa = line_edit("Edit_wym_klasa", QStringLiteral("Wymiar nominalny w mm"), QStringLiteral("np. 25"));
    ComboBox_strona = combo("ComboBox_strona", QStringLiteral("Otwór czy wałek"),
                            {QStringLiteral("Otwór"), QStringLiteral("Wałek")});
    ComboBox_postac = combo("ComboBox_postac", QStringLiteral("Postać wymagania"),
                            {QStringLiteral("Odchyłki [µm]"), QStringLiteral("Wymiary graniczne [mm]")});
    Edit_gorna = line_edit("Edit_gorna", QStringLiteral("Wymagana odchyłka górna w µm"), QStringLiteral("dowolna"));
    Edit_dolna = line_edit("Edit_dolna", QStringLiteral("Wymagana odchyłka dolna w µm"), QStringLiteral("dowolna"));
    CheckBox_wykluczone_klasy = new QCheckBox(QStringLiteral("Także klasy wykluczone przy tym wymiarze"));
    CheckBox_wykluczone_klasy->setObjectName(QStringLiteral("CheckBox_wykluczone_klasy"));
    Label_gorna = caption(QString(), Edit_gorna);
    Label_dolna = caption(QString(), Edit_dolna);
    const auto relabel = [this] {
        const bool limits = ComboBox_postac->currentIndex() == 1;
        Label_gorna->setText(limits ? QStringLiteral("Wymiar &górny [mm]:") : QStringLiteral("Odchyłka &górna [µm]:"));
        Label_dolna->setText(limits ? QStringLiteral("Wymiar &dolny [mm]:") : QStringLiteral("Odchyłka &dolna [µm]:"));
        Edit_gorna->setAccessibleName(limits ? QStringLiteral("Wymagany wymiar górny w mm")
                                             : QStringLiteral("Wymagana odchyłka górna w µm"));
        Edit_dolna->setAccessibleName(limits ? QStringLiteral("Wymagany wymiar dolny w mm")
                                             : QStringLiteral("Wymagana odchyłka dolna w µm"));
    };
    relabel();
    connect(ComboBox_postac, &QComboBox::currentIndexChanged, this, [this, relabel] {
        relabel();
        searchSoon(kClasses);
    });
    watch(Edit_wym_klasa, kClasses);
    watch(Edit_gorna, kClasses);
    watch(Edit_dolna, kClasses);
    connect(ComboBox_strona, &QComboBox::currentIndexChanged, this, [this] { searchSoon(kClasses); });
    connect(CheckBox_wykluczone_klasy, &QCheckBox::toggled, this, [this] { searchSoon(kClasses); });

    auto* grid = new QGridLayout;
    grid->addWidget(caption(QStringLiteral("&Wymiar [mm]:"), Edit_wym_klasa), 0, 0);
    grid->addWidget(Edit_wym_klasa, 0, 1);
    grid->addWidget(caption(QStringLiteral("&Część:"), ComboBox_strona), 0, 2);
    grid->addWidget(ComboBox_strona, 0, 3);
    grid->addWidget(caption(QStringLiteral("&Postać:"), ComboBox_postac), 0, 4);
    grid->addWidget(ComboBox_postac, 0, 5);
    grid->addWidget(Label_gorna, 1, 0);
    grid->addWidget(Edit_gorna, 1, 1);
    grid->addWidget(Label_dolna, 1, 2);
    grid->addWidget(Edit_dolna, 1, 3);
    grid->addWidget(CheckBox_wykluczone_klasy, 1, 4, 1, 2);
    grid->setColumnStretch(6, 1);

    Part& part = parts_[kClasses];
    part.table = newTable("Table_klasy", QStringLiteral("Znalezione klasy"));
    part.status = status_label("Label_stan_klasa", QStringLiteral("Wynik doboru klasy"));
    auto* box = new QVBoxLayout(page);
    box->addLayout(grid);
    box->addWidget(part.table, 1);
    box->addWidget(part.status);
    return page;
}

QWidget* TForm_dobor::buildCheckPart()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Tab_sprawdzenie"));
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
    watch(Edit_wym_spr, kChecks);
    watch(Edit_klasa_spr, kChecks);
    connect(Memo_pomiary, &QPlainTextEdit::textChanged, this, [this] { searchSoon(kChecks); });

    auto* grid = new QGridLayout;
    grid->addWidget(caption(QStringLiteral("&Wymiar [mm]:"), Edit_wym_spr), 0, 0);
    grid->addWidget(Edit_wym_spr, 0, 1);
    grid->addWidget(caption(QStringLiteral("&Klasa lub pasowanie:"), Edit_klasa_spr), 0, 2);
    grid->addWidget(Edit_klasa_spr, 0, 3);
    grid->addWidget(caption(QStringLiteral("Z&mierzone [mm]:"), Memo_pomiary), 1, 0, Qt::AlignTop);
    grid->addWidget(Memo_pomiary, 1, 1, 1, 3);
    grid->setColumnStretch(4, 1);

    Part& part = parts_[kChecks];
    part.table = newTable("Table_pomiary", QStringLiteral("Ocena zmierzonych wymiarów"));
    part.status = status_label("Label_stan_spr", QStringLiteral("Wynik sprawdzenia"));
    auto* box = new QVBoxLayout(page);
    box->addLayout(grid);
    box->addWidget(part.table, 1);
    box->addWidget(part.status);
    return page;
}

bool TForm_dobor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        for (const Part& part : parts_)
            if (watched == part.table) {
                copySelection(part);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_dobor::searchSoon(int part)
{
    pending_[part] = true;
    debounce_->start();
}

void TForm_dobor::searchNow(int part)
{
    pending_[part] = true;
    debounce_->stop();
    runSearches();
}

void TForm_dobor::runSearches()
{
    if (std::exchange(pending_[kFits], false)) szukajPasowan();
    if (std::exchange(pending_[kClasses], false)) szukajKlas();
    if (std::exchange(pending_[kChecks], false)) sprawdzWymiary();
}

void TForm_dobor::szukajPasowan()
{
    Part& part = parts_[kFits];
    const std::string size = Edit_wym_luz->text().trimmed().toStdString();
    if (size.empty()) return fill(part, {}, {}, {}, QStringLiteral("Podaj wymiar nominalny i wymagany luz."));
    const auto min = galvora::parse_micrometres(Edit_luz_min->text().toStdString());
    const auto max = galvora::parse_micrometres(Edit_luz_max->text().toStdString());
    for (const auto* p : {&min, &max})
        if (!p->value) return fill(part, {}, {}, {}, qs("Luz: " + p->error + "."));

    galvora::FitSearch search;
    search.size_text = size;
    if (*min.value) search.min_clearance = **min.value / 1000;
    if (*max.value) search.max_clearance = **max.value / 1000;
    search.catalogue_only = ComboBox_zakres->currentIndex() == 1;
    search.preferred_only = search.catalogue_only && CheckBox_uprzywilejowane->isChecked();
    search.basis = std::array{galvora::SearchBasis::hole, galvora::SearchBasis::shaft,
                              galvora::SearchBasis::any}[static_cast<std::size_t>(ComboBox_baza->currentIndex())];
    search.grades = {static_cast<std::uint8_t>(SpinBox_IT_od->value()),
                     static_cast<std::uint8_t>(SpinBox_IT_do->value())};
    search.include_excluded = CheckBox_wykluczone->isChecked();

    const galvora::FitSelection r = galvora::select_fits(files_, search);
    if (!r.size.accepted()) return fill(part, {}, {}, {}, QStringLiteral("Wymiar poza zakresem"));
    if (r.failure) return fill(part, {}, {}, {}, qs(*r.failure + "."));

    const bool none = r.fits.empty();
    const QString a = r.interference ? QStringLiteral("Wmin") : QStringLiteral("Lmin");
    const QString b = r.interference ? QStringLiteral("Wmax") : QStringLiteral("Lmax");
    const QString margin = none ? QStringLiteral("Poza przy ") : QStringLiteral("Zapas przy ");
    const QStringList header{QStringLiteral("Pasowanie"), a + QStringLiteral(" [µm]"), b + QStringLiteral(" [µm]"),
                             QStringLiteral("Rodzaj"),    QStringLiteral("Otwór"),       QStringLiteral("Wałek"),
                             margin + a + QStringLiteral(" [µm]"), margin + b + QStringLiteral(" [µm]"),
                             QStringLiteral("Katalog")};
    std::vector<std::vector<Cell>> rows;
    std::vector<galvora::Query> queries;
    QStringList notes;
    for (const galvora::FitCandidate& c : none ? r.nearest : r.fits) {
        const galvora::TClearances& f = c.clearances;
        const auto& first = r.interference ? c.margin_max : c.margin_min;
        const auto& second = r.interference ? c.margin_min : c.margin_max;
        const auto shown_margin = [none](const std::optional<double>& m) {
            if (!none) return um_cell<Cell>(m);
            return um_cell<Cell>(m && *m < 0 ? -*m : 0.0);
        };
        rows.push_back({text_cell<Cell>(qs(c.name())), um_cell<Cell>(r.interference ? f.Wmin : f.Lmin),
                        um_cell<Cell>(r.interference ? f.Wmax : f.Lmax),
                        text_cell<Cell>(qs(galvora::fit_kind_word(c.kind))),
                        text_cell<Cell>(QStringLiteral("IT%1").arg(c.hole.grade)),
                        text_cell<Cell>(QStringLiteral("IT%1").arg(c.shaft.grade)), shown_margin(first),
                        shown_margin(second), text_cell<Cell>(catalogue_word(c.catalogue))});
        queries.push_back({size, galvora::FitQuery{c.hole, c.shaft, true}});
        for (const galvora::Note& n : c.notes) notes << qs(c.name() + ": " + n.text);
    }
    QStringList status;
    status << (none ? qs(r.why_none)
                    : QStringLiteral("Znalezione pasowania: %1; zakres: %2.").arg(r.fits.size()).arg(qs(galvora::scope_text(search))));
    for (const std::string& remark : r.remarks) status << qs(remark);
    status << notes;
    fill(part, header, rows, std::move(queries), joined(status));
}

void TForm_dobor::szukajKlas()
{
    Part& part = parts_[kClasses];
    const std::string size = Edit_wym_klasa->text().trimmed().toStdString();
    if (size.empty()) return fill(part, {}, {}, {}, QStringLiteral("Podaj wymiar nominalny i wymagane odchyłki."));
    const auto upper = galvora::parse_micrometres(Edit_gorna->text().toStdString());
    const auto lower = galvora::parse_micrometres(Edit_dolna->text().toStdString());
    for (const auto* p : {&upper, &lower})
        if (!p->value) return fill(part, {}, {}, {}, qs(p->error + "."));

    galvora::ClassSearch search;
    search.size_text = size;
    search.side = ComboBox_strona->currentIndex() == 0 ? galvora::Side::hole : galvora::Side::shaft;
    search.include_excluded = CheckBox_wykluczone_klasy->isChecked();
    if (ComboBox_postac->currentIndex() == 1) {
        galvora::set_wanted_limits(search, galvora::read_size(size).nominal, *upper.value, *lower.value);
    } else {
        if (*upper.value) search.upper = **upper.value / 1000;
        if (*lower.value) search.lower = **lower.value / 1000;
    }
    const galvora::ClassSelection r = galvora::select_classes(files_, search);
    if (!r.size.accepted()) return fill(part, {}, {}, {}, QStringLiteral("Wymiar poza zakresem"));
    if (r.failure) return fill(part, {}, {}, {}, qs(*r.failure + "."));

    const bool hole = search.side == galvora::Side::hole;
    const QString es = hole ? QStringLiteral("ES") : QStringLiteral("es");
    const QString ei = hole ? QStringLiteral("EI") : QStringLiteral("ei");
    const QStringList header{QStringLiteral("Klasa"), es + QStringLiteral(" [µm]"), ei + QStringLiteral(" [µm]"),
                             QStringLiteral("Tolerancja [µm]"), QStringLiteral("Zapas przy ") + es + QStringLiteral(" [µm]"),
                             QStringLiteral("Zapas przy ") + ei + QStringLiteral(" [µm]"), QStringLiteral("Zgodność")};
    std::vector<std::vector<Cell>> rows;
    std::vector<galvora::Query> queries;
    QStringList status;
    for (const galvora::ClassCandidate& c : r.classes) {
        rows.push_back({text_cell<Cell>(qs(c.key.text())), um_cell<Cell>(c.upper, NumberStyle::Sign::plus_minus),
                        um_cell<Cell>(c.lower, NumberStyle::Sign::plus_minus), um_cell<Cell>(c.tolerance()),
                        um_cell<Cell>(c.margin_upper), um_cell<Cell>(c.margin_lower),
                        text_cell<Cell>(c.exact ? QStringLiteral("dokładnie") : QStringLiteral("wewnątrz"))});
        queries.push_back({size, c.key});
        for (const galvora::Note& n : c.notes) status << qs(n.text);
    }
    status.prepend(r.classes.empty() ? qs(r.why_none)
                   : r.exact()   ? QStringLiteral("Dokładnie: %1; razem klas wewnątrz: %2.")
                                     .arg(qs(r.exact()->key.text()))
                                     .arg(r.classes.size())
                                 : QStringLiteral("Żadna klasa nie jest dokładnie taka; wewnątrz: %1.").arg(r.classes.size()));
    for (const std::string& remark : r.remarks) status << qs(remark);
    fill(part, header, rows, std::move(queries), joined(status));
}

void TForm_dobor::sprawdzWymiary()
{
    Part& part = parts_[kChecks];
    const std::string size = Edit_wym_spr->text().trimmed().toStdString();
    const std::string designation = Edit_klasa_spr->text().trimmed().toStdString();
    if (size.empty() || designation.empty())
        return fill(part, {}, {}, {}, QStringLiteral("Podaj wymiar nominalny, klasę i zmierzone wymiary."));
    if (designation.find('/') != std::string::npos) return sprawdzPasowanie(size, designation);
    const galvora::Parsed<galvora::ClassKey> cls = galvora::parse_tolerance_class(designation);
    if (!cls.value) return fill(part, {}, {}, {}, qs("Klasa: " + cls.error + "."));
    const galvora::Parsed<std::vector<double>> values =
        galvora::parse_measured_sizes(Memo_pomiary->toPlainText().toStdString());
    if (!values.value) return fill(part, {}, {}, {}, qs("Zmierzone: " + values.error + "."));

    const galvora::ClassKey& key = *cls.value;
    const galvora::SizeCheckResult r = galvora::check_sizes(files_, {size, key, *values.value});
    if (!r.answer.size.accepted()) return fill(part, {}, {}, {}, QStringLiteral("Wymiar poza zakresem"));
    if (r.answer.failure) return fill(part, {}, {}, {}, qs(*r.answer.failure + "."));
    const galvora::SideAnswer& side = r.answer.first_side();
    if (!side.found()) return fill(part, {}, {}, {}, QStringLiteral("Brak wartości dla tej klasy przy tym wymiarze."));

    const QStringList header{QStringLiteral("Wymiar [mm]"), QStringLiteral("Ocena"), QStringLiteral("Do górnej [µm]"),
                             QStringLiteral("Do dolnej [µm]"), QStringLiteral("Wykorzystanie [%]")};
    std::vector<std::vector<Cell>> rows;
    std::vector<galvora::Query> queries;
    int outside = 0;
    for (const galvora::SizeVerdict& v : r.checks) {
        const bool inside = v.verdict == galvora::Verdict::inside;
        outside += inside ? 0 : 1;
        const QString share = QString::number(static_cast<long>(std::lround(v.share * 100)));
        rows.push_back({{qs(galvora::format_mm(v.value)), copy_number(v.value)},
                        text_cell<Cell>(inside ? qs(galvora::verdict_word(v.verdict)) : qs(v.text())),
                        um_cell<Cell>(v.to_upper), um_cell<Cell>(v.to_lower), text_cell<Cell>(share)});
        queries.push_back({size, key});
    }
    QStringList status{qs(std::string(side.side_word()) + " " + key.text() + ": od " +
                          galvora::format_mm(side.limits.smallest) + " do " + galvora::format_mm(side.limits.largest) +
                          " mm.")};
    if (!r.checks.empty())
        status << (outside == 0 ? QStringLiteral("Wszystkie w tolerancji.")
                                : QStringLiteral("Poza tolerancją: %1 z %2.").arg(outside).arg(r.checks.size()));
    for (const galvora::Note& n : r.answer.notes) status << qs(n.text);
    fill(part, header, rows, std::move(queries), joined(status));
}

void TForm_dobor::sprawdzPasowanie(const std::string& size, const std::string& designation)
{
    Part& part = parts_[kChecks];
    const galvora::Parsed<galvora::FitClasses> classes = galvora::parse_fit_classes(designation);
    if (!classes.value) return fill(part, {}, {}, {}, qs("Pasowanie: " + classes.error + "."));
    // A single number cannot be given a side by guessing: the line is refused.
    const galvora::Parsed<std::vector<galvora::MeasuredPair>> pairs =
        galvora::parse_measured_pairs(Memo_pomiary->toPlainText().toStdString());
    if (!pairs.value) return fill(part, {}, {}, {}, qs("Zmierzone: " + pairs.error + "."));

    const galvora::FitQuery fit{classes.value->hole, classes.value->shaft, true};
    const galvora::FitCheckResult r = galvora::check_fit(files_, {size, fit, *pairs.value});
    if (!r.answer.size.accepted()) return fill(part, {}, {}, {}, QStringLiteral("Wymiar poza zakresem"));
    if (r.answer.failure) return fill(part, {}, {}, {}, qs(*r.answer.failure + "."));
    if (!r.answer.clearances) {
        QStringList missing;
        if (!r.answer.hole->found()) missing << QStringLiteral("Brak wartości dla otworu przy tym wymiarze.");
        if (!r.answer.shaft->found()) missing << QStringLiteral("Brak wartości dla wałka przy tym wymiarze.");
        return fill(part, {}, {}, {}, joined(missing));
    }

    const QStringList header{QStringLiteral("Otwór [mm]"),     QStringLiteral("Wynik otworu"),
                             QStringLiteral("Wałek [mm]"),     QStringLiteral("Wynik wałka"),
                             QStringLiteral("Luz/wcisk [µm]"), QStringLiteral("W granicach pasowania")};
    const auto size_cell = [](const std::optional<galvora::SizeVerdict>& v) {
        return v ? Cell{qs(galvora::format_mm(v->value)), copy_number(v->value)} : Cell{QStringLiteral("—"), QString()};
    };
    const auto verdict_cell = [](const std::optional<galvora::SizeVerdict>& v) {
        if (!v) return Cell{};
        return text_cell<Cell>(v->verdict == galvora::Verdict::inside ? qs(galvora::verdict_word(v->verdict)) : qs(v->text()));
    };
    std::vector<std::vector<Cell>> rows;
    std::vector<galvora::Query> queries;
    std::size_t given = 0;
    std::size_t outside = 0;
    for (const galvora::PairVerdict& v : r.checks) {
        for (const auto* side : {&v.hole, &v.shaft})
            if (*side) {
                ++given;
                outside += (*side)->verdict == galvora::Verdict::inside ? 0 : 1;
            }
        const QString in_fit = !v.clearance_in_fit ? QString()
                               : *v.clearance_in_fit ? QStringLiteral("tak")
                                                     : QStringLiteral("nie");
        rows.push_back({size_cell(v.hole), verdict_cell(v.hole), size_cell(v.shaft), verdict_cell(v.shaft),
                        um_cell<Cell>(v.clearance), text_cell<Cell>(in_fit)});
        queries.push_back({size, fit});
    }
    const galvora::SideAnswer& hole = *r.answer.hole;
    const galvora::SideAnswer& shaft = *r.answer.shaft;
    QStringList status{qs("Pasowanie " + r.answer.name + ": otwór od " + galvora::format_mm(hole.limits.smallest) +
                          " do " + galvora::format_mm(hole.limits.largest) + " mm, wałek od " +
                          galvora::format_mm(shaft.limits.smallest) + " do " + galvora::format_mm(shaft.limits.largest) +
                          " mm; luz od ") +
                       shown_um(r.answer.clearances->Lmin) + QStringLiteral(" do ") +
                       shown_um(r.answer.clearances->Lmax) + QStringLiteral(" µm (ujemny luz to wcisk).")};
    if (given > 0)
        status << (outside == 0 ? QStringLiteral("Wszystkie w tolerancji.")
                                : QStringLiteral("Poza tolerancją: %1 z %2.").arg(outside).arg(given));
    for (const galvora::Note& n : r.answer.notes) status << qs(n.text);
    fill(part, header, rows, std::move(queries), joined(status));
}

void TForm_dobor::fill(Part& part, const QStringList& header, const std::vector<std::vector<Cell>>& rows,
                       std::vector<galvora::Query> queries, const QString& status)
{
    QTableWidget* t = part.table;
    const QSignalBlocker quiet(t);
    t->clear();
    t->setColumnCount(static_cast<int>(header.size()));
    t->setHorizontalHeaderLabels(header);
    t->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
            const Cell& cell = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            auto* item = new QTableWidgetItem(cell.shown);
            item->setData(Qt::UserRole, cell.copied);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(r, c, item);
        }
    t->resizeColumnsToContents();
    part.rows = std::move(queries);
    part.status->setText(status);
    rowChosen();
}

TForm_dobor::Part& TForm_dobor::current()
{
    return parts_[std::max(0, Tryby->currentIndex())];
}

const TForm_dobor::Part& TForm_dobor::current() const
{
    return parts_[std::max(0, Tryby->currentIndex())];
}

void TForm_dobor::rowChosen()
{
    const Part& part = current();
    const QList<QTableWidgetItem*> selected = part.table->selectedItems();
    const int row = selected.isEmpty() ? -1 : selected.constFirst()->row();
    chosen_.reset();
    if (row >= 0 && row < static_cast<int>(part.rows.size())) {
        chosen_ = galvora::answer(files_, part.rows[static_cast<std::size_t>(row)]);
        if (wykres_ && wykres_->isVisible()) wykres_->showAnswer(chosen_);
    }
    Button_pokaz->setEnabled(chosen_.has_value());
}

QString TForm_dobor::rowText(const QTableWidget* table, int row, bool copied)
{
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* item = table->item(row, c);
        cells << (item ? (copied ? item->data(Qt::UserRole).toString() : item->text()) : QString());
    }
    return cells.join(QLatin1Char('\t'));
}

QString TForm_dobor::tableText() const
{
    if (!Tryby) return {};  // never shown: no table yet
    const QTableWidget* t = current().table;
    if (t->rowCount() == 0) return {};
    QStringList header;
    for (int c = 0; c < t->columnCount(); ++c) header << t->horizontalHeaderItem(c)->text();
    QStringList lines{header.join(QLatin1Char('\t'))};
    for (int r = 0; r < t->rowCount(); ++r) lines << rowText(t, r, true);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TForm_dobor::copySelection(const Part& part) const
{
    std::set<int> rows;
    for (const QTableWidgetItem* item : part.table->selectedItems()) rows.insert(item->row());
    if (rows.empty()) return;
    QStringList lines;
    for (int r : rows) lines << rowText(part.table, r, true);
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TForm_dobor::PokazClick()
{
    if (chosen_) Q_EMIT showOnPage(*chosen_);
}

void TForm_dobor::KopiujClick()
{
    const QString text = tableText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

} // namespace galvora::ui

#include "app/main_window.h"

#include "pages/fits_page.h"
#include "common/form_geometry.h"
#include "pages/hole_shaft_page.h"
#include "common/interface_font.h"
#include "pages/normal_fits_page.h"
#include "widgets/page_control.h"
#include "app/quick_query.h"
#include "dialogs/U_ogolne.h"
#include "dobor/U_dobor.h"
#include "wcisk/U_wcisk.h"
#include "wykres/U_wykres.h"

#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace galvora::ui {

TForm1::TForm1(MessageBoxes& messages, galvora::DataFiles files, QWidget* parent)
    : QMainWindow(parent), files_(std::move(files)), context_{files_, messages}
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kApplicationTitle);
    // A single, fixed border: minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(interface_font());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(215, 422);
    setCentralWidget(client);

    pageControl_ = place(new PageControl(client), "PageControl", 5, 0, 206, 417);
    // Only the page in front at start is built with the window; the others
    // when first chosen (or reached: the quick query, Dobór, a test).
    pageControl_->addTab([this] { return new HoleShaftPage(HoleShaftPage::Side::hole, context_); },
                         QStringLiteral("Otwory"));
    pageControl_->addTab([this] { return new HoleShaftPage(HoleShaftPage::Side::shaft, context_); },
                         QStringLiteral("Walki"));
    pageControl_->addTab([this] { return new FitsPage(context_); }, QStringLiteral("Pasowania"));
    pageControl_->addTab(new NormalFitsPage(context_), QStringLiteral("Pasowania normalne"));
    pageControl_->setCurrentIndex(3);

    // The items stand on the menu bar itself, without drop-down menus.
    QMenuBar* mainMenu1 = menuBar();
    mainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QAction* oprogramie1 = mainMenu1->addAction(QStringLiteral("O programie"));
    oprogramie1->setObjectName(QStringLiteral("Oprogramie1"));
    connect(oprogramie1, &QAction::triggered, this, &TForm1::Oprogramie1Click);
    QAction* normy = mainMenu1->addAction(QStringLiteral("Normy"));
    normy->setObjectName(QStringLiteral("Normy"));
    connect(normy, &QAction::triggered, this, &TForm1::NormyClick);
    QAction* wykres = mainMenu1->addAction(QStringLiteral("Wykres"));
    wykres->setObjectName(QStringLiteral("Wykres"));
    connect(wykres, &QAction::triggered, this, &TForm1::WykresClick);
    QAction* dobor = mainMenu1->addAction(QStringLiteral("Dobór"));
    dobor->setObjectName(QStringLiteral("Dobor"));
    connect(dobor, &QAction::triggered, this, &TForm1::DoborClick);
    QAction* ogolne = mainMenu1->addAction(QStringLiteral("Tolerancje ogólne"));
    ogolne->setObjectName(QStringLiteral("Ogolne"));
    connect(ogolne, &QAction::triggered, this, &TForm1::OgolneClick);
    // Alt+W from the keyboard, as the other windows have none to clash with.
    QAction* wcisk = mainMenu1->addAction(QStringLiteral("Połączenie &wciskowe"));
    wcisk->setObjectName(QStringLiteral("Wcisk"));
    connect(wcisk, &QAction::triggered, this, &TForm1::WciskClick);
    QAction* szybkie = mainMenu1->addAction(QStringLiteral("Szybkie zapytanie"));
    szybkie->setObjectName(QStringLiteral("SzybkieZapytanie"));
    // Anywhere in the main window, whatever has the focus.
    szybkie->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    szybkie->setShortcutContext(Qt::WindowShortcut);
    connect(szybkie, &QAction::triggered, this, &TForm1::SzybkieZapytanieClick);
    quickQuery_ = new QuickQuery(this, [this](const galvora::command::Command& c) { showCommand(c); });

    // The size follows the menu bar's height in the current font; then the
    // window is fixed and placed in the middle of the desktop.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen* desktop = screen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), desktop->availableGeometry()));
}

void TForm1::buildEveryPage() const
{
    for (int i = 0; i < pageControl_->count(); ++i) pageControl_->widget(i);
}

void TForm1::setDialogs(QWidget* aboutBox, QWidget* formNormy, TForm_wykres* formWykres, TForm_ogolne* formOgolne)
{
    formOgolne_ = formOgolne;
    aboutBox_ = aboutBox;
    formNormy_ = formNormy;
    formWykres_ = formWykres;
    if (formWykres_) formWykres_->follow(pageControl_);
}

void TForm1::Oprogramie1Click()
{
    showModeless(aboutBox_);
}

void TForm1::NormyClick()
{
    showModeless(formNormy_);
}

void TForm1::WykresClick()
{
    showModeless(formWykres_);
}

void TForm1::OgolneClick()
{
    showModeless(formOgolne_);
}

void TForm1::SzybkieZapytanieClick()
{
    // Over the top of the pages, as wide as they are: the page it answers
    // on stays in view below it.
    const QPoint topLeft = pageControl_->mapTo(this, QPoint(0, 0));
    quickQuery_->open(QRect(topLeft, QSize(pageControl_->width(), 0)));
}

void TForm1::showCommand(const galvora::command::Command& command)
{
    namespace cmd = galvora::command;
    if (const auto* query = std::get_if<cmd::QueryCommand>(&command)) {
        const QString size = QString::fromStdString(query->query.size_text);
        if (const auto* fit = std::get_if<galvora::FitQuery>(&query->query.subject))
            putOnPage(size, &fit->hole, &fit->shaft);
        else if (const auto* key = std::get_if<galvora::ClassKey>(&query->query.subject))
            putOnPage(size, key, nullptr);
    } else if (const auto* general = std::get_if<cmd::GeneralCommand>(&command)) {
        if (!formOgolne_) return;
        formOgolne_->showGeneral(QString::fromStdString(general->size_text), general->only, general->kind);
        showModeless(formOgolne_);
    } else if (std::holds_alternative<cmd::PressFitCommand>(command) ||
               std::holds_alternative<cmd::TemperatureCommand>(command) ||
               std::holds_alternative<cmd::PressFitSearchCommand>(command)) {
        if (!formWcisk_) return;
        if (const auto* press = std::get_if<cmd::PressFitCommand>(&command)) formWcisk_->showPressFit(press->query);
        else if (const auto* t = std::get_if<cmd::TemperatureCommand>(&command)) formWcisk_->showTemperature(t->query);
        else if (const auto* s = std::get_if<cmd::PressFitSearchCommand>(&command))
            formWcisk_->showLoadSearch(s->search);
        showModeless(formWcisk_);
    } else if (formDobor_) {
        if (const auto* fits = std::get_if<cmd::FitSearchCommand>(&command))
            formDobor_->showFitSearch(fits->search);
        else if (const auto* classes = std::get_if<cmd::ClassSearchCommand>(&command))
            formDobor_->showClassSearch(classes->search);
        else if (const auto* check = std::get_if<cmd::CheckCommand>(&command))
            std::visit([this](const auto& c) { formDobor_->showCheck(c); }, check->check);
        else
            return;  // a batch or a help is no line of the quick query
        showModeless(formDobor_);
    }
}
void TForm1::setSelectionWindow(TForm_dobor* formDobor)
{
    formDobor_ = formDobor;
    connect(formDobor_, &TForm_dobor::showOnPage, this, &TForm1::showOnPage);
}

void TForm1::setPressFitWindow(TForm_wcisk* formWcisk)
{
    formWcisk_ = formWcisk;
}

// The window starts from the fit on show on "Pasowania" or "Pasowania
// normalne", whichever is in front.
void TForm1::WciskClick()
{
    if (!formWcisk_) return;
    if (const auto* page = qobject_cast<const AnswerPage*>(pageControl_->currentWidget());
        page && page->answer() && page->answer()->is_fit()) {
        const galvora::Answer& a = *page->answer();
        formWcisk_->startFromFit(QString::fromStdString(a.size_text), a.hole->key, a.shaft->key);
    }
    showModeless(formWcisk_);
}

void TForm1::DoborClick()
{
    showModeless(formDobor_);
}

// The page computes the figures itself, as if the user had chosen the
// class or the fit there, so the page, its copy and the zone window agree.
void TForm1::showOnPage(const galvora::Answer& answer)
{
    const QString size = QString::fromStdString(answer.size_text);
    if (answer.is_fit())
        putOnPage(size, &answer.hole->key, &answer.shaft->key);
    else if (!answer.sides().empty())
        putOnPage(size, &answer.first_side().key, nullptr);
    showModeless(this);
}

// A class goes to the page of its side, a fit (a shaft given too) to
// "Pasowania"; the page then computes as if the user had chosen there.
void TForm1::putOnPage(const QString& size, const galvora::ClassKey* first, const galvora::ClassKey* shaft)
{
    if (shaft) {
        pageControl_->setCurrentIndex(2);
        if (auto* page = qobject_cast<FitsPage*>(pageControl_->widget(2))) page->showFit(size, *first, *shaft);
        return;
    }
    const int index = first->side == galvora::Side::hole ? 0 : 1;
    pageControl_->setCurrentIndex(index);
    if (auto* page = qobject_cast<HoleShaftPage*>(pageControl_->widget(index))) page->showClass(size, *first);
}

void TForm1::showModeless(QWidget* window)
{
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace galvora::ui

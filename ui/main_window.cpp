#include "main_window.h"

#include "fits_page.h"
#include "form_geometry.h"
#include "hole_shaft_page.h"
#include "normal_fits_page.h"

#include <QTabWidget>

TForm1::TForm1(MessageBoxes& messages, DataFiles files, QWidget* parent)
    : QMainWindow(parent), files_(std::move(files)), context_{work_, files_, messages}
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kApplicationTitle);

    auto* client = new QWidget(this);
    client->setFixedSize(215, 422);
    setCentralWidget(client);

    pageControl_ = place(new QTabWidget(client), "PageControl", 5, 0, 206, 417);
    pageControl_->addTab(new HoleShaftPage(HoleShaftPage::Side::hole, context_), QStringLiteral("Otwory"));
    pageControl_->addTab(new HoleShaftPage(HoleShaftPage::Side::shaft, context_), QStringLiteral("Walki"));
    pageControl_->addTab(new FitsPage(context_), QStringLiteral("Pasowania"));
    pageControl_->addTab(new NormalFitsPage(context_), QStringLiteral("Pasowania normalne"));
    pageControl_->setCurrentIndex(3);
}

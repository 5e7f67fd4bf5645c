// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Unit_about.h"

#include "common/dialog_parts.h"
#include "galvora_version.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace galvora::ui {

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, kSystemMenuOnly)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("O programie"));
    setFixedSize(235, 167);
    // The box lives as long as the program, but it must not keep the program
    // running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    // A box with a lowered outer and a raised inner edge: an etched groove.
    Panel1 = place(new QFrame(this), "Panel1", 8, 8, 223, 118);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);

    ProductName = fittedLabel(Panel1, "ProductName", 53, 11, 130, 13, QStringLiteral("Galvora i pasowania ISO"));
    Version = fittedLabel(Panel1, "Version", 88, 30, 51, 13, QStringLiteral("Wersja " GALVORA_VERSION));
    Author = fittedLabel(Panel1, "Author", 63, 50, 108, 13, QStringLiteral("Autor: Adam Nowicki"));
    Label1 = fittedLabel(Panel1, "Label1", 5, 95, 209, 13, QStringLiteral("Program obejmuje wymiary od 0 do 3150 mm"));

    OKButton = place(new QPushButton(QStringLiteral("OK"), this), "OKButton", 81, 135, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::OKButtonClick()
{
    accept();  // hides the box; it keeps its state for the next showing
}

} // namespace galvora::ui

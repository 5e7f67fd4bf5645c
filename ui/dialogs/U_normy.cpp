#include "dialogs/U_normy.h"

#include "common/dialog_parts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace galvora::ui {

TForm_normy::TForm_normy(QWidget* parent)
    : QDialog(parent, kSystemMenuOnly)
{
    setObjectName(QStringLiteral("Form_normy"));
    setWindowTitle(QStringLiteral("Normy powolane"));
    // Wider than the 223 pixels it had: the standards are named with their
    // years and their Polish adoptions, and each name stays on its line.
    setFixedSize(305, 185);
    // The dialog lives as long as the program, but it must not keep the
    // program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    Panel1 = place(new QFrame(this), "Panel1", 8, 8, 289, 137);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);

    // What the data follow: the deviations ISO 286 of 2010, as the tolerance
    // file is built (cd, ef and fg up to 50 mm), the catalogue as it always
    // was, the general tolerances ISO 2768-1. ASCII Polish, as the dialog
    // always wrote.
    StaticText1 = fittedLabel(Panel1, "StaticText1", 8, 12, 270, 17,
                              QStringLiteral("Wartosci odchylek wg: ISO 286-1:2010, ISO 286-2:2010"));
    StaticText2 = fittedLabel(Panel1, "StaticText2", 8, 28, 270, 17,
                              QStringLiteral("(PN-EN ISO 286-1:2011, PN-EN ISO 286-2:2011)"));
    StaticText3 = fittedLabel(Panel1, "StaticText3", 8, 56, 187, 17, QStringLiteral("Pasowania normalne wg: VEK"));
    StaticText4 = fittedLabel(Panel1, "StaticText4", 8, 84, 270, 17,
                              QStringLiteral("Tolerancje ogolne wg: ISO 2768-1"));
    StaticText5 = fittedLabel(Panel1, "StaticText5", 8, 100, 270, 17, QStringLiteral("(PN-EN 22768-1)"));

    Button1 = place(new QPushButton(QStringLiteral("OK"), this), "Button1", 112, 152, 81, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm_normy::Button1Click);
}

void TForm_normy::Button1Click()
{
    accept();  // hides the dialog; it keeps its state for the next showing
}

} // namespace galvora::ui

#include "U_normy.h"

#include "dialog_parts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace galvora::ui {

TForm_normy::TForm_normy(QWidget* parent)
    : QDialog(parent, kSystemMenuOnly)
{
    setObjectName(QStringLiteral("Form_normy"));
    setWindowTitle(QStringLiteral("Normy powolane"));
    setFixedSize(223, 145);
    // The dialog lives as long as the program, but it must not keep the
    // program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    Panel1 = place(new QFrame(this), "Panel1", 8, 8, 209, 97);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);

    StaticText1 = fittedLabel(Panel1, "StaticText1", 8, 16, 190, 17, QStringLiteral("Wartosci odchylek wg: PN-EN 20286-1"));
    StaticText2 = fittedLabel(Panel1, "StaticText2", 120, 32, 84, 17, QStringLiteral("październik 1996"));
    StaticText3 = fittedLabel(Panel1, "StaticText3", 8, 64, 187, 17, QStringLiteral("Pasowania normalne wg: VEK"));

    Button1 = place(new QPushButton(QStringLiteral("OK"), this), "Button1", 72, 112, 81, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm_normy::Button1Click);
}

void TForm_normy::Button1Click()
{
    accept();  // hides the dialog; it keeps its state for the next showing
}

} // namespace galvora::ui

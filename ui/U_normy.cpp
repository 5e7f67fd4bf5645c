#include "U_normy.h"

TForm_normy::TForm_normy(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_normy"));
    setWindowTitle(QStringLiteral("Normy powolane"));
}

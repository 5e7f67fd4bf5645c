/*
 * Gives the About dialog its object name and Polish title.
 */
#include "Unit_about.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("O programie"));
}

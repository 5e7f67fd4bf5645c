#include "message_boxes.h"

#include <QMessageBox>

namespace {

void show_box(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, kApplicationTitle, text, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void DialogMessageBoxes::information(const QString& text)
{
    show_box(parent_, QMessageBox::NoIcon, text);
}

void DialogMessageBoxes::error(const QString& text)
{
    show_box(parent_, QMessageBox::Critical, text);
}

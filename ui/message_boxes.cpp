#include "message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace galvora::ui {

namespace {

// A message box in the middle of the screen, wherever the main window
// stands. QDialog centres a box on its parent when it is shown, after
// QMessageBox has sized it; the box is moved once both are done and before
// the window appears. The parent stays, for modality and the task bar.
class ScreenCentredBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        // move() places the window frame, so the frame is what is centred,
        // as far as the window system has told its size by now.
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const QSize outer = size().grownBy(frame);
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer, screen->availableGeometry()).topLeft());
    }
};

void show_box(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    ScreenCentredBox box(icon, kApplicationTitle, text, QMessageBox::Ok, parent);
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

} // namespace galvora::ui

#include "common/message_boxes.h"

#include <QApplication>
#include <QGridLayout>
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

// Room for the caption in the title bar: the text, the window system's
// buttons and margins. A message box sizes itself to its message alone, so
// "Galvora ISO" was cut to "Gal…SO" above a short one. QMessageBox ignores a
// minimum width; a spacer in its grid is what it keeps.
void keep_title_whole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    const int buttons = 3 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int width = title.horizontalAdvance(box.windowTitle()) + buttons + 2 * title.height();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

void show_box(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    ScreenCentredBox box(icon, kApplicationTitle, text, QMessageBox::Ok, parent);
    keep_title_whole(box);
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

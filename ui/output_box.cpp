#include "output_box.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// The boxes are only a few pixels wider than the longest value they show
// ("3150.000" in 50 pixels), so the line keeps one pixel of margin on each
// side, as a Windows list box does.
constexpr int kTextMargin = 1;

} // namespace

OutputBox::OutputBox(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::TabFocus);
}

void OutputBox::setLine(const QString& text)
{
    line_ = text;
    hasLine_ = true;
    update();
}

void OutputBox::clearBox()
{
    line_.clear();
    hasLine_ = false;
    update();
}

QString OutputBox::line() const
{
    return line_;
}

int OutputBox::textRoom() const
{
    return contentsRect().width() - 2 * kTextMargin;
}

void OutputBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The line sits at the top, one item high, as in a list box.
    const QRect item(contentsRect().left() + kTextMargin, contentsRect().top(), textRoom(), fontMetrics().height() + 2);
    if (hasLine_) {
        const QString shown = fontMetrics().elidedText(line_, Qt::ElideRight, item.width());
        style()->drawItemText(&painter, item, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                              foregroundRole());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = item.adjusted(-kTextMargin, 0, kTextMargin, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

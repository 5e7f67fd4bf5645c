#include "widgets/output_box.h"

#include "common/copy_text.h"

#include "widgets/accessible_interfaces.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace galvora::ui {

namespace {

// The boxes are only a few pixels wider than the longest value they show
// ("3150.000" in 50 pixels), so the line keeps one pixel of margin on each
// side, as a Windows list box does.
constexpr int kTextMargin = 1;

} // namespace

OutputBox::OutputBox(QWidget* parent) : QFrame(parent)
{
    install_accessible_interfaces();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setAutoFillBackground(true);
    // A click gives the focus too, so a value can be copied straight away.
    setFocusPolicy(Qt::StrongFocus);
}

void OutputBox::setValue(double mm)
{
    setLine(QString::fromStdString(galvora::format_mm(mm)));
    value_ = mm;
}

QString OutputBox::copyText() const
{
    return value_ ? galvora::ui::copy_number(*value_) : line_;
}

void OutputBox::setLine(const QString& text)
{
    value_.reset();
    const bool changed = !hasLine_ || line_ != text;
    line_ = text;
    hasLine_ = true;
    updateToolTip();
    update();
    if (changed) announceLine();
}

void OutputBox::clearBox()
{
    const bool changed = hasLine_;
    line_.clear();
    value_.reset();
    hasLine_ = false;
    updateToolTip();
    update();
    if (changed) announceLine();
}

QString OutputBox::line() const
{
    return line_;
}

int OutputBox::textRoom() const
{
    return contentsRect().width() - 2 * kTextMargin;
}

QFont OutputBox::lineFont() const
{
    // The boxes were drawn for three decimals; a value with half a
    // micrometre has one or two digits more and is drawn a little smaller.
    // Below nine pixels digits stop being legible: a line that still does
    // not fit is cut with an ellipsis, and its whole value is in the
    // tool-tip and the accessible value.
    QFont f = font();
    if (!hasLine_ || fitsIn(f)) return f;
    int px = QFontInfo(f).pixelSize();
    while (px > kSmallestPixelSize) {
        f.setPixelSize(--px);
        if (fitsIn(f)) break;
    }
    return f;
}

bool OutputBox::fitsIn(const QFont& f) const
{
    // Measured unrounded, as the eliding measures it.
    return QFontMetricsF(f).horizontalAdvance(line_) <= textRoom();
}

bool OutputBox::lineCut() const
{
    return hasLine_ && !fitsIn(lineFont());
}

void OutputBox::updateToolTip()
{
    if (lineCut()) {
        if (!toolTipIsValue_) ownToolTip_ = toolTip();  // the hint, given back when a line fits again
        toolTipIsValue_ = true;
        setToolTip(ownToolTip_.isEmpty() ? line_ : ownToolTip_ + QStringLiteral(": ") + line_);
    } else if (toolTipIsValue_) {
        toolTipIsValue_ = false;
        setToolTip(ownToolTip_);
    }
}

void OutputBox::setCaption(const QString& caption)
{
    caption_ = caption;
    setAccessibleName(caption);
}

void OutputBox::copyLine() const
{
    if (hasLine_) QGuiApplication::clipboard()->setText(copyText());
}

void OutputBox::announceLine()
{
    // Building the event costs nothing worth saving, but asking for the
    // box's interface does: only while a screen reader or a test listens.
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(this, line_);
    QAccessible::updateAccessibility(&event);
}

void OutputBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyLine();
        return;
    }
    QFrame::keyPressEvent(event);
}

void OutputBox::contextMenuEvent(QContextMenuEvent* event)
{
    // Made when asked for, so the forty boxes cost nothing at start-up. The
    // actions of the nearest ancestor that has any ("Kopiuj wszystko" of the
    // page) follow the box's own.
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("Kopiuj"), this, &OutputBox::copyLine);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(hasLine_);
    for (QWidget* w = parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (w->actions().isEmpty()) continue;
        menu.addSeparator();
        menu.addActions(w->actions());
        break;
    }
    menu.exec(event->globalPos());
}

void OutputBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame is four filled strips, not the style's line: under a
    // fractional scale (QT_SCALE_FACTOR=1.5) a box can start between two
    // device pixels, and a one-pixel line on its very edge then falls
    // outside the box's clip and vanishes. A strip as wide as the frame
    // always covers at least one device pixel.
    const int edge = frameWidth();
    const QRect r = rect();
    const QColor line = palette().color(QPalette::Mid);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), edge), line);
    painter.fillRect(QRect(r.left(), r.bottom() - edge + 1, r.width(), edge), line);
    painter.fillRect(QRect(r.left(), r.top(), edge, r.height()), line);
    painter.fillRect(QRect(r.right() - edge + 1, r.top(), edge, r.height()), line);

    // The line sits at the top, one item high, as in a list box.
    const QRect item(contentsRect().left() + kTextMargin, contentsRect().top(), textRoom(), fontMetrics().height() + 2);
    if (hasLine_) {
        painter.setFont(lineFont());
        const QString shown = painter.fontMetrics().elidedText(line_, Qt::ElideRight, item.width());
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

} // namespace galvora::ui

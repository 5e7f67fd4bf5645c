#include "output_box.h"

#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// The boxes are only a few pixels wider than the longest value they show
// ("3150.000" in 50 pixels), so the line keeps one pixel of margin on each
// side, as a Windows list box does, instead of the item view's usual three.
constexpr int kTextMargin = 1;

int style_text_margin(const QWidget* widget)
{
    return widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

class NarrowMarginDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem wider(option);
        const int gain = style_text_margin(option.widget) - kTextMargin;
        wider.rect.adjust(-gain, 0, gain, 0);
        QStyledItemDelegate::paint(painter, wider, index);
    }
};

} // namespace

OutputBox::OutputBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::TabFocus);
    setItemDelegate(new NarrowMarginDelegate(this));
}

void OutputBox::setLine(const QString& text)
{
    clear();
    addItem(text);
}

void OutputBox::clearBox()
{
    clear();
}

QString OutputBox::line() const
{
    return count() > 0 ? item(0)->text() : QString();
}

int OutputBox::textRoom() const
{
    return width() - 2 * frameWidth() - 2 * kTextMargin;
}

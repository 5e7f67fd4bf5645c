#include "widgets/page_control.h"

#include "widgets/accessible_interfaces.h"

#include <QAccessible>

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>

#include <algorithm>

namespace galvora::ui {

namespace {

// Room around a caption inside its tab, and between the pages and the frame,
// as the Windows tab control leaves it.
constexpr int kTabTextPadding = 6;
constexpr int kTabVerticalPadding = 6;
constexpr int kPageInset = 4;
constexpr int kPageTopGap = 2;

} // namespace

PageControl::PageControl(QWidget* parent) : QWidget(parent)
{
    install_accessible_interfaces();
    setObjectName(QStringLiteral("PageControl"));
    setFocusPolicy(Qt::TabFocus);
    stack_ = new QStackedWidget(this);

    // Ctrl+Tab turns the pages from anywhere in the window, also while a
    // drop-down list, which would swallow the key itself, has the focus.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    next->setContext(Qt::WindowShortcut);
    connect(next, &QShortcut::activated, this, [this] { step(+1); });
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this);
    previous->setContext(Qt::WindowShortcut);
    connect(previous, &QShortcut::activated, this, [this] { step(-1); });
}

int PageControl::addTab(QWidget* page, const QString& text)
{
    const int index = stack_->addWidget(page);
    tabs_.insert(tabs_.begin() + index, Tab{text, {}, 0, {}});
    // A screen reader entering the page names it as its tab does.
    if (page->accessibleName().isEmpty()) page->setAccessibleName(text);
    layoutTabs();
    update();
    return index;
}

int PageControl::addTab(std::function<QWidget*()> build, const QString& text)
{
    auto* placeholder = new QWidget;
    placeholder->setAccessibleName(text);
    const int index = addTab(placeholder, text);
    tabs_[static_cast<std::size_t>(index)].build = std::move(build);
    return index;
}

bool PageControl::isBuilt(int index) const
{
    return index >= 0 && index < count() && !tabs_[static_cast<std::size_t>(index)].build;
}

void PageControl::buildPage(int index) const
{
    if (index < 0 || index >= count() || isBuilt(index)) return;
    auto& tab = tabs_[static_cast<std::size_t>(index)];
    const std::function<QWidget*()> build = std::move(tab.build);
    tab.build = nullptr;
    QWidget* page = build();
    if (page->accessibleName().isEmpty()) page->setAccessibleName(tab.text);
    QWidget* placeholder = stack_->widget(index);
    const bool current = stack_->currentIndex() == index;
    stack_->insertWidget(index, page);
    if (current) stack_->setCurrentIndex(index);
    stack_->removeWidget(placeholder);
    delete placeholder;
    page->setGeometry(QRect(QPoint(0, 0), stack_->size()));
    // A page built with the window is polished when the window is first
    // shown, hidden or not (a page names its controls for assistive
    // technology then); one built later is polished at once if the window was.
    if (testAttribute(Qt::WA_WState_Polished)) page->ensurePolished();
    // Qt puts the controls of a page added now at the end of the window's
    // focus chain, after the menu bar and the quick query; Tab, and the
    // focus leaving a closed quick query, would then reach them in another
    // order than before. Their place is right after the tabs, as for a page
    // built with the window.
    std::vector<QWidget*> focusable;
    for (QWidget* w = page->nextInFocusChain(); page->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus) focusable.push_back(w);
    QWidget* previous = const_cast<PageControl*>(this);
    for (QWidget* w : focusable) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    // Signals are not const; the page control itself is what changed.
    Q_EMIT const_cast<PageControl*>(this)->pageBuilt(index);
}

int PageControl::count() const
{
    return stack_->count();
}

int PageControl::currentIndex() const
{
    return stack_->currentIndex();
}

QWidget* PageControl::currentWidget() const
{
    return widget(currentIndex());
}

QWidget* PageControl::widget(int index) const
{
    buildPage(index);
    return stack_->widget(index);
}

QString PageControl::tabText(int index) const
{
    return index >= 0 && index < count() ? tabs_[static_cast<std::size_t>(index)].text : QString();
}

QRect PageControl::tabRect(int index) const
{
    ensureLayout();
    return index >= 0 && index < count() ? tabs_[static_cast<std::size_t>(index)].rect : QRect();
}

int PageControl::rowCount() const
{
    ensureLayout();
    return static_cast<int>(rows_.size());
}

QRect PageControl::pageArea() const
{
    ensureLayout();
    return QRect(kPageInset, tabAreaHeight_ + kPageTopGap, width() - 2 * kPageInset,
                 height() - tabAreaHeight_ - kPageTopGap - kPageInset);
}

void PageControl::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == currentIndex()) return;
    buildPage(index);
    stack_->setCurrentIndex(index);
    layoutTabs();  // the row of the new tab moves next to the pages
    update();
    announceCurrentTab();
    Q_EMIT currentChanged(index);
}

void PageControl::announceCurrentTab()
{
    if (!QAccessible::isActive() || currentIndex() < 0) return;
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(currentIndex());
    QAccessible::updateAccessibility(&selection);
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentIndex());
        QAccessible::updateAccessibility(&focus);
    }
}

void PageControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus is on the current tab, not on the control as a whole.
    if (QAccessible::isActive() && currentIndex() >= 0) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentIndex());
        QAccessible::updateAccessibility(&focus);
    }
}

void PageControl::step(int delta)
{
    if (count() < 2) return;
    setCurrentIndex((currentIndex() + delta + count()) % count());
}

int PageControl::tabRowHeight() const
{
    return fontMetrics().height() + kTabVerticalPadding;
}

void PageControl::ensureLayout() const
{
    if (laidOutFor_ != size()) layoutTabs();
}

void PageControl::layoutTabs() const
{
    laidOutFor_ = size();
    rows_.clear();
    const int available = std::max(1, width());
    const QFontMetrics metrics = fontMetrics();

    // Fill the rows in tab order; a tab that does not fit opens a new row.
    std::vector<int> widths;
    int used = 0;
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const int w = metrics.horizontalAdvance(tabs_[i].text) + 2 * kTabTextPadding;
        widths.push_back(w);
        if (rows_.empty() || (used + w > available && !rows_.back().empty())) {
            rows_.emplace_back();
            used = 0;
        }
        rows_.back().push_back(static_cast<int>(i));
        used += w;
    }

    const int rowHeight = tabRowHeight();
    const int rows = static_cast<int>(rows_.size());
    tabAreaHeight_ = rows * rowHeight;

    // The row of the current tab is drawn last, next to the pages; the rows
    // after it come first, so the order turns round as on Windows.
    int currentRow = 0;
    for (int r = 0; r < rows; ++r)
        if (const auto& row = rows_[static_cast<std::size_t>(r)];
            std::find(row.begin(), row.end(), currentIndex()) != row.end())
            currentRow = r;

    for (int r = 0; r < rows; ++r) {
        const int shown = (r - currentRow - 1 + rows) % rows;
        const auto& row = rows_[static_cast<std::size_t>(r)];
        int natural = 0;
        for (int i : row) natural += widths[static_cast<std::size_t>(i)];
        // Several rows are stretched to the full width, so they line up.
        const int extra = rows > 1 ? std::max(0, available - natural) : 0;
        int x = 0;
        for (std::size_t k = 0; k < row.size(); ++k) {
            const int i = row[k];
            int w = widths[static_cast<std::size_t>(i)] + extra / static_cast<int>(row.size());
            if (k + 1 == row.size() && rows > 1) w = available - x;
            tabs_[static_cast<std::size_t>(i)].rect = QRect(x, shown * rowHeight, w, rowHeight);
            tabs_[static_cast<std::size_t>(i)].row = r;
            x += w;
        }
    }

    // Every page, not only the one in front, gets the size it is shown at.
    const QRect area = pageArea();
    stack_->setGeometry(area);
    for (int i = 0; i < stack_->count(); ++i) stack_->widget(i)->setGeometry(QRect(QPoint(0, 0), area.size()));
}

void PageControl::paintEvent(QPaintEvent*)
{
    ensureLayout();
    QPainter painter(this);
    QStyle* s = style();

    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int overlap = s->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    frame.rect = QRect(0, tabAreaHeight_ - overlap, width(), height() - tabAreaHeight_ + overlap);
    frame.tabBarRect = QRect(0, 0, width(), tabAreaHeight_);
    frame.tabBarSize = frame.tabBarRect.size();
    frame.selectedTabRect = tabRect(currentIndex());
    s->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);

    const int shift = s->pixelMetric(QStyle::PM_TabBarTabShiftVertical, nullptr, this);
    auto drawTab = [&](int index) {
        const Tab& tab = tabs_[static_cast<std::size_t>(index)];
        const auto& row = rows_[static_cast<std::size_t>(tab.row)];
        const auto at = std::find(row.begin(), row.end(), index) - row.begin();
        const bool selected = index == currentIndex();

        QStyleOptionTab option;
        option.initFrom(this);
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (selected) option.state |= QStyle::State_Selected;
        option.rect = tab.rect;
        option.shape = QTabBar::RoundedNorth;
        option.row = tab.row;
        option.features = QStyleOptionTab::HasFrame;
        if (row.size() == 1)
            option.position = QStyleOptionTab::OnlyOneTab;
        else if (at == 0)
            option.position = QStyleOptionTab::Beginning;
        else if (at + 1 == static_cast<std::ptrdiff_t>(row.size()))
            option.position = QStyleOptionTab::End;
        else
            option.position = QStyleOptionTab::Middle;
        option.selectedPosition = QStyleOptionTab::NotAdjacent;
        if (at > 0 && row[static_cast<std::size_t>(at - 1)] == currentIndex())
            option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
        else if (at + 1 < static_cast<std::ptrdiff_t>(row.size()) && row[static_cast<std::size_t>(at + 1)] == currentIndex())
            option.selectedPosition = QStyleOptionTab::NextIsSelected;
        s->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);

        const QRect textRect = selected ? tab.rect : tab.rect.adjusted(0, shift, 0, 0);
        s->drawItemText(&painter, textRect, Qt::AlignCenter, palette(), isEnabled(), tab.text, QPalette::WindowText);

        if (selected && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            const QRect bounds = fontMetrics().boundingRect(textRect, Qt::AlignCenter, tab.text);
            focus.rect = bounds.adjusted(-2, 0, 2, 0).intersected(tab.rect.adjusted(2, 2, -2, -2));
            s->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    };
    // The current tab is drawn last, over the frame and its neighbours.
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex()) drawTab(i);
    if (currentIndex() >= 0) drawTab(currentIndex());
}

void PageControl::mousePressEvent(QMouseEvent* event)
{
    ensureLayout();
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // The current tab may overlap its neighbours, so it is asked first.
    if (tabRect(currentIndex()).contains(at)) return;
    for (int i = 0; i < count(); ++i) {
        if (tabRect(i).contains(at)) {
            setCurrentIndex(i);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void PageControl::keyPressEvent(QKeyEvent* event)
{
    // Arrows move between tabs only while the tabs themselves have the focus;
    // from inside a page they belong to the control that has it.
    if (hasFocus() && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up) {
            setCurrentIndex(std::max(0, currentIndex() - 1));
            return;
        }
        if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down) {
            setCurrentIndex(std::min(count() - 1, currentIndex() + 1));
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void PageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutTabs();
}

void PageControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        layoutTabs();
        update();
    }
}

} // namespace galvora::ui

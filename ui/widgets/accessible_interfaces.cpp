#include "widgets/accessible_interfaces.h"

#include "widgets/output_box.h"
#include "widgets/page_control.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QWindow>

#include <vector>

namespace galvora::ui {

namespace {

// A result box: its caption is its name, its line its value and its text.
// Screen readers on Linux read a static text's content through the text
// interface, not its value, so the line is offered both ways.
class OutputBoxInterface final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit OutputBoxInterface(OutputBox* box) : QAccessibleWidget(box, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return line();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface of a read-only line without a cursor or selection.
    QString text(int startOffset, int endOffset) const override
    {
        return line().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(line().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
    QRect characterRect(int offset) const override
    {
        // Where the character stands on screen, in the font the line is drawn in.
        const auto* box = static_cast<const OutputBox*>(widget());
        const QString shown = line();
        if (offset < 0 || offset >= shown.size()) return {};
        const QFontMetrics metrics(box->lineFont());
        const QPoint origin = box->mapToGlobal(box->contentsRect().topLeft());
        return {origin.x() + 1 + metrics.horizontalAdvance(shown.left(offset)), origin.y(),
                metrics.horizontalAdvance(shown.at(offset)), metrics.height()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point)) return i;
        return -1;
    }

private:
    QString line() const { return static_cast<const OutputBox*>(widget())->line(); }

public:
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.selectableText = true;  // its line can be copied
        return s;
    }
};

// One tab of the page control. Tabs are painted, not widgets, so a tab's
// interface belongs to no object; the page control's interface keeps them.
class PageTabInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabInterface(PageControl* control, int index) : control_(control), index_(index) {}

    bool isValid() const override { return control_ && index_ < control_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return control_ ? control_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(control_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return control_->tabText(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect r = control_->tabRect(index_);
        return QRect(control_->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = control_->currentIndex() == index_;
        s.focusable = true;
        s.selectable = true;
        s.selected = current;
        s.focused = current && control_->hasFocus();
        s.invisible = !control_->isVisible();
        s.disabled = !control_->isEnabled();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // Pressing a tab brings its page to the front, as a click does.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (isValid() && name == pressAction()) control_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<PageControl> control_;
    int index_;
};

// The page control: its tabs, in tab order, then the stack of pages.
class PageControlInterface final : public QAccessibleWidget {
public:
    explicit PageControlInterface(PageControl* control) : QAccessibleWidget(control, QAccessible::PageTabList) {}

    ~PageControlInterface() override
    {
        for (QAccessible::Id id : tabs_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return control()->count() + (stack() ? 1 : 0); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0) return nullptr;
        if (index < control()->count()) return tab(index);
        if (index == control()->count()) return QAccessible::queryAccessibleInterface(stack());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child) return -1;
        if (child->object() && child->object() == stack()) return control()->count();
        for (std::size_t i = 0; i < tabs_.size(); ++i)
            if (QAccessible::accessibleInterface(tabs_[i]) == child) return static_cast<int>(i);
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = control()->mapFromGlobal(QPoint(x, y));
        // The current tab may overlap its neighbours, so it is asked first.
        const int current = control()->currentIndex();
        if (current >= 0 && control()->tabRect(current).contains(at)) return tab(current);
        for (int i = 0; i < control()->count(); ++i)
            if (control()->tabRect(i).contains(at)) return tab(i);
        if (stack() && stack()->geometry().contains(at)) return QAccessible::queryAccessibleInterface(stack());
        return nullptr;
    }

private:
    PageControl* control() const { return static_cast<PageControl*>(widget()); }
    QStackedWidget* stack() const
    {
        return control()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }

    QAccessibleInterface* tab(int index) const
    {
        while (static_cast<int>(tabs_.size()) <= index)
            tabs_.push_back(QAccessible::registerAccessibleInterface(
                new PageTabInterface(control(), static_cast<int>(tabs_.size()))));
        return QAccessible::accessibleInterface(tabs_[static_cast<std::size_t>(index)]);
    }

    mutable std::vector<QAccessible::Id> tabs_;
};

QAccessibleInterface* galvora_interfaces(const QString& className, QObject* object)
{
    // Qt asks by the class name its meta-object gives, namespace included.
    if (className == QLatin1String(OutputBox::staticMetaObject.className()))
        return new OutputBoxInterface(static_cast<OutputBox*>(object));
    if (className == QLatin1String(PageControl::staticMetaObject.className()))
        return new PageControlInterface(static_cast<PageControl*>(object));
    return nullptr;
}

} // namespace

void install_accessible_interfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(galvora_interfaces);
        return true;
    }();
    (void)installed;
}

} // namespace galvora::ui

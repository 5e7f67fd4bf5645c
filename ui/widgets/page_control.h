// The page control of the main window: tabs above a stack of pages, like a
// tab widget, except that tabs which do not fit on one row go on further
// rows instead of behind scroll arrows. The row of the current tab always
// lies next to the pages, as on the Windows tab control. QTabBar cannot wrap,
// so the tabs are painted here with the style's own tab shapes.
// Assistive technology sees the tabs through accessible_interfaces.h.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QStackedWidget;

namespace galvora::ui {

class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    /// Adds `page` with the tab caption `text` after the last tab; returns its index.
    int addTab(QWidget* page, const QString& text);
    /// Adds a page that `build` makes when it is first needed: when its tab
    /// is chosen or widget() is asked for it. Until then an empty widget
    /// stands in the stack; the built page is kept. Returns its index.
    int addTab(std::function<QWidget*()> build, const QString& text);
    /// Whether page `index` has been built (a page added as a widget always is).
    bool isBuilt(int index) const;

    int count() const;
    int currentIndex() const;
    QWidget* currentWidget() const;
    /// Page `index`, built first if it was not yet.
    QWidget* widget(int index) const;
    QString tabText(int index) const;

    /// Where tab `index` is drawn, in this widget's coordinates.
    QRect tabRect(int index) const;
    /// Number of tab rows the current width needs.
    int rowCount() const;
    /// The area the pages fill, in this widget's coordinates.
    QRect pageArea() const;

    void setCurrentIndex(int index);

Q_SIGNALS:
    void currentChanged(int index);
    /// Page `index` has just been built and put in its place.
    void pageBuilt(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    struct Tab {
        QString text;
        QRect rect;
        int row = 0;
        std::function<QWidget*()> build;  // empty once the page is built
    };

    void buildPage(int index) const;

    // The layout follows the width even before the control is shown (a
    // hidden widget gets its resize event only when it appears).
    void ensureLayout() const;
    void layoutTabs() const;
    int tabRowHeight() const;
    void step(int delta);
    void announceCurrentTab();

    mutable std::vector<Tab> tabs_;
    mutable std::vector<std::vector<int>> rows_;  // tab indices per row, in tab order
    mutable int tabAreaHeight_ = 0;
    mutable QSize laidOutFor_;
    QStackedWidget* stack_ = nullptr;
};

} // namespace galvora::ui

// Pages "Otwory" (TabSheet1) and "Walki" (TabSheet2): deviations and limits
// of one hole or one shaft. The two pages are twins built by one class.
#pragma once

#include "page_context.h"

#include <QWidget>

class HoleShaftPage : public QWidget {
    Q_OBJECT
public:
    enum class Side { hole, shaft };
    HoleShaftPage(Side side, PageContext& context, QWidget* parent = nullptr);

private:
    Side side_;
    PageContext& context_;
};

// Page "Pasowania" (TabSheet3): any hole tolerance with any shaft tolerance
// of one nominal size, with the six clearance and interference figures.
#pragma once

#include "page_context.h"

#include <QWidget>

class FitsPage : public QWidget {
    Q_OBJECT
public:
    explicit FitsPage(PageContext& context, QWidget* parent = nullptr);

private:
    PageContext& context_;
};

// Page "Pasowania normalne" (TabSheet4), shown at start: fits from the
// catalogue of normal fits, filtered by basis and preference.
#pragma once

#include "page_context.h"

#include <QWidget>

class NormalFitsPage : public QWidget {
    Q_OBJECT
public:
    explicit NormalFitsPage(PageContext& context, QWidget* parent = nullptr);

private:
    PageContext& context_;
};

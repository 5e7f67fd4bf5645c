#include "fits_page.h"

FitsPage::FitsPage(PageContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TabSheet3"));
}

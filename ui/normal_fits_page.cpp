#include "normal_fits_page.h"

NormalFitsPage::NormalFitsPage(PageContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TabSheet4"));
}

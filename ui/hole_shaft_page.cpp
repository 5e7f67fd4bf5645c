#include "hole_shaft_page.h"

HoleShaftPage::HoleShaftPage(Side side, PageContext& context, QWidget* parent)
    : QWidget(parent), side_(side), context_(context)
{
    setObjectName(side == Side::hole ? QStringLiteral("TabSheet1") : QStringLiteral("TabSheet2"));
}

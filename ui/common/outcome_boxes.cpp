#include "common/outcome_boxes.h"

#include "outcome/wording.h"

namespace galvora::ui {

BoxKind box_kind(OutcomeCode code)
{
    switch (code) {
    case OutcomeCode::file_failed: return BoxKind::error;
    case OutcomeCode::not_a_number:
    case OutcomeCode::empty:
    case OutcomeCode::size_out_of_range:
    case OutcomeCode::no_class_chosen:
    case OutcomeCode::no_value:
    case OutcomeCode::malformed_designation:
    case OutcomeCode::malformed_requirement:
    case OutcomeCode::malformed_call:
    case OutcomeCode::catalogue_unread:
        break;
    }
    return BoxKind::information;
}

QString full_text(const galvora::Outcome& outcome)
{
    return QString::fromStdString(galvora::wording(outcome, galvora::Wording::full));
}

void show_outcome(MessageBoxes& messages, const galvora::Outcome& outcome)
{
    const QString text = QString::fromStdString(galvora::wording(outcome, galvora::Wording::box));
    if (box_kind(outcome.code) == BoxKind::error)
        messages.error(text);
    else
        messages.information(text);
}

} // namespace galvora::ui

// A widget that shows an answer and says when it changes: all that a
// window following it needs to know of it. The main window's pages are the
// ones (pages/answer_page.h); the tolerance-zone window follows whichever
// is in front without knowing the pages themselves.
#pragma once

#include "common/page_answer.h"

#include <QWidget>

namespace galvora::ui {

class AnswerSource : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    /// The answer on show.
    virtual const PageAnswer& answer() const = 0;

Q_SIGNALS:
    /// A new answer is on show, or none any more.
    void answerChanged();
};

} // namespace galvora::ui

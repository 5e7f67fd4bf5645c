// A page of the main window that answers a query. It keeps the answer it
// shows, so that other windows and actions can follow the pages without
// reading their boxes back; the answer goes whenever the page clears it.
#pragma once

#include "answers.h"

#include <QString>
#include <QWidget>

#include <variant>

/// What a page shows: nothing, one hole or shaft, or a fit.
struct PageAnswer {
    std::variant<std::monostate, galvora::ClassAnswer, galvora::FitAnswer> value;
    QString sizeText;       ///< the size as typed
    QString designation;    ///< a normal fit's designation as listed; empty elsewhere
    QString catalogueKind;  ///< a normal fit's kind word from the catalogue; empty elsewhere

    PageAnswer() = default;
    PageAnswer(std::variant<std::monostate, galvora::ClassAnswer, galvora::FitAnswer> v, QString size,
               QString fit = {}, QString kind = {})
        : value(std::move(v)), sizeText(std::move(size)), designation(std::move(fit)), catalogueKind(std::move(kind))
    {
    }

    bool empty() const { return std::holds_alternative<std::monostate>(value); }
};

class AnswerPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    const PageAnswer& answer() const { return answer_; }

Q_SIGNALS:
    /// The page shows a new answer, or none any more.
    void answerChanged();

protected:
    void setAnswer(PageAnswer answer)
    {
        answer_ = std::move(answer);
        Q_EMIT answerChanged();
    }
    void clearAnswer()
    {
        if (answer_.empty()) return;
        answer_ = {};
        Q_EMIT answerChanged();
    }

private:
    PageAnswer answer_;
};

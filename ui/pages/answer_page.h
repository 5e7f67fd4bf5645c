// A page of the main window that answers a query. It keeps the answer it
// shows, so that other windows and actions can follow the pages without
// reading their boxes back; the answer goes whenever the page clears it.
// What every page does alike lives here too: Enter presses the page's show
// button, and the whole answer can be copied ("Kopiuj wszystko" in the
// page's context menu, Ctrl+Shift+C) as lines of caption, tab, value that
// paste into a spreadsheet as two columns.
#pragma once

#include "common/answer_source.h"

#include <QString>

#include <vector>
class QAction;
class QLineEdit;
class QPushButton;

namespace galvora::ui {

class NoteMark;
class OutputBox;

class AnswerPage : public AnswerSource {
    Q_OBJECT
public:
    explicit AnswerPage(QWidget* parent = nullptr);

    const PageAnswer& answer() const override { return answer_; }

    /// The answer on show as text, one line per item, caption and value
    /// separated by a tab: the inputs (size, then the classes or the fit),
    /// every figure box that shows a value (numbers as a spreadsheet in the
    /// user's locale reads them), then the fit's kind at this size, the
    /// catalogue's word and the answer's notes. Empty while the page shows
    /// no answer.
    QString answerText() const;
    /// Puts answerText() on the clipboard; nothing while there is no answer.
    void copyAnswer() const;

protected:
    void setAnswer(galvora::Answer answer);
    void clearAnswer();

    /// Held for the length of one action: an answer cleared at its start
    /// and set at its end is announced once, when the action ends, so that
    /// a window following the page redraws once, not twice.
    class Update {
    public:
        explicit Update(AnswerPage& page) : page_(page) { ++page_.updating_; }
        ~Update()
        {
            if (--page_.updating_ == 0 && page_.changed_) page_.announce();
        }
        Update(const Update&) = delete;
        Update& operator=(const Update&) = delete;

    private:
        AnswerPage& page_;
    };

    /// Enter or keypad Enter in `sizeEdit`, in any list of the page, or on
    /// `button` while it has the focus, presses `button`, as a click does.
    void setShowButton(QLineEdit* sizeEdit, QPushButton* button);
    /// The boxes the answer fills, in the order answerText() lists them.
    void setFigureBoxes(std::vector<OutputBox*> boxes);
    /// The mark that shows the answer's notes beside the figures; it
    /// follows every answer the page sets or clears.
    void setNoteMark(NoteMark* mark) { noteMark_ = mark; }
    /// The page answers fits of the catalogue: a copy names the fit by its
    /// designation, not by its two classes.
    void setCatalogueFits() { catalogueFits_ = true; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    static QString sizeText(const galvora::Answer& answer);
    bool event(QEvent* event) override;

private:
    void announce();

    PageAnswer answer_;
    int updating_ = 0;
    bool changed_ = false;
    QPushButton* showButton_ = nullptr;
    std::vector<OutputBox*> figures_;
    bool catalogueFits_ = false;
    QAction* copyAll_ = nullptr;
    NoteMark* noteMark_ = nullptr;
};

} // namespace galvora::ui

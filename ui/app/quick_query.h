// The quick query: one line typed as the command line takes it ("25 H7",
// "10,5 js6", "50 H7/g6"), opened with Ctrl+L anywhere in the main window.
// Enter hands a well-formed line to the main window, which shows it on its
// page; a malformed line stays for correction with the reason under it.
// Up and Down walk the lines entered while the program runs; nothing is
// written to disk.
#pragma once

#include "text/class_text.h"

#include <QFrame>
#include <QStringList>

#include <functional>
class QLabel;
class QLineEdit;

namespace galvora::ui {

class QuickQuery : public QFrame {
    Q_OBJECT
public:
    /// `show_query` puts a well-formed query on its page.
    QuickQuery(QWidget* parent, std::function<void(const galvora::QueryText&)> show_query);

    /// Shows the field at the top of the parent's `area`, with the focus in it.
    void open(const QRect& area);

    QLineEdit* field() const { return field_; }
    /// The reason shown under the field; empty when none.
    QString message() const;
    const QStringList& history() const { return history_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void submit();
    void showMessage(const QString& text);
    void recall(int step);

    std::function<void(const galvora::QueryText&)> showQuery_;
    QLineEdit* field_ = nullptr;
    QLabel* message_ = nullptr;
    QStringList history_;
    int historyIndex_ = 0;  // history_.size() while not walking the history
};

} // namespace galvora::ui

// A compact mark beside a page's figures when its answer carries notes (a
// class the standard rules out at 1 mm and below, a side without a value
// and why, a catalogue word the figures contradict). The notes are its
// tool-tip and accessible description; it takes the focus by Tab, and Space
// or a click shows them at the mark. Hidden while there is nothing to say.
#pragma once

#include <QStringList>
#include <QToolButton>

namespace galvora::ui {

class NoteMark : public QToolButton {
    Q_OBJECT
public:
    /// `compact`: the sign alone, where the page has little room.
    explicit NoteMark(QWidget* parent, bool compact = false);

    void setNotes(const QStringList& notes);
    const QStringList& notes() const { return notes_; }

private:
    void showNotes();

    QStringList notes_;
    bool compact_;
};

} // namespace galvora::ui

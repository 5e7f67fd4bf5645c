// An output box: a read-only list box that holds at most one line, which the
// program clears and fills. The user cannot type into it. The program shows
// some forty of them, so the box is a plain frame that paints its one line
// rather than a full item view: the window comes up noticeably faster.
#pragma once

#include <QFrame>
#include <QString>

class OutputBox : public QFrame {
    Q_OBJECT
public:
    explicit OutputBox(QWidget* parent = nullptr);

    /// Replaces the content with the one line `text`.
    void setLine(const QString& text);
    /// Removes the line.
    void clearBox();
    /// The line shown, or an empty string.
    QString line() const;
    /// Number of lines held: 0 or 1.
    int count() const { return hasLine_ ? 1 : 0; }
    /// Pixels of width the line's text has inside the frame and margins.
    int textRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString line_;
    bool hasLine_ = false;
};

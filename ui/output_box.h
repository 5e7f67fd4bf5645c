// An output box: a read-only list box that holds at most one line, which the
// program clears and fills. The user cannot type into it.
#pragma once

#include <QListWidget>

class OutputBox : public QListWidget {
    Q_OBJECT
public:
    explicit OutputBox(QWidget* parent = nullptr);

    /// Replaces the content with the one line `text`.
    void setLine(const QString& text);
    /// Removes the line.
    void clearBox();
    /// The line shown, or an empty string.
    QString line() const;
    /// Pixels of width the line's text has inside the frame and margins.
    int textRoom() const;
};

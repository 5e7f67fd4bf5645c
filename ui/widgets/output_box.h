// An output box: a read-only list box that holds at most one line, which the
// program clears and fills. The user cannot type into it, but can give it
// the focus and copy its line (Ctrl+C, or "Kopiuj" in its context menu).
// The program shows some forty of them, so the box is a plain frame that
// paints its one line rather than a full item view: the window comes up
// noticeably faster. Its caption (the label beside it, as words) names it
// to assistive technology and in a copied answer; its line is its
// accessible value.
#pragma once

#include <QFrame>
#include <QString>

#include <optional>

namespace galvora::ui {

class OutputBox : public QFrame {
    Q_OBJECT
public:
    explicit OutputBox(QWidget* parent = nullptr);

    /// Replaces the content with the one line `text`.
    void setLine(const QString& text);
    /// Shows a millimetre value as every box does (format_mm) and keeps it,
    /// so that a copy can write it for the user's spreadsheet.
    void setValue(double mm);
    /// The value shown, when the line is one.
    std::optional<double> value() const { return value_; }
    /// The line as copied text: a value in the locale's decimal sign with
    /// an ASCII minus, any other line as shown.
    QString copyText() const;
    /// Removes the line.
    void clearBox();
    /// The line shown, or an empty string.
    QString line() const;
    /// Number of lines held: 0 or 1.
    int count() const { return hasLine_ ? 1 : 0; }
    /// Pixels of width the line's text has inside the frame and margins.
    int textRoom() const;
    /// The font the line is drawn in: the box's own, or, for a line too
    /// wide for the box (the finer digits of half micrometres), the same
    /// family a few pixels smaller, never below kSmallestPixelSize.
    QFont lineFont() const;
    /// Whether the line is cut even at the smallest size; its whole value
    /// is then the box's tool-tip.
    bool lineCut() const;

    static constexpr int kSmallestPixelSize = 9;

    /// What the box shows, in words ("ES", "Otwór max", "Wmax"); also its accessible name.
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

    /// Puts copyText() on the clipboard; nothing when the box is empty.
    void copyLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void announceLine();
    bool fitsIn(const QFont& font) const;
    void updateToolTip();

    QString line_;
    std::optional<double> value_;
    QString caption_;
    QString ownToolTip_;  // the hint shown while the line fits
    bool toolTipIsValue_ = false;
    bool hasLine_ = false;
};

} // namespace galvora::ui

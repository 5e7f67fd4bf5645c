// The one seam through which every page speaks to the user with a message
// box: the information box for what the user can mend (a size out of range,
// no value) and the error box for a failed file or arithmetic operation.
// Tests put a recorder in its place; the program shows real QMessageBoxes.
#pragma once

#include <QString>

class QWidget;

namespace galvora::ui {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    /// Modal box, no icon, caption "Galvora ISO", one OK button (Enter and Esc press it).
    virtual void information(const QString& text) = 0;

    /// Modal box with the error icon, caption "Galvora ISO"; `text` is shown
    /// as given, the caller adds the full stop.
    virtual void error(const QString& text) = 0;
};

/// The production seam: real QMessageBoxes owned by `parent`, centred on its screen.
class DialogMessageBoxes final : public MessageBoxes {
public:
    explicit DialogMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void information(const QString& text) override;
    void error(const QString& text) override;

private:
    QWidget* parent_;
};

/// The caption of the main window and of every message box.
inline const QString kApplicationTitle = QStringLiteral("Galvora ISO");

} // namespace galvora::ui

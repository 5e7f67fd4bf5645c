// The inputs of "Sprawdzenie wymiaru": the size, a class or a fit, and the
// measured sizes, one a line, or for a fit the pairs of hole and shaft.
#pragma once

#include <string>
#include <vector>

#include "selection/size_check.h"

#include <QString>
#include <QWidget>

#include <variant>

class QLineEdit;
class QPlainTextEdit;

namespace galvora::ui {

class SizeCheckForm : public QWidget {
    Q_OBJECT
public:
    explicit SizeCheckForm(QWidget* parent = nullptr);

    /// The check the boxes ask for: sizes against a class, pairs against a
    /// fit, or why neither (a Polish sentence).
    std::variant<galvora::SizeCheck, galvora::FitCheck, QString> check() const;
    /// Fills the boxes with `check`.
    void setCheck(const galvora::SizeCheck& check);
    void setCheck(const galvora::FitCheck& check);
    QLineEdit* firstBox() const { return Edit_wym_spr; }

    /// The lines the last check() passed over, each with its sentence.
    const std::vector<std::string>& skipped() const { return skipped_; }

Q_SIGNALS:
    void edited();
    void entered();

private:
    mutable std::vector<std::string> skipped_;  // of the text last read
    QLineEdit* Edit_wym_spr = nullptr;
    QLineEdit* Edit_klasa_spr = nullptr;
    QPlainTextEdit* Memo_pomiary = nullptr;
};

} // namespace galvora::ui

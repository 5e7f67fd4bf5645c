// The inputs of "Pasowanie z wymaganego luzu": the size, the smallest and
// largest clearance in µm, and the scope (every ISO class or the
// catalogue, the basis, the grade window, the classes ISO leaves out).
#pragma once

#include "selection/fit_selection.h"

#include <QString>
#include <QWidget>

#include <variant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace galvora::ui {

class FitSearchForm : public QWidget {
    Q_OBJECT
public:
    explicit FitSearchForm(QWidget* parent = nullptr);

    /// The search the boxes ask for, or why they ask none (a Polish sentence).
    std::variant<galvora::FitSearch, QString> search() const;
    /// Fills the boxes with `search`; each change is announced as typing is.
    void setSearch(const galvora::FitSearch& search);
    /// The box a user starts with.
    QLineEdit* firstBox() const { return Edit_wym_luz; }

Q_SIGNALS:
    /// An input changed: search after a pause.
    void edited();
    /// Enter in a box: search at once.
    void entered();

private:
    QLineEdit* Edit_wym_luz = nullptr;
    QLineEdit* Edit_luz_min = nullptr;
    QLineEdit* Edit_luz_max = nullptr;
    QComboBox* ComboBox_zakres = nullptr;
    QComboBox* ComboBox_baza = nullptr;
    QCheckBox* CheckBox_uprzywilejowane = nullptr;
    QSpinBox* SpinBox_IT_od = nullptr;
    QSpinBox* SpinBox_IT_do = nullptr;
    QCheckBox* CheckBox_wykluczone = nullptr;
    QCheckBox* CheckBox_rzadkie = nullptr;
    QSpinBox* SpinBox_ile = nullptr;
};

} // namespace galvora::ui

// The inputs of "Klasa z wymaganych odchyłek": the size, hole or shaft, and
// the wanted zone as deviations in µm or as limits of size in mm.
#pragma once

#include "selection/class_selection.h"

#include <QString>
#include <QWidget>

#include <variant>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace galvora::ui {

class ClassSearchForm : public QWidget {
    Q_OBJECT
public:
    explicit ClassSearchForm(QWidget* parent = nullptr);

    /// The search the boxes ask for, or why they ask none (a Polish sentence).
    std::variant<galvora::ClassSearch, QString> search() const;
    /// Fills the boxes with `search`, its zone as deviations.
    void setSearch(const galvora::ClassSearch& search);
    QLineEdit* firstBox() const { return Edit_wym_klasa; }

Q_SIGNALS:
    void edited();
    void entered();

private:
    void relabel();
    void convertFigures(bool toLimits);

    QLineEdit* Edit_wym_klasa = nullptr;
    QComboBox* ComboBox_strona = nullptr;
    QComboBox* ComboBox_postac = nullptr;
    QLineEdit* Edit_gorna = nullptr;
    QLineEdit* Edit_dolna = nullptr;
    QLabel* Label_gorna = nullptr;
    QLabel* Label_postac = nullptr;  // says what a change of Postać did to the figures
    QLabel* Label_dolna = nullptr;
    QCheckBox* CheckBox_wykluczone_klasy = nullptr;
    QSpinBox* SpinBox_ile_klas = nullptr;
    QCheckBox* CheckBox_rzadkie_klasy = nullptr;
    QSpinBox* SpinBox_IT_od_klasy = nullptr;
    QSpinBox* SpinBox_IT_do_klasy = nullptr;
};

} // namespace galvora::ui

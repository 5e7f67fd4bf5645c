// Page "Pasowania normalne" (TabSheet4), shown at start: fits from the
// catalogue of normal fits, filtered by basis and preference.
#pragma once

#include "fits_file.h"
#include "page_context.h"
#include "fit_page_parts.h"

#include <QWidget>

#include <string>

// The page keeps pointers to its input controls, null until set, groups its outputs into hole,
// shaft and clearance boxes, and reaches the data files and messages through a context it does not
// own.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class NormalFitsPage : public QWidget {
    Q_OBJECT
public:
    explicit NormalFitsPage(PageContext& context, QWidget* parent = nullptr);

private:
    void RadioButtonToggled(bool checked);
    void ladowanie_listy_pas();
    void rodzaj();
    void pasowanie_wartosci();

    void clearOutputs();
    galvora::BasisChoice chosenBasis() const;
    std::string selectedDesignation() const;

    // Held by reference: the context must outlive the page, and the page cannot be pointed at
    // another one later.
    PageContext& context_;

    QRadioButton* RadioButton_sto = nullptr;
    QRadioButton* RadioButton_stw = nullptr;
    QCheckBox* CheckBox_pnu = nullptr;
    QLineEdit* Edit_wym_pn = nullptr;
    QComboBox* ComboBox_pas_pn = nullptr;
    QPushButton* Button4 = nullptr;
    QLabel* Label_rodz = nullptr;

    SideBoxes hole_;
    SideBoxes shaft_;
    ClearanceBoxes clearances_;
};

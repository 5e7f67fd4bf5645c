// Page "Pasowania normalne" (TabSheet4), shown at start: fits from the
// catalogue of normal fits, filtered by basis and preference.
#pragma once

#include "files/fits_file.h"
#include "pages/answer_page.h"
#include "pages/page_context.h"
#include "pages/page_parts.h"

#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace galvora::ui {

class NormalFitsPage : public AnswerPage {
    Q_OBJECT
public:
    explicit NormalFitsPage(PageContext& context, QWidget* parent = nullptr);

    /// The catalogue under `basis` as a line asked ("katalog otwor
    /// --uprzywilejowane"): the filter set and the list loaded.
    void showCatalogue(galvora::BasisChoice basis, bool preferredOnly);

private:
    void RadioButtonToggled(bool checked);
    void ladowanie_listy_pas();
    void rodzaj();
    void pasowanie_wartosci();

    void clearOutputs();
    void showListFilter(galvora::BasisChoice basis, bool preferredOnly);
    /// Shows `kind` in the kind label, with `why` as its tool-tip and
    /// accessible description (empty: none).
    void showKind(const QString& kind, const QString& why = {});
    galvora::BasisChoice chosenBasis() const;
    std::string selectedDesignation() const;

    PageContext& context_;

    QRadioButton* RadioButton_sto = nullptr;
    QRadioButton* RadioButton_stw = nullptr;
    QCheckBox* CheckBox_pnu = nullptr;
    QLineEdit* Edit_wym_pn = nullptr;
    QComboBox* ComboBox_pas_pn = nullptr;
    QPushButton* Button4 = nullptr;
    QLabel* Label_rodz = nullptr;

    QButtonGroup* basisGroup_ = nullptr;
    FitBoxes boxes_;
    QString catalogueWord_;  // the selected fit's kind word in the catalogue

    // The filter the list on show was loaded with.
    galvora::BasisChoice listBasis_ = galvora::BasisChoice::none;
    bool listPreferredOnly_ = false;
};

} // namespace galvora::ui

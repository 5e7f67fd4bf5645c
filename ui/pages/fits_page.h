// Page "Pasowania" (TabSheet3): any hole tolerance with any shaft tolerance
// of one nominal size, with the six clearance and interference figures.
#pragma once

#include "pages/answer_page.h"
#include "pages/page_context.h"
#include "pages/page_parts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace galvora::ui {

class FitsPage : public AnswerPage {
    Q_OBJECT
public:
    explicit FitsPage(PageContext& context, QWidget* parent = nullptr);

    /// Fills the inputs with the fit as a user would and presses "Pokaż".
    void showFit(const QString& size, const galvora::ClassKey& hole, const galvora::ClassKey& shaft);

private:
    void pasowanie();
    void clearOutputs();

    PageContext& context_;

    QLineEdit* Edit_wym_p = nullptr;
    QLabel* Label_rodzaj_p = nullptr;
    QComboBox* ComboBox_litera_p_o = nullptr;
    QComboBox* ComboBox_IT_p_o = nullptr;
    QComboBox* ComboBox_litera_p_w = nullptr;
    QComboBox* ComboBox_IT_p_w = nullptr;
    QPushButton* Button3 = nullptr;

    FitBoxes boxes_;
};

} // namespace galvora::ui

// Pages "Otwory" (TabSheet1) and "Walki" (TabSheet2): deviations and limits
// of one hole or one shaft. The two pages are twins built by one class; they
// differ in their names, letters, the deviations shown and the tab order.
#pragma once

#include "pages/answer_page.h"
#include "pages/page_context.h"
#include "pages/page_parts.h"
class QComboBox;
class QLineEdit;
class QPushButton;

namespace galvora::ui {

class OutputBox;

class HoleShaftPage : public AnswerPage {
    Q_OBJECT
public:
    enum class Side { hole, shaft };
    HoleShaftPage(Side side, PageContext& context, QWidget* parent = nullptr);

    /// Fills the inputs with the class as a user would and presses the page's button.
    void showClass(const QString& size, const galvora::ClassKey& key);

private:
    // Page "Otwory": button "Pokaż" and the three change handlers.
    void wypis_odch_o();
    void Edit_wym_oChange();
    void ComboBox_litera_oChange();
    void ComboBox_IT_oChange();
    // Page "Walki": button "Pokaz" and the three change handlers.
    void wypis_odch_w();
    void Edit_wym_wChange();
    void ComboBox_litera_wChange();
    void ComboBox_IT_wChange();

    void showDeviations();
    void clearAllBoxes();
    void clearResults();

    Side side_;
    PageContext& context_;

    QLineEdit* edit_ = nullptr;          // Edit_wym_o / Edit_wym_w
    QComboBox* letter_ = nullptr;        // ComboBox_litera_o / _w
    QComboBox* grade_ = nullptr;         // ComboBox_IT_o / _w
    QPushButton* button_ = nullptr;      // Button1 / Button2
    OutputBox* nominalBox_ = nullptr;    // ListBox_wym_o / _w
    SideBoxes boxes_;                    // ListBox_ES_o, _EI_o, _Nmax_o, _Nmin_o or the shaft's
};

} // namespace galvora::ui

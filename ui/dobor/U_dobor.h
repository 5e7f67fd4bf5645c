// The selection window "Dobór": from a requirement to a fit (a clearance
// range), from wanted deviations to a class, and measured sizes checked
// against a class, or measured holes and shafts in pairs against a fit. Each part reads its inputs, asks the core once and
// shows the ranked answer as a table; the search runs a moment after the
// last keystroke or at once on Enter, so typing never waits for it. A
// chosen row is shown in the tolerance-zone window while that is open, and
// "Pokaż na stronie" puts it on its page of the main window. Created
// hidden at start-up, its contents made when first shown; shown without
// being modal, hidden when closed.
#pragma once

#include "pages/answer_page.h"
#include "answer/answers.h"
#include "files/data_files.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace galvora::ui {

class TForm_wykres;

class TForm_dobor : public QDialog {
    Q_OBJECT
public:
    explicit TForm_dobor(const galvora::DataFiles& files, QWidget* parent = nullptr);

    /// The zone window that shows a chosen row while it is open.
    void setZoneWindow(TForm_wykres* wykres) { wykres_ = wykres; }

    /// The answer of the row chosen in the part in front; none without a row.
    const PageAnswer& chosen() const { return chosen_; }

    /// Makes the window's contents, if not yet made; showing the window
    /// makes them first.
    void build();
    void setVisible(bool visible) override;

    /// The table of the part in front as TSV: a header line, then every row
    /// (numbers as a spreadsheet in the user's locale reads them).
    QString tableText() const;

Q_SIGNALS:
    /// "Pokaż na stronie": the chosen fit or class, for its page.
    void showOnPage(const galvora::Answer& answer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One part: its table, the status line under it, and what each row names.
    struct Part {
        QTableWidget* table = nullptr;
        QLabel* status = nullptr;
        std::vector<galvora::Query> rows;
    };

    QWidget* buildFitPart();
    QWidget* buildClassPart();
    QWidget* buildCheckPart();
    QTableWidget* newTable(const char* name, const QString& accessibleName);
    void watch(QLineEdit* edit, int part);
    void searchSoon(int part);
    void searchNow(int part);
    void runSearches();

    void szukajPasowan();
    void szukajKlas();
    void sprawdzWymiary();
    void sprawdzPasowanie(const std::string& size, const std::string& designation);

    /// Fills `part` with rows of cells; a cell's copy text stands beside its shown text.
    struct Cell {
        QString shown;
        QString copied;
    };
    void fill(Part& part, const QStringList& header, const std::vector<std::vector<Cell>>& rows,
              std::vector<galvora::Query> queries, const QString& status);
    void rowChosen();
    void copySelection(const Part& part) const;
    static QString rowText(const QTableWidget* table, int row, bool copied);

    void PokazClick();
    void KopiujClick();

    Part& current();
    const Part& current() const;

    const galvora::DataFiles& files_;
    TForm_wykres* wykres_ = nullptr;
    PageAnswer chosen_;

    QTabWidget* Tryby = nullptr;
    Part parts_[3];
    bool pending_[3] = {false, false, false};
    QTimer* debounce_ = nullptr;

    QLineEdit* Edit_wym_luz = nullptr;
    QLineEdit* Edit_luz_min = nullptr;
    QLineEdit* Edit_luz_max = nullptr;
    QComboBox* ComboBox_zakres = nullptr;
    QComboBox* ComboBox_baza = nullptr;
    QCheckBox* CheckBox_uprzywilejowane = nullptr;
    QSpinBox* SpinBox_IT_od = nullptr;
    QSpinBox* SpinBox_IT_do = nullptr;
    QCheckBox* CheckBox_wykluczone = nullptr;

    QLineEdit* Edit_wym_klasa = nullptr;
    QComboBox* ComboBox_strona = nullptr;
    QComboBox* ComboBox_postac = nullptr;
    QLineEdit* Edit_gorna = nullptr;
    QLineEdit* Edit_dolna = nullptr;
    QLabel* Label_gorna = nullptr;
    QLabel* Label_dolna = nullptr;
    QCheckBox* CheckBox_wykluczone_klasy = nullptr;

    QLineEdit* Edit_wym_spr = nullptr;
    QLineEdit* Edit_klasa_spr = nullptr;
    QPlainTextEdit* Memo_pomiary = nullptr;

    QPushButton* Button_pokaz = nullptr;
    QPushButton* Button_kopiuj = nullptr;
};

} // namespace galvora::ui

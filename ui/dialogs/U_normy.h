// The standards dialog: names the sources of the deviation values and of the
// catalogue of normal fits. Created hidden at start-up, shown without being
// modal, hidden (never destroyed) when closed.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace galvora::ui {

class TForm_normy : public QDialog {
    Q_OBJECT
public:
    explicit TForm_normy(QWidget* parent = nullptr);

private:
    void Button1Click();

    QFrame* Panel1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QPushButton* Button1 = nullptr;
};

} // namespace galvora::ui

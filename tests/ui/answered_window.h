// The main window over a tiny pair of data files, with a helper that fills
// a page's inputs as a user does, so that its show button computes a real
// answer: 25 mm, H7 on "Otwory", g6 on "Walki", H7 with g6 on "Pasowania"
// and the catalogue's H7/g6 on "Pasowania normalne".
#pragma once

#include "widgets/page_control.h"
#include "page_rig.h"
#include "support/fixture_files.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The program's own widgets and helpers.
using namespace galvora::ui;

// What tells the four pages apart for these tests.
struct PageNames {
    const char* sheet;
    const char* edit;
    const char* button;
};

inline constexpr PageNames kPages[4] = {
    {"TabSheet1", "Edit_wym_o", "Button1"},
    {"TabSheet2", "Edit_wym_w", "Button2"},
    {"TabSheet3", "Edit_wym_p", "Button3"},
    {"TabSheet4", "Edit_wym_pn", "Button4"},
};

class AnsweredWindow : public WindowRig {
public:
    AnsweredWindow()
    {
        using galvora::testing::fit;
        using galvora::testing::tol;
        // Range 7 is above 24 up to 30.
        galvora::testing::write_tolerance_file(folder / "dravimor.dan",
                                               {tol(1, 7, "H", 7, 0.021, 0.0), tol(0, 7, "g", 6, -0.007, -0.020)});
        galvora::testing::write_fits_file(folder / "pas_vek.dan", {fit(galvora::kHoleBasis, "lu\x9f" "ne", "H7/g6", 1)});
        window.show();
    }

    template <typename T>
    T* control(const char* name)
    {
        return control_of<T>(window, name);
    }

    PageControl* pages() { return control<PageControl>("PageControl"); }

    /// Brings page `index` to the front and fills its inputs, short of pressing its button.
    void fillPage(int index)
    {
        pages()->setCurrentIndex(index);
        auto choose = [this](const char* selector, const char* entry) {
            auto* box = control<QComboBox>(selector);
            box->setCurrentIndex(box->findText(QString::fromLatin1(entry)));
        };
        switch (index) {
        case 0: choose("ComboBox_litera_o", "H"); choose("ComboBox_IT_o", "7"); break;
        case 1: choose("ComboBox_litera_w", "g"); choose("ComboBox_IT_w", "6"); break;
        case 2:
            choose("ComboBox_litera_p_o", "H");
            choose("ComboBox_IT_p_o", "7");
            choose("ComboBox_litera_p_w", "g");
            choose("ComboBox_IT_p_w", "6");
            break;
        case 3:
            control<QRadioButton>("RadioButton_sto")->click();
            choose("ComboBox_pas_pn", "H7/g6");
            break;
        }
        auto* edit = control<QLineEdit>(kPages[index].edit);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("25"));
    }
};

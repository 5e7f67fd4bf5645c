// The floor of the start-up benchmark: the least a Qt Widgets program with
// text on screen does, linked to Qt Widgets alone (as a minimal program
// would be), so that any library the program loads at start shows in the
// comparison. `empty`: a tab widget without pages; `captioned`: the four
// page captions of the main window and one label of text.
#include "app/first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTabWidget tabs;
    if (argc > 1 && std::strcmp(argv[1], "captioned") == 0) {
        for (const char* caption : {"Otwory", "Walki", "Pasowania", "Pasowania normalne"})
            tabs.addTab(new QWidget, QString::fromUtf8(caption));
        new QLabel(QStringLiteral("Wymiar nominalny"), tabs.widget(0));
    }
    galvora::ui::exit_when_shown(tabs);
}

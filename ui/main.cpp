// Start-up: bind the two data files, name the application, create the main
// window and run the event loop until it closes.
#include "data_files.h"
#include "main_window.h"
#include "message_boxes.h"
#include "U_normy.h"
#include "Unit_about.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const DataFiles files;  // bare names, resolved in the working directory

    QApplication app(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setApplicationDisplayName(kApplicationTitle);

    DialogMessageBoxes messages;
    TForm1 form(messages, files);
    messages.setParent(&form);
    TAboutBox aboutBox;
    TForm_normy formNormy;
    form.setDialogs(&aboutBox, &formNormy);
    form.show();
    return QApplication::exec();
}

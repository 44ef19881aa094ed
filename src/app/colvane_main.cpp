// The table viewer as a program of its own: one viewer over the file or keyword given on the
// command line; closing it ends the program.

#include <QApplication>
#include <clocale>

#include "platform/core/UiServices.h"
#include "platform/forms/Application.h"
#include "platform/forms/QtUiServices.h"
#include "tableviewer/TCSVMainForm.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    // Numbers are read and written with the C rules whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QtUiServices services;
    InstallUiServices(&services);
    int result = 0;
    {
        TApplication application;
        application.SetProcessArguments(argc, argv);
        application.SetTitle("Colvane");
        StartTableViewer();
        result = application.Run();
    }
    InstallUiServices(nullptr);
    return result;
}

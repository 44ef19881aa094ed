// The table viewer as a program of its own: one viewer over the file or keyword given on the
// command line; closing it ends the program.

#include <curl/curl.h>
#include <QApplication>

#include <clocale>

#include "app/ProgramLinks.h"
#include "platform/core/UiServices.h"
#include "platform/forms/Application.h"
#include "platform/forms/QtUiServices.h"
#include "tableviewer/TCSVMainForm.h"

int main(int argc, char** argv) {
    // Before any thread: the update check runs libcurl on worker threads.
    curl_global_init(CURL_GLOBAL_DEFAULT);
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
        InstallProgramLinks();
        StartTableViewer();
        result = application.Run();
    }
    InstallUiServices(nullptr);
    curl_global_cleanup();
    return result;
}

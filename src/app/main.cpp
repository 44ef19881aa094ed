// The grid browser: starts the application and opens its main window on the folder or grid
// named on the command line (the current folder when none is).

#include <curl/curl.h>
#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <exception>

#include "app/ProgramLinks.h"
#include "foundation/CommonDefs.h"
#include "foundation/Shell.h"
#include "mainwindow/TarvexForm.h"
#include "platform/forms/Application.h"
#include "platform/forms/QtUiServices.h"

namespace {

// The program's icon: a small grid of cells in the colours of a pseudo-colour picture.
constexpr const char* kIconSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48">
<rect x="1" y="1" width="46" height="46" rx="4" fill="#1d2b3a"/>
<rect x="5" y="5" width="12" height="12" fill="#2b4cc8"/>
<rect x="18" y="5" width="12" height="12" fill="#1fa6c9"/>
<rect x="31" y="5" width="12" height="12" fill="#3cc46a"/>
<rect x="5" y="18" width="12" height="12" fill="#1fa6c9"/>
<rect x="18" y="18" width="12" height="12" fill="#e6d23a"/>
<rect x="31" y="18" width="12" height="12" fill="#f08c2a"/>
<rect x="5" y="31" width="12" height="12" fill="#3cc46a"/>
<rect x="18" y="31" width="12" height="12" fill="#f08c2a"/>
<rect x="31" y="31" width="12" height="12" fill="#d9302c"/>
</svg>)";
constexpr int kIconSize = 64;

QIcon ProgramIcon() {
    QSvgRenderer renderer{QByteArray(kIconSvg)};
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

int main(int argc, char** argv) {
    // Before any thread: the update check runs libcurl on worker threads.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    QApplication qt(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    QtUiServices services;
    InstallUiServices(&services);
    TApplication application;
    application.SetProcessArguments(argc, argv);
    // The product row the about box and the update check read.
    application.SetTag(ProductIndex);
    application.SetTitle("Tarvex: " + GetVersionText("v", 4));
    InstallProgramLinks();
    try {
        application.CreateForm<TTarvexForm>();
        application.Run();
    } catch (const std::exception& error) {
        Ui().ShowException(error.what());
    } catch (...) {
        Ui().ShowException("");
    }
    curl_global_cleanup();
    return 0;
}

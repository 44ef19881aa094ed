// The grid browser as its program runs it, with more windows open, ended by the user: the
// program must end when its main window closes. Run on a real X display (xcb):
//
//   closewithwindowsopen exit|window profile|viewer FOLDER
//
// FOLDER holds Gravity_Bouguer.grd and Survey_Blocks.tab. "profile" draws a profile line
// across the grid, so the Multi Grid Profile window is open; "viewer" opens the overlay table
// in the table viewer. "exit" chooses File > Exit; "window" sends the main window the close
// request a window manager sends (WM_DELETE_WINDOW). Exit codes: 0 the program ended,
// 1 it was still running after the close, 2 bad arguments or no second window.

#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/ProgramLinks.h"
#include "foundation/CommonDefs.h"
#include "mainwindow/MultiProfileForm.h"
#include "mainwindow/TarvexForm.h"
#include "platform/forms/Application.h"
#include "platform/forms/QtUiServices.h"
#include "platform/forms/TMenu.h"
#include "platform/graphics/TImage.h"

namespace {

// Once the windows are on screen and laid out.
constexpr int kSettleMs = 1500;
// A program that has not ended this long after its main window closed never will: the close
// runs in the same turn of the event loop.
constexpr int kEndedWithinMs = 5000;

int Usage() {
    std::fprintf(stderr, "usage: closewithwindowsopen exit|window profile|viewer FOLDER\n");
    return 2;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// What a window manager sends when the user clicks the window's close button.
bool SendCloseRequest(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t* connection = x11->connection();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = Atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return true;
}

void DrawProfileLine(TTarvexForm& form) {
    const auto shown = form.DisplayedGrids();
    if (shown.empty())
        return;
    TImage* image = shown.back().image;
    form.DrawProfile1->Click();
    // Corner to corner, a few pixels in.
    constexpr int kInset = 5;
    form.ImageMouseDown(image, mbLeft, {}, kInset, kInset);
    form.ImageMouseUp(image, mbLeft, {}, image->Width - kInset, image->Height - kInset);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return Usage();
    const std::string how = argv[1];
    const std::string second = argv[2];
    std::string folder = argv[3];
    if ((how != "exit" && how != "window") || (second != "profile" && second != "viewer"))
        return Usage();
    if (folder.empty() || folder.back() != '/')
        folder += '/';

    QApplication qt(argc, argv);
    QtUiServices services;
    InstallUiServices(&services);
    int result = 0;
    {
        TApplication application;
        const char* programArgs[] = {argv[0], nullptr};
        std::string grid = folder + "Gravity_Bouguer.grd";
        programArgs[1] = grid.c_str();
        application.SetProcessArguments(2, const_cast<char**>(programArgs));
        application.SetTag(ProductIndex);
        InstallProgramLinks();
        auto* form = application.CreateForm<TTarvexForm>();
        QTimer::singleShot(kSettleMs, [&, form] {
            QWidget* other = nullptr;
            if (second == "profile") {
                DrawProfileLine(*form);
                if (form->ProfileWindow && form->ProfileWindow->Visible())
                    other = form->ProfileWindow->Widget();
            } else {
                form->SetOverlayFile(folder + "Survey_Blocks.tab");
                form->LoadInColvane1->Click();
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (window != form->Widget() && window->isVisible())
                        other = window;
            }
            if (!other) {
                std::fprintf(stderr, "closewithwindowsopen: no %s window\n", second.c_str());
                QCoreApplication::exit(2);
                return;
            }
            QTimer::singleShot(kSettleMs, [&, form] {
                if (how == "exit")
                    form->Exit1->Click();
                else if (!SendCloseRequest(*form->Widget()))
                    QCoreApplication::exit(2);
                QTimer::singleShot(kEndedWithinMs, [] {
                    std::fprintf(stderr,
                                 "closewithwindowsopen: still running after the main window "
                                 "closed\n");
                    QCoreApplication::exit(1);
                });
            });
        });
        result = application.Run();
    }
    InstallUiServices(nullptr);
    return result;
}

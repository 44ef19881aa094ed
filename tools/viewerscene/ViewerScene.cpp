// The table viewer on a file with one of its pages in front, as a user has it after clicking
// the page's tab (and, on a page with tabs of its own, one of those). Meant for
// scripts/screenshot.sh:
//
//   scripts/screenshot.sh OUT.png --size 1400x900 -- build/tools/viewerscene/viewerscene
//       [--menu "MENU CAPTION"] FILE ["PAGE CAPTION" ["INNER PAGE CAPTION"]]
//
// --menu opens that menu of the menu bar once the window shows (captions without "&").

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <string>

#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/Application.h"
#include "platform/forms/QtUiServices.h"
#include "platform/forms/TPageControl.h"
#include "tableviewer/TCSVMainForm.h"

namespace {

constexpr int kWidth = 1380;
constexpr int kHeight = 860;

// The page of `control` with the caption, or null.
TTabSheet* PageCaptioned(TPageControl* control, const std::string& caption) {
    for (int i = 0; i < control->PageCount(); ++i) {
        if (control->Pages(i)->Caption() == caption)
            return control->Pages(i);
    }
    return nullptr;
}

// The first page control placed on `page`, or null.
TPageControl* InnerPageControl(TTabSheet* page) {
    for (int i = 0; i < page->ControlCount(); ++i) {
        if (auto* inner = dynamic_cast<TPageControl*>(page->Controls(i)))
            return inner;
    }
    return nullptr;
}

// Opens the menu-bar menu captioned `caption` ("&" ignored), as a click on it does.
bool OpenMenu(TForm& form, const std::string& caption) {
    auto* bar = form.Widget()->findChild<QMenuBar*>();
    if (!bar)
        return false;
    for (QAction* action : bar->actions()) {
        if (action->text().remove('&') == QString::fromStdString(caption)) {
            bar->setActiveAction(action);
            return true;
        }
    }
    return false;
}

// Once the window has shown and laid itself out.
constexpr int kSettleMs = 500;

}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QtUiServices services;
    InstallUiServices(&services);
    // Qt keeps a reference to argc: the options are stepped over in copies.
    int count = argc;
    char** args = argv;
    std::string menu;
    if (count > 2 && std::string(args[1]) == "--menu") {
        menu = args[2];
        args += 2;
        count -= 2;
    }
    if (count < 2) {
        std::fprintf(stderr, "usage: viewerscene [--menu MENU] FILE [PAGE [INNER PAGE]]\n");
        return 2;
    }
    const std::string file = IsAbsolutePath(args[1]) ? args[1] : JoinPath(CurrentFolder(), args[1]);
    int result = 0;
    {
        TApplication application;
        TCSVMainForm* viewer = application.CreateForm<TCSVMainForm>(false);
        viewer->SetBounds(0, 0, kWidth, kHeight);
        viewer->Show();
        viewer->LoadFile(file, false);
        if (count > 2) {
            TTabSheet* page = PageCaptioned(viewer->PageControl1, args[2]);
            if (!page) {
                std::fprintf(stderr, "viewerscene: no page \"%s\"\n", args[2]);
                return 1;
            }
            viewer->PageControl1->SetActivePage(page);
            viewer->PageControl1Change(viewer->PageControl1);
            TPageControl* inner = count > 3 ? InnerPageControl(page) : nullptr;
            TTabSheet* innerPage = inner ? PageCaptioned(inner, args[3]) : nullptr;
            if (count > 3 && !innerPage) {
                std::fprintf(stderr, "viewerscene: no inner page \"%s\"\n", args[3]);
                return 1;
            }
            if (innerPage)
                inner->SetActivePage(innerPage);
        }
        if (!menu.empty()) {
            QTimer::singleShot(kSettleMs, [viewer, menu] {
                if (!OpenMenu(*viewer, menu))
                    std::fprintf(stderr, "viewerscene: no menu \"%s\"\n", menu.c_str());
            });
        }
        result = application.Run();
    }
    InstallUiServices(nullptr);
    return result;
}

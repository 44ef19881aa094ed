// The table viewer on a file with one of its pages in front, as a user has it after clicking
// the page's tab (and, on a page with tabs of its own, one of those). Meant for
// scripts/screenshot.sh:
//
//   scripts/screenshot.sh OUT.png --size 1400x900 -- build/tools/viewerscene/viewerscene
//       FILE ["PAGE CAPTION" ["INNER PAGE CAPTION"]]

#include <QApplication>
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

}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QtUiServices services;
    InstallUiServices(&services);
    if (argc < 2) {
        std::fprintf(stderr, "usage: viewerscene FILE [PAGE [INNER PAGE]]\n");
        return 2;
    }
    const std::string file = IsAbsolutePath(argv[1]) ? argv[1] : JoinPath(CurrentFolder(), argv[1]);
    int result = 0;
    {
        TApplication application;
        TCSVMainForm* viewer = application.CreateForm<TCSVMainForm>(false);
        viewer->SetBounds(0, 0, kWidth, kHeight);
        viewer->Show();
        viewer->LoadFile(file, false);
        if (argc > 2) {
            TTabSheet* page = PageCaptioned(viewer->PageControl1, argv[2]);
            if (!page) {
                std::fprintf(stderr, "viewerscene: no page \"%s\"\n", argv[2]);
                return 1;
            }
            viewer->PageControl1->SetActivePage(page);
            viewer->PageControl1Change(viewer->PageControl1);
            TPageControl* inner = argc > 3 ? InnerPageControl(page) : nullptr;
            TTabSheet* innerPage = inner ? PageCaptioned(inner, argv[3]) : nullptr;
            if (argc > 3 && !innerPage) {
                std::fprintf(stderr, "viewerscene: no inner page \"%s\"\n", argv[3]);
                return 1;
            }
            if (innerPage)
                inner->SetActivePage(innerPage);
        }
        result = application.Run();
    }
    InstallUiServices(nullptr);
    return result;
}

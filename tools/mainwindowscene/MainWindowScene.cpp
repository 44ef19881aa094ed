// The grid browser on a folder of grids as a user would set it up: grids side by side
// (not one column), ER Mapper files listed, four grids selected, histogram and colour bar
// shown and a MapInfo table overlaid. Meant for scripts/screenshot.sh:
//
//   scripts/screenshot.sh OUT.png --size 1400x900 -- build/tools/mainwindowscene/mainwindowscene
//       FOLDER [OVERLAY.tab]
//
// FOLDER defaults to the samples copied beside the programs; OVERLAY to its Survey_Blocks.tab.

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <string>

#include "mainwindow/TarvexForm.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/Application.h"
#include "platform/forms/QtUiServices.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"

namespace {

std::string AbsolutePath(const std::string& path) {
    return IsAbsolutePath(path) ? path : JoinPath(CurrentFolder(), path);
}

constexpr int kSelectedGrids = 4;
constexpr int kWidth = 1380;
constexpr int kHeight = 860;

}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QtUiServices services;
    InstallUiServices(&services);
    if (argc < 2) {
        std::fprintf(stderr, "usage: mainwindowscene FOLDER [OVERLAY.tab]\n");
        return 2;
    }
    // The browser changes the current folder: every path is made absolute first.
    std::string folder = AbsolutePath(argv[1]);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const std::string overlay = argc > 2 ? AbsolutePath(argv[2]) : folder + "Survey_Blocks.tab";
    if (!FolderExists(folder)) {
        std::fprintf(stderr, "mainwindowscene: no folder %s\n", folder.c_str());
        return 1;
    }

    TApplication application;
    TTarvexForm* form = application.CreateForm<TTarvexForm>(true);
    form->SetBounds(0, 0, kWidth, kHeight);
    form->CheckBoxOneColumn->SetChecked(false);
    form->IncludeERS1->Click();
    form->FileListBox1->SetDirectory(folder);

    TFileListBox* list = form->FileListBox1;
    list->ClearSelection();
    const int count = std::min(kSelectedGrids, list->Items()->Count());
    for (int i = 0; i < count; ++i) {
        list->SetSelected(i, true);
        list->SetItemIndex(i);
    }
    form->FileListBox1Click(list);
    form->ViewHistogram1->Click();
    form->ViewColourBar1->Click();
    form->SetOverlayFile(overlay);
    form->Show();
    return application.Run();
}

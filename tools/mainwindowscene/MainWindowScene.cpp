// The grid browser on a folder of grids as a user would set it up: grids side by side
// (not one column), ER Mapper files listed, some grids selected, histogram and colour bar
// shown and a MapInfo table overlaid. Meant for scripts/screenshot.sh:
//
//   scripts/screenshot.sh OUT.png --size 1400x900 -- build/tools/mainwindowscene/mainwindowscene
//       [--grids N] [--window WxH] [--lut NAME]
//       [--show profiles|about|digitised|options|ternary|newversion|lines|setlimits]
//       FOLDER [OVERLAY.tab]
//
// FOLDER defaults to the samples copied beside the programs; OVERLAY to its Survey_Blocks.tab.
// --grids selects the first N files of the list (4 unless given); --window sizes the window
// (1380x860 unless given; 1200x800 is its design size); --lut picks the colour table of that
// name from the combo (a .lut file of the program's lut folder). --show adds what a user would do
// next: a profile line drawn across the last grid with its profiles in their window, the
// About box, a polygon being digitised on the last grid, the Options page in front, a
// ternary picture of the first three grids shown alone, the About item as a newer version on
// the update server leaves it, the profile line and a digitised polygon together, or "Set
// Limits" on over a part of the histogram's range.

#include <curl/curl.h>
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/CommonDefs.h"
#include "mainwindow/MultiProfileForm.h"
#include "mainwindow/TarvexForm.h"
#include "platform/chart/TChart.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/Application.h"
#include "platform/forms/QtUiServices.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/graphics/TImage.h"

namespace {

std::string AbsolutePath(const std::string& path) {
    return IsAbsolutePath(path) ? path : JoinPath(CurrentFolder(), path);
}

constexpr int kDefaultSelectedGrids = 4;
constexpr int kWidth = 1380;
constexpr int kHeight = 860;
// The profile window stands over the lower right of the grid window.
constexpr int kProfileLeft = 420;
constexpr int kProfileTop = 260;
constexpr int kProfileWidth = 900;
constexpr int kProfileHeight = 560;
// Once the window has shown and laid itself out.
constexpr int kSettleMs = 300;

int Usage() {
    std::fprintf(stderr,
                 "usage: mainwindowscene [--grids N] [--window WxH] [--lut NAME] "
                 "[--show profiles|about|digitised|options|ternary|newversion|lines|setlimits] "
                 "FOLDER [OVERLAY.tab]\n");
    return 2;
}

// The picture of the last grid on screen, or null.
TImage* LastGridImage(TTarvexForm& form) {
    const auto shown = form.DisplayedGrids();
    return shown.empty() ? nullptr : shown.back().image;
}

void DrawProfiles(TTarvexForm& form) {
    TImage* image = LastGridImage(form);
    if (!image)
        return;
    form.DrawProfile1->SetChecked(true);
    form.MenuDrawProfileClick(form.DrawProfile1);
    form.ProfileWindow->SetBounds(kProfileLeft, kProfileTop, kProfileWidth, kProfileHeight);
    // Corner to corner, a few pixels in.
    constexpr int kInset = 5;
    form.ImageMouseDown(image, mbLeft, {}, kInset, kInset);
    form.ImageMouseUp(image, mbLeft, {}, image->Width - kInset, image->Height - kInset);
}

void DigitisePolygon(TTarvexForm& form) {
    TImage* image = LastGridImage(form);
    if (!image)
        return;
    form.MenuStartDigitizeClick(nullptr);
    const int w = image->Width;
    const int h = image->Height;
    // Four corners of a skewed quadrilateral, in fifths of the picture.
    const int xs[] = {w / 5, w * 3 / 5, w * 4 / 5, w / 3};
    const int ys[] = {h / 4, h / 5, h * 3 / 4, h * 4 / 5};
    for (int i = 0; i < 4; ++i)
        form.ImageMouseUp(image, mbLeft, {}, xs[i], ys[i]);
}

// The profile line and a digitised polygon over the grids at once, the profiles' window put
// below the grid window so that every picture shows.
void DrawLines(TTarvexForm& form) {
    DrawProfiles(form);
    form.ProfileWindow->SetBounds(0, form.Height(), kProfileWidth, kProfileHeight / 2);
    DigitisePolygon(form);
}

// "Set Limits" on, over the middle of the histogram's range, as a user drags it.
void SetLimits(TTarvexForm& form) {
    form.CheckBoxUseSetLimits->SetChecked(true);
    TChartAxis& axis = form.Chart1->Chart()->BottomAxis;
    const double low = form.HistMin;
    const double span = form.HistMax - form.HistMin;
    constexpr double kFrom = 0.3;
    constexpr double kTo = 0.55;
    axis.SetMinMax(low + kFrom * span, low + kTo * span);
    form.ApplyOptions = true;
    form.ShowSelectedGrids(true);
}

// Ternary of the first three selected grids, then only its picture selected.
void ShowTernary(TTarvexForm& form) {
    form.MenuTernaryClick(form.Ternary1);
    TFileListBox* list = form.FileListBox1;
    list->ClearSelection();
    const int last = list->Items()->Count() - 1;
    list->SetSelected(last, true);
    list->SetItemIndex(last);
    form.FileListBox1Click(list);
}

}  // namespace

int main(int argc, char** argv) {
    // The About box's update check runs libcurl on a worker thread.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    QApplication qt(argc, argv);
    QtUiServices services;
    InstallUiServices(&services);
    int selected = kDefaultSelectedGrids;
    int width = kWidth;
    int height = kHeight;
    std::string show;
    std::string lut;
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-' && argv[arg][1] == '-'; arg += 2) {
        const std::string option = argv[arg];
        if (option == "--grids")
            selected = std::max(1, std::atoi(argv[arg + 1]));
        else if (option == "--show")
            show = argv[arg + 1];
        else if (option == "--lut")
            lut = argv[arg + 1];
        else if (option != "--window" ||
                 std::sscanf(argv[arg + 1], "%dx%d", &width, &height) != 2 || width <= 0 ||
                 height <= 0)
            return Usage();
    }
    const char* shows[] = {"",        "profiles",   "about", "digitised", "options",
                           "ternary", "newversion", "lines", "setlimits"};
    if (arg >= argc || std::find(std::begin(shows), std::end(shows), show) == std::end(shows))
        return Usage();
    // The browser changes the current folder: every path is made absolute first.
    std::string folder = AbsolutePath(argv[arg]);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const std::string overlay =
        arg + 1 < argc ? AbsolutePath(argv[arg + 1]) : folder + "Survey_Blocks.tab";
    if (!FolderExists(folder)) {
        std::fprintf(stderr, "mainwindowscene: no folder %s\n", folder.c_str());
        return 1;
    }

    TApplication application;
    // The product row the About box reads.
    application.SetTag(ProductIndex);
    TTarvexForm* form = application.CreateForm<TTarvexForm>(true);
    form->SetBounds(0, 0, width, height);
    form->CheckBoxOneColumn->SetChecked(false);
    form->IncludeERS1->Click();
    form->FileListBox1->SetDirectory(folder);
    if (!lut.empty()) {
        const int index = form->ComboBoxLUT->Items()->IndexOf(lut);
        if (index < 0) {
            std::fprintf(stderr, "mainwindowscene: no colour table %s\n", lut.c_str());
            return 1;
        }
        form->ComboBoxLUT->SetItemIndex(index);
    }

    TFileListBox* list = form->FileListBox1;
    list->ClearSelection();
    const int count = std::min(selected, list->Items()->Count());
    for (int i = 0; i < count; ++i) {
        list->SetSelected(i, true);
        list->SetItemIndex(i);
    }
    form->FileListBox1Click(list);
    form->ViewHistogram1->Click();
    form->ViewColourBar1->Click();
    form->SetOverlayFile(overlay);
    form->Show();
    QTimer::singleShot(kSettleMs, [form, show] {
        if (show == "profiles")
            DrawProfiles(*form);
        else if (show == "digitised")
            DigitisePolygon(*form);
        else if (show == "lines")
            DrawLines(*form);
        else if (show == "setlimits")
            SetLimits(*form);
        else if (show == "about")
            form->MenuAboutClick(form->MenuAbout);
        else if (show == "options")
            form->PageControl1->SetActivePage(form->TabSheetOptions);
        else if (show == "ternary")
            ShowTernary(*form);
        else if (show == "newversion")
            form->MenuAbout->SetCaption("About --> New Version Available");
    });
    const int result = application.Run();
    curl_global_cleanup();
    return result;
}

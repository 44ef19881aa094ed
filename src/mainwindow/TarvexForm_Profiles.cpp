// Profiles: a line drawn across the grids, their values along it in the multi-profile
// window, and the samples saved per grid.

#include <memory>
#include <string>
#include <vector>

#include "foundation/Helpers.h"
#include "grid/GridDataDB.h"
#include "grid/VECTOR.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/MultiProfileForm.h"
#include "mainwindow/TarvexForm.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPanel.h"
#include "platform/graphics/TImage.h"

namespace {

// A line nobody has drawn yet starts and ends here.
constexpr double kUnsetEnd = -99999.0;

}  // namespace

// Walks Panel1's children in control order and keeps each visible grid panel that holds a grid.
// Each one is paired with the file list item whose panel it is, or -1 when no item maps to it.
std::vector<TTarvexForm::DisplayedGrid> TTarvexForm::ProfiledGrids() const {
    std::vector<DisplayedGrid> grids;
    for (int i = 0; i < Panel1->ControlCount(); ++i) {
        auto* panel = dynamic_cast<GridPanel*>(Panel1->Controls(i));
        if (!panel || !panel->Visible() || !panel->Grid())
            continue;
        int item = -1;
        // The item < 0 test stops the search at the first matching item.
        for (int j = 0; j < FileListBox1->Count() && item < 0; ++j)
            if (GetItemPanel(j) == panel)
                item = j;
        grids.push_back(DisplayedGrid{item, panel, panel->Image(), panel->Grid()});
    }
    return grids;
}

// Does nothing unless the menu item is checked; the profile window is created on first use and
// reused afterwards.
void TTarvexForm::MenuDrawProfileClick(TObject* Sender) {
    if (!DrawProfile1->Checked())
        return;
    if (!ProfileWindow)
        ProfileWindow = MakeForm<TMultiProfileForm>(this);
    ProfileWindow->Show();
}

void TTarvexForm::UpdateProfiles() {
    // The display charts the profiles of the grids it places; without a display they are
    // charted here.
    if (Closing || DisableDisplay1->Checked())
        ChartProfiles();
    ShowSelectedGrids(false);
}

// Charts nothing while the window is absent or hidden, or before a line exists. Grids whose
// MakeProfile leaves no Profile are skipped. A profile is renamed to its list item's text only
// when the grid has an item.
void TTarvexForm::ChartProfiles() {
    if (!ProfileWindow || !ProfileWindow->Visible() || !ProfileLine)
        return;
    ProfileWindow->ClearCharts();
    const std::vector<DisplayedGrid> grids = ProfiledGrids();
    ProfileWindow->ChartCount = static_cast<int>(grids.size());
    for (const DisplayedGrid& shown : grids) {
        shown.grid->MakeProfile(ProfileLine.get());
        if (!shown.grid->Profile)
            continue;
        if (shown.item >= 0)
            shown.grid->Profile->name = FileListBox1->Items()->Strings(shown.item);
        ProfileWindow->AddProfile(*shown.grid->Profile);
    }
    ProfileWindow->ArrangeCharts();
}

// Cancelling the label prompt saves nothing. Grids without a Profile or without a list item are
// skipped, because the file name is built from the item text.
void TTarvexForm::MenuSaveProfilesClick(TObject* Sender) {
    if (!ProfileWindow || !ProfileWindow->Visible())
        return;
    std::string label;
    if (!Ui().InputQuery("Enter Line Number for Profile...", "Line Label?", label))
        return;
    const std::string cleaned = CleanFileNamePart(label);
    const std::string folder = FileListBox1->Directory();
    std::vector<std::string> written;
    std::vector<std::string> failed;
    for (const DisplayedGrid& shown : ProfiledGrids()) {
        if (!shown.grid->Profile || shown.item < 0)
            continue;
        // With cleaned label "L12" and item "mag.ers", this gives folder +
        // "L12_mag.ers_profile.csv".
        const std::string path =
            folder + cleaned + "_" + FileListBox1->Items()->Strings(shown.item) + "_profile.csv";
        if (shown.grid->Profile->SaveProfile(path, NameOrigin::Program))
            written.push_back(path);
        else
            failed.push_back(path);
    }
    ReportWritten(written);
    ReportUnwritten(failed);
}

// Joins the paths after one space with ", " between them, e.g. "Saved a, b"; an empty list leaves
// the status text untouched.
void TTarvexForm::ReportWritten(const std::vector<std::string>& paths) {
    if (paths.empty())
        return;
    std::string text = "Saved";
    for (std::size_t i = 0; i < paths.size(); ++i)
        text += (i == 0 ? " " : ", ") + paths[i];
    SetStatusMessage(text);
}

// Lists one path per line under the heading; an empty list shows no box.
void TTarvexForm::ReportUnwritten(const std::vector<std::string>& paths) {
    if (paths.empty())
        return;
    std::string text = "Cannot write:";
    for (const std::string& path : paths)
        text += "\n" + path;
    Ui().MessageBox(text, "File Error", MsgButtons::Ok, MsgIcon::Error);
}

// The line is created once, with both ends at kUnsetEnd and the default step. A press on an image
// without a grid leaves the start point as it was.
void TTarvexForm::ProfileMouseDown(TImage* image, int X, int Y) {
    if (!ProfileLine) {
        ProfileLine = std::make_unique<VECTOR>();
        ProfileLine->Set(kUnsetEnd, kUnsetEnd, kUnsetEnd, kUnsetEnd);
        ProfileLine->step = VECTOR::DefaultStep;
    }
    if (GridDataDB* grid = GetImageGrid(image)) {
        ProfileLine->X[0] = grid->PixelEast(X);
        ProfileLine->Y[0] = grid->PixelNorth(Y);
    }
}

// The end is set only when a line exists and PixelPoint accepts the release. Compute runs after
// both ends are set and before the profiles are charted.
void TTarvexForm::ProfileMouseUp(TImage* image, int X, int Y) {
    GridDataDB* grid = GetImageGrid(image);
    double east = 0;
    double north = 0;
    if (!grid || !ProfileLine || !PixelPoint(*grid, X, Y, east, north))
        return;
    ProfileLine->X[1] = east;
    ProfileLine->Y[1] = north;
    ProfileLine->Compute();
    UpdateProfiles();
}

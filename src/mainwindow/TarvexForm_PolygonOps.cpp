// Grid operations by the overlay's polygons: clipping, grids and splits by a polygon
// attribute, and grids separated by the classes of another grid.

#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "grid/GridDataDB.h"
#include "grid/GridHeader.h"
#include "grid/PolygonCells.h"
#include "mainwindow/ClipNames.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/ProgressReset.h"
#include "mainwindow/TarvexForm.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TProgressBar.h"
#include "platform/forms/TTimer.h"

namespace {

// "Clip Inside" carries this Tag: it nulls the cells inside the regions.
constexpr int kClipInsideTag = 1;
// The item text loses its extension (".grd", ".ers") before the clip suffix.
constexpr std::size_t kExtensionLength = 4;

// Puts the cells of `grid`'s file back into it, so that a clip starts from what the file
// holds and never from what an earlier clip left. False, after a message naming the file,
// when the file no longer gives cells of the shape on screen.
bool ReadFileCells(GridDataDB& grid) {
    GridDataDB original(grid.FileName, true);
    if (!original.CellsLoaded || !SameGridShape(original.Header, grid.Header)) {
        // A file that exists but does not read was reported by its reader.
        if (!FileExists(grid.FileName))
            Ui().MessageBox(
                "Cannot clip the grid " + grid.FileName + ": the file no longer exists.",
                GridDataDB::FileErrorCaption, MsgButtons::Ok, MsgIcon::Error);
        else if (original.CellsLoaded)
            Ui().MessageBox("Cannot clip the grid " + grid.FileName +
                                ": the file has changed since it was shown.",
                            GridDataDB::FileErrorCaption, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    grid.Cells = std::move(original.Cells);
    grid.NullVal = original.NullVal;
    return true;
}

}  // namespace

int TTarvexForm::AskAttributeIndex() {
    return TextToIntDef(
        Ui().InputBox("Enter Polygon Attribute Index (starts at zero)", "Attribute Index", ""), 0);
}

void TTarvexForm::Clip1Click(TObject* Sender) {
    if (!CheckOverlay("Select a MapInfo TAB file first! - ERR 01"))
        return;
    const auto* item = dynamic_cast<const TComponent*>(Sender);
    const bool keepInside = !item || item->Tag() != kClipInsideTag;
    TBusyCursor busy;
    const EmptyBarAfter emptyBar(ProgressBar1);
    bool anyRegion = false;
    if (const TabGrid* overlay = LoadOverlayTable())
        for (const auto& feature : overlay->features)
            anyRegion = anyRegion || IsRegion(*feature);
    const std::string folder = FileListBox1->Directory();
    bool allWritten = true;
    int written = 0;
    for (const DisplayedGrid& selected : SelectedGrids()) {
        GridDataDB* grid = selected.grid;
        std::string suffix = "_CLIP.grd";
        if (UseAutoClipNames1->Checked()) {
            std::string gridFolder, fileName, baseName, ext;
            SplitPath(grid->FileName, gridFolder, fileName, baseName, ext);
            suffix = AutoClipSuffix(gridFolder);
        }
        const std::string& text = FileListBox1->Items()->Strings(selected.item);
        const std::string name =
            folder +
            text.substr(0, text.size() > kExtensionLength ? text.size() - kExtensionLength : 0) +
            suffix;
        // An unattended IP run overwrites without asking.
        if (!IsAutoLoadIP() && !ConfirmOverwrite("Output Clipped file Exists!", name))
            continue;
        if (!ReadFileCells(*grid)) {
            allWritten = false;
            continue;
        }
        grid->ClipWithOverlay(OverlayFileName, keepInside);
        const bool saved = SaveGridReported(*grid, name, false, false, NameOrigin::Program);
        allWritten = saved && allWritten;
        written += saved ? 1 : 0;
        // The picture shows the cells the grid now holds, clipped ones as nulls (the display
        // below draws the overlays over it).
        grid->DrawImage(grid->InvertColour);
    }
    RefreshFileList();
    if (IsAutoLoadIP() && !IsAutoRunIPClip())
        Close();
    ShowSelectedGrids(false);
    // No completion beside a failed write, nor for a clip whose every output was declined.
    if (!allWritten || written == 0)
        SetStatusMessage("");
    else
        SetStatusMessage(anyRegion ? "Clip Completed" : "Clip Completed - overlay has no polygons");
}

void TTarvexForm::RunAutomaticClip() {
    // Once per window: the clipped grids must never be clipped again.
    if (!IsAutoLoadIP() || !IsAutoRunIPClip() || Timer1->Enabled())
        return;
    Clip1Click(Clip1);
    Timer1->SetEnabled(true);
}

void TTarvexForm::GridByPolyattribute1Click(TObject* Sender) {
    if (!CheckOverlay("Select a MapInfo TAB file first! ERR 03"))
        return;
    const int index = AskAttributeIndex();
    std::string file;
    if (!Ui().SaveFileDialog(SaveDialogGrid, file))
        return;
    SaveDialogGrid.fileName = file;
    GridDataDB* grid = GetImageGrid(GetPanelImage(GetItemPanel(FirstSelectedItem())));
    if (!grid)
        return;
    TBusyCursor busy;
    const EmptyBarAfter emptyBar(ProgressBar1);
    grid->GridFromPolygonAttribute(OverlayFileName, index, file);
    RefreshFileList();
    ReloadSelectedGrids();
}

void TTarvexForm::SplitGridbyPolyAtrhibuteindex1Click(TObject* Sender) {
    if (!CheckOverlay("Select a MapInfo TAB file first! ERR 04"))
        return;
    const int index = AskAttributeIndex();
    const std::vector<DisplayedGrid> grids = SelectedGrids();
    if (grids.empty())
        return;
    TBusyCursor busy;
    const EmptyBarAfter emptyBar(ProgressBar1);
    grids.front().grid->SplitByPolygonAttribute(OverlayFileName, index);
    RefreshFileList();
    ReloadSelectedGrids();
}

void TTarvexForm::SeparateGridByGridValues1Click(TObject* Sender) {
    std::vector<std::string> files;
    if (!Ui().OpenFileDialog(OpenDialog1, files) || files.empty())
        return;
    TBusyCursor busy;
    const EmptyBarAfter emptyBar(ProgressBar1);
    for (const DisplayedGrid& selected : SelectedGrids())
        selected.grid->SeparateByGridValues(files.front());
    RefreshFileList();
    ReloadSelectedGrids();
}

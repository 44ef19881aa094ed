// The overlay table drawn over every grid, the tenements, the .con and .ipd overlays, and
// digitising a polygon that becomes the overlay.

#include <memory>
#include <string>
#include <vector>

#include "foundation/FieldType.h"
#include "foundation/Registry.h"
#include "grid/ErsProjection.h"
#include "grid/GridDataDB.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/MainWindowLinks.h"
#include "mainwindow/TarvexForm.h"
#include "mapinfo/MITAB.h"
#include "mapinfo/POLYGON.h"
#include "mapinfo/TabGrid.h"
#include "mapinfo_ui/TProjectionChooser.h"
#include "mapinfo_ui/TabGridQuestions.h"
#include "mitab/mitab_c.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStatusBar.h"
#include "platform/graphics/TImage.h"

namespace {

constexpr const char* kOverlayValue = "Overlay.FileName";
// The open dialog's filter pair for overlays and tenements: "All Supported Files".
constexpr int kOverlayFilterIndex = 5;
constexpr TColor kDigitisedColour = 0xFF00FF;  // magenta in either byte order
// The digitised table's fields: "Line" Char 20 and "Length" Float.
constexpr int kLineFieldWidth = 20;
constexpr const char* kDigitisedFileName = "Poly_Clip.tab";

// A polygon of the first `count` vertices of `source`, in its style, with extents of its
// own vertices (drawing fits a polygon's extents to the grid it is drawn on).
std::unique_ptr<POLYGON> Rebuilt(const POLYGON& source, std::size_t count) {
    auto polygon = std::make_unique<POLYGON>();
    polygon->ShowVertices = source.ShowVertices;
    polygon->Colour = source.Colour;
    polygon->PenWidth = source.PenWidth;
    polygon->Style = source.Style;
    for (std::size_t i = 0; i < count && i < source.Points.size(); ++i)
        polygon->AddPoint(source.Points[i].x, source.Points[i].y);
    return polygon;
}

}  // namespace

void TTarvexForm::SetOverlayFile(const std::string& path) {
    if (!FileExists(path))
        return;
    ApplyOptions = true;
    OverlayFileName = path;
    RegWriteString(kOverlayValue, path, kSection);
    LoadOverlayTable();
    ReloadSelectedGrids();
    ShowOverlayName();
}

void TTarvexForm::ShowOverlayName() {
    const std::string text = FileNameOfPath(OverlayFileName);
    StatusBar1->Panels()->Items(kPanelTab)->SetText(text.empty() ? kNoOverlayText : text);
    LayoutStatusPanels();
}

TabGrid* TTarvexForm::LoadOverlayTable() {
    TBusyCursor busy;
    if (FileExists(OverlayFileName) && (!OverlayTable || m_overlayTableName != OverlayFileName)) {
        OverlayTable.reset();
        // One row per vertex: the regions' outlines are what the window draws and tests.
        OverlayTable =
            std::make_unique<TabGrid>(OverlayFileName, true, false, false, false, false, true);
        OverlayTable->ConfirmImageUpdate = AskImageReferenceUpdate;
        OverlayTable->Load(OverlayFileName, false);
        m_overlayTableName = OverlayFileName;
    }
    return OverlayTable.get();
}

void TTarvexForm::LoadRecent1Click(TObject* Sender) {
    // Only through SetOverlayFile: a stored file that has gone since must not pass for the
    // loaded overlay.
    SetOverlayFile(RegReadString(kOverlayValue, kSection));
}

std::string TTarvexForm::AskOverlayFile() {
    FileDialogOptions options = OpenDialog1;
    options.filterIndex = kOverlayFilterIndex;
    options.multiSelect = false;
    std::vector<std::string> files;
    if (!Ui().OpenFileDialog(options, files) || files.empty())
        return "";
    return files.front();
}

void TTarvexForm::MenuOverlayLoadClick(TObject* Sender) {
    const std::string path = AskOverlayFile();
    if (!path.empty())
        SetOverlayFile(path);
}

void TTarvexForm::MenuOverlayClearClick(TObject* Sender) {
    // The stored name stays, so "Load Recent" brings the overlay back.
    ApplyOptions = true;
    OverlayFileName.clear();
    OverlayTable.reset();
    m_overlayTableName.clear();
    ReloadSelectedGrids();
    ShowOverlayName();
}

void TTarvexForm::LoadinColvaneMenuClick(TObject* Sender) {
    if (OverlayFileName.empty()) {
        Ui().ShowMessage("Select a MapInfo TAB file first! ERR 05");
        return;
    }
    if (WindowLinks().openTableViewer)
        WindowLinks().openTableViewer(this, OverlayFileName);
}

void TTarvexForm::MenuOverlayconifexistsClick(TObject* Sender) {
    ReloadSelectedGrids();
}

void TTarvexForm::MenuOverlayoutifexistsClick(TObject* Sender) {
    ReloadSelectedGrids();
}

void TTarvexForm::ButtonOverlayConToggleClick(TObject* Sender) {
    OverlayConIfExists1->SetChecked(!OverlayConIfExists1->Checked());
    ReloadSelectedGrids();
}

void TTarvexForm::ButtonOvelayIpdToggleClick(TObject* Sender) {
    OverlayIpdIfExists1->SetChecked(!OverlayIpdIfExists1->Checked());
    ReloadSelectedGrids();
}

void TTarvexForm::MenuTenementShowHideClick(TObject* Sender) {
    ApplyOptions = true;
    ShowSelectedGrids(false);
}

void TTarvexForm::SelectFileTenementClick(TObject* Sender) {
    const std::string path = AskOverlayFile();
    if (path.empty())
        return;
    ApplyOptions = true;
    const TMenuItem* zones[] = {Zone521, Zone531, Zone541, AnyWhere1};
    for (std::size_t i = 0; i < std::size(zones); ++i) {
        if (zones[i]->Checked()) {
            TenementFiles[i] = path;
            RegWriteString(kTenementValues[i], path, kSection);
            break;
        }
    }
    ShowSelectedGrids(false);
}

void TTarvexForm::SetDigitiseMenus(bool start, bool end, bool save, bool clear, bool undo) {
    MenuStartDigitize->SetEnabled(start);
    MenuEndDigitize->SetEnabled(end);
    MenuSaveDigitize->SetEnabled(save);
    MenuClearDigitize->SetEnabled(clear);
    MenuUndoLastPoint->SetEnabled(undo);
}

void TTarvexForm::MenuStartDigitizeClick(TObject* Sender) {
    SetDigitiseMenus(false, true, false, true, true);
    DigitisedPolygon = std::make_unique<POLYGON>();
    DigitisedPolygon->ShowVertices = true;
    DigitisedPolygon->Colour = kDigitisedColour;
}

void TTarvexForm::MenuStopDigitizeClick(TObject* Sender) {
    SetDigitiseMenus(MenuStartDigitize->Enabled(), MenuEndDigitize->Enabled(), true, false, false);
    MenuSaveDigitizeClick(Sender);
    ShowSelectedGrids(false);
}

void TTarvexForm::MenuClearDigitizeClick(TObject* Sender) {
    DigitisedPolygon.reset();
    SetDigitiseMenus(true, false, false, false, false);
    // The outline goes off the screen at once; a hidden grid loses it when shown again.
    ShowSelectedGrids(false);
}

void TTarvexForm::MenuUndoLastPointClick(TObject* Sender) {
    if (!DigitisedPolygon)
        return;
    const std::size_t left =
        DigitisedPolygon->Points.empty() ? 0 : DigitisedPolygon->Points.size() - 1;
    if (left == 0)
        DigitisedPolygon.reset();
    else
        DigitisedPolygon = Rebuilt(*DigitisedPolygon, left);
    ShowSelectedGrids(false);
}

void TTarvexForm::MenuSaveDigitizeClick(TObject* Sender) {
    if (!DigitisedPolygon)
        return;
    FileDialogOptions options;
    options.folder = CurrentFile.Folder;
    options.defaultExt = "tab";
    options.fileName = kDigitisedFileName;
    std::string path;
    if (!Ui().SaveFileDialog(options, path))
        return;
    std::string clause;
    if (!ChooseProjection(this, clause, SelectedGridProjection()))
        return;
    MITAB writer;
    writer.CoordSys = clause;
    writer.Fields.resize(2);
    writer.Fields[0].SetName("Line");
    writer.Fields[0].type = kMitabChar;
    writer.Fields[0].width = kLineFieldWidth;
    writer.Fields[1].SetName("Length");
    writer.Fields[1].type = kMitabFloat;
    // The writer gets the outline with extents of its own vertices; a closed region needs
    // three of them (two make a line, one a point).
    constexpr std::size_t kRegionVertices = 3;
    std::unique_ptr<POLYGON> outline = Rebuilt(*DigitisedPolygon, DigitisedPolygon->Points.size());
    if (outline->Points.size() >= kRegionVertices)
        outline->Close();
    writer.features.push_back(std::move(outline));
    if (const Status written = writer.WriteTab(path); !written) {
        Ui().MessageBox(written.message(), "File Error", MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    DigitisedPolygon.reset();
    SetStatusMessage("Saved MapInfo Table OK");
    StatusBar1->Repaint();
    SetDigitiseMenus(true, false, false, false, false);
    ApplyOptions = true;
    OverlayFileName = path;
    RegWriteString(kOverlayValue, path, kSection);
    ShowOverlayName();
    ShowSelectedGrids(false);
}

std::string TTarvexForm::SelectedGridProjection() const {
    for (const DisplayedGrid& shown : SelectedGrids())
        if (std::string name = ErsProjectionListName(shown.grid->FileName); !name.empty())
            return name;
    return "";
}

void TTarvexForm::DigitiseMouseUp(TImage* image, int X, int Y) {
    if (!DigitisedPolygon) {
        DigitisedPolygon = std::make_unique<POLYGON>();
        DigitisedPolygon->ShowVertices = true;
        DigitisedPolygon->Colour = kDigitisedColour;
    }
    GridDataDB* grid = GetImageGrid(image);
    double east = 0;
    double north = 0;
    // A release outside the picture is no point of the outline.
    if (!grid || !PixelPoint(*grid, X, Y, east, north))
        return;
    DigitisedPolygon->AddPoint(east, north);
    ShowSelectedGrids(false);
}

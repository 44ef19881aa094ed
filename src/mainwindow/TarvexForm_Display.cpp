// Showing the selected grids side by side: layout, reading, drawing and overlays.

#include <QFontMetrics>
#include <QListWidget>
#include <algorithm>
#include <cmath>

#include "foundation/PrintfC.h"
#include "foundation/Shell.h"
#include "grid/GridDataDB.h"
#include "grid/HistogramCharts.h"
#include "grid/VECTOR.h"
#include "mainwindow/GridLayout.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/MultiProfileForm.h"
#include "mainwindow/ProgressReset.h"
#include "mainwindow/TarvexForm.h"
#include "mapinfo/POLYGON.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TProgressBar.h"
#include "platform/graphics/TImage.h"

namespace {

// The folder text of a caption: without its trailing separator, so that joining with "/"
// gives the path once.
std::string CaptionFolder(const std::string& folder) {
    if (folder.size() > 1 && folder.back() == kPathSeparator)
        return folder.substr(0, folder.size() - 1);
    return folder == "/" ? "" : folder;
}

// Fits `picture` into a cell of `width` x `height` keeping the picture's aspect.
void FitPicture(TImage& picture, int width, int height) {
    const int pictureWidth = picture.Picture.Width();
    const int pictureHeight = picture.Picture.Height();
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        picture.SetBounds(0, 0, width, height);
        return;
    }
    const double scale = std::min(static_cast<double>(width) / pictureWidth,
                                  static_cast<double>(height) / pictureHeight);
    picture.SetBounds(0, 0, static_cast<int>(pictureWidth * scale),
                      static_cast<int>(pictureHeight * scale));
}

}  // namespace

GridPanel* TTarvexForm::GetItemPanel(int index) const {
    if (index < 0 || index >= FileListBox1->Count())
        return nullptr;
    return dynamic_cast<GridPanel*>(FileListBox1->Items()->Objects(index));
}

TImage* TTarvexForm::GetPanelImage(const GridPanel* panel) const {
    return panel ? panel->Image() : nullptr;
}

GridDataDB* TTarvexForm::GetImageGrid(const TImage* image) const {
    return image ? reinterpret_cast<GridDataDB*>(image->Tag) : nullptr;
}

std::string TTarvexForm::GetSelectedLut() const {
    const int index = ComboBoxLUT->ItemIndex();
    if (index < 0)
        return "";
    const auto* entry = dynamic_cast<const LutEntry*>(ComboBoxLUT->Items()->Objects(index));
    return entry ? entry->File.Path : "";
}

std::vector<TTarvexForm::DisplayedGrid> TTarvexForm::DisplayedGrids() const {
    std::vector<DisplayedGrid> shown;
    for (int i = 0; i < FileListBox1->Count(); ++i) {
        GridPanel* panel = GetItemPanel(i);
        if (!panel || !panel->Visible())
            continue;
        TImage* image = GetPanelImage(panel);
        GridDataDB* grid = GetImageGrid(image);
        if (grid)
            shown.push_back(DisplayedGrid{i, panel, image, grid});
    }
    return shown;
}

void TTarvexForm::FreeOrphanPanels() {
    std::vector<GridPanel*> held;
    for (int i = 0; i < FileListBox1->Count(); ++i)
        if (GridPanel* panel = GetItemPanel(i))
            held.push_back(panel);
    std::vector<GridPanel*> orphans;
    for (int i = 0; i < Panel1->ControlCount(); ++i) {
        auto* panel = dynamic_cast<GridPanel*>(Panel1->Controls(i));
        if (panel && std::find(held.begin(), held.end(), panel) == held.end())
            orphans.push_back(panel);
    }
    for (GridPanel* panel : orphans) {
        panel->FreeGrid();
        delete panel;
    }
}

void TTarvexForm::DropVanishedFiles() {
    const std::string folder = FileListBox1->Directory();
    std::vector<std::string> gone;
    for (int item = 0; item < FileListBox1->Count(); ++item) {
        const GridPanel* panel = GetItemPanel(item);
        const std::string path = folder + FileListBox1->Items()->Strings(item);
        if (FileListBox1->Selected(item) && !(panel && panel->Picture()) && !FileExists(path))
            gone.push_back(path);
    }
    if (gone.empty())
        return;
    // Their items go, and with them their panels, before the messages: an old picture must
    // not pass for a file that is no longer there, not even behind the message naming it.
    RefreshFileList();
    FreeOrphanPanels();
    for (const std::string& path : gone)
        Ui().MessageBox("Cannot read the grid " + path + ": the file no longer exists.",
                        GridDataDB::FileErrorCaption, MsgButtons::Ok, MsgIcon::Error);
}

void TTarvexForm::ShowSelectedGrids(bool reRender) {
    if (Closing)
        return;
    // The menus follow the selection however it was made, the command line's included;
    // before anything is chosen they keep their starting states.
    if (FileListBox1->SelCount() > 0)
        FileListBox1Change(FileListBox1);
    if (DisableDisplay1->Checked())
        return;
    DropVanishedFiles();
    FreeOrphanPanels();
    const GridLayout layout = LayoutGrids(FileListBox1->SelCount(), CheckBoxOneColumn->Checked(),
                                          CheckBoxOneRow->Checked());
    for (int i = 0; i < Panel1->ControlCount(); ++i)
        Panel1->Controls(i)->SetVisible(false);

    const std::string folder = FileListBox1->Directory();
    const std::string version = GetVersionText("", 2);
    int placed = 0;
    GridDataDB* last = nullptr;
    for (int item = 0; item < FileListBox1->Count(); ++item) {
        GridPanel* panel = GetItemPanel(item);
        if (!FileListBox1->Selected(item)) {
            // Chosen again, a file that did not read is tried (and reported) again.
            if (panel)
                panel->SetFailedRead("");
            continue;
        }
        const std::string& name = FileListBox1->Items()->Strings(item);
        const std::string path = folder + name;
        if (!panel) {
            panel = new GridPanel(this);
            panel->SetParent(Panel1);
            panel->SetVisible(false);
            FileListBox1->Items()->SetObject(item, panel);
        }
        if (placed == 0)
            SetCaption("Tarvex " + version + " - " + CaptionFolder(folder) + "/" + name);
        else if (placed == 1)
            SetCaption("Tarvex " + version + " - " + CaptionFolder(folder));

        const TRect cell =
            LayoutCell(layout, placed, Panel1->ClientWidth(), Panel1->ClientHeight());
        if (panel->Picture()) {
            // A picture without a grid behind it: placed below, never read.
        } else if (!panel->Grid() && !panel->FailedRead().empty() &&
                   panel->FailedRead() == EntryStamp(path)) {
            // Its read failed and was reported; a resize or another option changes nothing
            // in the file, and one failed read gives one message.
        } else if (ApplyOptions || !panel->Grid()) {
            // Every option is set before the one read, so the grid is read and drawn once
            // whatever the display asks for.
            LoadGridImage(path, panel, cell.Width(), cell.Height());
        }
        // A resize keeps a zoomed picture's scale and centre; anything else fits it again.
        const std::optional<TRect> kept =
            KeepPlacedViews ? panel->KeptPlace(cell.Width(), cell.Height()) : std::nullopt;
        panel->SetBounds(cell.Left, cell.Top, cell.Width(), cell.Height());
        if (GridDataDB* grid = panel->Grid()) {
            panel->ShowGrid(kept);
            last = grid;
        } else if (TImage* picture = panel->Picture()) {
            FitPicture(*picture, cell.Width(), cell.Height());
        }
        panel->SetVisible(true);
        ++placed;
        if (placed >= layout.rows * layout.columns)
            break;
    }
    // The charts show the last grid placed.
    if (last && !ApplyOptions)
        FillCharts(*last);
    ApplyOptions = false;
    // What stands under the mouse and along the profile line may have changed. The line
    // drawn on each picture is the one its chart shows: the profiles are made first.
    ChartProfiles();
    for (const DisplayedGrid& shown : DisplayedGrids())
        DressPicture(*shown.panel);
    RefreshReadout();
}

std::string TTarvexForm::PictureDressing(const GridDataDB& grid) const {
    // The clean picture itself: a grid drawn again (read, clipped) has a new one.
    std::string dressing =
        std::to_string(grid.CleanImage ? grid.CleanImage->Picture.Bitmap.Image().cacheKey() : 0);
    dressing += '\n' + ShownTenementFile() + '\n' + OverlayFileName + '\n';
    if (DigitisedPolygon)
        for (const auto& point : DigitisedPolygon->Points)
            dressing += PrintfC("%.17g %.17g;", point.x, point.y);
    dressing += OverlayConIfExists1->Checked() ? "\ncon" : "\n";
    dressing += OverlayIpdIfExists1->Checked() ? "\nipd" : "\n";
    if (ProfileWindow && ProfileWindow->Visible() && grid.Profile) {
        const VECTOR& line = *grid.Profile;
        dressing +=
            PrintfC("\n%.17g %.17g %.17g %.17g", line.X[0], line.Y[0], line.X[1], line.Y[1]);
    }
    return dressing;
}

void TTarvexForm::DressPicture(GridPanel& panel) {
    GridDataDB* grid = panel.Grid();
    if (!grid || !grid->Image)
        return;
    LoadInColvane1->SetEnabled(!OverlayFileName.empty());
    std::string dressing = PictureDressing(*grid);
    // Unchanged, the picture stands as it is: a resize or a list click reads no overlay file.
    if (dressing == panel.Dressing())
        return;
    grid->RestoreImage();
    DrawOverlays(*grid);
    if (ProfileWindow && ProfileWindow->Visible())
        grid->DrawProfile();
    grid->Image->Refresh();
    panel.SetDressing(std::move(dressing));
}

void TTarvexForm::ApplyDisplayOptions(GridDataDB& grid) {
    const bool equalise = CheckBoxHistogram->Checked();
    grid.FileRef.SetPath(grid.FileName, "");
    grid.Histogram.Equalise = equalise;
    grid.ForceEqualise = ForceEqualise;
    grid.GreyScale = CheckBoxGreyScale->Checked();
    grid.InvertColour = CheckBoxInverseColour->Checked();
    grid.Histogram.HstFileName.clear();
    grid.ProgressBar = ProgressBar1;
    const std::string hst = EditHistogramName->Text();
    if (FileExists(hst)) {
        grid.Histogram.HstFileName = hst;
        grid.Histogram.Loaded = false;
    }
    grid.SetLimits = CheckBoxUseSetLimits->Checked();
    if (grid.SetLimits) {
        const TChartAxis& axis = Chart1->Chart()->BottomAxis;
        const float minimum = static_cast<float>(axis.Minimum());
        const float maximum = static_cast<float>(axis.Maximum());
        // An axis without a usable range leaves the grid's range as it was.
        if (std::isfinite(minimum) && std::isfinite(maximum) && maximum > minimum) {
            grid.DispMinVal = minimum;
            grid.DispMaxVal = maximum;
        }
    }
    grid.LutFile = GetSelectedLut();
}

TImage* TTarvexForm::LoadGridImage(const std::string& path, GridPanel* panel, int cellWidth,
                                   int cellHeight) {
    if (!panel)
        return nullptr;
    TBusyCursor busy;
    if (!panel->Grid())
        panel->SetGrid(std::make_unique<GridDataDB>(this));
    GridDataDB& grid = *panel->Grid();
    grid.SetFileName(path);
    ApplyDisplayOptions(grid);
    // Drawn at the size the cell shows: a large grid's full-size picture waits for the
    // commands that need every pixel.
    TImage* image = grid.LoadAndDrawShown(cellWidth, cellHeight);
    // The drawing leaves its bar full; between loads it stands empty, as before the first.
    const EmptyBarAfter emptyBar(ProgressBar1);
    if (!grid.CellsLoaded) {
        // The reader said why; the picture of an earlier read would pass for the file.
        panel->FreeGrid();
        panel->SetFailedRead(EntryStamp(path));
        return nullptr;
    }
    panel->SetFailedRead("");
    if (OnGridDrawn)
        OnGridDrawn(grid);
    FillCharts(grid);
    if (!CheckBoxUseSetLimits->Checked()) {
        HistMin = grid.Histogram.HistMinVal;
        HistMax = grid.Histogram.HistMaxVal;
    }
    // The overlays go on once the display has placed every grid (DressPicture): the profile
    // line over them belongs to the grids on screen then.
    if (!image)
        return nullptr;
    image->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        ImageMouseMove(s, sh, x, y);
    };
    image->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ImageMouseDown(s, b, sh, x, y);
    };
    image->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ImageMouseUp(s, b, sh, x, y);
    };
    image->Stretch = true;
    image->Tag = reinterpret_cast<std::intptr_t>(&grid);
    panel->ShowGridImages();
    return image;
}

void TTarvexForm::FillCharts(GridDataDB& grid) {
    grid.Histogram.LutName = grid.LutFile;
    grid.Histogram.Invert = grid.InvertColour;
    // Both charts name the grid they show: the colour bar is refilled here too.
    for (TChartView* view : {Chart1, Chart2})
        if (TChart* chart = view->Chart())
            chart->Title.Caption = grid.FileRef.BaseName;
    FillHistogramSeries(grid.Histogram, Series1, grid.Colours);
    FillColourBarSeries(Series2, grid.Colours);
}

std::string TTarvexForm::ShownTenementFile() const {
    if (!ShowTenement1->Checked())
        return "";
    const TMenuItem* zones[] = {Zone521, Zone531, Zone541, AnyWhere1};
    for (std::size_t i = 0; i < std::size(zones); ++i)
        if (zones[i]->Checked())
            return TenementFiles[i];
    return "";
}

void TTarvexForm::DrawOverlays(GridDataDB& grid) {
    if (const std::string tenements = ShownTenementFile(); !tenements.empty())
        grid.LoadTabOverlay(tenements);
    if (!OverlayFileName.empty())
        grid.LoadConOverlay(OverlayFileName);
    if (DigitisedPolygon)
        grid.DrawPolygon(DigitisedPolygon.get());
    const std::string folder = grid.FileRef.Folder;
    if (OverlayConIfExists1->Checked()) {
        const std::string con = FindSibling(folder + grid.FileRef.BaseName + ".con");
        if (!con.empty())
            grid.LoadConOverlay(con);
    }
    if (OverlayIpdIfExists1->Checked()) {
        const std::vector<std::string> ipd = ListFolder(folder, "*.ipd", ListKinds::Files);
        if (!ipd.empty())
            grid.LoadIpdOverlay(folder + ipd.front());
    }
}

void TTarvexForm::FitRightPanelToNames(bool widenOnly) {
    const QFontMetrics metrics(FileListBox1->List()->font());
    int widest = 0;
    for (int i = 0; i < FileListBox1->Count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(
                                      QString::fromStdString(FileListBox1->Items()->Strings(i))));
    const int width = std::max(kPanelRightMinWidth, widest + kFileNameMargin);
    if (widenOnly && width <= PanelRight->Width())
        return;
    PanelRight->SetWidth(width);
    // Both tabs share the page control's width.
    PageControl1->SetTabWidth(PageControl1->Width() / PageControl1->PageCount());
}

void TTarvexForm::ReloadSelectedGrids() {
    FileListBox1->SetTag(kListBusyTag);
    std::vector<std::string> selected;
    for (int i = 0; i < FileListBox1->Count(); ++i)
        if (FileListBox1->Selected(i))
            selected.push_back(FileListBox1->Items()->Strings(i));
    FitRightPanelToNames(false);
    for (const std::string& text : selected) {
        const int index = FileListBox1->Items()->IndexOf(text);
        if (index >= 0)
            FileListBox1->SetSelected(index, true);
    }
    FileListBox1->SetTag(0);
    ApplyOptions = true;
    ShowSelectedGrids(false);
}

void TTarvexForm::CheckBoxOneColumnClick(TObject* Sender) {
    ApplyOptions = false;
    if (Sender == CheckBoxOneColumn && CheckBoxOneColumn->Checked())
        CheckBoxOneRow->SetChecked(false);
    else if (Sender == CheckBoxOneRow && CheckBoxOneRow->Checked())
        CheckBoxOneColumn->SetChecked(false);
    ShowSelectedGrids(false);
}

void TTarvexForm::CheckBoxHistogramClick(TObject* Sender) {
    ReloadSelectedGrids();
}

void TTarvexForm::CheckBoxInverseColourClick(TObject* Sender) {
    ReloadSelectedGrids();
}

void TTarvexForm::CheckBoxGreyScaleClick(TObject* Sender) {
    ReloadSelectedGrids();
}

void TTarvexForm::ComboBoxLUTChange(TObject* Sender) {
    ReloadSelectedGrids();
}

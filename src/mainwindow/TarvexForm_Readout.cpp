// The grid images' mouse: readout, linked cursors, pan and zoom; the status bar and the
// details memo.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CommonDefs.h"
#include "foundation/PrintfC.h"
#include "foundation/StatsCalculator.h"
#include "grid/GridDataDB.h"
#include "mainwindow/CoordinateDecimals.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/ImageZoom.h"
#include "mainwindow/ProgressReset.h"
#include "mainwindow/TarvexForm.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TStringList.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TProgressBar.h"
#include "platform/forms/TStatusBar.h"
#include "platform/graphics/TImage.h"

namespace {

// Panels the readout empties: the cell and picture positions the window no longer shows.
constexpr int kClearedPanels[] = {4, 5, 6, 7, 10};

// Menu and Ctrl+wheel zoom steps: sizes are divided by the factor.
constexpr double kZoomInFactor = 0.8;
constexpr double kZoomOutFactor = 1.25;

// The details memo's font sizes reachable with Ctrl and the wheel.
constexpr int kMinMemoFont = 8;
constexpr int kMaxMemoFont = 35;

const char* const kDetailsTitle = "GRID DETAILS - DOUBLE CLICK TO HIDE";
const char* const kDetailsRule = "---------------";
const char* const kPolygonStatsTitle = "INSIDE POLYGTON STATISTICS";
const char* const kHideDetails = "Hide Details";
const char* const kViewDetails = "&View Details";

// A cell that holds no measurement reads "NULL" whatever stands in it: the grid's own null,
// the -1e32 a clip leaves, or the no-value answer outside the grid.
std::string ValueText(const GridDataDB& grid, float value) {
    return grid.IsValidCell(value) ? PrintfC("%9.3f", value) : std::string("NULL");
}

// East and north of a point of `grid`, with as many decimals as its cells need to read apart.
std::string EastText(const GridDataDB& grid, double east) {
    return PrintfC("%9.*f", CoordinateDecimals(grid.Header.xCellSize), east);
}

std::string NorthText(const GridDataDB& grid, double north) {
    return PrintfC("%9.*f", CoordinateDecimals(grid.Header.yCellSize), north);
}

// What the readout shows for picture pixel (x, y) of `grid`: the point under the mouse and
// the value of the cell that holds that point, so that the coordinates and the value always
// name the same cell. The picture's far edges belong to its last column and row.
struct PixelReading {
    double east;
    double north;
    float value;
    // Off the picture the coordinates are the engine's no-value answer, no place at all.
    bool onPicture;
};

PixelReading ReadPixel(GridDataDB& grid, int x, int y) {
    PixelReading reading{grid.PixelEast(x), 0.0, GridDataDB::NoCellValue, false};
    const bool eastOutside = grid.OutOfRange;
    reading.north = grid.PixelNorth(y);
    reading.onPicture = !eastOutside && !grid.OutOfRange;
    const GridRanges& extent = grid.ImageExtent;
    const int columns = grid.Header.cellsPerLine;
    const int rows = grid.Header.NoLines;
    if (!reading.onPicture || columns <= 0 || rows <= 0 || !(extent.MaxEast > extent.MinEast) ||
        !(extent.MaxNorth > extent.MinNorth))
        return reading;
    const double alongEast = (reading.east - extent.MinEast) / (extent.MaxEast - extent.MinEast);
    const double alongNorth =
        (reading.north - extent.MinNorth) / (extent.MaxNorth - extent.MinNorth);
    const int column = std::clamp(static_cast<int>(alongEast * columns), 0, columns - 1);
    const int fromSouth = std::clamp(static_cast<int>(alongNorth * rows), 0, rows - 1);
    // Stored south row first (StorageType 1) or north row first.
    const int row = grid.Header.StorageType == 1 ? fromSouth : rows - 1 - fromSouth;
    reading.value = grid.Value(column, row);
    return reading;
}

std::vector<ZoomedImage> ZoomSizes(const std::vector<TTarvexForm::DisplayedGrid>& shown) {
    std::vector<ZoomedImage> sizes;
    sizes.reserve(shown.size());
    for (const TTarvexForm::DisplayedGrid& d : shown)
        sizes.push_back({d.image->Width, d.image->Height, d.panel->Width(), d.panel->Height()});
    return sizes;
}

}  // namespace

void TTarvexForm::ImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    auto* image = dynamic_cast<TImage*>(Sender);
    GridDataDB* grid = GetImageGrid(image);
    if (!grid)
        return;
    const std::vector<DisplayedGrid> shown = DisplayedGrids();
    if (Panning) {
        // The images follow the mouse: the point pressed stays under it, so PanStart stays,
        // and the point now under the mouse is the one pressed, not the one the event named.
        const int dx = X - PanStart.x;
        const int dy = Y - PanStart.y;
        for (const DisplayedGrid& d : shown)
            d.panel->ShowGrid(TRect{d.image->Left + dx, d.image->Top + dy,
                                    d.image->Left + dx + d.image->Width,
                                    d.image->Top + dy + d.image->Height});
        X -= dx;
        Y -= dy;
    }
    m_readoutGrid = grid;
    m_readoutPath = grid->FileRef.Path;
    m_readoutPoint = TPoint{image->Left + X, image->Top + Y};
    TStatusPanels* panels = StatusBar1->Panels();
    const PixelReading reading = ReadPixel(*grid, X, Y);
    for (int index : kClearedPanels)
        panels->Items(index)->SetText("");
    if (reading.onPicture) {
        panels->Items(kPanelValue)
            ->SetText(StatusCaptions[StatusValue] + ValueText(*grid, reading.value));
        panels->Items(kPanelEast)
            ->SetText(StatusCaptions[StatusEast] + EastText(*grid, reading.east));
        panels->Items(kPanelNorth)
            ->SetText(StatusCaptions[StatusNorth] + NorthText(*grid, reading.north));
    } else {
        ClearReadoutPanels();
    }
    panels->Items(kPanelPath)->SetText(grid->FileRef.Path);
    m_pathPanelFile = grid->FileRef.Path;

    // Every other grid marks the same picture pixel; the grid under the mouse shows the
    // mouse itself.
    for (const DisplayedGrid& d : shown) {
        if (TImage* marker = d.grid->CursorMarker.get())
            marker->Visible = LinkedCursors && d.grid != grid;
        d.grid->MoveCursorMarker(X, Y);
    }
}

void TTarvexForm::RefreshReadout() {
    if (!m_readoutGrid)
        return;
    for (const DisplayedGrid& d : DisplayedGrids()) {
        if (d.grid != m_readoutGrid || d.grid->FileRef.Path != m_readoutPath)
            continue;
        // The mouse stands where it stood; the images alone moved. Reading is no pan step.
        const TPoint at = m_readoutPoint;
        const bool panning = std::exchange(Panning, false);
        ImageMouseMove(d.image, 0, at.x - d.image->Left, at.y - d.image->Top);
        Panning = panning;
        return;
    }
    // Values of a grid no longer on screen would pass for the picture's now.
    m_readoutGrid = nullptr;
    ClearReadoutPanels();
    TStatusPanels* panels = StatusBar1->Panels();
    if (m_pathPanelFile == m_readoutPath) {
        m_pathPanelFile.clear();
        panels->Items(kPanelPath)->SetText("");
    }
}

void TTarvexForm::ClearReadoutPanels() {
    TStatusPanels* panels = StatusBar1->Panels();
    for (int index : {kPanelEast, kPanelNorth, kPanelValue})
        panels->Items(index)->SetText(StatusPanelStartText(index));
}

void TTarvexForm::ImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y) {
    // Digitising and profile drawing take the images' mouse before pan and zoom do; a
    // digitised point is taken on the release.
    if (MenuEndDigitize->Enabled())
        return;
    if (DrawProfile1->Checked()) {
        ProfileMouseDown(dynamic_cast<TImage*>(Sender), X, Y);
        return;
    }
    switch (Button) {
        case mbRight:
            Panning = true;
            PanStart = TPoint{X, Y};
            break;
        case mbLeft:
            ZoomBoxStart = TPoint{X, Y};
            break;
        case mbMiddle: {
            std::string report;
            for (const DisplayedGrid& d : DisplayedGrids()) {
                if (!report.empty())
                    report += '\n';
                const PixelReading reading = ReadPixel(*d.grid, X, Y);
                // A grid whose picture does not reach that pixel has no place there.
                report += d.grid->FileRef.Path + '\t' +
                          (reading.onPicture ? EastText(*d.grid, reading.east) : "") + '\t' +
                          (reading.onPicture ? NorthText(*d.grid, reading.north) : "") + '\t' +
                          ValueText(*d.grid, reading.value);
            }
            Ui().ShowMessage(report);
            break;
        }
    }
}

void TTarvexForm::ImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y) {
    if (MenuEndDigitize->Enabled()) {
        DigitiseMouseUp(dynamic_cast<TImage*>(Sender), X, Y);
        return;
    }
    if (DrawProfile1->Checked()) {
        ProfileMouseUp(dynamic_cast<TImage*>(Sender), X, Y);
        return;
    }
    if (Button == mbRight) {
        Panning = false;
        return;
    }
    if (Button != mbLeft)
        return;
    const std::vector<DisplayedGrid> shown = DisplayedGrids();
    const TControl* panel = nullptr;
    for (const DisplayedGrid& d : shown)
        if (d.image == Sender)
            panel = d.panel;
    const BoxZoom zoom = BoxZoomFor(ZoomBoxStart, TPoint{X, Y}, panel ? panel->Width() : 0,
                                    panel ? panel->Height() : 0);
    if (zoom.kind == BoxZoom::Extents) {
        ZoomExtents1Click(Sender);
        return;
    }
    if (zoom.kind != BoxZoom::Zoom)
        return;
    // Placed with the factor the images really take, so the box's corner still lands on the
    // panel's corner when the zoom was held at its limit.
    const double factor = LimitZoomFactor(zoom.factor, ZoomSizes(shown));
    if (factor == 0.0)
        return;
    ZoomImages(factor, true, ZoomPlacement(ZoomBoxStart.x, factor),
               ZoomPlacement(ZoomBoxStart.y, factor));
}

bool TTarvexForm::PixelPoint(GridDataDB& grid, int x, int y, double& east, double& north) {
    east = grid.PixelEast(x);
    if (grid.OutOfRange)
        return false;
    north = grid.PixelNorth(y);
    return !grid.OutOfRange;
}

void TTarvexForm::ZoomImages(double factor, bool place, int left, int top) {
    const std::vector<DisplayedGrid> shown = DisplayedGrids();
    const double f = LimitZoomFactor(factor, ZoomSizes(shown));
    if (f == 0.0)
        return;
    // The redraws fill the bar; between loads it stands empty.
    const EmptyBarAfter emptyBar(ProgressBar1);
    // Only the control sizes change: each panel draws the part of its picture it then shows.
    for (const DisplayedGrid& d : shown) {
        const TImage* image = d.image;
        const int newLeft = place ? left : image->Left;
        const int newTop = place ? top : image->Top;
        d.panel->ShowGrid(TRect{newLeft, newTop, newLeft + ZoomedSize(image->Width, f),
                                newTop + ZoomedSize(image->Height, f)});
    }
    RefreshReadout();
}

void TTarvexForm::ZoomIn1Click(TObject* Sender) {
    ZoomImages(kZoomInFactor, false, 0, 0);
}

void TTarvexForm::ZoomOut1Click(TObject* Sender) {
    ZoomImages(kZoomOutFactor, false, 0, 0);
}

void TTarvexForm::ZoomExtents1Click(TObject* Sender) {
    if (Closing)
        return;
    const EmptyBarAfter emptyBar(ProgressBar1);
    for (const DisplayedGrid& d : DisplayedGrids())
        d.panel->ShowGrid();
    RefreshReadout();
}

void TTarvexForm::FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta,
                                 TPoint MousePos, bool& Handled) {
    if (WheelDelta == 0)
        return;
    Handled = true;
    const bool up = WheelDelta > 0;
    if (!Shift.Contains(ssCtrl)) {
        if (up)
            MenuPriorClick(Sender);
        else
            MenuNextClick(Sender);
    } else if (DetailsMemo->Visible()) {
        TFont font = DetailsMemo->Font();
        if (up && font.Size() < kMaxMemoFont)
            font.SetSize(font.Size() + 1);
        else if (!up && font.Size() > kMinMemoFont)
            font.SetSize(font.Size() - 1);
        DetailsMemo->SetFont(font);
    } else if (up) {
        ZoomIn1Click(Sender);
    } else {
        ZoomOut1Click(Sender);
    }
}

void TTarvexForm::StatusBar1DrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel,
                                      const TRect& Rect) {
    if (Panel->Index() != kPanelProgress)
        return;
    ProgressBar1->SetBounds(Rect.Left, Rect.Top, Rect.Width() - kProgressMargin, Rect.Height());
}

void TTarvexForm::ViewDetails1Click(TObject* Sender) {
    if (!DetailsMemo->Visible()) {
        const EmptyBarAfter emptyBar(ProgressBar1);
        TStringList lines;
        lines.Add(kDetailsTitle);
        const bool overlay = !OverlayFileName.empty() && FileExists(OverlayFileName);
        for (const DisplayedGrid& selected : SelectedGrids()) {
            GridDataDB* grid = selected.grid;
            grid->DetailsText(&lines);
            if (!overlay)
                continue;
            std::unique_ptr<StatsCalculator> stats = grid->PolygonStatistics(OverlayFileName, true);
            if (!stats)
                continue;
            lines.Add(kDetailsRule);
            lines.Add(kPolygonStatsTitle);
            lines.Add(OverlayFileName);
            lines.AddStrings(*stats->Report(true));
            lines.Add(kDetailsRule);
        }
        DetailsMemo->Lines()->Assign(lines);
    }
    ToggleDetailsMemo();
}

void TTarvexForm::DetailsMemoDblClick(TObject* Sender) {
    ToggleDetailsMemo();
}

void TTarvexForm::ToggleDetailsMemo() {
    DetailsMemo->SetAlign(alClient);
    DetailsMemo->SetVisible(!DetailsMemo->Visible());
    if (DetailsMemo->Visible())
        DetailsMemo->BringToFront();
    ViewDetails1->SetCaption(DetailsMemo->Visible() ? kHideDetails : kViewDetails);
}

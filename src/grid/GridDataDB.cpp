/*
 * Holds a raster grid's cell buffer and maps between picture pixels, cell indices and map
 * coordinates, and fits, ranges and describes the grid. Header fixes the shape that CellCount,
 * Value and the extents read; Image's size drives the pixel conversions and ImageExtent drives the
 * pixel-to-map ones, so CalcRanges must run after a read before PixelEast or EastColumn give map
 * answers. CalcRanges and CalcMinMax do nothing until CellsLoaded is set. AllocateCells reuses the
 * buffer only while m_reusableCells, which it clears, matches the new shape.
 */
#include "grid/GridDataDB.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <utility>

#include "foundation/PrintfC.h"
#include "grid/BinaryFile.h"
#include "grid/CellRange.h"
#include "grid/ValueRange.h"
#include "platform/core/LargePages.h"
#include "platform/core/MemoryInfo.h"
#include "platform/core/TStringList.h"
#include "platform/core/Truncation.h"
#include "platform/core/UiServices.h"

namespace {

// The markers: a 21 x 21 plus for the linked cursor and a 20 x 20 x for a picked point,
// each drawn as a wide light-grey line under a thin black one so it shows on any colour.
constexpr int kCursorMarkerSize = 21;
constexpr int kPickMarkerSize = 20;
// Half of each stroke, measured from the centre size / 2: in the 21-pixel plus the strokes run
// from 10 - 10 = 0 to 10 + 10 = 20.
constexpr int kMarkerArm = 10;
constexpr int kMarkerHaloWidth = 3;
constexpr TColor kMarkerHalo = 15921906;  // grey 242
// Markers are parked off the picture until first moved.
constexpr int kMarkerParked = -100;

// The marker starts hidden and off the picture; each shape is drawn twice, the thick grey halo
// first and the thin black line over it, so swapping the passes would bury the black line under
// the grey.
std::unique_ptr<TImage> MakeMarker(int size, bool plus) {
    auto marker = std::make_unique<TImage>();
    marker->Left = kMarkerParked;
    marker->Top = kMarkerParked;
    marker->Width = size;
    marker->Height = size;
    marker->Visible = false;
    marker->Stretch = true;
    marker->Transparent = true;
    marker->Tag = -1;
    TCanvas* canvas = marker->Canvas();
    canvas->FillRect(canvas->ClipRect());
    const int cx = size / 2;
    const int cy = size / 2;
    for (int pass = 0; pass < 2; ++pass) {
        canvas->Pen.Style = psSolid;
        canvas->Pen.Color = pass == 0 ? kMarkerHalo : clBlack;
        canvas->Pen.Width = pass == 0 ? kMarkerHaloWidth : 1;
        if (plus) {
            canvas->MoveTo(cx - kMarkerArm, cy);
            canvas->LineTo(cx + kMarkerArm, cy);
            canvas->MoveTo(cx, cy + kMarkerArm);
            canvas->LineTo(cx, cy - kMarkerArm);
        } else {
            canvas->MoveTo(cx - kMarkerArm, cy - kMarkerArm);
            canvas->LineTo(cx + kMarkerArm, cy + kMarkerArm);
            canvas->MoveTo(cx - kMarkerArm, cy + kMarkerArm);
            canvas->LineTo(cx + kMarkerArm, cy - kMarkerArm);
        }
    }
    marker->BringToFront();
    return marker;
}

// x and y are picture coordinates; adding the picture's Left and Top moves them into its parent's,
// and subtracting half the marker's size centres it: a 21-pixel marker for (50, 30) on a picture
// at (5, 5) lands at Left 45, Top 25.
void CentreMarker(TImage* marker, const TImage* image, int x, int y) {
    if (!marker || !image)
        return;
    marker->Left = x + image->Left - marker->Width / 2;
    marker->Top = y + image->Top - marker->Height / 2;
    marker->BringToFront();
}

}  // namespace

// HookOverlays works on Image, so the picture is made before it.
GridDataDB::GridDataDB(TObject* owner) {
    SetFileName("");
    ResetStats();
    Image = std::make_unique<TImage>();
    CleanImage = std::make_unique<TImage>();
    HookOverlays();
    CreateMarkers(owner);
    TabOverlay = std::make_unique<TabGrid>();
}

// The delegated constructor builds the pictures and markers; the header is copied before ReadGrid
// so the read starts from the source's shape, and the cells come from the file, not the source's
// buffer.
GridDataDB::GridDataDB(const GridDataDB& source) : GridDataDB(static_cast<TObject*>(nullptr)) {
    CopyDisplayState(source);
    OutOfRange = source.OutOfRange;
    Profile = source.Profile;
    FileRef = source.FileRef;
    GridExtent = source.GridExtent;
    ImageExtent = source.ImageExtent;
    Header.CopyFrom(source.Header);
    ReadGrid(source.FileName);
}

// No picture is made here, so the pixel look-ups fall back to NoCellValue and 0 through their null
// checks.
GridDataDB::GridDataDB(const std::string& fileName, bool load) {
    SetFileName(fileName);
    ResetStats();
    if (load)
        ReadGrid(fileName);
}

GridDataDB::~GridDataDB() = default;

// ProgressBar is shared, not owned; SetFileName also resets FileRef and Extension from the name.
void GridDataDB::CopyDisplayState(const GridDataDB& source) {
    CalcMinVal = source.CalcMinVal;
    CalcMaxVal = source.CalcMaxVal;
    DispMinVal = source.DispMinVal;
    DispMaxVal = source.DispMaxVal;
    CalcValid = source.CalcValid;
    Histogram.Assign(source.Histogram);
    InvertColour = source.InvertColour;
    UseCalcMinMax = source.UseCalcMinMax;
    GreyScale = source.GreyScale;
    NullVal = source.NullVal;
    ProgressBar = source.ProgressBar;
    SetFileName(source.FileName);
}

// When the available memory is unknown the message ends with "could be had." instead of a byte
// count.
void GridDataDB::ReportNoMemory(const char* what, std::int64_t bytes) const {
    const std::optional<std::uint64_t> available = AvailableMemoryBytes();
    Ui().ShowMessage(
        std::string(NoMemoryMessage) + "\n" + FileName + ": its " + what + " (" +
        std::to_string(Header.cellsPerLine) + " x " + std::to_string(Header.NoLines) +
        " cells) need " + std::to_string(bytes) + " bytes, more than " +
        (available ? "the " + std::to_string(*available) + " bytes available." : "could be had."));
}

// The buffer is allocated before anything is touched, so a failure returns with this grid
// unchanged; the fill uses the source's NullVal, making every cell null.
bool GridDataDB::MakeBlankCopy(const GridDataDB& source) {
    const std::int64_t count = source.CellCount();
    std::unique_ptr<float[]> cells(count > 0 && MemoryCanHold(count * sizeof(float))
                                       ? new (std::nothrow) float[count]
                                       : nullptr);
    if (!cells) {
        source.ReportNoMemory("cells", count * std::int64_t{sizeof(float)});
        return false;
    }
    std::fill(cells.get(), cells.get() + count, source.NullVal);
    CopyDisplayState(source);
    Extension = source.Extension;
    Image = std::make_unique<TImage>();
    CleanImage = std::make_unique<TImage>();
    HookOverlays();
    CreateMarkers(nullptr);
    GridExtent = source.GridExtent;
    ImageExtent = source.ImageExtent;
    Header.CopyFrom(source.Header);
    Cells = std::move(cells);
    CellsLoaded = true;
    // The last draw's levels hold a pointer to the old cells (DrawnLevels::cells), so they are
    // dropped with them.
    m_drawnLevels.reset();
    SunCompanion.reset();
    Profile = nullptr;
    TabOverlay = std::make_unique<TabGrid>();
    ResetStats();
    return true;
}

// CellsLoaded is cleared first so that a failed allocation never leaves the grid marked loaded.
bool GridDataDB::AllocateCells() {
    CellsLoaded = false;
    const std::int64_t count = CellCount();
    // A grid read again in its own shape reads into the cells it has: fresh memory costs a
    // page fault for every page of it.
    const std::int64_t reusable = std::exchange(m_reusableCells, 0);
    // A 1000 x 800 grid read again as 1000 x 800 has count 800000 equal to the reusable count and
    // keeps its buffer; the old values stay until the read overwrites them.
    if (Cells && count > 0 && count == reusable)
        return true;
    Cells.reset();
    // Under overcommit new (std::nothrow) does not fail: the system ends the program when the
    // pages are first written. So cells beyond the memory available are refused first.
    if (count > 0 && MemoryCanHold(count * sizeof(float)))
        Cells.reset(new (std::nothrow) float[count]);
    // A header with no cells (count 0) also ends here and is reported with 0 bytes.
    if (!Cells) {
        ReportNoMemory("cells", count * std::int64_t{sizeof(float)});
        return false;
    }
    PreferLargePages(Cells.get(), count * std::int64_t{sizeof(float)});
    return true;
}

// The product is taken in 64 bits: 50000 x 50000 = 2.5e9 cells would overflow an int.
std::int64_t GridDataDB::CellCount() const {
    if (Header.cellsPerLine <= 0 || Header.NoLines <= 0)
        return 0;
    return std::int64_t{Header.cellsPerLine} * Header.NoLines;
}

void GridDataDB::Fill(float value) {
    m_drawnLevels.reset();
    if (Cells)
        std::fill(Cells.get(), Cells.get() + CellCount(), value);
}

// The index is figured in size_t; any row or column outside the grid, or no buffer, answers
// NoCellValue.
float GridDataDB::Value(int column, int row) const {
    if (!Cells || row < 0 || row >= Header.NoLines || column < 0 || column >= Header.cellsPerLine)
        return NoCellValue;
    return Cells[static_cast<std::size_t>(column) +
                 static_cast<std::size_t>(row) * static_cast<std::size_t>(Header.cellsPerLine)];
}

float GridDataDB::ValueAtPixel(int x, int y) const {
    if (!Image || Image->Width <= 0)
        return NoCellValue;
    return Value(PixelColumn(x), PixelRow(y));
}

// Column 0's centre sits at XOrigin: XOrigin 1000, xCellSize 25, column 4 gives 1100; outside the
// grid the answer is NullVal, not NoCellValue.
double GridDataDB::ColumnEast(int column) const {
    if (column < 0 || column >= Header.cellsPerLine)
        return NullVal;
    return column * Header.xCellSize + Header.XOrigin;
}

double GridDataDB::RowNorth(int row) const {
    if (row < 0 || row >= Header.NoLines)
        return NullVal;
    return row * Header.yCellSize + Header.YOrigin;
}

// Scales the pixel by cells per pixel and truncates: width 400, 100 cells, x 250 gives 62.5, so
// column 62; a pixel past the width yields a column Value rejects.
int GridDataDB::PixelColumn(int x) const {
    if (!Image || Image->Width <= 0)
        return 0;
    return TruncateToInt(
        static_cast<float>(static_cast<float>(x) / Image->Width * Header.cellsPerLine));
}

// Storage type 1 keeps rows south first, so the top pixel row maps to the last stored row: height
// 200, 50 lines, y 0 gives k 0 and row 49.
int GridDataDB::PixelRow(int y) const {
    if (!Image || Image->Height <= 0)
        return 0;
    const int k =
        TruncateToInt(static_cast<float>(static_cast<float>(y) / Image->Height * Header.NoLines));
    return Header.StorageType == 1 ? Header.NoLines - k - 1 : k;
}

// Pixel 0 maps to MinEast and pixel w - 1 to MaxEast; fewer than two pixels would divide by zero,
// so they set OutOfRange. Width 101, MinEast 0, MaxEast 1000, x 50 gives 500.
double GridDataDB::PixelEast(int x) {
    OutOfRange = false;
    const int w = Image ? Image->Width : 0;
    if (w < 2 || x < 0 || x >= w) {
        OutOfRange = true;
        return NoCellValue;
    }
    return ImageExtent.MinEast +
           static_cast<double>(x) / (w - 1) * (ImageExtent.MaxEast - ImageExtent.MinEast);
}

// Pixels count down from the top, so h - y - 1 sends y 0 to MaxNorth.
double GridDataDB::PixelNorth(int y) {
    OutOfRange = false;
    const int h = Image ? Image->Height : 0;
    if (h < 2 || y < 0 || y >= h) {
        OutOfRange = true;
        return NoCellValue;
    }
    return ImageExtent.MinNorth +
           static_cast<double>(h - y - 1) / (h - 1) * (ImageExtent.MaxNorth - ImageExtent.MinNorth);
}

// Answers -1 outside ImageExtent or for a zero-width extent; a NaN east fails the comparison and
// also answers -1.
int GridDataDB::EastColumn(double east) const {
    const GridRanges& r = ImageExtent;
    if (!(r.MinEast <= east && east <= r.MaxEast) || r.MaxEast == r.MinEast)
        return -1;
    return TruncateToInt((east - r.MinEast) / (r.MaxEast - r.MinEast) * Header.cellsPerLine);
}

// The inverse of PixelRow's flip: storage type 1 keeps k counted from the south, others count rows
// from the north.
int GridDataDB::NorthRow(double north) const {
    const GridRanges& r = ImageExtent;
    if (!(r.MinNorth <= north && north <= r.MaxNorth) || r.MaxNorth == r.MinNorth)
        return -1;
    const int k = TruncateToInt((north - r.MinNorth) / (r.MaxNorth - r.MinNorth) * Header.NoLines);
    return Header.StorageType == 1 ? k : Header.NoLines - 1 - k;
}

namespace {

// Cell sizes by magnitude: grids stored north row first carry a negative yCellSize, which
// would give a negative aspect and a picture of negative width.
float CellRatio(double along, double across) {
    return static_cast<float>(std::fabs(along) / std::fabs(across));
}

// The division is in double, so 3 and 2 give 1.5, not 1.
float CountRatio(int along, int across) {
    return static_cast<float>(static_cast<double>(along) / across);
}

}  // namespace

// gridAspect is the grid's ground width over its height: 200 x 100 cells of 10 x 10 give 2.0;
// against an 800 x 600 panel (1.33) the grid is wider, so FitWidth(800) gives height 400.
void GridDataDB::FitImage(int width, int height) {
    if (!Image || height == 0 || Header.cellsPerLine <= 0 || Header.NoLines <= 0 ||
        Header.xCellSize == 0 || Header.yCellSize == 0)
        return;
    const float gridAspect = CellRatio(Header.xCellSize, Header.yCellSize) *
                             CountRatio(Header.cellsPerLine, Header.NoLines);
    const float panelAspect = CountRatio(width, height);
    if (!std::isfinite(gridAspect))
        return;
    // A grid narrower than the panel is limited by the panel's height.
    if (gridAspect < panelAspect)
        FitHeight(height);
    else
        FitWidth(width);
}

void GridDataDB::FitHeight(int height) {
    if (!Image)
        return;
    Image->Height = height;
    // height divided by the row-to-column count ratio and by the y-to-x cell ratio gives height
    // times the grid's aspect.
    Image->Width = TruncateToInt(height / CountRatio(Header.NoLines, Header.cellsPerLine) /
                                 CellRatio(Header.yCellSize, Header.xCellSize));
}

void GridDataDB::FitWidth(int width) {
    if (!Image)
        return;
    Image->Width = width;
    Image->Height = TruncateToInt(width / CountRatio(Header.cellsPerLine, Header.NoLines) /
                                  CellRatio(Header.xCellSize, Header.yCellSize));
}

// Only storage types 1 and -2 are handled; any other leaves the extents as they were. Grid ranges
// run between cell centres, image ranges half a cell further out: 100 columns of 10 from XOrigin
// 1000 give 1000..1990 and 995..1995.
void GridDataDB::CalcRanges() {
    if (!CellsLoaded)
        return;
    const GridHeader& h = Header;
    const int n = h.cellsPerLine;
    const int m = h.NoLines;
    if (h.StorageType != 1 && h.StorageType != -2)
        return;
    GridExtent.MinEast = h.XOrigin;
    GridExtent.MaxEast = (n - 1) * h.xCellSize + h.XOrigin;
    ImageExtent.MinEast = h.XOrigin - h.xCellSize * 0.5;
    ImageExtent.MaxEast = n * h.xCellSize + ImageExtent.MinEast;
    if (h.StorageType == 1) {
        GridExtent.MinNorth = h.YOrigin;
        GridExtent.MaxNorth = (m - 1) * h.yCellSize + h.YOrigin;
        ImageExtent.MinNorth = h.YOrigin - h.yCellSize * 0.5;
        ImageExtent.MaxNorth = m * h.yCellSize + ImageExtent.MinNorth;
    } else {
        GridExtent.MaxNorth = h.YOrigin;
        GridExtent.MinNorth = (m - 1) * h.yCellSize + h.YOrigin;
        ImageExtent.MaxNorth = h.YOrigin - h.yCellSize * 0.5;
        ImageExtent.MinNorth = m * h.yCellSize + ImageExtent.MaxNorth;
    }
}

// The scan runs only while CalcValid is false, so code that changes cells must clear it for a
// rescan; the display range is always reset to the scanned one.
void GridDataDB::CalcMinMax() {
    if (!CellsLoaded)
        return;
    if (!CalcValid) {
        const CellRange range = ScanCellRange(Cells.get(), CellCount(), NullVal);
        CalcMinVal = range.low;
        CalcMaxVal = range.high;
        CalcValid = true;
    }
    DispMinVal = CalcMinVal;
    DispMaxVal = CalcMaxVal;
}

void GridDataDB::UseHeaderMinMax() {
    if (CellsLoaded && IsUsableRange(Header.ReadMinVal, Header.ReadMaxVal)) {
        DispMinVal = Header.ReadMinVal;
        DispMaxVal = Header.ReadMaxVal;
        return;
    }
    CalcMinMax();
}

// Extension is taken from FileRef, with its dot, and chooses the reader.
void GridDataDB::SetFileName(const std::string& name) {
    FileName = name;
    FileRef.SetPath(name, "");
    Extension = FileRef.Ext;
}

void GridDataDB::CreateMarkers(TObject* /*owner*/) {
    CursorMarker = MakeMarker(kCursorMarkerSize, true);
    PickMarker = MakeMarker(kPickMarkerSize, false);
}

void GridDataDB::MoveCursorMarker(int x, int y) {
    CentreMarker(CursorMarker.get(), Image.get(), x, y);
}

void GridDataDB::MovePickMarker(int x, int y) {
    CentreMarker(PickMarker.get(), Image.get(), x, y);
}

std::string GridDataDB::RangesText() const {
    return PrintfC("%s%s%9.2f%s%9.2f%s%9.2f%s%9.2f%s%9.2f%s%9.2f%s%9.2f%s%9.2f\r\n",
                   "\r\nGrid Ranges\r\n", "\tMin East: ", GridExtent.MinEast,
                   "\tMax East: ", GridExtent.MaxEast, "\r\n\tMin North: ", GridExtent.MinNorth,
                   "\tMax North: ", GridExtent.MaxNorth,
                   "\r\nImage Ranges\r\n\tMin East: ", ImageExtent.MinEast,
                   "\tMax East: ", ImageExtent.MaxEast, "\r\n\tMin North: ", ImageExtent.MinNorth,
                   "\tMax North: ", ImageExtent.MaxNorth);
}

void GridDataDB::ResetStats() {
    Stats = std::make_unique<StatsCalculator>(StatsOutlierFactor);
}

// A grid without loaded cells is fed an empty span.
void GridDataDB::FillStatistics() {
    if (Stats->IsComputed())
        return;
    // A fresh calculator: clearing one keeps its null count, which a draw has already
    // filled, so the nulls would count twice.
    ResetStats();
    Stats->SetOwnNull(NullVal);
    const std::int64_t count = CellsLoaded ? CellCount() : 0;
    Stats->CalculateCells({Cells.get(), static_cast<std::size_t>(count)}, true);
}

// The calculated range is listed only while CalcValid, so unset values never print.
void GridDataDB::DetailsText(TStringList* lines) {
    if (!lines)
        return;
    const char* const rule = "---------------";
    lines->Add(rule);
    lines->Add("Grid File Name:  " + FileName);
    lines->Add(PrintfC("  cellStorage;    %i", Header.cellStorage));
    lines->Add(PrintfC("  dataType;       %i", Header.dataType));
    lines->Add(PrintfC("  cellsPerLine;   %i", Header.cellsPerLine));
    lines->Add(PrintfC("  NoLines;        %i", Header.NoLines));
    lines->Add(PrintfC("  Storage Type;   %i", Header.StorageType));
    lines->Add(PrintfC("  xCellSize       %.15g", Header.xCellSize));
    lines->Add(PrintfC("  yCellSize       %.15g", Header.yCellSize));
    lines->Add(PrintfC("  XOrigin         %.15g", Header.XOrigin));
    lines->Add(PrintfC("  YOrigin         %.15g", Header.YOrigin));
    lines->Add(PrintfC("  ReadMinVal      %.15g", Header.ReadMinVal));
    lines->Add(PrintfC("  ReadMaxVal      %.15g", Header.ReadMaxVal));
    if (CalcValid) {
        lines->Add(PrintfC("  CalcMinVal      %.15g", CalcMinVal));
        lines->Add(PrintfC("  CalcMaxVal      %.15g", CalcMaxVal));
    }
    lines->Add("  Histogram File; " + Histogram.HstFileName);
    lines->Add(PrintfC("  Hist Min Val    %.15g", Histogram.HistMinVal));
    lines->Add(PrintfC("  Hist Max Val    %.15g", Histogram.HistMaxVal));
    lines->Add(RangesText());
    lines->Add(rule);
    lines->Add("STATISTICS");
    lines->Add(Stats->Report(false)->Text());
    lines->Add(rule);
}

#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/AFile.h"
#include "foundation/StatsCalculator.h"
#include "grid/COLOURS.h"
#include "grid/GridHeader.h"
#include "grid/GridHistogram.h"
#include "grid/GridRanges.h"
#include "mapinfo/MAPPLAN.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/NameOrigin.h"
#include "platform/core/Status.h"
#include "platform/graphics/TImage.h"

struct CellRange;
class ProgressSink;
class TObject;
class TStringList;
class VECTOR;
class TBarSeries;
class THorizBarSeries;

// One raster grid in memory: its header, its float cells, its georeference, its display
// state (colour table, display range, options, pictures, markers) and its companions
// (histogram, overlays, profile). Cell (c, r) is Cells[c + r * cellsPerLine], rows in the
// file's stored order.
//
// A cell is valid when it is above -1e32, finite and differs from NullVal; every look-up outside
// the grid answers -1e32 (NoCellValue).
class GridDataDB {
  public:
    // The value of a cell that is not there, and the floor below which nothing is data.
    static constexpr float NoCellValue = NoDataValue;
    // Pictures of small grids are enlarged: 4 pixels per cell below SmallGridCells cells a
    // side, 2 below MediumGridCells.
    static constexpr int SmallGridCells = 200;
    static constexpr int MediumGridCells = 1000;
    static constexpr int SmallGridZoom = 4;
    static constexpr int MediumGridZoom = 2;
    // A painted null cell: pure white, which no built-in colour table holds.
    static constexpr TColor NullColour = clWhite;
    // Progress advances once every this many rows.
    static constexpr int ProgressRows = 10;
    // Outlier rejection of the grid's statistics, in standard deviations.
    static constexpr float StatsOutlierFactor = 3.0f;
    // The share of samples equalisation clips from each tail, in percent of the samples.
    static constexpr float DefaultClipFraction = 0.95f;
    static constexpr const char* NotEqualDimensionMessage = "Grids are NOT equal dimension!";
    static constexpr const char* TernaryHint = "RGB TERNARY IMAGE";
    static constexpr const char* FileErrorCaption = "File Error";
    static constexpr const char* NoMemoryMessage = "Not enough memory to allocate buffer";
    static constexpr const char* FileOperationMessage =
        "Can't perform one of the following file operations: Open, Seek, Read, Close.";
    static constexpr const char* OwnFileMessage = "Can't overwrite original grid file!";

    // The grid the main window displays: pictures, markers and an overlay slot.
    explicit GridDataDB(TObject* owner);
    // A fresh copy that reads its cells again from the source's file (not from the source's
    // memory); the colour table, limits and zoom start afresh.
    GridDataDB(const GridDataDB& source);
    // A grid without pictures, for value look-ups; read at once when `load` is set.
    GridDataDB(const std::string& fileName, bool load);
    GridDataDB& operator=(const GridDataDB&) = delete;
    ~GridDataDB();

    std::unique_ptr<float[]> Cells;
    bool CellsLoaded = false;
    bool CalcValid = false;
    std::string LutFile;
    float DispMinVal = UnsetMin<>;
    float DispMaxVal = UnsetMax<>;
    GridHistogram Histogram;
    std::string CoordSys;
    ProgressSink* ProgressBar = nullptr;  // the owner's, not owned
    float NullVal = NoCellValue;
    std::unique_ptr<TImage> CursorMarker;
    std::unique_ptr<TImage> PickMarker;
    GridHeader Header;
    int HeaderOffset = 0;  // .ers: byte offset of the first cell in the raw data file
    std::unique_ptr<GridDataDB> SunCompanion;
    AFile FileRef;
    COLOURS Colours{0, false};
    bool OutOfRange = false;
    std::unique_ptr<TImage> Image;
    std::unique_ptr<TImage> CleanImage;
    std::string FileName;
    std::string Extension;  // with its dot; chooses the reader
    bool InvertColour = false;
    bool GreyScale = false;
    bool UseCalcMinMax = false;
    bool SetLimits = false;
    bool ForceEqualise = false;
    float CalcMinVal = UnsetMin<>;
    float CalcMaxVal = UnsetMax<>;
    int Zoom = 1;
    GridRanges GridExtent;   // "Grid Ranges": cell centres
    GridRanges ImageExtent;  // "Image Ranges": cell edges
    MAPPLAN Plan;
    // The overlay slots: a MapInfo table, contours and points.
    std::unique_ptr<TabGrid> TabOverlay;
    std::unique_ptr<TabGrid> ConOverlay;
    std::unique_ptr<TabGrid> IpdOverlay;
    std::shared_ptr<VECTOR> Profile;  // the last sampled profile; copies share it
    // Statistics of the cells; every draw starts a fresh calculator.
    std::unique_ptr<StatsCalculator> Stats;

    bool IsValidCell(float value) const { return IsValidValue(value, NullVal); }
    // The grid's one validity rule, for loops that keep the null in a local. An infinite
    // value is no measurement (NaN already fails the floor test), and letting one in would
    // stretch every range it reaches to infinity.
    static bool IsValidValue(float value, float null) {
        return value > NoCellValue && value != null &&
               value < std::numeric_limits<float>::infinity();
    }

    // Cells and values.
    std::int64_t CellCount() const;
    void Fill(float value);
    float Value(int column, int row) const;
    float ValueAtPixel(int x, int y) const;
    double ColumnEast(int column) const;
    double RowNorth(int row) const;

    // Geometry against the display picture's control size.
    int PixelColumn(int x) const;
    int PixelRow(int y) const;
    double PixelEast(int x);
    double PixelNorth(int y);
    int EastColumn(double east) const;
    int NorthRow(double north) const;
    void FitImage(int width, int height);
    // The two fits of FitImage: the picture takes the panel's height and a width of the
    // grid's aspect, or the panel's width and a height of that aspect.
    void FitHeight(int height);
    void FitWidth(int width);
    void CalcRanges();
    void CalcMinMax();
    // The display range from the header when that is a usable range (IsUsableRange), else
    // the scanned one.
    void UseHeaderMinMax();

    void SetFileName(const std::string& name);
    // Turns this grid into a null-filled grid of `source`'s shape. False (and nothing
    // changed) when the cells cannot be allocated.
    bool MakeBlankCopy(const GridDataDB& source);
    void CreateMarkers(TObject* owner);
    void MoveCursorMarker(int x, int y);
    void MovePickMarker(int x, int y);
    std::string RangesText() const;
    // Feeds every cell to a fresh Stats unless it already holds computed statistics.
    void FillStatistics();
    // Appends the "View Details" listing.
    void DetailsText(TStringList* lines);

    // Files.
    // Reads the grid from the file, also when cells are loaded: what was changed in memory
    // is replaced by what the file holds. False (and no cells) when it cannot be read.
    bool ReadGrid(const std::string& name);
    // What a save of the grid did. True only when the file was written.
    struct SaveResult {
        enum Outcome {
            Written,
            OwnFile,      // the grid's own file, refused with OwnFileMessage shown
            Declined,     // an existing file the caller chose not to overwrite
            NotLoaded,    // no cells to write
            NoMemory,     // reported under the no-memory message
            WriteFailed,  // WriteError says why; left for the caller to report
        };
        Outcome outcome = NotLoaded;
        explicit operator bool() const { return outcome == Written; }
    };
    // Answers whether an existing file may be overwritten. The grid asks nobody itself: the
    // windows ask the user, so that no engine work waits on a box.
    using OverwritePolicy = std::function<bool(const std::string& path)>;
    // With `check`, ".grd" is added where missing, the grid's own file is refused and an
    // existing file is overwritten only when `mayOverwrite` allows it (never without one),
    // unless `force`. A file that could not be written is left for the caller to report (the
    // operations name the output in their own message). `origin` says whose name `name` is
    // (see NameOrigin).
    SaveResult SaveGrid(const std::string& name, bool check, bool force,
                        const OverwritePolicy& mayOverwrite = nullptr,
                        NameOrigin origin = NameOrigin::User);
    // Why the last failed write failed: "Cannot write file "<path>": <reason>".
    std::string WriteError;
    // Answers whether the listing was written; one that could not be is reported under
    // "File Error", naming the file and the reason, and an older listing stays as it was.
    // An empty name writes "<grid file>.xyz", a name of the program's.
    bool SaveXYZ(const std::string& name);

    // Rendering.
    // Reads the grid from its file, takes or builds the level table, chooses the display
    // range and draws. Null for a grid without a file name; the picture as it was when the
    // file is missing or cannot be read.
    TImage* LoadAndDraw();
    // LoadAndDraw for a picture shown in a panel of the size given: the grid is fitted to
    // the panel (FitImage) and drawn at the size shown (DrawImageShown).
    TImage* LoadAndDrawShown(int panelWidth, int panelHeight);
    // Draws the full-size picture: Zoom pixels a side per cell.
    void DrawImage(bool inverse);
    // Draws the picture at `width` x `height` where that is smaller than the full-size one:
    // pixel for pixel the full-size picture as the image view shows it shrunk to that size,
    // its histogram counts, statistics and range those of DrawImage. The full-size picture
    // otherwise; commands that need every pixel (a saved picture, a zoom to one cell a
    // pixel) draw it with DrawImage.
    void DrawImageShown(bool inverse, int width, int height);
    // True while the picture holds every pixel of the full-size one.
    bool PictureIsFullSize() const;
    // Draws again what the image shows after a zoom, a pan or a resize, from the counts,
    // levels and colours of the last draw (no pass over the cells while the display options
    // stay as they were): a picture shrunk twice would differ from the full-size one shrunk
    // once. Where the image is larger than the parent that shows it (ParentClientRect), the
    // picture holds only the part shown plus a margin (Image->PicturePart), and a pan within
    // that part draws nothing. The full-size picture serves where it is no larger, and stays
    // while the whole image is shown; the view stretches or shrinks it.
    void RedrawAtShownSize();
    // The .hst file named, or the one beside the grid; an unfit one is reported (once) and
    // not used.
    bool LoadHistogramFile(const std::string& hstName);
    // Red from this grid, green and blue from the others, in a new picture owned by the
    // caller; null (after a message) when the three differ in shape.
    std::unique_ptr<TImage> TernaryImage(GridDataDB& green, GridDataDB& blue);

    // Histograms.
    void EqualiseHistogram(float clipFraction);
    void CountHistogram(bool inverse, bool useHistogramRange);
    // Each answers whether its file was written; one that could not be is reported under
    // "File Error".
    bool SaveHistogramText(const std::string& name);
    bool SaveHistogramImage(const std::string& name, bool useStatisticsRange);

    // Profiles.
    // The value of the cell holding the point; NoCellValue outside the grid.
    float ValueAt(double east, double north) const;
    // Replaces Profile by a copy of the line sampled every xCellSize from its start (the end
    // point excluded), keeping valid cells only; no profile for an invalid line.
    void MakeProfile(const VECTOR* line);

    // Sun-angle shading.
    // Writes the .SunAngle companion for the azimuth and inclination (degrees) and reads it
    // into SunCompanion; false when the present companion is close enough or nothing could
    // be written.
    bool MakeSunAngleGrid(int azimuth, int inclination);

    // Picture export.
    // Saves the full-size picture (with its overlays) under fileName, whatever size the
    // window shows, encoded by its extension (.bmp, .jpg, .png; BMP for any other; a bitmap
    // is drawn and written a band of rows at a time, held whole only under overlays), then the
    // world file
    // ".bmpw", the raster header ".hdr" and the MapInfo raster table ".tab" beside it. A failure is
    // reported and stops the saving. `origin` says whose name `fileName` is; the side files are the
    // program's (see SiblingOrigin).
    bool SaveImage(const std::string& fileName, NameOrigin origin = NameOrigin::User);

    // Overlays over the picture. They are drawn where the picture is shown, at the size shown
    // (Image's OnDrawOverlay), so that their one-pixel lines stay whole on a picture shown
    // smaller than its size; the picture's own pixels stay as drawn. Each call below adds to
    // what is drawn, in order, until RestoreImage. A missing file leaves its slot as it was;
    // a table is drawn only when it is a vector table, fitted to ImageExtent.
    void LoadTabOverlay(const std::string& fileName);
    void LoadConOverlay(const std::string& fileName);
    void LoadIpdOverlay(const std::string& fileName);
    void DrawOverlay(TabGrid* table);
    // Draws the polygon as it is now, whose extents become the grid's ImageExtent.
    void DrawPolygon(POLYGON* polygon);
    // The picture without any overlay.
    void RestoreImage();
    // The clean picture with the profile line on it (other overlays go).
    void DrawProfileLine();
    // The profile line over the picture as it stands (over the overlays drawn before it).
    void DrawProfile();
    // The overlays on `canvas`, fitted to its clip rectangle: where a view shows the picture,
    // or on a copy of the picture at its own size.
    void PaintOverlays(TCanvas& canvas) const;
    // The picture with its overlays drawn on it at the picture's own size, as it is saved.
    QImage PictureWithOverlays() const;

    // Operations. Polygon operations take the regions of a vector table (closed outlines;
    // points and open lines take no part) and test cell centres as POLYGON::Contains does.
    // This grid minus the other, cell by cell; null where either cell is null. False, after
    // a message, when the shapes differ.
    bool Subtract(GridDataDB& other);
    // Keeps the cells inside any region (or, with keepInside false, outside every region)
    // and sets the others to NoCellValue; a table without regions changes nothing. Logs the
    // clip; false (and no log) when the table is missing.
    bool ClipWithOverlay(const std::string& tabFile, bool keepInside);
    // Statistics of the valid cells inside any region (or outside every region), each cell
    // once; null without a vector table.
    std::unique_ptr<StatsCalculator> PolygonStatistics(const std::string& tabFile, bool inside);
    // A grid of this shape holding each region's attribute as a number (null where it is
    // no number and outside the regions), written to outFile.
    bool GridFromPolygonAttribute(const std::string& tabFile, int attributeIndex,
                                  const std::string& outFile);
    // One .grd beside this grid per attribute value, "<base>_<value>.grd", holding the valid
    // cells inside the regions with that value.
    bool SplitByPolygonAttribute(const std::string& tabFile, int attributeIndex);
    // One .grd beside this grid per class of the class grid (its cells truncated),
    // "<base>_<class as %05d>.grd"; null classes are left out. False, after a message, for
    // a class grid that does not load or differs in shape.
    bool SeparateByGridValues(const std::string& classFile);
    // Appends four time-stamped lines to "GridOpperation.log" in the grid's folder; a link
    // at that name is left alone and the log skipped, with a message.
    void LogOperation(const std::string& line);

  private:
    // What is drawn over the picture, in order, and the tables a slot let go of while their
    // drawing still shows.
    std::vector<std::function<void(TCanvas& canvas)>> m_overlaySteps;
    std::vector<std::shared_ptr<TabGrid>> m_replacedOverlays;
    // Image draws the overlays where it is shown.
    void HookOverlays();
    void AddOverlayStep(std::function<void(TCanvas& canvas)> step);
    // Opens `fileName` into `slot`, keeping the table it held while that is drawn.
    void LoadSlot(std::unique_ptr<TabGrid>& slot, const std::string& fileName);
    // A null-filled grid of this shape for an operation's output, its nulls NoCellValue.
    std::unique_ptr<GridDataDB> NewOutputGrid() const;
    // Saves without questions; reports and answers false when the file cannot be written.
    // The outputs' names are made by the operations (NameOrigin::Program) unless the user
    // chose one.
    static bool SaveOutputGrid(GridDataDB& grid, const std::string& path,
                               NameOrigin origin = NameOrigin::Program);
    // The scanned range after cells changed; the display range stays.
    void RecalculateRange();
    // The colour table of the display options: luRAINBOW, luGREY or the colour file; a
    // colour file without entries is reported once and the built-in table taken instead.
    void LoadColourTable(bool inverse);
    std::string RefusedLutFile;  // the colour file last reported empty
    std::string RefusedHstText;  // the last refusal of a .hst file reported
    // Where a draw or a counting pass bins its cells: the bottom of the range and the width
    // of one of its bins.
    struct CountingRange {
        float bottom;
        double binWidth;
    };
    // Readies a draw or counting pass over the histogram's range (else the display range):
    // the statistics' null, the colour table ranged (over the display range under Set
    // Limits), the counts cleared.
    CountingRange PrepareCounting(bool inverse, bool histogramRange);
    void ResetStats();
    // LoadAndDraw up to its drawing: the read, the level table and the display range. False
    // when the grid could not be read.
    bool ReadForDrawing();
    // Where a picture is drawn: `part` of a control of the size given, or (an empty part)
    // the full-size picture.
    struct PicturePlace {
        TRect part;
        int controlWidth = 0;
        int controlHeight = 0;
    };
    // Draws the picture at its place. A draw that counts (`countCells`, and any draw under
    // display options other than the last counting one's) figures the histogram counts,
    // statistics and range afresh; one that does not paints from the last draw's.
    void DrawPicture(bool inverse, const PicturePlace& place, bool countCells);
    // What a counting draw figured its pixels under: the display options, the cells and the
    // bins it counted into.
    struct DrawnLevels {
        bool inverse;
        bool grey;
        bool equalise;
        bool setLimits;
        std::string lutFile;
        float dispMin;
        float dispMax;
        float histMin;
        float histMax;
        float null;
        int zoom;
        const float* cells;
        CountingRange bins;
        bool SameDisplay(const DrawnLevels& other) const;
    };
    DrawnLevels LevelsOfDisplay(bool inverse) const;
    // True when the last counting draw's levels hold for the display options now (its own
    // colour order aside).
    bool LevelsHold() const;
    // Draws the picture held again, counting, unless the levels hold.
    void CountForDisplay();
    // Paints rows top.. of the full-size picture into `band` (as wide as that picture) from
    // the levels of the last counting draw; nothing unless they hold.
    void PaintFullSizeRows(QImage& band, int top) const;
    // The full-size picture with its overlays, from the cells; null when it cannot be held.
    QImage FullSizePicture() const;
    // Writes the full-size picture as a bitmap a band of rows at a time, so that it is
    // never held whole (but for overlays, which are drawn on the whole picture).
    Status SaveBitmapInBands(const std::string& path, NameOrigin origin) const;
    // Unset until a draw counted, and again whenever the cells or the levels change.
    std::optional<DrawnLevels> m_drawnLevels;
    // The control size the picture's part was drawn for.
    TPoint m_partControl;
    // The part of the image inside its parent's client area, in the image's coordinates; the
    // whole image without a parent.
    TRect VisiblePart() const;
    // Allocates the cell buffer for the header's shape; reports and answers false when it
    // cannot be had.
    bool AllocateCells();
    // Cells the buffer holds while a read replaces them; 0 outside a read.
    std::int64_t m_reusableCells = 0;
    void SizeImageForRead();
    // What a read does with the header's range: a .grd header's own range is kept for
    // display when it is usable; an .ers header holds none, and takes the cells'.
    enum class HeaderRange { KeptWhenUsable, WrittenFromCells };
    // The end both readers share once the cells are in: the range scanned while reading, the
    // picture's size and the grid's extents.
    void FinishRead(const CellRange& range, HeaderRange headerRange);
    void ReadGrd();
    void ReadErs();
    // Shows a file error under the "File Error" caption.
    static void ReportFileError(const std::string& text);
    // The no-memory message, with a second line naming the grid's file and the bytes its
    // cells or its picture (`what`) needed, and those available when they are known.
    void ReportNoMemory(const char* what, std::int64_t bytes) const;
    // Shows FileOperationMessage with a second line naming the file that did not read and
    // the reason.
    static void ReportReadError(const std::string& path, const std::string& reason);
    // Shows the failed write `reason` (which names the file) below FileOperationMessage.
    void ReportWriteError(const std::string& reason);
    void CopyDisplayState(const GridDataDB& source);
};

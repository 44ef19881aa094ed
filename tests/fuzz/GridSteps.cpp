/*
 * Runs a grid file through the grid browser's steps and builds the small grid that overlays are
 * drawn on. ExerciseGrid loads and draws the file, checks the loaded header with CheckLoadedGrid,
 * then computes statistics and histograms, redraws, probes values, samples a profile and writes
 * the outputs. Only a .grd save that reports success leads to CheckSavedCopy, which reads the file
 * back and compares it cell by cell. MakeUnitGrid sets the header and cells directly, with no file
 * behind them.
 */
#include "GridSteps.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "grid/GridDataDB.h"
#include "grid/VECTOR.h"
#include "platform/core/TStringList.h"

namespace {

// Pixels sampled across the picture for the value and position look-ups.
constexpr int kProbes = 5;
// The grid under an overlay: 8 x 6 unit cells, a small grid drawn at 4 pixels a cell.
constexpr int kGridColumns = 8;
constexpr int kGridRows = 6;
constexpr float kGridValue = 5.0f;

void CheckSavedCopy(const GridDataDB& grid, const std::string& path) {
    GridDataDB back(path, true);
    FuzzCheck(back.CellsLoaded, "a saved grid reads back");
    FuzzCheck(back.Header.cellsPerLine == grid.Header.cellsPerLine &&
                  back.Header.NoLines == grid.Header.NoLines,
              "a saved grid keeps its shape");
    // A null cell is written as the .grd null, whatever null the grid was read with.
    bool same = true;
    // The loop stops at the first mismatch. A valid cell must match bit for bit, so a -0 or an odd
    // float is not let through by ==. An invalid cell only has to be invalid in the copy, whatever
    // its bits.
    for (std::int64_t i = 0; i < grid.CellCount() && same; ++i) {
        const float a = grid.Cells[i];
        const float b = back.Cells[i];
        same = grid.IsValidCell(a) ? std::memcmp(&a, &b, sizeof a) == 0 : !back.IsValidCell(b);
    }
    FuzzCheck(same, "a saved grid keeps its cells and nulls");
}

// A loaded grid sits somewhere: finite, non-zero cell sizes and a finite origin; and a
// histogram file in use has a finite range and levels the picture can take.
void CheckLoadedGrid(const GridDataDB& grid) {
    const GridHeader& h = grid.Header;
    FuzzCheck(std::isfinite(h.xCellSize) && h.xCellSize != 0 && std::isfinite(h.yCellSize) &&
                  h.yCellSize != 0,
              "a loaded grid has finite, non-zero cell sizes");
    FuzzCheck(std::isfinite(h.XOrigin) && std::isfinite(h.YOrigin),
              "a loaded grid has a finite origin");
    FuzzCheck(!std::isnan(grid.DispMinVal) && !std::isnan(grid.DispMaxVal),
              "a loaded grid has a display range");
    const GridHistogram& histogram = grid.Histogram;
    if (!histogram.HstLoaded)
        return;
    FuzzCheck(std::isfinite(histogram.HistMinVal) && std::isfinite(histogram.HistMaxVal) &&
                  histogram.HistMinVal < histogram.HistMaxVal,
              "a histogram file in use has a finite range");
    // Starting from 0 means the first level may not be negative. Each later level may not be lower
    // than the one before it and may not exceed Bins.
    int previous = 0;
    for (const int level : histogram.LevelTable) {
        FuzzCheck(level >= previous && level <= GridHistogram::Bins,
                  "a histogram file in use has rising levels within range");
        previous = level;
    }
}

}  // namespace

void ExerciseGrid(const std::string& path, const std::string& folder) {
    GridDataDB grid(nullptr);
    grid.SetFileName(path);
    TImage* picture = grid.LoadAndDraw();
    // An input whose cells did not load or whose picture was not made ends here, with no checks.
    if (!grid.CellsLoaded || !picture)
        return;
    CheckLoadedGrid(grid);

    grid.FillStatistics();
    TStringList details;
    grid.DetailsText(&details);
    grid.CountHistogram(false, true);
    grid.DrawImage(true);
    grid.EqualiseHistogram(GridDataDB::DefaultClipFraction);
    grid.DrawImage(false);

    const int width = picture->Width;
    const int height = picture->Height;
    // i runs from 0 to kProbes inclusive, so there are six probes along the diagonal. For a
    // 32-pixel-wide picture, x takes the values 0, 6, 12, 19, 25 and 32; the last probe lies at
    // the picture's far edge.
    for (int i = 0; i <= kProbes; ++i) {
        const int x = width * i / kProbes;
        const int y = height * i / kProbes;
        grid.ValueAtPixel(x, y);
        grid.ValueAt(grid.PixelEast(x), grid.PixelNorth(y));
    }
    VECTOR line;
    // The profile crosses the drawn extent from its minimum corner to its maximum corner.
    line.Set(grid.ImageExtent.MinEast, grid.ImageExtent.MinNorth, grid.ImageExtent.MaxEast,
             grid.ImageExtent.MaxNorth);
    grid.MakeProfile(&line);
    grid.DrawProfileLine();

    grid.SaveImage(folder + "picture.bmp");
    grid.SaveXYZ(folder + "listing.xyz");
    grid.SaveHistogramText(folder + "histogram.txt");
    if (grid.SaveGrid(folder + "saved.grd", false, true))
        CheckSavedCopy(grid, folder + "saved.grd");
}

void MakeUnitGrid(GridDataDB& grid) {
    GridHeader& h = grid.Header;
    h.cellsPerLine = kGridColumns;
    h.NoLines = kGridRows;
    h.StorageType = 1;
    h.xCellSize = 1;
    h.yCellSize = 1;
    h.XOrigin = 0.5;
    h.YOrigin = 0.5;
    // Holds 8 x 6 = 48 floats. CellsLoaded is set by hand because no file is read.
    grid.Cells.reset(new float[kGridColumns * kGridRows]);
    grid.CellsLoaded = true;
    grid.Fill(kGridValue);
    grid.Zoom = GridDataDB::SmallGridZoom;
    grid.CalcRanges();
    // Set after CalcRanges, so these values stand: a range of 0 to 10 puts the grid's one value,
    // 5, in the middle.
    grid.DispMinVal = 0;
    grid.DispMaxVal = 2 * kGridValue;
    grid.CalcValid = true;
    grid.DrawImage(false);
}

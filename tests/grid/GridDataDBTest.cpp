/*
 * Tests GridDataDB on small grids set up in memory by MakeGrid and on grids read from written
 * files. MakeGrid's grid is 3 by 2 cells of 10 units at origin 1000, 2000, holding 1 to 6. The
 * cases cover the extents derived from the header and conversions between cells, world positions
 * and picture pixels. They also cover the min/max scan and its null rules, shape comparison of
 * headers, copies and blank copies, the cursor marker and the text reports.
 */
#include <gtest/gtest.h>

#include <limits>

#include "GridTestFiles.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "platform/core/TStringList.h"

namespace {

// A loaded 3 x 2 grid held in memory, without a file behind it.
void MakeGrid(GridDataDB& grid, int storageType, double yCellSize, std::vector<float> cells = {}) {
    grid.Header.cellsPerLine = 3;
    grid.Header.NoLines = 2;
    grid.Header.StorageType = storageType;
    grid.Header.xCellSize = 10;
    grid.Header.yCellSize = yCellSize;
    grid.Header.XOrigin = 1000;
    grid.Header.YOrigin = 2000;
    if (cells.empty())
        cells = {1, 2, 3, 4, 5, 6};
    // Cells is replaced outright, so MakeGrid can be called again on the same grid with a new
    // storage type, as the world-to-cell test does.
    grid.Cells.reset(new float[cells.size()]);
    std::copy(cells.begin(), cells.end(), grid.Cells.get());
    grid.CellsLoaded = true;
}

}  // namespace

TEST(GridDataDB, RangesFollowTheStorageType) {
    struct Case {
        int storageType;
        double dy;
        GridRanges grid;
        GridRanges image;
    };
    // Storage 1, dy 10: three columns span 2 × 10 east of 1000 and two rows 10 north of 2000, and
    // the image extent adds half a cell, 5, on every side. Storage -2, dy -10 counts rows
    // southward from the origin, so north runs 1990 to 2000.
    const Case cases[] = {
        {1, 10, {1000, 1020, 2000, 2010}, {995, 1025, 1995, 2015}},
        {-2, -10, {1000, 1020, 1990, 2000}, {995, 1025, 1985, 2005}},
        {0, 10, {7, 7, 7, 7}, {8, 8, 8, 8}},  // no georeference: left as they were
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storageType);
        GridDataDB grid("", false);
        MakeGrid(grid, c.storageType, c.dy);
        // Sentinel extents show whether CalcRanges wrote them; storage type 0 leaves both as they
        // were.
        grid.GridExtent = {7, 7, 7, 7};
        grid.ImageExtent = {8, 8, 8, 8};
        grid.CalcRanges();
        EXPECT_DOUBLE_EQ(grid.GridExtent.MinEast, c.grid.MinEast);
        EXPECT_DOUBLE_EQ(grid.GridExtent.MaxEast, c.grid.MaxEast);
        EXPECT_DOUBLE_EQ(grid.GridExtent.MinNorth, c.grid.MinNorth);
        EXPECT_DOUBLE_EQ(grid.GridExtent.MaxNorth, c.grid.MaxNorth);
        EXPECT_DOUBLE_EQ(grid.ImageExtent.MinEast, c.image.MinEast);
        EXPECT_DOUBLE_EQ(grid.ImageExtent.MaxEast, c.image.MaxEast);
        EXPECT_DOUBLE_EQ(grid.ImageExtent.MinNorth, c.image.MinNorth);
        EXPECT_DOUBLE_EQ(grid.ImageExtent.MaxNorth, c.image.MaxNorth);
    }
}

TEST(GridDataDB, LookupsOutsideTheGridAnswerNoValue) {
    GridDataDB grid("", false);
    MakeGrid(grid, 1, 10);
    // Cells are indexed row × columns + column, so Value(2, 1) reads index 5, which holds 6. A
    // column outside 0..2 or a row outside 0..1 answers NoCellValue.
    EXPECT_EQ(grid.Value(2, 1), 6.0f);
    EXPECT_EQ(grid.Value(-1, 0), GridDataDB::NoCellValue);
    EXPECT_EQ(grid.Value(3, 0), GridDataDB::NoCellValue);
    EXPECT_EQ(grid.Value(0, 2), GridDataDB::NoCellValue);
    EXPECT_EQ(grid.ColumnEast(3), grid.NullVal);
    EXPECT_DOUBLE_EQ(grid.RowNorth(1), 2010);
    // A grid without pictures has no pixels to look up.
    EXPECT_EQ(grid.ValueAtPixel(0, 0), GridDataDB::NoCellValue);
}

TEST(GridDataDB, ScanSkipsNullsButCountsValuesJustAboveTheFloor) {
    GridDataDB grid("", false);
    grid.NullVal = 99999;
    // With NullVal 99999, only -9.9e31, 5 and 7 count. 99999 is the null, and -1e32 and -1e33 are
    // not data, so the minimum is the value just above them.
    MakeGrid(grid, 1, 10, {99999, -1e32f, -9.9e31f, 5, 7, -1e33f});
    grid.CalcMinMax();
    EXPECT_TRUE(grid.CalcValid);
    EXPECT_EQ(grid.CalcMinVal, -9.9e31f);
    EXPECT_EQ(grid.CalcMaxVal, 7.0f);
    EXPECT_EQ(grid.DispMinVal, grid.CalcMinVal);

    GridDataDB empty("", false);
    MakeGrid(empty, 1, 10, {-1e32f, -1e32f, -1e32f, -1e32f, -1e32f, -1e32f});
    empty.CalcMinMax();
    EXPECT_GT(empty.CalcMinVal, empty.CalcMaxVal);
}

// One infinite cell (a damaged file) must not stretch the range to infinity and paint the
// whole picture in one colour.
TEST(GridDataDB, InfiniteAndNanCellsAreNotData) {
    GridDataDB grid("", false);
    const float inf = std::numeric_limits<float>::infinity();
    // Of inf, 3, -inf, NaN, 5 and 4, only the finite values set the range, 3 to 5.
    MakeGrid(grid, 1, 10, {inf, 3, -inf, std::numeric_limits<float>::quiet_NaN(), 5, 4});
    grid.CalcMinMax();
    EXPECT_EQ(grid.CalcMinVal, 3.0f);
    EXPECT_EQ(grid.CalcMaxVal, 5.0f);
    EXPECT_FALSE(grid.IsValidCell(inf));
}

TEST(GridDataDB, HeaderRangeFallsBackToTheScanWhenEmpty) {
    GridDataDB grid("", false);
    MakeGrid(grid, 1, 10);
    // A header range with equal ends is taken as empty, so the scanned 1 to 6 is used. Once the
    // ends differ (-5 to 3), the header range is used even though the cells do not fill it.
    grid.Header.ReadMinVal = grid.Header.ReadMaxVal = 3;
    grid.UseHeaderMinMax();
    EXPECT_EQ(grid.DispMinVal, 1.0f);
    EXPECT_EQ(grid.DispMaxVal, 6.0f);
    grid.Header.ReadMinVal = -5;
    grid.UseHeaderMinMax();
    EXPECT_EQ(grid.DispMinVal, -5.0f);
    EXPECT_EQ(grid.DispMaxVal, 3.0f);
}

TEST(GridDataDB, WorldToCellIncludesBothEdges) {
    GridDataDB grid("", false);
    MakeGrid(grid, 1, 10);
    grid.CalcRanges();
    // The image extent is 995..1025, so 1025 gives (1025 - 995) / 10 = 3, one past the last
    // column. 995 gives 0, and 994.999 falls to -1.
    EXPECT_EQ(grid.EastColumn(1025), 3);  // the far edge: one past the last column
    EXPECT_EQ(grid.EastColumn(994.999), -1);
    EXPECT_EQ(grid.EastColumn(995), 0);
    EXPECT_EQ(grid.NorthRow(1996), 0);  // StorageType 1: the southern row is row 0
    // With storage -2 the image north range is 1985..2005 and rows count down from 2005: 2004 is
    // row 0, 1986 is row 1 and 2006 is row -1.
    MakeGrid(grid, -2, -10);
    grid.CalcRanges();
    EXPECT_EQ(grid.NorthRow(2004), 0);  // StorageType -2: the northern row is row 0
    EXPECT_EQ(grid.NorthRow(1986), 1);
    EXPECT_EQ(grid.NorthRow(2006), -1);
}

TEST(GridDataDB, PixelsMapOntoCellsAndWorld) {
    GridDataDB grid(nullptr);
    MakeGrid(grid, 1, 10);
    grid.CalcRanges();
    // A 30 × 20 picture gives ten pixels per cell each way. The top row of pixels shows cell row 1
    // because storage 1 stores the southern row first.
    grid.Image->Width = 30;
    grid.Image->Height = 20;
    EXPECT_EQ(grid.PixelColumn(29), 2);
    EXPECT_EQ(grid.PixelRow(0), 1);  // the top of the picture is the northern row
    EXPECT_EQ(grid.ValueAtPixel(0, 19), 1.0f);
    // The last pixel, 29, reaches the image's east edge 1025, and pixel row 0 reaches its north
    // edge 2015. Pixel 30 lies beyond, answers NoCellValue and sets OutOfRange.
    EXPECT_DOUBLE_EQ(grid.PixelEast(29), 1025);
    EXPECT_DOUBLE_EQ(grid.PixelNorth(0), 2015);
    EXPECT_FALSE(grid.OutOfRange);
    EXPECT_EQ(grid.PixelEast(30), GridDataDB::NoCellValue);
    EXPECT_TRUE(grid.OutOfRange);
    // With a one-pixel width, even pixel 0 is reported out of range.
    grid.Image->Width = 1;
    EXPECT_EQ(grid.PixelEast(0), GridDataDB::NoCellValue);
    EXPECT_TRUE(grid.OutOfRange);
}

TEST(GridDataDB, FitImageKeepsTheGridsAspect) {
    struct Case {
        int columns, rows;
        double yCellSize;  // negative: rows stored north first
        int width, height;
    };
    // 100 × 50 cells of 5 make 500 × 250 units, and fitting into 400 × 300 scales by min(0.8, 1.2)
    // = 0.8 to 400 × 200. 50 × 100 scales by min(1.6, 0.6) = 0.6 to 150 × 300. A negative north
    // cell size gives the same picture.
    for (const Case c : {Case{100, 50, 5, 400, 200}, Case{50, 100, 5, 150, 300},
                         Case{100, 50, -5, 400, 200}, Case{50, 100, -5, 150, 300}}) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << ", " << c.yCellSize);
        GridDataDB grid(nullptr);
        grid.Header.xCellSize = 5;
        grid.Header.yCellSize = c.yCellSize;
        grid.Header.StorageType = c.yCellSize < 0 ? -2 : 1;
        grid.Header.cellsPerLine = c.columns;
        grid.Header.NoLines = c.rows;
        grid.FitImage(400, 300);
        EXPECT_EQ(grid.Image->Width, c.width);
        EXPECT_EQ(grid.Image->Height, c.height);
        // Zero cell sizes leave the picture alone rather than fault.
        grid.Header.xCellSize = 0;
        grid.FitImage(10, 10);
        EXPECT_EQ(grid.Image->Width, c.width);
    }
}

// Storage fields once made a grid read from .ers (1, 0) differ in shape from its own .grd
// save (4, 2), so Difference refused the pair.
TEST(GridDataDB, ShapeIsColumnsRowsRowOrderAndCellSizes) {
    // The base header is 4 × 3 cells of 2 units, stored north first. Each case changes a copy and
    // compares the two both ways round.
    GridHeader a;
    a.cellStorage = 1;
    a.cellsPerLine = 4;
    a.NoLines = 3;
    a.StorageType = -2;
    a.xCellSize = 2;
    a.yCellSize = -2;
    struct Case {
        const char* name;
        void (*change)(GridHeader&);
        bool same;
    };
    const Case cases[] = {
        {"element size and data type", [](GridHeader& h) { h.cellStorage = 4, h.dataType = 2; },
         true},
        {"origin", [](GridHeader& h) { h.XOrigin = 99, h.YOrigin = -7; }, true},
        {"own block and read range", [](GridHeader& h) { h.ExtraBlock[0] = 1, h.ReadMaxVal = 5; },
         true},
        {"columns", [](GridHeader& h) { h.cellsPerLine = 5; }, false},
        {"rows", [](GridHeader& h) { h.NoLines = 2; }, false},
        {"row order", [](GridHeader& h) { h.StorageType = 1; }, false},
        {"east cell size", [](GridHeader& h) { h.xCellSize = 3; }, false},
        {"north cell size", [](GridHeader& h) { h.yCellSize = 2; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridHeader b = a;
        c.change(b);
        EXPECT_EQ(SameGridShape(a, b), c.same);
        EXPECT_EQ(SameGridShape(b, a), c.same);
    }
    // CopyFrom takes the origin from the source but keeps the receiving header's ExtraBlock.
    GridHeader copy;
    copy.ExtraBlock[0] = 7;
    GridHeader source = a;
    source.XOrigin = 99;
    source.ExtraBlock[0] = 1;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.XOrigin, 99);
    EXPECT_EQ(copy.ExtraBlock[0], 7);  // the file's own block is not copied
}

TEST(GridDataDB, CopyReadsTheFileNotTheSourcesMemory) {
    GrdFixture g;
    g.cellsPerLine = 2;
    g.NoLines = 2;
    g.cells = {1, 2, 3, 4};
    const std::string path = WriteGrd("copy.grd", g);
    GridDataDB source(nullptr);
    source.SetFileName(path);
    ASSERT_TRUE(source.ReadGrid(path));
    // Changing the source's cells after the read shows that the copy holds the file's values: it
    // sees 1, not 42. It also starts without the source's colour file name.
    source.Cells[0] = 42;
    source.LutFile = "x.lut";
    GridDataDB copy(source);
    EXPECT_TRUE(copy.CellsLoaded);
    EXPECT_EQ(copy.Value(0, 0), 1.0f);
    EXPECT_EQ(copy.LutFile, "");
    EXPECT_NE(copy.Image, nullptr);
    EXPECT_NE(copy.TabOverlay, nullptr);
    EXPECT_EQ(copy.ConOverlay, nullptr);
    // A grid for look-ups only has neither pictures nor overlays.
    GridDataDB lookups(path, true);
    EXPECT_TRUE(lookups.CellsLoaded);
    EXPECT_EQ(lookups.Image, nullptr);
    EXPECT_EQ(lookups.TabOverlay, nullptr);
}

TEST(GridDataDB, BlankCopyIsNullFilled) {
    GridDataDB source("", false);
    MakeGrid(source, -2, -10);
    source.NullVal = 99999;
    GridDataDB blank(nullptr);
    // The blank copy keeps the source's shape and storage type and fills every cell with the
    // source's NullVal, which IsValidCell rejects.
    ASSERT_TRUE(blank.MakeBlankCopy(source));
    EXPECT_TRUE(blank.CellsLoaded);
    EXPECT_EQ(blank.Header.StorageType, -2);
    EXPECT_EQ(blank.Value(2, 1), 99999.0f);
    EXPECT_FALSE(blank.IsValidCell(blank.Value(0, 0)));
}

TEST(GridDataDB, MarkersAreCentredOnThePixel) {
    GridDataDB grid(nullptr);
    ASSERT_NE(grid.CursorMarker, nullptr);
    EXPECT_EQ(grid.CursorMarker->Width, 21);
    EXPECT_EQ(grid.PickMarker->Width, 20);
    EXPECT_FALSE(grid.CursorMarker->Visible);
    grid.Image->Left = 5;
    grid.Image->Top = 7;
    // The 21-pixel cursor is centred on the pixel by subtracting 10 from the pixel plus the image
    // offset: 100 + 5 - 10 = 95 and 50 + 7 - 10 = 47.
    grid.MoveCursorMarker(100, 50);
    EXPECT_EQ(grid.CursorMarker->Left, 100 + 5 - 10);
    EXPECT_EQ(grid.CursorMarker->Top, 50 + 7 - 10);
    // The plus: black centre, light grey halo beside the arms, white elsewhere.
    const TBitmap& plus = grid.CursorMarker->Picture.Bitmap;
    EXPECT_EQ(qRed(plus.Image().pixel(10, 10)), 0);
    EXPECT_EQ(qRed(plus.Image().pixel(10, 11 + 0)), 0);
    EXPECT_EQ(qRed(plus.Image().pixel(11, 5)), 242);
    EXPECT_EQ(qRed(plus.Image().pixel(3, 3)), 255);
}

TEST(GridDataDB, RangesText) {
    GridDataDB grid("", false);
    MakeGrid(grid, 1, 10);
    grid.CalcRanges();
    // Each extent is printed with two decimals, right-aligned to ten characters, between CRLF line
    // breaks.
    EXPECT_EQ(grid.RangesText(),
              "\r\nGrid Ranges\r\n\tMin East:   1000.00\tMax East:   1020.00"
              "\r\n\tMin North:   2000.00\tMax North:   2010.00"
              "\r\nImage Ranges\r\n\tMin East:    995.00\tMax East:   1025.00"
              "\r\n\tMin North:   1995.00\tMax North:   2015.00\r\n");
}

TEST(GridDataDB, DetailsListTheHeaderRangesAndStatistics) {
    GridDataDB grid("g.grd", false);
    MakeGrid(grid, 1, 10);
    grid.CalcRanges();
    grid.Header.xCellSize = 12.5;
    TStringList lines;
    grid.DetailsText(&lines);
    // Before any scan, entry 13 is the Histogram File line. After CalcMinMax, entries 13 and 14
    // hold CalcMinVal and CalcMaxVal instead.
    ASSERT_GE(lines.Count(), 20);
    EXPECT_EQ(lines[0], "---------------");
    EXPECT_EQ(lines[1], "Grid File Name:  g.grd");
    EXPECT_EQ(lines[3], "  dataType;       0");
    EXPECT_EQ(lines[5], "  NoLines;        2");
    EXPECT_EQ(lines[7], "  xCellSize       12.5");
    EXPECT_EQ(lines[13], "  Histogram File; ");  // no scan yet: no calculated range lines
    EXPECT_EQ(lines[16], grid.RangesText());
    EXPECT_EQ(lines[18], "STATISTICS");
    EXPECT_EQ(lines[lines.Count() - 1], "---------------");
    grid.CalcMinMax();
    TStringList scanned;
    grid.DetailsText(&scanned);
    EXPECT_EQ(scanned[13], "  CalcMinVal      1");
    EXPECT_EQ(scanned[14], "  CalcMaxVal      6");
}

#include <gtest/gtest.h>

#include "GridTestFiles.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "grid/VECTOR.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/TBitmap.h"

namespace {

// 10 x 10 cells of 10 m of one value, centres from (1000, 2000), drawn at zoom 4: a 40 x 40
// picture spanning 995..1095 east and 1995..2095 north, 4 pixels a cell.
void MakeGrid(GridDataDB& grid) {
    DrawFlatGrid(grid, 10, 10, 4);
}

// The picture as shown and saved: with its overlays.
TColor Pixel(const GridDataDB& grid, int x, int y) {
    return FromQRgb(grid.PictureWithOverlays().pixel(x, y));
}

// Picture pixels in one column (or row) that are black.
int BlackInColumn(GridDataDB& grid, int x) {
    int n = 0;
    for (int y = 0; y < 40; ++y)
        n += Pixel(grid, x, y) == clBlack ? 1 : 0;
    return n;
}
int BlackInRow(GridDataDB& grid, int y) {
    int n = 0;
    for (int x = 0; x < 40; ++x)
        n += Pixel(grid, x, y) == clBlack ? 1 : 0;
    return n;
}

// A MapInfo table with a black north-south line through x = 1045 (picture column 20).
std::string WriteLineTable() {
    WriteTestFile("line.mid", "\"road\"\n");
    return WriteTestFile("line.mif",
                         "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
                         "CoordSys NonEarth Units \"m\" Bounds (0, 0) (10000, 10000)\n"
                         "Columns 1\n  Name Char(10)\nData\n"
                         "Line 1045 1995 1045 2095\n    Pen (1,2,0)\n");
}

}  // namespace

TEST(GridOverlays, TablesAreFittedToTheGridAndDrawnOverThePicture) {
    GridDataDB grid(nullptr);
    MakeGrid(grid);
    ASSERT_NE(Pixel(grid, 20, 10), clBlack);
    ASSERT_EQ(BlackInColumn(grid, 20), 0);
    grid.LoadTabOverlay(WriteLineTable());
    ASSERT_TRUE(grid.TabOverlay);
    EXPECT_TRUE(grid.TabOverlay->loaded);
    EXPECT_FALSE(grid.TabOverlay->showCoordSys);
    EXPECT_FALSE(grid.TabOverlay->clearBackground);
    EXPECT_FLOAT_EQ(grid.TabOverlay->world[TabGrid::WorldX].Min, 995);
    EXPECT_FLOAT_EQ(grid.TabOverlay->world[TabGrid::WorldY].Max, 2095);
    EXPECT_GT(BlackInColumn(grid, 20), 30);
    // No white background was painted first.
    EXPECT_NE(Pixel(grid, 5, 5), clWhite);

    // A missing file keeps the slot; a plain table takes the slot but is not drawn.
    TabGrid* before = grid.TabOverlay.get();
    grid.LoadTabOverlay(TestFolder() + "missing.tab");
    EXPECT_EQ(grid.TabOverlay.get(), before);
    grid.RestoreImage();
    EXPECT_EQ(BlackInColumn(grid, 20), 0);
    grid.LoadTabOverlay(WriteTestFile("plain.csv", "a,b\n1,2\n"));
    EXPECT_NE(grid.TabOverlay.get(), before);
    EXPECT_EQ(BlackInColumn(grid, 20), 0);

    grid.LoadConOverlay(WriteLineTable());
    ASSERT_TRUE(grid.ConOverlay);
    EXPECT_GT(BlackInColumn(grid, 20), 30);
}

// Overlays are drawn where the picture is shown; the picture keeps its own pixels, and a
// saved picture carries them as the window shows them. A table replaced in its slot stays
// drawn until the picture is restored, as its pixels did when it was drawn into the picture.
TEST(GridOverlays, ThePictureKeepsItsPixelsAndASavedPictureCarriesTheOverlays) {
    GridDataDB grid(nullptr);
    MakeGrid(grid);
    const QImage clean = grid.Image->Picture.Bitmap.Image();
    // Without anything to draw the picture has no overlay hook, so a view of it keeps no layer.
    EXPECT_FALSE(grid.Image->OnDrawOverlay);
    grid.LoadConOverlay(WriteLineTable());
    EXPECT_TRUE(grid.Image->OnDrawOverlay);
    grid.LoadConOverlay(WriteTestFile("points.ipd", "a\nb\nc\nd\n1005,2005\n"));
    EXPECT_EQ(grid.Image->Picture.Bitmap.Image(), clean);
    EXPECT_GT(BlackInColumn(grid, 20), 30) << "the replaced table still drawn";
    ASSERT_TRUE(grid.SaveImage(TestFolder() + "with-overlays.png"));
    TBitmap saved;
    ASSERT_TRUE(saved.LoadFromFile(TestFolder() + "with-overlays.png").ok());
    int black = 0;
    for (int y = 0; y < 40; ++y)
        black += FromQRgb(saved.Image().pixel(20, y)) == clBlack ? 1 : 0;
    EXPECT_GT(black, 30);
    grid.RestoreImage();
    EXPECT_EQ(BlackInColumn(grid, 20), 0);
    EXPECT_FALSE(grid.Image->OnDrawOverlay);
}

TEST(GridOverlays, PointTableGoesToSlotThreeAndMarksItsPoints) {
    GridDataDB grid(nullptr);
    MakeGrid(grid);
    ASSERT_NE(Pixel(grid, 20, 20), clBlack);
    grid.LoadIpdOverlay(WriteTestFile("points.ipd", "a\nb\nc\nd\n1045,2045\n"));
    ASSERT_TRUE(grid.IpdOverlay);
    EXPECT_EQ(Pixel(grid, 20, 20), clBlack);
    EXPECT_NE(Pixel(grid, 10, 10), clBlack);
    EXPECT_FALSE(grid.TabOverlay->loaded);
    EXPECT_FALSE(grid.ConOverlay);
}

// The raster table saved beside a picture loads into slot 1 with its picture but is no
// vector table: the grid's picture stays as it was.
TEST(GridOverlays, RasterTableTakesTheSlotButIsNotDrawn) {
    GridDataDB grid(nullptr);
    MakeGrid(grid);
    ASSERT_TRUE(grid.SaveImage(TestFolder() + "picture.png"));
    // A black picture under the table's name: drawing it would blacken the grid's picture.
    TBitmap black;
    black.SetSize(40, 40);
    black.Canvas()->Brush.Color = clBlack;
    black.Canvas()->FillRect(TRect(0, 0, 40, 40));
    ASSERT_TRUE(black.SaveToFile(TestFolder() + "picture.png").ok());
    const QImage before = grid.Image->Picture.Bitmap.Image();
    grid.LoadTabOverlay(TestFolder() + "picture.tab");
    ASSERT_TRUE(grid.TabOverlay);
    EXPECT_TRUE(grid.TabOverlay->loaded);
    EXPECT_FALSE(grid.TabOverlay->isVector);
    EXPECT_EQ(grid.Image->Picture.Bitmap.Image(), before);
}

TEST(GridOverlays, PolygonTakesTheGridExtentAndIsDrawn) {
    GridDataDB grid(nullptr);
    MakeGrid(grid);
    POLYGON polygon;
    polygon.AddPoint(995, 2045);
    polygon.AddPoint(1095, 2045);
    grid.DrawPolygon(&polygon);
    EXPECT_FLOAT_EQ(polygon.Extents[POLYGON::ExtentX].Min, 995);
    EXPECT_FLOAT_EQ(polygon.Extents[POLYGON::ExtentX].Max, 1095);
    EXPECT_FLOAT_EQ(polygon.Extents[POLYGON::ExtentY].Min, 1995);
    EXPECT_FLOAT_EQ(polygon.Extents[POLYGON::ExtentY].Max, 2095);
    EXPECT_GT(BlackInRow(grid, 20), 30);
    grid.DrawPolygon(nullptr);
}

TEST(GridOverlays, ProfileLineReplacesEveryOtherOverlay) {
    GridDataDB grid(nullptr);
    MakeGrid(grid);
    grid.DrawProfileLine();  // no profile: nothing
    EXPECT_EQ(BlackInRow(grid, 20), 0);
    grid.LoadTabOverlay(WriteLineTable());
    ASSERT_GT(BlackInColumn(grid, 20), 30);

    VECTOR line;
    line.Set(995, 2045, 1095, 2045);
    grid.MakeProfile(&line);
    grid.DrawProfileLine();
    EXPECT_GT(BlackInRow(grid, 20), 30);
    EXPECT_LE(BlackInColumn(grid, 20), 1);
    EXPECT_FLOAT_EQ(grid.Profile->plan.World[MAPPLAN::WorldX].Min, 995);
}

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "ConBytes.h"
#include "TestEnvironment.h"
#include "mapinfo/TabGrid.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TImage.h"

namespace {

constexpr TColor kGreen = 0x00FF00;

// An image of the given size filled with one colour.
void Fill(TImage& image, int width, int height, TColor colour) {
    image.Width = width;
    image.Height = height;
    image.Picture.Bitmap.SetSize(width, height);
    TCanvas* canvas = image.Canvas();
    canvas->Brush.Style = bsSolid;
    canvas->Brush.Color = colour;
    canvas->FillRect(canvas->ClipRect());
}

int CountPixels(TImage& image, TColor colour, TRect area) {
    int count = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            count += image.Canvas()->Pixel(x, y) == colour ? 1 : 0;
    return count;
}

TEST(TabGridDraw, FeatureListFillsTheImageByTheWorldExtents) {
    TabGrid table(WriteTestFile("levels.con", ConBytes(0, 1000, 0, 500)
                                                  .Record({{0, 500, 1}, {1000, 0, 1}})
                                                  .RecordWithCount(0, {})
                                                  .bytes()),
                  true, false, false, false, false, false);
    ASSERT_EQ(table.features.size(), 1u);
    table.features[0]->Colour = clRed;
    TImage image;
    Fill(image, 400, 300, kGreen);
    table.Draw(&image);
    EXPECT_FLOAT_EQ(table.scaleX, 400);
    EXPECT_FLOAT_EQ(table.scaleY, 200);
    EXPECT_EQ(table.XToPixel(1000), 400);
    EXPECT_EQ(table.YToPixel(500), 0);
    EXPECT_EQ(table.XToPixel(0), 0);
    EXPECT_EQ(table.YToPixel(0), 200);
    EXPECT_EQ(table.lastImage, &image);
    EXPECT_EQ(image.Canvas()->Pixel(200, 100), clRed);  // the middle of the line
    // The background was cleared to white.
    EXPECT_EQ(image.Canvas()->Pixel(350, 250), clWhite);

    // Without clearing and caption, everything off the line stays as it was.
    table.clearBackground = false;
    table.showCoordSys = false;
    Fill(image, 400, 300, kGreen);
    table.Draw(&image);
    EXPECT_EQ(image.Canvas()->Pixel(350, 250), kGreen);
    EXPECT_EQ(image.Canvas()->Pixel(200, 100), clRed);
}

TEST(TabGridDraw, PointsAreBlackDots) {
    TabGrid table(WriteTestFile("p.ipd", "a\nb\nc\nd\n0,0\n10,10\n5,5\n"), true, false, false,
                  false, false, false);
    table.world[TabGrid::WorldX].Add(0);
    table.world[TabGrid::WorldX].Add(10);
    table.world[TabGrid::WorldY].Add(0);
    table.world[TabGrid::WorldY].Add(10);
    TImage image;
    Fill(image, 100, 100, clWhite);
    table.Draw(&image);
    EXPECT_GT(CountPixels(image, clBlack, Rect(47, 47, 53, 53)), 4);
    EXPECT_EQ(CountPixels(image, clBlack, Rect(20, 60, 40, 80)), 0);
}

const char* const kStyledMif =
    "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
    "CoordSys NonEarth Units \"m\" Bounds (-100, -100) (100, 100)\n"
    "Columns 1\n  Name Char(10)\nData\n"
    "Line 0 0 10 10\n  Pen (1,2,255)\n"
    "Point 5 2\n  Symbol (35,16711680,12,\"Map Symbols\",0,0)\n";

TEST(TabGridDraw, MapInfoStylesArriveInTheProgramsByteOrder) {
    WriteTestFile("styled.mid", "\"road\"\n\"well\"\n");
    const std::string path = WriteTestFile("styled.mif", kStyledMif);
    TabGrid table(path, true, false, false, false, false, false);
    ASSERT_TRUE(table.isVector);
    table.labelMenu->Items[0].Checked = false;
    TImage image;
    Fill(image, 100, 100, clWhite);
    table.Draw(&image);
    // Pen 0x0000FF is blue as MapInfo stores it; the canvas gets the program's blue.
    EXPECT_EQ(image.Canvas()->Pixel(50, 50), clBlue);
    // The point's symbol colour 0xFF0000 is red as MapInfo stores it.
    EXPECT_GT(CountPixels(image, clRed, Rect(48, 78, 52, 82)), 0);
    // The CoordSys caption at the foot of the picture.
    EXPECT_GT(CountPixels(image, clBlack, Rect(0, 85, 60, 100)), 0);

    // The geometry and styles stay with the table: redraws do not need the file.
    std::filesystem::remove(path);
    table.showCoordSys = false;
    Fill(image, 100, 100, clWhite);
    table.LabelMenuClick(&table.labelMenu->Items[0]);
    EXPECT_EQ(image.Canvas()->Pixel(50, 50), clBlue);
    EXPECT_EQ(CountPixels(image, clBlack, Rect(0, 85, 60, 100)), 0);
}

TEST(TabGridDraw, TickedLabelsAreWrittenOnTheFeatures) {
    WriteTestFile("labels.mid", "\"road\"\n\"well\"\n");
    TabGrid table(WriteTestFile("labels.mif", kStyledMif), true, false, false, false, false, false);
    table.showCoordSys = false;
    TImage image;
    const TRect middle = Rect(30, 30, 70, 70);
    table.labelMenu->Items[0].Checked = false;
    Fill(image, 100, 100, clWhite);
    table.Draw(&image);
    const int without = CountPixels(image, clWhite, middle);
    table.labelMenu->Items[0].Checked = true;
    table.labelMenu->Items[1].Checked = true;
    table.Draw(&image);
    EXPECT_LT(CountPixels(image, clWhite, middle), without);
}

// Real tables of every object kind, drawn with every label ticked: each feature lands on
// the picture and the outlines reach the picture's edges, which the world extent spans.
TEST(TabGridDraw, RealTablesDrawEveryFeatureWithLabels) {
    struct Case {
        const char* table;
        std::size_t features;
    } cases[] = {{"mitab/small.mif", 2},
                 {"mitab/all_geoms.mif", 16},
                 {"mitab/utf8.mif", 3},
                 {"mitab/polygon_without_index.tab", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        TabGrid table(RealDataPath(c.table), false, false, false, false, false, false);
        ASSERT_TRUE(table.loaded);
        ASSERT_TRUE(table.isVector);
        EXPECT_EQ(table.features.size(), c.features);
        for (LabelMenuItem& item : table.labelMenu->Items)
            item.Checked = true;
        TImage image;
        Fill(image, 200, 200, kGreen);
        table.Draw(&image);
        EXPECT_EQ(table.lastImage, &image);
        EXPECT_EQ(image.Canvas()->Pixel(199, 199), clWhite);  // cleared first
        const int drawn = 40000 - CountPixels(image, clWhite, Rect(0, 0, 200, 200));
        EXPECT_GT(drawn, 100);
        for (const std::unique_ptr<POLYGON>& feature : table.features)
            for (const FPoint& p : feature->Points) {
                EXPECT_GE(table.XToPixel(p.x), 0);
                EXPECT_LE(table.XToPixel(p.x), 200);
                EXPECT_GE(table.YToPixel(p.y), 0);
                EXPECT_LE(table.YToPixel(p.y), 200);
            }
    }
}

// Far-away vertices: a line between ends 1e30 away across a unit extent, and a table in
// metres over a picture in degrees. Only the visible part of a line is drawn, and a point
// far off draws nothing.
TEST(TabGridDraw, FarAwayVerticesDrawOnlyTheirVisiblePart) {
    {
        SCOPED_TRACE("contour line from -1e30 to 1e30 at y 0.5 over 0..1");
        TabGrid table(FixturePath("fuzz/con_huge_vertex.con"), true, false, false, false, false,
                      false);
        ASSERT_TRUE(table.loaded);
        ASSERT_EQ(table.features.size(), 1u);
        TImage image;
        Fill(image, 100, 100, kGreen);
        table.Draw(&image);
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(image.Canvas()->Pixel(x, 50), clBlack) << x;
        EXPECT_EQ(CountPixels(image, clBlack, Rect(0, 0, 100, 100)), 100);
        EXPECT_EQ(CountPixels(image, clWhite, Rect(0, 0, 100, 100)), 100 * 100 - 100);
    }
    {
        SCOPED_TRACE("point at 1e10 and line from -1e10 to 1e10 over an 8 x 6 world");
        TabGrid table(FixturePath("fuzz/mif_far_point.mif"), true, false, false, false, false,
                      false);
        ASSERT_TRUE(table.isVector);
        ASSERT_EQ(table.features.size(), 2u);
        // As an overlay: the world is the picture's, nothing is cleared or written.
        table.labelMenuOn = false;
        table.showCoordSys = false;
        table.clearBackground = false;
        for (auto [key, low, high] :
             {std::tuple{TabGrid::WorldX, 0.0f, 8.0f}, std::tuple{TabGrid::WorldY, -3.0f, 3.0f}}) {
            table.world[key].Reset();
            table.world[key].Add(low);
            table.world[key].Add(high);
        }
        TImage image;
        Fill(image, 80, 60, kGreen);
        table.Draw(&image);
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(image.Canvas()->Pixel(x, 30), clBlack) << x;
        EXPECT_EQ(CountPixels(image, clBlack, Rect(0, 0, 80, 60)), 80);
        EXPECT_EQ(CountPixels(image, kGreen, Rect(0, 0, 80, 60)), 80 * 60 - 80);

        // Labels of features far off are not written, and their own extent (from -1e10 to
        // 1e10) draws both within the picture.
        table.labelMenuOn = true;
        for (LabelMenuItem& item : table.labelMenu->Items)
            item.Checked = true;
        TabGrid own(FixturePath("fuzz/mif_far_point.mif"), true, false, false, false, false, false);
        own.showCoordSys = false;
        for (LabelMenuItem& item : own.labelMenu->Items)
            item.Checked = true;
        Fill(image, 80, 60, kGreen);
        table.Draw(&image);
        own.Draw(&image);
        EXPECT_GT(CountPixels(image, clBlack, Rect(0, 0, 80, 60)), 0);
    }
}

TEST(TabGridDraw, RasterTableShowsItsPictureFittedAndMarksControlPoints) {
    TBitmap picture(20, 10);
    picture.Canvas()->Brush.Color = kGreen;
    picture.Canvas()->FillRect(Rect(0, 0, 20, 10));
    ASSERT_TRUE(picture.SaveToFile(TestFolder() + "map.png"));
    const std::string path = WriteTestFile(
        "map.tab",
        "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n \r\nDefinition Table\r\n"
        "  File \"map.png\"\r\n  Type \"RASTER\"\r\n"
        "  (150.5,-30.2) (0,0) Label \"Pt 1\",\r\n"
        "  (151.5,-31.2) (19,9) Label \"Pt 2\"\r\n"
        "  CoordSys Earth Projection 1, 104\r\n  Units \"degree\"\r\n");
    TabGrid table(path, false, false, false, false, false, false);
    ASSERT_TRUE(table.loaded);
    TImage image;
    image.Width = 300;
    image.Height = 300;
    table.Draw(&image);
    EXPECT_EQ(table.lastImage, &image);
    EXPECT_TRUE(image.Stretch);
    EXPECT_EQ(image.Picture.Width(), 20);
    EXPECT_EQ(image.Picture.Height(), 10);
    EXPECT_EQ(image.Width, 300);  // the largest 2:1 area that fits 300 x 300
    EXPECT_EQ(image.Height, 150);
    EXPECT_EQ(image.Canvas()->Pixel(0, 0), clFuchsia);
    EXPECT_EQ(image.Canvas()->Pixel(19, 9), clFuchsia);
    EXPECT_EQ(image.Canvas()->Pixel(10, 5), kGreen);
    EXPECT_FLOAT_EQ(table.world[TabGrid::WorldX].Min, 150.5f);
    EXPECT_FLOAT_EQ(table.world[TabGrid::WorldX].Max, 151.5f);
    EXPECT_FLOAT_EQ(table.world[TabGrid::WorldY].Min, -31.2f);
    EXPECT_FLOAT_EQ(table.world[TabGrid::WorldY].Max, -30.2f);

    // Inside a parent the picture fills the parent's area, also when the image was fitted
    // smaller before: a redraw after the parent grew must not keep the old size.
    image.ParentClientRect = Rect(0, 0, 500, 400);
    table.Draw(&image);
    EXPECT_EQ(image.Width, 500);
    EXPECT_EQ(image.Height, 250);
    image.ParentClientRect = Rect(0, 0, 100, 400);
    table.Draw(&image);
    EXPECT_EQ(image.Width, 100);
    EXPECT_EQ(image.Height, 50);

    // A table registering a grid draws nothing and is no longer loaded.
    WriteTestFile("cells.grd", "grid");
    TabGrid grid(WriteTestFile("cells.tab", "Definition Table\n  File \"cells.grd\"\n"), false,
                 false, false, false, false, false);
    ASSERT_TRUE(grid.loaded);
    grid.Draw(&image);
    EXPECT_FALSE(grid.loaded);
}

}  // namespace

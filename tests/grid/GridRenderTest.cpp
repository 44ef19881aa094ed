#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "GridTestFiles.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "platform/core/ProgressSink.h"
#include "platform/graphics/QtColor.h"

namespace {

// A loaded grid held in memory with its picture sized as the reader would size it.
void MakeGrid(GridDataDB& grid, int columns, int rows, std::vector<float> cells, int storageType,
              int zoom) {
    grid.Header.cellsPerLine = columns;
    grid.Header.NoLines = rows;
    grid.Header.StorageType = storageType;
    grid.Header.xCellSize = 10;
    grid.Header.yCellSize = storageType == -2 ? -10 : 10;
    grid.Header.XOrigin = 1000;
    grid.Header.YOrigin = 2000;
    grid.Cells.reset(new float[cells.size()]);
    std::copy(cells.begin(), cells.end(), grid.Cells.get());
    grid.CellsLoaded = true;
    grid.Zoom = zoom;
    grid.Image->Width = columns * zoom;
    grid.Image->Height = rows * zoom;
    grid.CalcRanges();
}

TColor Pixel(const GridDataDB& grid, int x, int y) {
    return FromQRgb(grid.Image->Picture.Bitmap.Image().pixel(x, y));
}

class CountingProgress : public ProgressSink {
  public:
    void SetRange(int, int maximum) override { max = maximum; }
    void SetPosition(int position) override { last = position; }
    int max = -1;
    int last = -1;
};

}  // namespace

TEST(GridRender, RowsArePlacedByStorageTypeAndZoomed) {
    for (int storageType : {1, -2}) {
        SCOPED_TRACE(storageType);
        GridDataDB grid(nullptr);
        // Row 0: a null and the top value; row 1: the bottom value and a null.
        MakeGrid(grid, 2, 2, {-1e32f, 100, 0, -1e32f}, storageType, 4);
        grid.DispMinVal = 0;
        grid.DispMaxVal = 100;
        grid.DrawImage(false);
        ASSERT_EQ(grid.Image->Picture.Width(), 8);
        ASSERT_EQ(grid.Image->Picture.Height(), 8);
        const int row0Top = storageType == 1 ? 4 : 0;
        const int row1Top = 4 - row0Top;
        const COLOURS& table = grid.Colours;
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx) {
                EXPECT_EQ(Pixel(grid, dx, row0Top + dy), clWhite);
                EXPECT_EQ(Pixel(grid, 4 + dx, row0Top + dy), table.Entry(255));
                EXPECT_EQ(Pixel(grid, dx, row1Top + dy), table.Entry(0));
                EXPECT_EQ(Pixel(grid, 4 + dx, row1Top + dy), clWhite);
            }
        // The clean copy holds the same picture; the plan spans picture and image extent.
        EXPECT_EQ(grid.CleanImage->Picture.Bitmap.Image(), grid.Image->Picture.Bitmap.Image());
        EXPECT_EQ(grid.Plan.Pixel[MAPPLAN::PixelWidth].Max, 8.0f);
        EXPECT_EQ(grid.Plan.World[MAPPLAN::WorldX].Min, 995.0f);
    }
}

TEST(GridRender, PlainModeCountsAndColoursAtTheBinEdges) {
    GridDataDB grid(nullptr);
    grid.NullVal = 99999;
    MakeGrid(grid, 7, 1, {10.5f, 4096, -1, 0, 99999, -1e32f, -0.5f}, 1, 1);
    grid.DispMinVal = 0;
    grid.DispMaxVal = 4096;  // bin width 1
    grid.DrawImage(false);
    const auto& counts = grid.Histogram.CountTable;
    EXPECT_EQ(counts[10], 1);
    // 0 alone: -0.5 and -1 lie below the first edge, though the quotient of -0.5 truncates
    // to 0.
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 2);  // 4096 falls past the end
    EXPECT_EQ(Pixel(grid, 1, 0), grid.Colours.Entry(255));
    EXPECT_EQ(Pixel(grid, 3, 0), grid.Colours.Entry(0));
    EXPECT_EQ(Pixel(grid, 4, 0), clWhite);  // the grid's own null
    EXPECT_EQ(Pixel(grid, 5, 0), clWhite);
    // Every cell reaches the statistics; the two nulls as nulls.
    EXPECT_EQ(grid.Stats->GetAdded(), 7);
    EXPECT_EQ(grid.Stats->GetNulls(), 2);
}

TEST(GridRender, RedrawingStartsFreshStatistics) {
    GridDataDB grid(nullptr);
    MakeGrid(grid, 2, 1, {1, -1e32f}, 1, 1);
    grid.DispMinVal = 0;
    grid.DispMaxVal = 2;
    grid.DrawImage(false);
    const TColor rainbow = Pixel(grid, 0, 0);
    grid.GreyScale = true;
    grid.DrawImage(false);
    EXPECT_EQ(grid.Stats->GetCount(), 1);
    EXPECT_EQ(grid.Stats->GetNulls(), 1);
    // The redraw paints its own colours, and the clean copy follows.
    EXPECT_NE(Pixel(grid, 0, 0), rainbow);
    EXPECT_EQ(Pixel(grid, 0, 0), grid.Colours.Entry(128));
    EXPECT_EQ(grid.CleanImage->Picture.Bitmap.Image(), grid.Image->Picture.Bitmap.Image());

    // Statistics filled again after a draw (as the histogram picture does) start afresh too.
    grid.FillStatistics();
    EXPECT_EQ(grid.Stats->GetCount(), 1);
    EXPECT_EQ(grid.Stats->GetNulls(), 1);
    EXPECT_EQ(grid.Stats->GetAdded(), 2);
}

// The paint and statistics passes share rows and cells out over threads; a grid of one
// cell, row or column, or of nulls only, leaves most of them nothing to do.
TEST(GridRender, OneCellOneRowOneColumnAndAllNullGridsDrawInBothModes) {
    struct Case {
        const char* name;
        int columns;
        int rows;
        std::vector<float> cells;
        int valid;
    };
    const Case cases[] = {
        {"one_cell", 1, 1, {3}, 1},
        {"one_row", 4, 1, {1, 2, -1e32f, 4}, 3},
        {"one_column", 1, 4, {1, 2, 3, 4}, 4},
        {"nulls_only", 2, 2, {-1e32f, -1e32f, -1e32f, -1e32f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool equalise : {false, true}) {
            GridDataDB grid(nullptr);
            MakeGrid(grid, c.columns, c.rows, c.cells, 1, 2);
            grid.DrawImage(equalise);
            const QImage& picture = grid.Image->Picture.Bitmap.Image();
            EXPECT_EQ(picture.width(), c.columns * 2);
            EXPECT_EQ(picture.height(), c.rows * 2);
            EXPECT_EQ(grid.Stats->GetCount(), c.valid);
            EXPECT_EQ(grid.Stats->GetAdded(), c.columns * c.rows);
        }
    }
}

TEST(GridRender, EmptyDisplayRangePaintsBlack) {
    GridDataDB grid(nullptr);
    MakeGrid(grid, 2, 1, {5, 5}, 1, 1);
    grid.DispMinVal = grid.DispMaxVal = 5;
    grid.DrawImage(false);
    EXPECT_EQ(Pixel(grid, 0, 0), clBlack);
    EXPECT_EQ(grid.Histogram.CountTable[0], 2);  // bin width 0.001 from the bottom
}

TEST(GridRender, EqualisedModeReadsLevelsPerBin) {
    GridDataDB grid(nullptr);
    // Bin width 1 over 0..4096; levels chosen per bin.
    MakeGrid(grid, 6, 1, {0.5f, 1.5f, 2.5f, 3.5f, 5000, -3}, 1, 1);
    grid.Histogram.Equalise = true;
    grid.Histogram.HistMinVal = 0;
    grid.Histogram.HistMaxVal = 4096;
    grid.Histogram.LevelTable[0] = 15;
    grid.Histogram.LevelTable[1] = 16;
    grid.Histogram.LevelTable[2] = 4095;
    grid.Histogram.LevelTable[3] = 4096;
    grid.DrawImage(false);
    const COLOURS& table = grid.Colours;
    EXPECT_EQ(Pixel(grid, 0, 0), table.Entry(0));
    EXPECT_EQ(Pixel(grid, 1, 0), table.Entry(1));
    EXPECT_EQ(Pixel(grid, 2, 0), table.Entry(255));
    EXPECT_EQ(Pixel(grid, 3, 0), table.Entry(255));  // level 4096: index 256, the last entry
    EXPECT_EQ(Pixel(grid, 4, 0), table.Entry(255));  // above the range: level 4095
    EXPECT_EQ(Pixel(grid, 5, 0), table.Entry(0));    // below the range: level 0
    EXPECT_EQ(grid.Histogram.CountTable[4095], 0);
    EXPECT_EQ(
        std::accumulate(grid.Histogram.CountTable.begin(), grid.Histogram.CountTable.end(), 0), 4);
}

// The levels 0..4095 spread evenly over a colour file of any length: a file of ten entries
// once took entry 9 from level 160 up, one of 1024 stopped at entry 255.
TEST(GridRender, EqualisedModeSpreadsTheLevelsOverAnyColourFile) {
    struct Case {
        int entries;
        std::vector<int> levels;   // of bins 0, 1, ...
        std::vector<int> entryOf;  // the entry each bin's cell takes
    };
    const Case cases[] = {
        {10, {0, 409, 410, 2048, 4095, 4096}, {0, 0, 1, 5, 9, 9}},
        {64, {0, 63, 64, 1024, 4095, 4096}, {0, 0, 1, 16, 63, 63}},
        {256, {15, 16, 2048, 4095, 4096, 0}, {0, 1, 128, 255, 255, 0}},
        {1024, {3, 4, 1024, 3072, 4095, 4096}, {0, 1, 256, 768, 1023, 1023}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        const std::string lut = WriteRampColourFile(c.entries);
        const int cells = static_cast<int>(c.levels.size());
        std::vector<float> values;
        for (int b = 0; b < cells; ++b)
            values.push_back(b + 0.5f);
        GridDataDB grid(nullptr);
        MakeGrid(grid, cells, 1, values, 1, 1);
        grid.LutFile = lut;
        grid.GreyScale = true;  // an existing colour file wins over grey
        grid.Histogram.Equalise = true;
        grid.Histogram.HistMinVal = 0;
        grid.Histogram.HistMaxVal = 4096;
        for (int b = 0; b < cells; ++b)
            grid.Histogram.LevelTable[static_cast<std::size_t>(b)] =
                c.levels[static_cast<std::size_t>(b)];
        grid.DrawImage(false);
        ASSERT_EQ(grid.Colours.Entries.size(), static_cast<std::size_t>(c.entries));
        for (int b = 0; b < cells; ++b)
            EXPECT_EQ(Pixel(grid, b, 0), grid.Colours.Entry(c.entryOf[static_cast<std::size_t>(b)]))
                << "level " << c.levels[static_cast<std::size_t>(b)];
    }
}

// Plain mode: a ramp of 200 columns over the display range gives a 64-entry file's last
// colour its share of the columns (not the last column alone), and every entry of a
// 1024-entry file appears in order.
TEST(GridRender, PlainModeRampReachesEveryEntryOfAColourFile) {
    for (int entries : {64, 1024}) {
        SCOPED_TRACE(entries);
        const std::string lut = WriteRampColourFile(entries);
        constexpr int kColumns = 200;
        std::vector<float> values;
        for (int c = 0; c < kColumns; ++c)
            values.push_back(c * 100.0f / (kColumns - 1));
        GridDataDB grid(nullptr);
        MakeGrid(grid, kColumns, 1, values, 1, 1);
        grid.LutFile = lut;
        grid.DispMinVal = 0;
        grid.DispMaxVal = 100;
        grid.DrawImage(false);
        const TColor last = grid.Colours.Entry(entries - 1);
        int inLast = 0;
        for (int c = 0; c < kColumns; ++c)
            inLast += Pixel(grid, c, 0) == last ? 1 : 0;
        EXPECT_GE(inLast, 1);
        EXPECT_NEAR(inLast, static_cast<double>(kColumns) / entries, 1.0);
        EXPECT_EQ(Pixel(grid, 0, 0), grid.Colours.Entry(0));
        EXPECT_EQ(Pixel(grid, 100, 0), grid.Colours.Entry(100 * entries / (kColumns - 1)));
    }
}

TEST(GridRender, ProgressStepsEveryTenthRow) {
    GridDataDB grid(nullptr);
    MakeGrid(grid, 1, 25, std::vector<float>(25, 1.0f), 1, 1);
    CountingProgress progress;
    grid.ProgressBar = &progress;
    grid.DispMinVal = 0;
    grid.DispMaxVal = 2;
    grid.DrawImage(false);
    EXPECT_EQ(progress.max, 2);
    EXPECT_EQ(progress.last, 3);  // rows 0, 10 and 20
}

// A picture drawn at a smaller size shows each pixel as the image view shows the full-size
// picture shrunk: the pixel of the full-size one at x * full width / width, y * full height /
// height. Every row of the grid has colours of its own, so a row taken one off shows; sizes
// that do not divide the full one, both row orders and enlarged cells find where it slips.
TEST(GridRender, APictureDrawnAtTheShownSizeIsTheFullOneSampledAsTheViewShrinksIt) {
    constexpr int kColumns = 7;
    constexpr int kRows = 9;
    std::vector<float> cells;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            cells.push_back(c == 3 && r == 4 ? -1e32f : static_cast<float>(r * kColumns + c));
    for (const int storageType : {1, -2}) {
        for (const int zoom : {1, 3}) {
            GridDataDB full(nullptr);
            MakeGrid(full, kColumns, kRows, cells, storageType, zoom);
            full.DispMinVal = 0;
            full.DispMaxVal = kColumns * kRows;
            full.DrawImage(false);
            const QImage fullPicture = full.Image->Picture.Bitmap.Image().copy();
            const int fullWidth = fullPicture.width();
            const int fullHeight = fullPicture.height();
            for (const auto& [width, height] :
                 {std::pair{fullWidth - 1, fullHeight - 1}, std::pair{fullWidth, fullHeight - 1},
                  std::pair{fullWidth / 2, fullHeight * 2 / 3}, std::pair{5, 8}, std::pair{1, 1}}) {
                SCOPED_TRACE("storage " + std::to_string(storageType) + ", zoom " +
                             std::to_string(zoom) + ", " + std::to_string(width) + " x " +
                             std::to_string(height));
                GridDataDB shown(nullptr);
                MakeGrid(shown, kColumns, kRows, cells, storageType, zoom);
                shown.DispMinVal = full.DispMinVal;
                shown.DispMaxVal = full.DispMaxVal;
                shown.DrawImageShown(false, width, height);
                const QImage& picture = shown.Image->Picture.Bitmap.Image();
                ASSERT_EQ(picture.size(), QSize(width, height));
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        ASSERT_EQ(picture.pixel(x, y),
                                  fullPicture.pixel(x * fullWidth / width, y * fullHeight / height))
                            << "pixel " << x << "," << y;
                EXPECT_EQ(shown.Histogram.CountTable, full.Histogram.CountTable);
            }
        }
    }
}

// A grid large enough to be painted by several threads in bands: every pixel is its cell's
// colour, the bin counts are those of one counting pass, the extremes those of every cell,
// and the progress bar steps through all the rows in order.
TEST(GridRender, LargeGridPaintedInBandsEqualsOnePass) {
    constexpr int kColumns = 1000;
    constexpr int kRows = 903;
    std::vector<float> cells(static_cast<std::size_t>(kColumns) * kRows);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = i % 97 == 0 ? -1e32f : static_cast<float>((i * 7919) % 5003) - 700.25f;
    cells[123457] = -0.0f;
    for (bool equalise : {false, true}) {
        SCOPED_TRACE(equalise);
        GridDataDB grid(nullptr);
        MakeGrid(grid, kColumns, kRows, cells, 1, 1);
        CountingProgress progress;
        grid.ProgressBar = &progress;
        grid.DispMinVal = -100;
        grid.DispMaxVal = 3000;
        grid.Histogram.Equalise = equalise;
        grid.Histogram.HistMinVal = -200;
        grid.Histogram.HistMaxVal = 4000;
        for (int b = 0; b < GridHistogram::Bins; ++b)
            grid.Histogram.LevelTable[static_cast<std::size_t>(b)] = b;
        grid.CalcValid = false;
        grid.CalcMinVal = 1e30f;
        grid.CalcMaxVal = -1e30f;
        grid.DrawImage(false);
        EXPECT_EQ(progress.last, (kRows + grid.ProgressRows - 1) / grid.ProgressRows);
        const auto drawnCounts = grid.Histogram.CountTable;
        if (!equalise) {
            EXPECT_EQ(grid.CalcMinVal, -700.25f);
            EXPECT_EQ(grid.CalcMaxVal, 5002 - 700.25f);
        }
        grid.CountHistogram(false, equalise);
        EXPECT_EQ(drawnCounts, grid.Histogram.CountTable);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const float v = cells[static_cast<std::size_t>(r) * kColumns + c];
                if (v == -1e32f) {
                    ASSERT_EQ(Pixel(grid, c, kRows - 1 - r), clWhite);
                } else if (!equalise) {
                    ASSERT_EQ(Pixel(grid, c, kRows - 1 - r), grid.Colours.Lookup(v, false))
                        << c << "," << r;
                }
            }
        }
    }
}

TEST(GridRender, TernaryChecksShapesPlacesRowsAndWhitensNulls) {
    GridDataDB red(nullptr), green(nullptr), blue(nullptr);
    MakeGrid(red, 2, 2, {0, 100, 0, 100}, -2, 1);
    MakeGrid(green, 2, 2, {0, 0, 100, 100}, -2, 1);
    MakeGrid(blue, 2, 2, {100, 0, 0, -1e32f}, -2, 1);
    green.Header.XOrigin = 5;  // origins may differ
    for (GridDataDB* g : {&red, &green, &blue})
        g->CalcMinMax();
    auto picture = red.TernaryImage(green, blue);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Hint, "RGB TERNARY IMAGE");
    EXPECT_EQ(picture->Align, alClient);
    const QImage& image = picture->Picture.Bitmap.Image();
    // StorageType -2: stored row 0 is the top row.
    EXPECT_EQ(FromQRgb(image.pixel(0, 0)), ColorFromRgb(0, 0, 255));
    EXPECT_EQ(FromQRgb(image.pixel(1, 0)), ColorFromRgb(255, 0, 0));
    EXPECT_EQ(FromQRgb(image.pixel(0, 1)), ColorFromRgb(0, 255, 0));
    EXPECT_EQ(FromQRgb(image.pixel(1, 1)), clWhite);  // blue is null there

    GridDataDB other(nullptr);
    MakeGrid(other, 2, 3, {0, 0, 0, 0, 0, 0}, -2, 1);
    TestUi().Expect(UiKind::Message, "Grids are NOT equal dimension!");
    EXPECT_EQ(red.TernaryImage(other, blue), nullptr);
}

TEST(GridRender, LoadAndDrawTakesTheHstFileOrEqualises) {
    GrdFixture g;
    g.cellsPerLine = 4;
    g.NoLines = 4;
    for (int i = 0; i < 16; ++i)
        g.cells.push_back(static_cast<float>(i));
    g.ReadMinVal = 100;  // a header range the display must not take once a .hst loads
    g.ReadMaxVal = 200;
    const std::string path = WriteGrd("mag.grd", g);

    GridDataDB equalised(nullptr);
    equalised.SetFileName(path);
    ASSERT_NE(equalised.LoadAndDraw(), nullptr);
    EXPECT_FALSE(equalised.Histogram.HstLoaded);
    EXPECT_EQ(equalised.Histogram.LevelTable[4095], 4096);  // equalisation ran
    EXPECT_EQ(equalised.DispMinVal, 100.0f);                // the header's range

    // A .hst beside the grid: its range and levels, no equalisation, the scanned range.
    std::string hst(GridHistogram::HstFileSize, '\0');
    const float range[2] = {-1, 1};
    std::memcpy(hst.data() + 2, range, sizeof range);
    const int level = 77;
    for (int bin = 5; bin < GridHistogram::Bins; ++bin)
        std::memcpy(hst.data() + 10 + 4 * bin, &level, 4);
    WriteTestFile("mag.hst", hst);
    GridDataDB loaded(nullptr);
    loaded.SetFileName(path);
    loaded.LoadAndDraw();
    EXPECT_TRUE(loaded.Histogram.HstLoaded);
    EXPECT_EQ(loaded.Histogram.HistMinVal, -1.0f);
    EXPECT_EQ(loaded.Histogram.LevelTable[4], 0);
    EXPECT_EQ(loaded.Histogram.LevelTable[5], 77);
    // The calculated range, which the file's stored range replaced on reading.
    EXPECT_EQ(loaded.DispMinVal, loaded.CalcMinVal);
    EXPECT_EQ(loaded.DispMaxVal, 200.0f);

    GridDataDB unnamed(nullptr);
    EXPECT_EQ(unnamed.LoadAndDraw(), nullptr);
}

// Histogram files beside a grid with a NaN or reversed range, or levels past 0..4096, used
// to be taken as they were: the equalised picture came out in one colour.
TEST(GridRender, UnfitHstFilesAreReportedAndTheGridEqualisedInstead) {
    struct Case {
        const char* folder;
        const char* message;
    };
    const Case cases[] = {
        {"nan_range",
         "its range nan to nan is no finite range with its minimum below its "
         "maximum."},
        {"reversed_range", "its range 15 to 0 is no finite range"},
        {"levels_out_of_range", "its level 2147483647 at bin 0 lies outside 0..4096."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = FixturePath(std::string("fuzz/hst/") + c.folder + "/");
        GridDataDB grid(nullptr);
        grid.SetFileName(folder + "g.grd");
        grid.Histogram.Equalise = true;
        TestUi().Expect(UiKind::MessageBox,
                        "The histogram file " + folder + "g.hst is not used: " + c.message);
        ASSERT_NE(grid.LoadAndDraw(), nullptr);
        ASSERT_EQ(TestUi().Log().size(), 1u);
        EXPECT_EQ(TestUi().Log().back().caption, "File Error");
        EXPECT_FALSE(grid.Histogram.HstLoaded);
        EXPECT_EQ(grid.Histogram.LevelTable[4095], 4096);  // equalised from the cells
        // Cells 0 and 15 (first and last stored) lie at opposite ends of the colours.
        EXPECT_NE(Pixel(grid, 0, 15), Pixel(grid, 15, 0));
        // Drawn again: the file is not reported again.
        grid.LoadAndDraw();
        TestUi().VerifyAndReset();
    }
}

// A colour file that yields no entries used to empty the colour table, and every grid drew
// black without a word.
TEST(GridRender, ColourFilesWithoutEntriesAreReportedOnceAndTheStandardTableDraws) {
    for (const char* name : {"fuzz/lut/empty.lut", "fuzz/lut/semicolons.lut"}) {
        for (const bool grey : {false, true}) {
            SCOPED_TRACE(std::string(name) + (grey ? " grey" : ""));
            GridDataDB grid(nullptr);
            MakeGrid(grid, 2, 1, {0, 100}, 1, 1);
            grid.DispMinVal = 0;
            grid.DispMaxVal = 100;
            grid.GreyScale = grey;
            grid.LutFile = FixturePath(name);
            TestUi().Expect(UiKind::MessageBox, "The colour file " + FixturePath(name) +
                                                    " holds no colour entries (lines of an "
                                                    "index, red, green and blue); the grid is "
                                                    "drawn with " +
                                                    (grey ? "luGREY." : "luRAINBOW."));
            grid.DrawImage(false);
            grid.DrawImage(false);
            grid.CountHistogram(false, false);
            ASSERT_EQ(TestUi().Log().size(), 1u);
            EXPECT_EQ(TestUi().Log().back().caption, "File Error");
            const COLOURS standard(grey ? 4 : 2, false);
            EXPECT_EQ(Pixel(grid, 0, 0), standard.Entry(0));
            EXPECT_EQ(Pixel(grid, 1, 0), standard.Entry(255));
            TestUi().VerifyAndReset();
        }
    }
}

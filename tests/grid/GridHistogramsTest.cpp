/*
 * Exercises GridDataDB's histogram work. EqualiseHistogram counts cells into GridHistogram::Bins
 * bins over a range and turns the counts into a level table running 0..4096. The file also covers
 * CountHistogram, the text and bitmap exports, and the chart fillers from HistogramCharts.
 * MakeGrid builds an in-memory grid from a float vector and runs CalcMinMax. PresetRange stores a
 * histogram range beforehand, which EqualiseHistogram then keeps instead of choosing its own.
 * Write failures are checked through the scripted UI, which must see the expected message box.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <vector>

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "grid/HistogramCharts.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"

namespace {

// cells must hold columns * rows values in row-major order, with cell c of row r at c + r *
// columns. CalcMinMax runs last, once the cells are in place.
void MakeGrid(GridDataDB& grid, int columns, int rows, const std::vector<float>& cells) {
    grid.Header.cellsPerLine = columns;
    grid.Header.NoLines = rows;
    grid.Header.StorageType = 1;
    grid.Cells.reset(new float[cells.size()]);
    std::copy(cells.begin(), cells.end(), grid.Cells.get());
    grid.CellsLoaded = true;
    grid.CalcMinMax();
}

// Sets only the histogram's range. The grid's own minimum and maximum from CalcMinMax stay as they
// were.
void PresetRange(GridDataDB& grid, float lo, float hi) {
    grid.Histogram.HistMinVal = lo;
    grid.Histogram.HistMaxVal = hi;
}

}  // namespace

TEST(GridHistograms, NothingHappensWithoutTwoRowsAndColumnsOrARange) {
    GridDataDB line("", false);
    // A single column is too narrow, so the level table keeps its marker value.
    MakeGrid(line, 1, 3, {1, 2, 3});
    line.Histogram.LevelTable[7] = 7;
    line.EqualiseHistogram(0.95f);
    EXPECT_EQ(line.Histogram.LevelTable[7], 7);

    GridDataDB flat("", false);
    // Equal cells give no range to spread the levels over.
    MakeGrid(flat, 2, 2, {4, 4, 4, 4});
    flat.Histogram.LevelTable[7] = 7;
    flat.EqualiseHistogram(0.95f);
    EXPECT_EQ(flat.Histogram.LevelTable[7], 7);

    GridDataDB nulls("", false);
    MakeGrid(nulls, 2, 2, {-1e32f, -1e32f, -1e32f, -1e32f});
    nulls.Histogram.LevelTable[7] = 7;
    nulls.EqualiseHistogram(0.95f);
    // Unlike the two grids above, this one has its tables reset to zero instead of left alone, and
    // no cell is counted.
    EXPECT_EQ(nulls.Histogram.LevelTable[7], 0);
    EXPECT_EQ(nulls.Histogram.CumulativeTable[4095], 0);
}

TEST(GridHistograms, RangeEndsFallInTheFirstAndLastBins) {
    GridDataDB grid("", false);
    MakeGrid(grid, 2, 2, {0, 4096, 0, 4096});
    PresetRange(grid, 0, 4096);  // a stored range: no clipping
    grid.EqualiseHistogram(0.95f);
    // With range 0..4096 each bin is one unit wide. The two zeros are half the samples, so the
    // levels step to 2048 at bin 1 and hold there through bin 4094. The cells at 4096, the top of
    // the range, show only in the last level, 4096, so they are kept and not dropped.
    const auto& levels = grid.Histogram.LevelTable;
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[1], 2048);     // half the samples in bin 1
    EXPECT_EQ(levels[4094], 2048);  // none between
    EXPECT_EQ(levels[4095], 4096);
    EXPECT_EQ(grid.Histogram.CumulativeTable[1], 2048);
}

TEST(GridHistograms, LargeGridsAreSampled) {
    // 1000 x 5000 cells: every 2nd column and every 10th row. Sampled cells hold 1, the
    // rest 9; had any 9 been counted, the bins between would not all be at the top level.
    const int columns = 1000;
    const int rows = 5000;
    std::vector<float> cells(static_cast<std::size_t>(columns) * rows, 9.0f);
    for (int r = 0; r < rows; r += 10)
        for (int c = 0; c < columns; c += 2)
            cells[static_cast<std::size_t>(c + r * columns)] = 1.0f;
    GridDataDB grid("", false);
    MakeGrid(grid, columns, rows, cells);
    // The range 0..10 gives bins 10/4096 wide. The value 1 falls at 409.6, so in bin 409; 9 falls
    // in bin 3686; and bin 2048 is the value 5.
    PresetRange(grid, 0, 10);
    grid.EqualiseHistogram(0.95f);
    EXPECT_EQ(grid.Histogram.LevelTable[2048], 4096);
    EXPECT_EQ(grid.Histogram.LevelTable[409], 1);  // below the value 1
}

TEST(GridHistograms, GridNullsAreNotCounted) {
    GridDataDB grid("", false);
    grid.NullVal = 99999;
    MakeGrid(grid, 4, 2, {1, 2, 3, 4, 99999, 99999, 99999, 5});
    // Bins are 200000/4096 ≈ 48.8 wide. The largest counted value, 5, lands in bin 0, while the
    // nulls would land in bin 2047, so a level of 4096 at bin 1024 shows they were skipped.
    PresetRange(grid, 0, 200000);
    grid.EqualiseHistogram(0.95f);
    EXPECT_EQ(grid.Histogram.LevelTable[1024], 4096);  // everything counted lies below
}

TEST(GridHistograms, LongTailNarrowsTheRangeAndAlwaysEndsWithLevels) {
    std::vector<float> cells;
    for (int i = 0; i < 9950; ++i)
        cells.push_back(static_cast<float>(i));
    // The last 50 of the 10000 cells, 0.5%, sit at 1e5.
    cells.resize(10000, 1e5f);  // a tail far above the bulk
    GridDataDB grid("", false);
    MakeGrid(grid, 100, 100, cells);
    grid.EqualiseHistogram(0.95f);
    const GridHistogram& h = grid.Histogram;
    EXPECT_LT(h.HistMaxVal, 1e5f);
    EXPECT_GT(h.HistMinVal, 0.0f);
    // Three passes without acceptance still end in a level table, not in counts.
    EXPECT_EQ(h.LevelTable[0], 0);
    EXPECT_EQ(h.LevelTable[4095], 4096);
    EXPECT_TRUE(std::is_sorted(h.LevelTable.begin(), h.LevelTable.end()));
    // Past bin 0, the level table equals the cumulative table entry for entry.
    EXPECT_TRUE(
        std::equal(h.LevelTable.begin() + 1, h.LevelTable.end(), h.CumulativeTable.begin() + 1));

    // A second run starts from the stored range and keeps it.
    const float lo = h.HistMinVal;
    const float hi = h.HistMaxVal;
    grid.EqualiseHistogram(0.95f);
    EXPECT_EQ(grid.Histogram.HistMinVal, lo);
    EXPECT_EQ(grid.Histogram.HistMaxVal, hi);
}

TEST(GridHistograms, CountingPassDropsTheTopOfTheRange) {
    GridDataDB grid("", false);
    // Range 0..4096 gives width 1: 0 and 1 fill bins 0 and 1, 4095.5 fills bin 4095, and 4096 at
    // the top is not counted.
    MakeGrid(grid, 4, 1, {0, 1, 4095.5f, 4096});
    grid.DispMinVal = 0;
    grid.DispMaxVal = 4096;
    // With false as the second argument the bins span DispMinVal..DispMaxVal. With true they span
    // the stored histogram range, here 0..8192 with bins 2 wide, which puts 4096 in bin 2048.
    grid.CountHistogram(false, false);
    EXPECT_EQ(grid.Histogram.CountTable[0], 1);
    EXPECT_EQ(grid.Histogram.CountTable[1], 1);
    EXPECT_EQ(grid.Histogram.CountTable[4095], 1);
    EXPECT_EQ(grid.Colours.MinVal, 0.0f);
    PresetRange(grid, 0, 8192);
    grid.CountHistogram(false, true);
    EXPECT_EQ(grid.Histogram.CountTable[2048], 1);
}

TEST(GridHistograms, TextListsEveryBin) {
    GridDataDB grid(TestFolder() + "a.grd", false);
    MakeGrid(grid, 2, 2, {0, 4096, 0, 4096});
    grid.Histogram.LevelTable[1] = 12;
    grid.Histogram.CountTable[1] = 345;
    grid.Histogram.CumulativeTable[4095] = 7;
    // An empty name writes beside the grid, under the grid's full name followed by
    // _histogram..xyz.
    ASSERT_TRUE(grid.SaveHistogramText(""));
    const std::string text = ReadTestFile(TestFolder() + "a.grd_histogram..xyz");
    // The first 104 characters are the header plus the rows for bins 0 and 1. Each row has a
    // four-digit index and level, then a six-digit count and cumulative count, then the bin's
    // value, which is i for these cells spanning 0..4096.
    EXPECT_EQ(text.substr(0, 104),
              "Index,Value,Count,Cumilative,Value\r\n"
              "0000,0000,000000,000000,0.000000\r\n"
              "0001,0012,000345,000000,1.000000\r\n");
    EXPECT_TRUE(text.ends_with("4095,0000,000000,000007,4095.000000\r\n"));
    // One header line plus one line per bin gives 4097 line ends.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4097);
    ASSERT_TRUE(grid.SaveHistogramText(TestFolder() + "h.TXT"));
    // A named output holds the same text.
    EXPECT_EQ(ReadTestFile(TestFolder() + "h.TXT"), text);
}

TEST(GridHistograms, HistogramSeriesColoursCountsOverTheRange) {
    GridHistogram h;
    h.HistMinVal = 0;
    h.HistMaxVal = 4096;
    h.CountTable[3] = 50;
    h.CountTable[4095] = 99;  // the last bin is not drawn
    TChart chart;
    auto* bars = chart.AddNewSeries<TBarSeries>();
    FillHistogramSeries(h, bars, COLOURS(2, false));
    // Bars are drawn for bins 0..4094 only. The left axis tops out at 50, the largest drawn count,
    // not at the 99 in the last bin.
    ASSERT_EQ(bars->Count(), 4095);
    EXPECT_EQ(bars->XValue(3), 3.0);
    EXPECT_EQ(bars->YValue(3), 50.0);
    EXPECT_EQ(bars->RawColor(4094), COLOURS(2, false).Entry(255));
    EXPECT_EQ(chart.LeftAxis.Maximum(), 50.0);
    EXPECT_EQ(chart.BottomAxis.Maximum(), 4096.0);

    // A chart with its Tag set keeps the user's range on the bottom axis.
    chart.Tag = 1;
    chart.BottomAxis.SetMinMax(0, 409.6);
    FillHistogramSeries(h, bars, COLOURS(2, false));
    // With Tag set, x values scale to the user's axis, so bar 10 sits at 10 * 409.6 / 4096 = 1.0.
    EXPECT_NEAR(bars->XValue(10), 1.0, 1e-4);

    TChart levels;
    auto* line = levels.AddNewSeries<TLineSeries>();
    h.LevelTable[2] = 17;
    // DrawToSeries plots the level table the same way: 4095 points, with the axis topped at the
    // largest level drawn, 17.
    h.DrawToSeries(line);
    ASSERT_EQ(line->Count(), 4095);
    EXPECT_EQ(line->YValue(2), 17.0);
    EXPECT_EQ(levels.LeftAxis.Maximum(), 17.0);
}

TEST(GridHistograms, ColourBarHas4095Bars) {
    COLOURS colours(2, false);
    colours.SetRange(0, 4096);
    TChart chart;
    auto* bar = chart.AddNewSeries<THorizBarSeries>();
    // One bar for every bin but the last, each 100 long and placed at its bin index, against a
    // right axis reaching 4096.
    FillColourBarSeries(bar, colours);
    ASSERT_EQ(bar->Count(), 4095);
    EXPECT_EQ(bar->YValue(4094), 4094.0);
    EXPECT_EQ(bar->XValue(0), 100.0);
    EXPECT_EQ(chart.RightAxis.Maximum(), 4096.0);
}

TEST(GridHistograms, ImageIsAChartPictureOfFixedSize) {
    GridDataDB grid(TestFolder() + "b.grd", false);
    std::vector<float> cells;
    for (int i = 0; i < 400; ++i)
        cells.push_back(static_cast<float>(i % 37));
    MakeGrid(grid, 20, 20, cells);
    // An empty name writes the bitmap beside the grid as <grid>_histogram.bmp, here 1000 by 600.
    ASSERT_TRUE(grid.SaveHistogramImage("", false));
    QImage picture(QString::fromStdString(TestFolder() + "b.grd_histogram.bmp"));
    EXPECT_EQ(picture.width(), 1000);
    EXPECT_EQ(picture.height(), 600);
    // The display range stays at the histogram's.
    EXPECT_EQ(grid.DispMinVal, grid.Histogram.HistMinVal);
}

TEST(GridHistograms, OutputsThatCannotBeWrittenAreReported) {
    // The folder does not exist, so both the text and the image write fail.
    GridDataDB grid(TestFolder() + "no/such/folder/c.grd", false);
    MakeGrid(grid, 2, 2, {0, 1, 2, 3});
    for (const bool image : {false, true}) {
        SCOPED_TRACE(image ? "image" : "text");
        // Expect registers the message box the scripted UI must see. VerifyAndReset checks that it
        // came and clears the log before the next pass.
        TestUi().Expect(UiKind::MessageBox, "Can't perform one of the following file operations");
        EXPECT_FALSE(image ? grid.SaveHistogramImage("", false) : grid.SaveHistogramText(""));
        ASSERT_FALSE(TestUi().Log().empty());
        EXPECT_EQ(TestUi().Log().back().caption, "File Error");
        TestUi().VerifyAndReset();
    }
}

// Cells on the inner edges of a decimal range (as near as floats come): each counts in the
// bin whose edges, bottom + i * width, hold it, never in the one below by a rounded quotient.
TEST(GridHistograms, CellsOnInnerEdgesCountInTheBinsTheEdgesOpen) {
    constexpr int kBins = GridHistogram::Bins;
    const float lo = 0.1f;
    const float hi = 0.4f;
    // Edges are worked in double, while the cells are rounded to float, so each cell lies just on
    // or just beside its edge.
    const double width = (static_cast<double>(hi) - lo) / kBins;
    std::vector<float> cells;
    for (int i = 0; i < kBins; ++i)
        cells.push_back(static_cast<float>(lo + i * width));
    std::array<int, kBins> expected{};
    for (float v : cells) {
        int bin = -1;
        // Walks up to the highest edge not above v. A bin of -1 or kBins falls outside the range
        // and is left out.
        while (bin + 1 <= kBins && lo + (bin + 1) * width <= v)
            ++bin;
        if (bin >= 0 && bin < kBins)
            ++expected[static_cast<std::size_t>(bin)];
    }
    GridDataDB grid("", false);
    // 64 x 64 gives 4096 cells, one per bin edge.
    MakeGrid(grid, 64, 64, cells);
    grid.DispMinVal = lo;
    grid.DispMaxVal = hi;
    grid.CountHistogram(false, false);
    // CountTable must match the edge walk bin for bin, so a count that divides (v - lo) by the
    // width and rounds into the bin below fails here.
    EXPECT_EQ(grid.Histogram.CountTable, expected);
}

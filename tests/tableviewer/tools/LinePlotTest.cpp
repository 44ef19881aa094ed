/*
 * Exercises PlotLines, which reads a TStringGrid under LinePlotOptions and fills a TChart with
 * line series, returning a count that the tests check is 0 when nothing is chosen and 4 for two
 * columns over two groups. Each test builds a fresh nine-row grid with LineGrid and base options
 * with Options, changes a few cells or option fields, then inspects the chart's series, titles and
 * axes. Runs splits a series into its unbroken stretches, so a test can see where a missing
 * reading split a line. Several tests call PlotLines again on the same chart, and the series
 * counts show the earlier series are not kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "grid/COLOURS.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/LinePlot.h"

namespace {

// Table-wide null passed to every PlotLines call; no grid cell holds it, so only blanks, 1e30 and
// the declared nulls set in a test make rows missing.
constexpr float kTableNull = -99999.99f;

// Row 0 names; rows 1..9: X = 10 r, A = r, B = 2 r, group g = a a b b b c b d d.
std::unique_ptr<TStringGrid> LineGrid() {
    auto grid = std::make_unique<TStringGrid>();
    grid->SetColCount(4);
    grid->SetRowCount(10);
    const char* names[] = {"X", "A", "B", "g"};
    // One letter per data row, indexed r - 1, so rows 3 to 5 and 7 are b and row 6 is c.
    const char* groups = "aabbbcbdd";
    for (int c = 0; c < 4; ++c)
        grid->SetCell(c, 0, names[c]);
    for (int r = 1; r < 10; ++r) {
        // Cells are addressed as (column, row); with r = 4, X is 40, A is 4 and B is 8.
        grid->SetCell(0, r, std::to_string(10 * r));
        grid->SetCell(1, r, std::to_string(r));
        grid->SetCell(2, r, std::to_string(2 * r));
        grid->SetCell(3, r, std::string(1, groups[r - 1]));
    }
    return grid;
}

// X is in column 0 and data starts at row 1, so row 0's names are never plotted; no Y items are
// set, so each test chooses its own lines.
LinePlotOptions Options() {
    LinePlotOptions o;
    o.xColumn = 0;
    o.xName = "X";
    o.firstDataRow = 1;
    o.fileName = "line1.csv";
    return o;
}

std::vector<double> Xs(const TChartSeries& s) {
    return s.XValues();
}

// The X values of each unbroken run of a line: a point of no number breaks it.
std::vector<std::vector<double>> Runs(const TChartSeries& s) {
    // Starts with one empty run so the first point has a place to go; two NaN points in a row
    // would leave an empty run, so the expected lists show that a stretch of missing rows gives a
    // single break.
    std::vector<std::vector<double>> runs(1);
    for (int i = 0; i < s.Count(); ++i) {
        // A NaN in either coordinate breaks the line, so a missing X (an unreadable date or a
        // declared null in X) counts the same as a missing Y.
        if (std::isnan(s.XValue(i)) || std::isnan(s.YValue(i)))
            runs.emplace_back();
        else
            runs.back().push_back(s.XValue(i));
    }
    return runs;
}

}  // namespace

TEST(LinePlot, NothingChosenLeavesAnEmptyChartTitledSample) {
    auto grid = LineGrid();
    TChart chart;
    // This pre-added series must go: PlotLines returns 0 and the chart ends with no series at all.
    chart.AddNewSeries<TLineSeries>();
    EXPECT_EQ(PlotLines(Options(), *grid, kTableNull, chart), 0);
    EXPECT_EQ(chart.SeriesCount(), 0);
    EXPECT_EQ(chart.BottomAxis.Title, "Sample");
}

TEST(LinePlot, ColoursTitlesAndAxes) {
    auto grid = LineGrid();
    TChart chart;
    LinePlotOptions o = Options();
    o.yItems = {{1, "A"}};
    PlotLines(o, *grid, kTableNull, chart);
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.Series(0)->SeriesColor, TColor(0)) << "a single series is black";
    EXPECT_EQ(chart.Series(0)->LinePen.Width, kLinePlotPenWidth);
    // Tag carries the item's column number, 1 for A.
    EXPECT_EQ(chart.Series(0)->Tag, 1);
    // All nine data rows plot because no cell in A is missing.
    EXPECT_EQ(chart.Series(0)->Count(), 9);
    EXPECT_EQ(chart.Title.Caption, "line1.csv");
    EXPECT_EQ(chart.BottomAxis.Title, "X");
    EXPECT_EQ(chart.LeftAxis.Title, "A");

    o.secondItems = {{2, "B"}};
    PlotLines(o, *grid, kTableNull, chart);
    ASSERT_EQ(chart.SeriesCount(), 2);
    // With two series the colours come from a COLOURS scale set over 1 to 2, the first series at 1
    // and the second at 2.
    COLOURS colours(0, false);
    colours.SetRange(1, 2);
    EXPECT_EQ(chart.Series(0)->SeriesColor, colours.Lookup(1, false));
    EXPECT_EQ(chart.Series(1)->SeriesColor, colours.Lookup(2, false));
    EXPECT_EQ(chart.Series(1)->VertAxis, aRightAxis);
    EXPECT_EQ(chart.Series(1)->LinePen.Style, psDash);
    EXPECT_EQ(chart.RightAxis.Title, "B");

    o.xColumn = -1;  // against the row number
    PlotLines(o, *grid, kTableNull, chart);
    EXPECT_EQ(chart.BottomAxis.Title, "Series");
    // Row 1 sits at X 1.0 instead of 10.
    EXPECT_DOUBLE_EQ(chart.Series(0)->XValue(0), 1.0);
}

// A column's declared null (a GDF table's) is missing in that column alone: A's null is a
// value of B. Before, it was drawn as a reading.
TEST(LinePlot, DeclaredNullsAreMissingInTheirColumn) {
    auto grid = LineGrid();
    // By the expected runs, the list is read by column: X's null is -9 and A's is -99.9, while B
    // has none, so B's -99.90 at row 3 still plots at 30.
    grid->SetCell(1, 2, "-99.9");
    grid->SetCell(2, 3, "-99.90");
    grid->SetCell(0, 4, "-9");
    TChart chart;
    LinePlotOptions o = Options();
    o.yItems = {{1, "A"}, {2, "B"}};
    o.declaredNulls = {-9.0, -99.9};
    PlotLines(o, *grid, kTableNull, chart);
    ASSERT_EQ(chart.SeriesCount(), 2);
    using RunList = std::vector<std::vector<double>>;
    // A breaks at row 2 for its own null and at row 4 where X is null; B breaks only at row 4.
    EXPECT_EQ(Runs(*chart.Series(0)), (RunList{{10}, {30}, {50, 60, 70, 80, 90}}));
    EXPECT_EQ(Runs(*chart.Series(1)), (RunList{{10, 20, 30}, {50, 60, 70, 80, 90}}));
}

// Guards lines joined across rows without readings (a run of 1e30, a blank): the plot drew a
// straight line over the gap as if readings stood there. Every way of filling a line breaks.
TEST(LinePlot, LinesBreakWhereRowsHoldNoReading) {
    using RunList = std::vector<std::vector<double>>;
    // Row 4's 1e30 and row 5's blank in A fall into one break, which drops 40 and 50.
    const RunList broken = {{10, 20, 30}, {60, 70, 80, 90}};
    struct Case {
        const char* name;
        LinePlotGrouping grouping;
        LinePlotSums sums;
    };
    // Each case plots A on the left axis and B on the second axis by a different path: plain
    // columns, a filter with no groups, one group spanning all nine rows, and sums with originals.
    for (const Case& c :
         {Case{"columns", lgNone, lsNone}, Case{"filter", lgFilter, lsNone},
          Case{"individual", lgIndividual, lsNone}, Case{"sums", lgNone, lsAddSubWithOriginals}}) {
        SCOPED_TRACE(c.name);
        auto grid = LineGrid();
        grid->SetCell(1, 4, "1e30");
        grid->SetCell(1, 5, "");
        TChart chart;
        LinePlotOptions o = Options();
        o.yItems = {{1, "A"}};
        o.secondItems = {{2, "B"}};
        o.grouping = c.grouping;
        o.sums = c.sums;
        if (c.grouping == lgIndividual)
            o.groups = {{"all", 1, 9}};
        PlotLines(o, *grid, kTableNull, chart);
        EXPECT_EQ(Runs(*chart.Series(0)), broken);
        // Where A has readings, B joins on; with sums, every line shares A's gap.
        const RunList whole = {{10, 20, 30, 40, 50, 60, 70, 80, 90}};
        // Without sums B is series 1; with sums the sum takes index 1 and B moves to 2.
        const int b = c.sums == lsNone ? 1 : 2;
        EXPECT_EQ(Runs(*chart.Series(b)), c.sums == lsNone ? whole : broken);
        if (c.sums != lsNone)
            EXPECT_EQ(Runs(*chart.Series(1)), broken) << "the sum";
    }
    // Dates: a row without a reading breaks the line as a row whose date does not read does.
    auto grid = LineGrid();
    for (int r = 1; r < 10; ++r)
        grid->SetCell(0, r, "2024-01-0" + std::to_string(r));
    grid->SetCell(1, 4, "1e30");
    grid->SetCell(0, 7, "no date");
    TChart chart;
    LinePlotOptions o = Options();
    o.yItems = {{1, "A"}};
    o.dateX = true;
    PlotLines(o, *grid, kTableNull, chart);
    const std::vector<std::vector<double>> runs = Runs(*chart.Series(0));
    // Rows 1 to 3, 5 to 6 and 8 to 9 give three runs of 3, 2 and 2 points.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].size(), 3u);
    EXPECT_EQ(runs[1].size(), 2u);
    EXPECT_EQ(runs[2].size(), 2u);
}

TEST(LinePlot, GroupsFilterAndIndividualSeries) {
    auto grid = LineGrid();
    TChart chart;
    LinePlotOptions o = Options();
    o.yItems = {{1, "A"}, {2, "B"}};
    o.groupColumnName = "g";
    const LinePlotGroup b{"b", 3, 7};  // b occurs at rows 3 and 7: rows between belong to it
    const LinePlotGroup c{"c", 6, 6};

    o.grouping = lgFilter;
    PlotLines(o, *grid, kTableNull, chart);
    EXPECT_EQ(chart.Series(0)->Count(), 9) << "no group chosen: every row";
    EXPECT_EQ(chart.Title.Caption, "line1.csv");
    o.groups = {b};
    PlotLines(o, *grid, kTableNull, chart);
    // Rows 3 to 7 include row 6, which is c, because a group covers every row from its first row
    // to its last.
    EXPECT_EQ(Xs(*chart.Series(0)), (std::vector<double>{30, 40, 50, 60, 70}));
    EXPECT_EQ(chart.Title.Caption, "line1.csv  (Filter on g = b)");

    o.grouping = lgIndividual;
    o.groups = {};
    // With no groups, individual mode returns 0 and clears the chart, while filter mode falls back
    // to every row.
    EXPECT_EQ(PlotLines(o, *grid, kTableNull, chart), 0);
    EXPECT_EQ(chart.SeriesCount(), 0);
    o.groups = {b, c};
    EXPECT_EQ(PlotLines(o, *grid, kTableNull, chart), 4);
    // Series come column by column, with each column's groups in the order given.
    const char* titles[] = {"A (b)", "A (c)", "B (b)", "B (c)"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chart.Series(i)->Title, titles[i]);
    EXPECT_EQ(chart.Series(1)->Count(), 1) << "a group on one row gives one point";
    // B (b) spans rows 3 to 7, so it has five points.
    EXPECT_EQ(chart.Series(2)->Count(), 5);
}

TEST(LinePlot, SumsAndDifferences) {
    auto grid = LineGrid();
    grid->SetCell(2, 4, "");  // a row with an empty cell adds to neither
    TChart chart;
    LinePlotOptions o = Options();
    o.yItems = {{1, "A"}};
    o.secondItems = {{2, "B"}};
    // lsAddSub gives four series: A as series 0, left empty and out of the legend, the sum at 1,
    // and the difference at 3 on the right axis.
    o.sums = lsAddSub;
    PlotLines(o, *grid, kTableNull, chart);
    ASSERT_EQ(chart.SeriesCount(), 4);
    const TChartSeries& sum = *chart.Series(1);
    const TChartSeries& difference = *chart.Series(3);
    EXPECT_EQ(sum.Title, "A + B");
    EXPECT_EQ(sum.SeriesColor, TColor(clBlack));
    EXPECT_EQ(difference.Title, "A - B");
    EXPECT_EQ(difference.SeriesColor, TColor(0x00FF00));
    EXPECT_EQ(difference.VertAxis, aRightAxis);
    // B's blank at row 4 removes 40 from the sum; in row 1, A = 1 and B = 2 give a sum of 3 and a
    // difference of -1.
    const std::vector<std::vector<double>> sumRuns = {{10, 20, 30}, {50, 60, 70, 80, 90}};
    EXPECT_EQ(Runs(sum), sumRuns);
    EXPECT_DOUBLE_EQ(sum.YValue(0), 3.0);
    EXPECT_DOUBLE_EQ(difference.YValue(0), -1.0);
    EXPECT_EQ(chart.Series(0)->Count(), 0);
    EXPECT_FALSE(chart.Series(0)->ShowInLegend);
    EXPECT_EQ(chart.LeftAxis.Title, "A + B");

    o.sums = lsAddSubWithOriginals;
    PlotLines(o, *grid, kTableNull, chart);
    // A now plots and takes the sum's gap at 40, even though A reads 4 there; the difference moves
    // to both vertical axes and the left axis loses its title.
    EXPECT_EQ(Runs(*chart.Series(0)), sumRuns);
    EXPECT_TRUE(chart.Series(0)->ShowInLegend);
    EXPECT_EQ(chart.Series(3)->VertAxis, aBothVertAxis);
    EXPECT_EQ(chart.LeftAxis.Title, "");
}

TEST(LinePlot, DatesSkipRowsThatDoNotRead) {
    auto grid = LineGrid();
    // Only rows 1 and 2 hold readable dates; rows 3 to 9 keep numbers such as 30, which do not
    // read as dates, so they are skipped.
    grid->SetCell(0, 1, "2024-01-02");
    grid->SetCell(0, 2, "2024-01-03 12:00");
    TChart chart;
    LinePlotOptions o = Options();
    o.yItems = {{1, "A"}};
    o.dateX = true;
    PlotLines(o, *grid, kTableNull, chart);
    ASSERT_EQ(chart.Series(0)->Count(), 2);
    EXPECT_TRUE(chart.Series(0)->XValuesDateTime);
    // The second point's 12:00 time appears as the .5 fraction of its day value.
    EXPECT_DOUBLE_EQ(chart.Series(0)->XValue(1), 45294.5);
}

/*
 * Tests PlotXY on grids built in memory or read through FileGrid: which rows become points and
 * their X and Y values, how nulls, empty cells and texts are coloured, colour ranges, the
 * distinct-value cache and legend grid, date X values and the chart titles. Plot holds a chart
 * with one point series plus the distinct cache that PlotXY fills, and Run hands all of them over,
 * so tests that call Run twice on one Plot check what the second call made of the series and the
 * cache. BaseOptions sets X, Y and a label column over a names row, and each test changes only
 * what it probes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestEnvironment.h"
#include "foundation/ChartHelpers.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "grid/COLOURS.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/XYPlot.h"

namespace {

// The colour expected for every point when no colour column is set; the symbol test paints the
// series with it to count pixels.
constexpr TColor kRed = 0x0000FF;

// A grid whose row 0 holds the names and each following row one record.
std::unique_ptr<TStringGrid> MakeGrid(const std::vector<std::vector<std::string>>& rows) {
    auto grid = std::make_unique<TStringGrid>();
    // Sizes come from the first row and the row count, so rows must not be empty; a shorter row
    // leaves its trailing cells unset.
    grid->SetColCount(static_cast<int>(rows[0].size()));
    grid->SetRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            grid->SetCell(c, r, rows[r][c]);
    }
    return grid;
}

// Ten records: x, y, line name (a, a, b, B, b, c, ...), colour value.
std::unique_ptr<TStringGrid> LineGrid() {
    // Line names mix case and order: b sits in rows 3, 5 and 9, B in row 4, so a sorted range and
    // a case-blind match pick different rows.
    return MakeGrid({{"E", "N", "Line", "Cu"},
                     {"1", "10", "a", "5"},
                     {"2", "20", "a", "6"},
                     {"3", "30", "b", "7"},
                     {"4", "40", "B", "8"},
                     {"5", "50", "b", "9"},
                     {"6", "60", "c", "10"},
                     {"7", "70", "c", "11"},
                     {"8", "80", "d", "12"},
                     {"9", "90", "b", "13"},
                     {"10", "100", "d", "14"}});
}

XYPlotOptions BaseOptions() {
    // Columns 0 and 1 give X and Y, column 2 the point labels, and data starts after the names
    // row.
    XYPlotOptions o;
    o.xColumn = 0;
    o.yColumn = 1;
    o.lineColumn = 2;
    o.xName = "E";
    o.yName = "N";
    o.firstDataRow = 1;
    return o;
}

struct Plot {
    TChart chart;
    // Declared after chart so it is built from an existing chart; the cache refers to distinct and
    // distinctColumn, which the distinct test reads back after Run.
    TChartSeries* series = chart.AddNewSeries<TPointSeries>();
    std::unique_ptr<TStringList> distinct;
    int distinctColumn = -1;
    XYPlotResult Run(const XYPlotOptions& o, const TStringGrid& grid, FileGrid* table = nullptr) {
        return PlotXY(o, grid, table, chart, *series, DistinctCache{distinct, distinctColumn});
    }
};

// Seven-digit northings keep their decimals. Read through floats they fell on whole metres:
// the plot drew steps, and the trend line of points on a straight line missed it.
TEST(XYPlot, NorthingsKeepTheirDecimals) {
    std::vector<std::vector<std::string>> rows = {{"E", "N", "Line", "Cu"}};
    char east[32];
    char north[32];
    for (int k = 0; k < 10; ++k) {
        // Both coordinates grow linearly with k, so the points lie on one straight line, and each
        // expected value is parsed from the same text the grid holds.
        std::snprintf(east, sizeof east, "%.2f", 500000.10 + 1.37 * k);
        std::snprintf(north, sizeof north, "%.2f", 9794297.70 + 2.11 * k);
        rows.push_back({east, north, "a", "1"});
    }
    rows.push_back({"500100.00", "-99999", "a", "1"});  // no number
    rows.push_back({"-1e32", "9794300.00", "a", "1"});  // the old no-value marker
    auto grid = MakeGrid(rows);
    Plot plot;
    plot.Run(BaseOptions(), *grid);
    // Ten of twelve rows: the -99999 northing and the -1e32 easting make no point.
    ASSERT_EQ(plot.series->Count(), 10);
    for (int k = 0; k < 10; ++k) {
        const auto& row = rows[static_cast<std::size_t>(k) + 1];
        // Exact equality holds only if the plot reads the text as the same double strtod gives.
        EXPECT_EQ(plot.series->XValue(k), std::strtod(row[0].c_str(), nullptr)) << k;
        EXPECT_EQ(plot.series->YValue(k), std::strtod(row[1].c_str(), nullptr)) << k;
    }
    // Points on a straight line give a caption fit of 1.0000.
    AddTrendLine(&plot.chart);
    EXPECT_NE(plot.chart.Title.Caption.find("R\xC2\xB2 = 1.0000"), std::string::npos)
        << plot.chart.Title.Caption;
}

// A 12-pixel symbol at the edge of the data was cut by the frame: the margin between the data
// and the frame grows with the symbol. Each corner symbol shows as many pixels as the one in
// the middle.
TEST(XYPlot, LargeSymbolsAtTheEdgesShowWhole) {
    auto grid = MakeGrid({{"E", "N"}, {"0", "0"}, {"10", "10"}, {"5", "5"}, {"0", "10"}});
    for (const int size : {4, 12, 20}) {
        SCOPED_TRACE(size);
        Plot plot;
        plot.chart.Width = 400;
        plot.chart.Height = 300;
        plot.chart.Legend.Visible = false;
        plot.series->SeriesColor = kRed;
        XYPlotOptions o = BaseOptions();
        o.lineColumn = -1;
        o.symbolWidth = size;
        o.symbolHeight = size;
        plot.Run(o, *grid);
        ASSERT_EQ(plot.series->Count(), 4);
        const QImage image = plot.chart.RenderImage();
        // Counts red pixels in a square of side 4 * size + 1 centred on the point's pixel,
        // skipping coordinates outside the image; a symbol cut by the frame counts fewer than the
        // centre one.
        auto symbolPixels = [&](double x, double y) {
            const int cx = plot.chart.BottomAxis.CalcXPosValue(x);
            const int cy = plot.chart.LeftAxis.CalcYPosValue(y);
            int count = 0;
            for (int py = cy - 2 * size; py <= cy + 2 * size; ++py)
                for (int px = cx - 2 * size; px <= cx + 2 * size; ++px)
                    if (image.valid(px, py) && FromQRgb(image.pixel(px, py)) == kRed)
                        ++count;
            return count;
        };
        // The centre point (5, 5) is far from every edge, so its count is the whole symbol.
        const int whole = symbolPixels(5, 5);
        ASSERT_GT(whole, 0);
        EXPECT_EQ(symbolPixels(0, 0), whole);
        EXPECT_EQ(symbolPixels(10, 10), whole);
        EXPECT_EQ(symbolPixels(0, 10), whole);
    }
}

// A GDF table's declared nulls are no points: each column's own null leaves its rows out,
// and the other column's null is a value there. Before, -999.9 was drawn as a reading.
TEST(XYPlot, DeclaredNullsAreNoPoints) {
    // E declares NULL=-999.9 and N carries -99.9. Rows: (1, 10) plotted; E null dropped; N written
    // -99.90 still equals -99.9 and is dropped; the last row holds each column's value in the
    // other column's null, so it stays as (-99.9, -999.9).
    WriteTestFile("xy.dfn",
                  "DEFN 1 ST=RECD,RT=;E:F8.1:NULL=-999.9\r\n"
                  "DEFN 2 ST=RECD,RT=;N:F8.1:-99.9,NAME=N\r\n");
    FileGrid table(
        WriteTestFile("xy.dat", "1.0 10.0\r\n-999.9 20.0\r\n3.0 -99.90\r\n-99.9 -999.9\r\n"));
    ASSERT_TRUE(table.hasDefinition);
    TStringGrid grid;
    table.ToStringGrid(grid);
    XYPlotOptions o = BaseOptions();
    o.lineColumn = -1;
    Plot plot;
    plot.Run(o, grid, &table);
    ASSERT_EQ(plot.series->Count(), 2);
    EXPECT_EQ(plot.series->XValue(0), 1.0);
    EXPECT_EQ(plot.series->XValue(1), -99.9);
    EXPECT_EQ(plot.series->YValue(1), -999.9);
}

// A Zmap export writes 1.00E+30 for its blank nodes; the statistics leave it out, and so
// does the plot. Drawn, it squashed every real value onto 0.
TEST(XYPlot, TheGridNullIsNoPoint) {
    // Rows 2 and 3 hold the null as Y and, negated, as X, so only rows 1, 4 and 5 plot while Z is
    // unused; row 4's Z null matters only once Z colours the points.
    auto grid = MakeGrid({{"E", "N", "Z"},
                          {"1", "10", "5"},
                          {"2", "1.00E+30", "6"},
                          {"-1e30", "30", "7"},
                          {"4", "40", "1.00E+30"},
                          {"5", "50", "9"}});
    Plot plot;
    XYPlotOptions o = BaseOptions();
    o.lineColumn = -1;
    XYPlotResult result = plot.Run(o, *grid);
    EXPECT_EQ(result.plottedRows, (std::vector<int>{1, 4, 5}));
    o.colourColumn = 2;
    // Coloured by Z, row 4 is the second point and black, and the range ends at 9, not at 1e30.
    result = plot.Run(o, *grid);
    ASSERT_EQ(plot.series->Count(), 3);
    EXPECT_EQ(plot.series->RawColor(1), TColor(0)) << "a null colour value";
    EXPECT_DOUBLE_EQ(result.colours->PlotMax(), 9.0);
}

// Colour values near 1e12 (counts, stamps) keep their places: kept in float, 1e12 to
// 1.00000343e12 took two colours and the colour bar ended at 1000003403776.
TEST(XYPlot, ColoursNear1e12KeepTheirPlaces) {
    // The counts are evenly spaced over 3430000, so they fall on table entries 0, a third, two
    // thirds and the last, as integer division picks them below.
    auto grid = MakeGrid({{"E", "N", "Count"},
                          {"1", "1", "1000000000000"},
                          {"2", "2", "1000001143334"},
                          {"3", "3", "1000002286667"},
                          {"4", "4", "1000003430000"}});
    Plot plot;
    XYPlotOptions o = BaseOptions();
    o.lineColumn = -1;
    o.colourColumn = 2;
    const XYPlotResult result = plot.Run(o, *grid);
    ASSERT_EQ(plot.series->Count(), 4);
    const PlotColours& colours = *result.colours;
    const int top = COLOURS::TableSize - 1;
    const int places[] = {0, top / 3, 2 * top / 3, top};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(plot.series->RawColor(k), colours.Entry(places[k])) << k;
    TChart bar;
    bar.Width = 100;
    bar.Height = 400;
    auto* bars = bar.AddNewSeries<THorizBarSeries>();
    colours.DrawPlotColourBar(bars, std::nullopt);
    EXPECT_EQ(bar.RightAxis.Minimum(), 1000000000000.0);
    EXPECT_EQ(bar.RightAxis.Maximum(), 1000003430000.0);
    EXPECT_NE(bars->RawColor(0), bars->RawColor(bars->Count() - 1));
}

// A column of codes (line names) in which a few cells read as numbers colours every cell by
// its characters: all five points of L100, L200, 300, L400, L500 were black. A column of
// numbers with a stray text keeps the text black, as before; both as a table's column and as
// the grid's.
TEST(XYPlot, ACodeColumnColoursEveryCell) {
    // Line holds one numeric cell, 300, among codes, so the whole column is coloured by code sums:
    // 300 gives the smallest and L500 the largest. Stn holds one text, base, among numbers.
    const std::string text =
        "E,N,Line,Stn\r\n1,1,L100,10\r\n2,2,L200,20\r\n3,3,300,base\r\n"
        "4,4,L400,40\r\n5,5,L500,50\r\n";
    FileGrid table(WriteTestFile("codes.csv", text));
    TStringGrid grid;
    table.ToStringGrid(grid);
    // The null pointer is cast so the braced list has one element type; both passes expect the
    // same colours.
    for (FileGrid* source : {&table, static_cast<FileGrid*>(nullptr)}) {
        SCOPED_TRACE(source ? "table" : "grid");
        Plot plot;
        XYPlotOptions o = BaseOptions();
        o.lineColumn = -1;
        o.colourColumn = 2;
        XYPlotResult result = plot.Run(o, grid, source);
        ASSERT_EQ(plot.series->Count(), 5);
        EXPECT_DOUBLE_EQ(result.colours->PlotMin(), TextCodeSum("300"));
        EXPECT_DOUBLE_EQ(result.colours->PlotMax(), TextCodeSum("L500"));
        for (int k = 0; k < 5; ++k) {
            const std::string cell = grid.Cell(2, k + 1);
            EXPECT_EQ(plot.series->RawColor(k), result.colours->PlotLookup(TextCodeSum(cell)))
                << cell;
            EXPECT_NE(plot.series->RawColor(k), TColor(0)) << cell;
        }
        o.colourColumn = 3;
        result = plot.Run(o, grid, source);
        // Stn row 3 holds base, so the third point is black while 50 in row 5 keeps its own
        // colour.
        EXPECT_EQ(plot.series->RawColor(2), TColor(0)) << "a text among numbers";
        EXPECT_EQ(plot.series->RawColor(4), result.colours->PlotLookup(50.0));
    }
}

TEST(XYPlot, RowsVisitedBySkipAndFilter) {
    auto grid = LineGrid();
    grid->SetCell(0, 7, "");  // an empty X cell is never plotted
    struct Case {
        const char* name;
        int step;
        bool filter, unsorted, highlight;
        int first, last;  // the chosen filter value's row range
        std::string text;
        std::vector<int> rows;
    } cases[] = {
        {"skip 3", 3, false, false, false, 0, -1, "", {1, 4, 10}},
        {"every row but the empty X",
         1,
         false,
         false,
         false,
         0,
         -1,
         "",
         {1, 2, 3, 4, 5, 6, 8, 9, 10}},
        {"sorted filter spans first to last row",
         1,
         true,
         false,
         false,
         3,
         9,
         "b",
         {3, 4, 5, 6, 8, 9}},
        {"sorted filter on a single row", 1, true, false, false, 2, 2, "a", {2}},
        {"un sorted matches ignoring case", 1, true, true, false, 3, 9, "b", {3, 4, 5, 9}},
    };
    // Skip 3 visits rows 1, 4, 7 and 10, and 7 has no X; the sorted filter takes rows 3 to 9
    // whatever their text, c and d rows included; the unsorted one keeps b and B at rows 3, 4, 5
    // and 9.
    for (const Case& c : cases) {
        Plot plot;
        XYPlotOptions o = BaseOptions();
        o.step = c.step;
        o.filter = c.filter;
        o.unsorted = c.unsorted;
        o.highlight = c.highlight;
        // A negative last row marks no chosen filter value.
        o.filterChosen = c.last >= 0;
        o.filterFirstRow = c.first;
        o.filterLastRow = c.last;
        o.filterText = c.text;
        const XYPlotResult result = plot.Run(o, *grid);
        EXPECT_EQ(result.plottedRows, c.rows) << c.name;
        ASSERT_EQ(plot.series->Count(), static_cast<int>(c.rows.size())) << c.name;
        for (int i = 0; i < plot.series->Count(); ++i) {
            // With no colour column each point has the series colour and its label from its row's
            // Line cell.
            EXPECT_EQ(plot.series->RawColor(i), kRed) << c.name;
            EXPECT_EQ(plot.series->Label(i), grid->Cell(2, c.rows[i])) << c.name;
        }
    }
}

TEST(XYPlot, HighlightKeepsOtherRowsInBlackOnlyWithoutColours) {
    auto grid = LineGrid();
    Plot plot;
    XYPlotOptions o = BaseOptions();
    o.filter = true;
    o.highlight = true;
    o.filterChosen = true;
    o.filterFirstRow = 6;
    o.filterLastRow = 7;
    // Rows 6 and 7 hold c while the text is C; highlight keeps all ten rows, the chosen pair in
    // the series colour and the rest black.
    o.filterText = "C";
    XYPlotResult result = plot.Run(o, *grid);
    ASSERT_EQ(result.plottedRows.size(), 10u);
    for (int i = 0; i < plot.series->Count(); ++i)
        EXPECT_EQ(plot.series->RawColor(i),
                  result.plottedRows[i] == 6 || result.plottedRows[i] == 7 ? kRed : TColor(0));
    // With a colour column the other rows are no longer kept: only 6 and 7 are plotted.
    o.colourColumn = 3;
    result = plot.Run(o, *grid);
    EXPECT_EQ(result.plottedRows, (std::vector<int>{6, 7}));
}

// Nulls, empty cells and a text among numbers have no colour value: black, and the range is
// that of the numbers. A column of texts alone keeps its colours by the texts' codes ("abc"
// 294, "base" 411, "World" 520); its empty cell is black all the same.
TEST(XYPlot, ColourByValueDrawsNullsEmptyCellsAndStrayTextsBlack) {
    auto grid = MakeGrid({{"E", "N", "Cu", "Rock"},
                          {"1", "1", "0", "abc"},
                          {"2", "2", "-99999", "base"},
                          {"3", "3", "", ""},
                          {"4", "4", "100", "Hello_World"},
                          {"5", "5", "abc", "abc"}});
    Plot plot;
    XYPlotOptions o = BaseOptions();
    o.lineColumn = -1;
    o.colourColumn = 2;
    o.colourName = "Cu";
    XYPlotResult result = plot.Run(o, *grid);
    ASSERT_TRUE(result.coloured);
    ASSERT_EQ(plot.series->Count(), 5);
    ASSERT_TRUE(result.colours);
    const COLOURS& colours = *result.colours;
    // 0 is a real value and the column's minimum, so it gets a colour, not black.
    EXPECT_EQ(plot.series->RawColor(0), colours.Lookup(0.0f, false));
    EXPECT_NE(plot.series->RawColor(0), TColor(0));
    EXPECT_EQ(plot.series->RawColor(1), TColor(0)) << "null";
    EXPECT_EQ(plot.series->RawColor(2), TColor(0)) << "empty cell";
    EXPECT_EQ(plot.series->RawColor(3), colours.Lookup(100.0f, false));
    EXPECT_EQ(plot.series->RawColor(4), TColor(0)) << "a text among numbers";
    EXPECT_EQ(colours.Name, "Cu");
    // The range texts must read back as 0 and 100; the fallback of 1 would fail both if a text
    // were no number.
    EXPECT_DOUBLE_EQ(TextToDouble(result.minText, 1.0), 0.0) << result.minText;
    EXPECT_DOUBLE_EQ(TextToDouble(result.maxText, 1.0), 100.0) << result.maxText;

    o.colourColumn = 3;
    result = plot.Run(o, *grid);
    ASSERT_EQ(plot.series->Count(), 5);
    const COLOURS& codes = *result.colours;
    // Every Rock cell but the empty one is text, so the range runs over code sums, and abc in rows
    // 1 and 5 shares one colour.
    EXPECT_FLOAT_EQ(codes.MinVal, 294.0f);
    EXPECT_FLOAT_EQ(codes.MaxVal, 520.0f);
    const std::pair<int, float> coloured[] = {{0, 294.0f}, {1, 411.0f}, {3, 520.0f}, {4, 294.0f}};
    for (const auto& [point, code] : coloured)
        EXPECT_EQ(plot.series->RawColor(point), codes.Lookup(code, false)) << point;
    EXPECT_NE(plot.series->RawColor(1), TColor(0));
    EXPECT_EQ(plot.series->RawColor(2), TColor(0)) << "empty cell of a text column";
}

TEST(XYPlot, OneColourValueMakesEveryPointBlack) {
    // Both values are 7, so the range has no width and every point is black.
    auto grid = MakeGrid({{"E", "N", "Cu"}, {"1", "1", "7"}, {"2", "2", "7"}});
    Plot plot;
    XYPlotOptions o = BaseOptions();
    o.lineColumn = -1;
    o.colourColumn = 2;
    plot.Run(o, *grid);
    ASSERT_EQ(plot.series->Count(), 2);
    EXPECT_EQ(plot.series->RawColor(0), TColor(0));
    EXPECT_EQ(plot.series->RawColor(1), TColor(0));
}

TEST(XYPlot, UserRangeComesFromTheTexts) {
    auto grid = MakeGrid({{"E", "N", "Cu"}, {"1", "1", "0"}, {"2", "2", "10"}});
    Plot plot;
    XYPlotOptions o = BaseOptions();
    o.lineColumn = -1;
    o.colourColumn = 2;
    // Range mode 2 reads the range from minText and maxText; the unreadable maximum falls back to
    // 10, and the result's minText stays empty in this mode.
    o.rangeMode = 2;
    o.minText = "5";
    o.maxText = "no number";  // falls back to the column's maximum
    const XYPlotResult result = plot.Run(o, *grid);
    EXPECT_FLOAT_EQ(result.colours->MinVal, 5.0f);
    EXPECT_FLOAT_EQ(result.colours->MaxVal, 10.0f);
    EXPECT_TRUE(result.minText.empty());
}

TEST(XYPlot, DistinctColoursFollowTheColumnAndTheLegendKeepsWholeTexts) {
    auto grid = MakeGrid({{"E", "N", "Rock", "Code"},
                          {"1", "1", "soft, clay", "x"},
                          {"2", "2", "granite", "y"},
                          {"3", "3", "basalt rock", "x"},
                          {"4", "4", "granite", "z"}});
    Plot plot;
    XYPlotOptions o = BaseOptions();
    o.lineColumn = -1;
    o.colourColumn = 2;
    o.distinct = true;
    // Distinct texts are kept sorted, basalt rock 0, granite 1, soft, clay 2, so row 1 takes entry
    // 2 and row 3 entry 0; CommaText quotes the texts holding a space or comma.
    XYPlotResult result = plot.Run(o, *grid);
    ASSERT_TRUE(plot.distinct);
    EXPECT_EQ(plot.distinctColumn, 2);
    EXPECT_EQ(plot.distinct->CommaText(), "\"basalt rock\",granite,\"soft, clay\"");
    const COLOURS& colours = *result.colours;
    EXPECT_EQ(plot.series->RawColor(0), colours.Lookup(2.0f, false));
    EXPECT_EQ(plot.series->RawColor(2), colours.Lookup(0.0f, false));
    ASSERT_EQ(result.legend.size(), 3u);
    TStringGrid legend;
    // A header row with the count, then one row per distinct text, kept whole despite its comma,
    // with its colour as a decimal number.
    FillXYLegendGrid(result, legend);
    EXPECT_EQ(legend.RowCount(), 4);
    EXPECT_EQ(legend.Cell(0, 0), "Values: (3)");
    EXPECT_EQ(legend.Cell(1, 0), "Colour");
    EXPECT_EQ(legend.Cell(0, 1), "basalt rock");
    EXPECT_EQ(legend.Cell(1, 1), std::to_string(colours.Lookup(0.0f, false)));
    EXPECT_EQ(legend.Cell(0, 3), "soft, clay");
    EXPECT_EQ(legend.Cell(1, 3), std::to_string(colours.Lookup(2.0f, false)));

    // A new column rebuilds the cache as x, y, z, so z in row 4 takes entry 2.
    o.colourColumn = 3;  // another column: its own distinct values
    result = plot.Run(o, *grid);
    EXPECT_EQ(plot.distinctColumn, 3);
    EXPECT_EQ(plot.distinct->CommaText(), "x,y,z");
    EXPECT_EQ(plot.series->RawColor(3), result.colours->Lookup(2.0f, false));
}

TEST(XYPlot, DatesReadInSeveralFormsAndUnreadableRowsAreSkipped) {
    auto grid = MakeGrid({{"When", "V"},
                          {"2024-01-02", "1"},
                          {"02/01/2024 12:00", "2"},
                          {"yesterday", "3"},
                          {"2024-01-02T06:00", "4"}});
    Plot plot;
    XYPlotOptions o = BaseOptions();
    o.lineColumn = -1;
    o.dateX = true;
    const XYPlotResult result = plot.Run(o, *grid);
    // yesterday cannot be read and its row is skipped; the other forms become day numbers.
    EXPECT_EQ(result.plottedRows, (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(plot.series->XValuesDateTime);
    EXPECT_DOUBLE_EQ(plot.series->XValue(0), 45293.0);  // 2024-01-02
    // 12:00 adds half a day and 06:00 a quarter; the slashed form is read day first, landing on
    // row 1's day.
    EXPECT_DOUBLE_EQ(plot.series->XValue(1), 45293.5);
    EXPECT_DOUBLE_EQ(plot.series->XValue(2), 45293.25);
}

TEST(XYPlot, ColumnsOutsideTheGridPlotNothing) {
    auto grid = LineGrid();
    Plot plot;
    XYPlotOptions o = BaseOptions();
    o.yColumn = 9;
    // Column 9 is outside the grid's four columns, so nothing is plotted.
    EXPECT_FALSE(plot.Run(o, *grid).plotted);
    EXPECT_EQ(plot.series->Count(), 0);
    o.yColumn = 1;
    plot.Run(o, *grid);
    // The caption joins xName and yName with a spaced dot, and the same names title the axes.
    EXPECT_EQ(plot.chart.Title.Caption, "E . N");
    EXPECT_EQ(plot.chart.BottomAxis.Title, "E");
    EXPECT_EQ(plot.chart.LeftAxis.Title, "N");
}

}  // namespace

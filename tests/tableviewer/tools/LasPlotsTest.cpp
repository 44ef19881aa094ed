#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RealData.h"
#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "grid/COLOURS.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/graphics/QtColor.h"
#include "tableviewer/tools/LasPlots.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// A null point: the line breaks there.
const std::pair<double, double> kBreak{std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::quiet_NaN()};

LasPlotOptions Options(std::vector<LasLog> logs, int width = 900, int height = 600) {
    LasPlotOptions o;
    o.logs = std::move(logs);
    o.panelWidth = width;
    o.panelHeight = height;
    return o;
}

Points PointsOf(const TChartSeries& series) {
    Points points;
    for (int i = 0; i < series.Count(); ++i)
        points.emplace_back(series.XValue(i), series.YValue(i));
    return points;
}

}  // namespace

TEST(LasPlots, ThreeLogsSideBySideOnTheCommonDepthRange) {
    // Log B starts one row late and C ends one row early: every chart still spans 10 .. 14.
    FileGrid table(WriteTestFile("logs.csv",
                                 "Depth,A,B,C\n"
                                 "10,1,,5\n"
                                 "11,2,7,5\n"
                                 "12,3,7,5\n"
                                 "13,4,7,5\n"
                                 "14,5,7,\n"));
    ASSERT_EQ(table.firstDataRow, 1);
    const auto charts = PlotLasLogs(table, Options({{1, "A"}, {2, "B"}, {3, "C"}}, 901));
    ASSERT_EQ(charts.size(), 3u);
    COLOURS colours(0, false);
    colours.SetRange(1, 3);
    const char* titles[] = {"A", "B", "C"};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        const TChart& chart = *charts[static_cast<std::size_t>(j)];
        EXPECT_EQ(chart.Width, 300);  // 901 / 3, integer division
        EXPECT_EQ(chart.Height, 600);
        EXPECT_EQ(chart.Title.Caption, titles[j]);
        EXPECT_FALSE(chart.Legend.Visible);
        EXPECT_TRUE(chart.LeftAxis.Inverted);
        EXPECT_FALSE(chart.LeftAxis.Automatic());
        EXPECT_DOUBLE_EQ(chart.LeftAxis.Minimum(), 10.0);
        EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum(), 14.0);
        EXPECT_FALSE(chart.BottomAxis.Logarithmic);
        ASSERT_EQ(chart.SeriesCount(), 1);
        const TChartSeries& series = *chart.Series(0);
        EXPECT_EQ(series.Kind(), TSeriesKind::HorizLine);
        EXPECT_EQ(series.Title, titles[j]);
        EXPECT_EQ(series.LinePen.Width, 2);
        EXPECT_EQ(series.SeriesColor, colours.Lookup(static_cast<float>(j + 1), false));
        EXPECT_EQ(series.ValueColor(0), series.SeriesColor);
        EXPECT_EQ(series.Count(), j == 0 ? 5 : 4);
    }
    EXPECT_EQ(PointsOf(*charts[0]->Series(0)),
              (Points{{1, 10}, {2, 11}, {3, 12}, {4, 13}, {5, 14}}));
    EXPECT_EQ(PointsOf(*charts[1]->Series(0)).front(), std::make_pair(7.0, 11.0));
}

// Means over the rows of each window that hold a value and a depth, worked by hand.
TEST(LasPlots, RunningMeansAverageTheRowsCounted) {
    // Values 1 .. 7 at depths 1 .. 7; row 4's value or depth may be missing.
    const std::string full = "D,V\n1,1\n2,2\n3,3\n4,4\n5,5\n6,6\n7,7\n";
    const std::string noValue = "D,V\n1,1\n2,2\n3,3\n4,\n5,5\n6,6\n7,7\n";
    const std::string noDepth = "D,V\n1,1\n2,2\n3,3\n,4\n5,5\n6,6\n7,7\n";
    const std::string nullRun = "D,V\n1,1\n2,-99999\n3,\n4,-99999\n5,5\n";
    // A density log of 2.3 with three nulls, and one with a run longer than the filter.
    const std::string density =
        "D,RHOB\n1,2.3\n2,2.3\n3,2.3\n4,2.3\n5,\n6,\n7,\n8,2.3\n9,2.3\n10,2.3\n11,2.3\n";
    const std::string longGap = "D,RHOB\n1,2.3\n2,2.3\n3,\n4,\n5,\n6,\n7,\n8,\n9,2.3\n10,2.3\n";
    const struct {
        const char* name;
        const std::string& text;
        int width;
        Points expected;
    } cases[] = {
        {"plain", full, 1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {"no filter", full, 0, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {"three", full, 3, {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
        // Rows m-2 .. m+1: (1+2+3+4)/4 at depth 3, ..., (4+5+6+7)/4 at depth 6.
        {"four", full, 4, {{2.5, 3}, {3.5, 4}, {4.5, 5}}},
        // (2+3)/2 at depth 3, (3+5)/2 at 4, (5+6)/2 at 5: divided by three they dipped.
        {"a gap divides by the rows counted",
         noValue,
         3,
         {{2, 2}, {2.5, 3}, {4, 4}, {5.5, 5}, {6, 6}}},
        {"no value, no point",
         noValue,
         1,
         {{1, 1}, {2, 2}, {3, 3}, kBreak, {5, 5}, {6, 6}, {7, 7}}},
        // No point at the empty depth, and its value counts in no window.
        {"no depth, no point", noDepth, 3, {{2, 2}, {2.5, 3}, kBreak, {5.5, 5}, {6, 6}}},
        {"no depth, plain", noDepth, 1, {{1, 1}, {2, 2}, {3, 3}, kBreak, {5, 5}, {6, 6}, {7, 7}}},
        // The window at depth 3 holds only nulls: no point there, not a mean of 0.
        {"a window of nulls draws no point", nullRun, 3, {{1, 2}, kBreak, {5, 4}}},
        {"density across a gap stays 2.3",
         density,
         5,
         {{2.3, 3}, {2.3, 4}, {2.3, 5}, {2.3, 6}, {2.3, 7}, {2.3, 8}, {2.3, 9}}},
        {"no points inside a gap wider than the filter",
         longGap,
         3,
         {{2.3, 2}, {2.3, 3}, kBreak, {2.3, 8}, {2.3, 9}}},
        {"wider than the log", full, 9, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileGrid table(WriteTestFile("v.csv", c.text));
        LasPlotOptions o = Options({{1, "V"}});
        o.filterWidth = c.width;
        const auto charts = PlotLasLogs(table, o);
        ASSERT_EQ(charts.size(), 1u);
        const Points got = PointsOf(*charts[0]->Series(0));
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (std::isnan(c.expected[i].first)) {
                EXPECT_TRUE(std::isnan(got[i].first) && std::isnan(got[i].second)) << i;
                continue;
            }
            EXPECT_NEAR(got[i].first, c.expected[i].first, 1e-6) << i;
            EXPECT_DOUBLE_EQ(got[i].second, c.expected[i].second) << i;
        }
    }
}

// Guards a log line drawn straight across a run of nulls, as if readings stood there: the
// null point between the readings on either side breaks it, and the drawn chart shows no
// pixel of the log between them. Runs at the ends of a log need no break.
TEST(LasPlots, ALogLineBreaksAtARunOfNulls) {
    // Depths 1 .. 12: readings of 10 at depths 1 .. 4 and 9 .. 12, nulls of each kind between.
    FileGrid table(WriteTestFile("gap.las.csv",
                                 "D,V\n0,\n1,10\n2,10\n3,10\n4,10\n5,-99999\n6,\n7,-999.25\n"
                                 "8,-99999\n9,10\n10,10\n11,10\n12,10\n13,\n"));
    table.cellNull = -999.25f;
    LasPlotOptions o = Options({{1, "V"}}, 300, 600);
    const auto charts = PlotLasLogs(table, o);
    ASSERT_EQ(charts.size(), 1u);
    TChart& chart = *charts[0];
    const TChartSeries& log = *chart.Series(0);
    ASSERT_EQ(log.Count(), 9);
    EXPECT_EQ(log.YValue(3), 4);
    EXPECT_TRUE(std::isnan(log.XValue(4)) && std::isnan(log.YValue(4)));
    EXPECT_EQ(log.YValue(5), 9);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Minimum(), 1.0);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum(), 12.0);

    const QImage picture = chart.RenderImage();
    const int x = chart.BottomAxis.CalcXPosValue(10);
    const TColor colour = log.SeriesColor;
    auto drawnAt = [&](double depth) {
        const int y = chart.LeftAxis.CalcYPosValue(depth);
        for (int dx = -2; dx <= 2; ++dx)
            if (FromQRgb(picture.pixel(x + dx, y)) == colour)
                return true;
        return false;
    };
    EXPECT_TRUE(drawnAt(2.5));
    EXPECT_TRUE(drawnAt(10.5));
    for (double depth : {5.0, 6.5, 8.0})
        EXPECT_FALSE(drawnAt(depth)) << depth;
}

TEST(LasPlots, AHugeValueSpoilsOnlyTheMeansOfItsOwnWindows) {
    // The running total must not lose the small values once -1e29 has left the window (from
    // 1e30 on a value is none, left out as the statistics leave it out).
    std::string text = "D,V\n";
    for (int r = 1; r <= 12; ++r)
        text += std::to_string(r) + "," + (r == 3 ? std::string("-1e29") : "0.001") + "\n";
    FileGrid table(WriteTestFile("big.csv", text));
    LasPlotOptions o = Options({{1, "V"}});
    o.filterWidth = 3;
    const auto charts = PlotLasLogs(table, o);
    const TChartSeries& series = *charts[0]->Series(0);
    ASSERT_EQ(series.Count(), 10);
    for (int i = 0; i < series.Count(); ++i) {
        const double depth = series.YValue(i);
        if (depth >= 2 && depth <= 4)
            EXPECT_LT(series.XValue(i), -1e28) << depth;
        else
            EXPECT_NEAR(series.XValue(i), 0.001, 1e-9) << depth;
    }
}

TEST(LasPlots, OneChartHoldsEveryLogWithItsLegend) {
    FileGrid table(WriteTestFile("logs.csv", "Depth,A,B\n1,1,2\n2,3,4\n"));
    LasPlotOptions o = Options({{1, "A"}, {2, "B"}}, 700, 400);
    o.oneChart = true;
    o.log10 = true;
    const auto charts = PlotLasLogs(table, o);
    ASSERT_EQ(charts.size(), 1u);
    const TChart& chart = *charts[0];
    EXPECT_EQ(chart.Width, 700);
    EXPECT_TRUE(chart.Legend.Visible);
    EXPECT_EQ(chart.Title.Caption, "A");
    EXPECT_TRUE(chart.BottomAxis.Logarithmic);
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.Series(1)->Title, "B");
    EXPECT_NE(chart.Series(0)->SeriesColor, chart.Series(1)->SeriesColor);
}

TEST(LasPlots, NothingToPlotLeavesTheDepthAxesAutomaticAndOneLogIsBlack) {
    FileGrid table(WriteTestFile("logs.csv", "Depth,A,B\n1,,2\n2,,4\n"));
    const auto charts = PlotLasLogs(table, Options({{1, "A"}}));
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0]->Series(0)->Count(), 0);
    EXPECT_TRUE(charts[0]->LeftAxis.Automatic());
    EXPECT_EQ(charts[0]->Series(0)->SeriesColor, clBlack);

    EXPECT_TRUE(PlotLasLogs(table, Options({})).empty());
}

TEST(LasPlots, ChartsShareThePanelButStayReadable) {
    struct Case {
        const char* what;
        int logs;
        int panelWidth;
        bool oneChart;
        int width;
    };
    const Case cases[] = {
        {"few logs share the panel", 3, 901, false, 300},
        {"exactly the readable width", 7, 840, false, kMinLogChartWidth},
        {"many logs run past the panel", 35, 1390, false, kMinLogChartWidth},
        {"one chart takes the panel", 35, 1390, true, 1390},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LasLog> logs;
        for (int i = 1; i <= c.logs; ++i)
            logs.push_back(LasLog{i, "L" + std::to_string(i)});
        LasPlotOptions o = Options(std::move(logs), c.panelWidth);
        o.oneChart = c.oneChart;
        EXPECT_EQ(LasChartWidth(o), c.width);
    }
}

// A real wrapped log of five depth steps: GSGR holds only nulls (-999.25) and drew a line
// of zeros with a filter; IDGR has no nulls and keeps its means, (50.6465 + 49.6767 +
// 48.6313) / 3 and on.
TEST(LasPlots, ARealLogOfNullsDrawsNothing) {
    FileGrid kansas(RealDataPath("las/1001178549.las"));
    ASSERT_EQ(kansas.GetCell(1, kansas.headerRow), "GSGR");
    ASSERT_EQ(kansas.GetCell(14, kansas.headerRow), "IDGR");
    LasPlotOptions o = Options({{1, "GSGR"}, {14, "IDGR"}});
    o.filterWidth = 3;
    const auto charts = PlotLasLogs(kansas, o);
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0]->Series(0)->Count(), 0);
    const Points got = PointsOf(*charts[1]->Series(0));
    const Points expected = {{49.6515, 1783.75}, {48.6932333, 1784.0}, {48.1726333, 1784.25}};
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 1e-4) << i;
        EXPECT_DOUBLE_EQ(got[i].second, expected[i].second) << i;
    }
}

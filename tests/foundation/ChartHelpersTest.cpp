/*
 * Tests the chart helpers: fitting a least-squares trend line to the first series and writing its
 * equation into the chart title, removing it again, scaling the axes to equal units per pixel, and
 * deleting every series. The trend series is recognised by its Tag and is the only series added
 * after the data. The title shown before the first fit is kept aside, so that refits replace the
 * equation and removal brings that title back. Null charts are accepted by every helper and do
 * nothing.
 */
#include <gtest/gtest.h>

#include "foundation/ChartHelpers.h"
#include "platform/chart/TChart.h"

namespace {

// Titles the chart "XY" and adds one point series holding the given points; the caption checks
// below start from that title.
TChart* ChartWithPoints(TChart& chart, std::initializer_list<std::pair<double, double>> points) {
    chart.Title.Caption = "XY";
    TPointSeries* series = chart.AddNewSeries<TPointSeries>();
    for (const auto& [x, y] : points)
        series->AddXY(x, y);
    return &chart;
}

// Starts at index 1 because series 0 holds the data; returns null when no series carries
// TrendLineTag.
TChartSeries* Trend(const TChart& chart) {
    for (int i = 1; i < chart.SeriesCount(); ++i)
        if (chart.Series(i)->Tag == TrendLineTag)
            return chart.Series(i);
    return nullptr;
}

}  // namespace

// Coefficients print with four decimals, and a negative intercept prints as " - " with its size.
// Points all at x = 5 give slope 0 and intercept 3, the mean of 1, 2 and 6, with a fit value of 0.
TEST(ChartHelpers, TrendLineEquationInTheTitle) {
    struct Case {
        std::initializer_list<std::pair<double, double>> points;
        const char* title;
    } cases[] = {
        {{{0, 1}, {1, 3}, {2, 5}}, "XY  (y = 2.0000x + 1.0000 ; R\xC2\xB2 = 1.0000)"},
        {{{0, 2}, {1, 1}, {2, 0}}, "XY  (y = -1.0000x + 2.0000 ; R\xC2\xB2 = 1.0000)"},
        {{{0, -3}, {1, -2}, {4, 1}}, "XY  (y = 1.0000x - 3.0000 ; R\xC2\xB2 = 1.0000)"},
        {{{5, 1}, {5, 2}, {5, 6}}, "XY  (y = 0.0000x + 3.0000 ; R\xC2\xB2 = 0.0000)"},
        // Small coefficients keep four significant digits rather than reading 0.0000.
        {{{0, 0.0007}, {10, 0.0007 + 2.914e-4}, {20, 0.0007 + 5.828e-4}},
         "XY  (y = 2.914e-05x + 0.0007 ; R\xC2\xB2 = 1.0000)"},
        {{{0, 1.2e-4}, {10, 1.215e-4}, {20, 1.23e-4}},
         "XY  (y = 1.5e-07x + 0.00012 ; R\xC2\xB2 = 1.0000)"},
        {{{0, -0.0345}, {1, -0.0845}}, "XY  (y = -0.05x - 0.0345 ; R\xC2\xB2 = 1.0000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TChart chart;
        AddTrendLine(ChartWithPoints(chart, c.points));
        EXPECT_EQ(chart.Title.Caption, c.title);
    }
    // For y = 2x + 1 the line has two points, at the smallest and largest x: (0, 1) and (2, 5).
    TChart chart;
    AddTrendLine(ChartWithPoints(chart, {{0, 1}, {1, 3}, {2, 5}}));
    const TChartSeries* trend = Trend(chart);
    ASSERT_NE(trend, nullptr);
    EXPECT_NE(dynamic_cast<const TFastLineSeries*>(trend), nullptr);
    EXPECT_EQ(trend->Title, "Trend Line");
    EXPECT_EQ(trend->SeriesColor, clBlack);
    EXPECT_EQ(trend->LinePen.Width, 2);
    ASSERT_EQ(trend->Count(), 2);
    EXPECT_EQ(trend->XValue(0), 0);
    EXPECT_EQ(trend->YValue(0), 1);
    EXPECT_EQ(trend->XValue(1), 2);
    EXPECT_EQ(trend->YValue(1), 5);
    EXPECT_EQ(trend->RawColor(0), clTeeColor);
}

// In float the sums of squares of such coordinates lose every digit of the slope.
TEST(ChartHelpers, TrendLineOnMapCoordinatesIsExact) {
    TChart chart;
    TPointSeries* series = chart.AddNewSeries<TPointSeries>();
    // Eastings step by 7.5 from 500000, so the intercept is 7000000 - 0.25 * 500000 = 6875000. The
    // chart has no title, so the caption starts with the two blanks before the equation.
    for (int i = 0; i < 200; ++i) {
        const double easting = 500000.0 + i * 7.5;
        series->AddXY(easting, 7000000.0 + 0.25 * (easting - 500000.0));
    }
    AddTrendLine(&chart);
    EXPECT_EQ(chart.Title.Caption, "  (y = 0.2500x + 6875000.0000 ; R\xC2\xB2 = 1.0000)");
    const TChartSeries* trend = Trend(chart);
    ASSERT_NE(trend, nullptr);
    EXPECT_NEAR(trend->YValue(1), 7000000.0 + 0.25 * 199 * 7.5, 1e-6);
}

// Fitting twice adds neither a second line nor a second equation to the title.
TEST(ChartHelpers, RepeatedTrendLinesKeepOneSeriesAndOneEquation) {
    TChart chart;
    ChartWithPoints(chart, {{0, 1}, {1, 3}, {2, 5}});
    AddTrendLine(&chart);
    AddTrendLine(&chart);
    EXPECT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.Title.Caption, "XY  (y = 2.0000x + 1.0000 ; R\xC2\xB2 = 1.0000)");

    // A new plot changed the title: the saved first title comes back.
    chart.Title.Caption = "Other";
    chart.Series(0)->AddXY(3, 7);
    AddTrendLine(&chart);
    EXPECT_EQ(chart.Title.Caption, "XY  (y = 2.0000x + 1.0000 ; R\xC2\xB2 = 1.0000)");

    RemoveTrendLine(&chart);
    EXPECT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(Trend(chart), nullptr);
    EXPECT_EQ(chart.Title.Caption, "XY") << "the equation goes with its line";
    RemoveTrendLine(&chart);  // nothing left to remove
    EXPECT_EQ(chart.Title.Caption, "XY");
    // A title set after the removal is the one the next fit keeps aside.
    chart.Title.Caption = "Next";
    AddTrendLine(&chart);
    RemoveTrendLine(&chart);
    EXPECT_EQ(chart.Title.Caption, "Next");
    RemoveTrendLine(nullptr);
    AddTrendLine(nullptr);
}

// The third series lies past the right-axis one; its point at y = -100 would change the slope if
// summed, so the exact y = 2x + 1 shows that the sums stop at the right-axis series.
TEST(ChartHelpers, TrendSumsStopAtTheFirstSeriesOffTheLeftAxis) {
    TChart chart;
    ChartWithPoints(chart, {{0, 1}, {1, 3}, {2, 5}});
    TPointSeries* right = chart.AddNewSeries<TPointSeries>();
    right->VertAxis = aRightAxis;
    right->AddXY(1, 100);
    TPointSeries* after = chart.AddNewSeries<TPointSeries>();
    after->AddXY(1, -100);
    AddTrendLine(&chart);
    EXPECT_EQ(chart.Title.Caption, "XY  (y = 2.0000x + 1.0000 ; R\xC2\xB2 = 1.0000)");
}

// Each case sets the plot area to an exact pixel size and checks that both axes give the same
// units per pixel, that each axis starts at the data's minimum, and that each reaches at least the
// data's maximum.
TEST(ChartHelpers, EqualAxesGiveOneToOneInBothBranches) {
    struct Case {
        const char* name;
        int plotWidth, plotHeight;
        double dataWidth, dataHeight;
    } cases[] = {{"screen wider than data", 400, 200, 10, 100},
                 {"data wider than screen", 200, 300, 1000, 10},
                 {"map coordinates", 300, 300, 2500, 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TChart chart;
        chart.AxisVisible = false;  // fixed margins, so the plot size can be set exactly
        chart.Legend.Visible = false;
        TPointSeries* series = chart.AddNewSeries<TPointSeries>();
        // The case with the widest data uses map-sized origins, so the scaling is also checked on
        // large coordinates.
        const double x0 = c.dataWidth > 100 ? 500000.0 : 3.0;
        const double y0 = c.dataWidth > 100 ? 7000000.0 : -20.0;
        series->AddXY(x0, y0);
        series->AddXY(x0 + c.dataWidth, y0 + c.dataHeight);
        const TRect plot = chart.ChartRect();
        // Grows or shrinks the chart by the difference between the wanted plot size and the
        // measured one; this is exact only because the axes and legend are hidden.
        chart.Width += c.plotWidth - plot.Width();
        chart.Height += c.plotHeight - plot.Height();
        ASSERT_EQ(chart.ChartRect().Width(), c.plotWidth);
        ASSERT_EQ(chart.ChartRect().Height(), c.plotHeight);

        SetEqualAxes(&chart, 0);
        const double unitsX =
            (chart.BottomAxis.Maximum() - chart.BottomAxis.Minimum()) / c.plotWidth;
        const double unitsY = (chart.LeftAxis.Maximum() - chart.LeftAxis.Minimum()) / c.plotHeight;
        EXPECT_NEAR(unitsX / unitsY, 1.0, 1e-9);
        EXPECT_EQ(chart.BottomAxis.Minimum(), x0);
        EXPECT_EQ(chart.LeftAxis.Minimum(), y0);
        EXPECT_GE(chart.BottomAxis.Maximum(), x0 + c.dataWidth);
        EXPECT_GE(chart.LeftAxis.Maximum(), y0 + c.dataHeight);
        EXPECT_FALSE(chart.LeftAxis.Automatic());
        // 400 by 200 pixels against data 10 wide and 100 high: Y gives 100 / 200 = 0.5 units per
        // pixel, so X is widened to 400 * 0.5 = 200.
        if (c.plotWidth == 400) {
            EXPECT_DOUBLE_EQ(unitsY, 0.5);  // Y spans 100, X spans 200
            EXPECT_DOUBLE_EQ(chart.BottomAxis.Maximum() - chart.BottomAxis.Minimum(), 200);
        }
    }
    SetEqualAxes(nullptr, 0);
}

// Clearing an empty chart or a null chart does nothing. The two series added after that, of
// different kinds, must both go.
TEST(ChartHelpers, ClearChartDeletesEverySeries) {
    TChart chart;
    ClearChart(&chart);
    ClearChart(nullptr);
    chart.AddNewSeries<TLineSeries>()->AddXY(1, 1);
    chart.AddNewSeries<TBarSeries>();
    ClearChart(&chart);
    EXPECT_EQ(chart.SeriesCount(), 0);
}

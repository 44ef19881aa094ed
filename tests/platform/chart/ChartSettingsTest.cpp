/*
 * Checks the round trip between a TChart and a ChartSettings value: ReadChartSettings copies the
 * chart's title, legend, four axes and series into plain fields, and ApplyChartSettings writes
 * them back. One test applies what was just read and expects the same settings again. The other
 * changes every field and expects each one on its own axis or series.
 */
#include <gtest/gtest.h>

#include "platform/chart/ChartSettings.h"
#include "platform/chart/TChart.h"

TEST(ChartSettings, ApplyingWhatWasReadChangesNothing) {
    TChart chart;
    chart.Title.Caption = "Two\nlines";
    // SetMinMax switches the left axis out of automatic scaling. The bottom axis only becomes
    // logarithmic and stays automatic, so the round trip covers both states.
    chart.LeftAxis.SetMinMax(-3, 7);
    chart.BottomAxis.Logarithmic = true;
    chart.AddNewSeries<TLineSeries>()->Title = "a";
    chart.Series(0)->AddXY(1, 2);
    const ChartSettings before = ReadChartSettings(chart);
    ApplyChartSettings(chart, before);
    const ChartSettings after = ReadChartSettings(chart);
    EXPECT_EQ(after.Title, "Two\nlines");
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(after.Axes[side].Automatic, before.Axes[side].Automatic) << side;
        EXPECT_EQ(after.Axes[side].Minimum, before.Axes[side].Minimum) << side;
        EXPECT_EQ(after.Axes[side].Maximum, before.Axes[side].Maximum) << side;
    }
    EXPECT_FALSE(chart.LeftAxis.Automatic());
    EXPECT_TRUE(chart.BottomAxis.Automatic());
}

TEST(ChartSettings, EveryFieldReachesItsOwnAxisAndSeries) {
    TChart chart;
    chart.AddNewSeries<TPointSeries>()->AddXY(1, 1);
    chart.AddNewSeries<TPointSeries>()->AddXY(2, 2);
    ChartSettings settings = ReadChartSettings(chart);
    settings.Title = "New";
    settings.TitleVisible = false;
    settings.LegendVisible = false;
    // Each side gets its own values, so a field that lands on the wrong axis makes a check fail.
    // Axes[0..3] are checked below against Left, Right, Top and Bottom.
    for (int side = 0; side < 4; ++side) {
        ChartAxisSettings& axis = settings.Axes[side];
        axis.Visible = side % 2 == 0;
        axis.Title = "axis " + std::to_string(side);
        axis.Automatic = side == 3;
        axis.Minimum = 10.0 * side + 5;  // given the wrong way round
        axis.Maximum = 10.0 * side;
        axis.Logarithmic = side == 1;
        axis.Inverted = side == 2;
        axis.Increment = side + 0.5;
    }
    settings.Series[1] = ChartSeriesSettings{"second", false};
    // This entry has no matching series in the chart, yet applying must still succeed and leave
    // series 0 active.
    settings.Series.push_back(ChartSeriesSettings{"no such series", false});
    ApplyChartSettings(chart, settings);

    EXPECT_EQ(chart.Title.Caption, "New");
    EXPECT_FALSE(chart.Title.Visible);
    EXPECT_FALSE(chart.Legend.Visible);
    const TAxisPosition order[] = {TAxisPosition::Left, TAxisPosition::Right, TAxisPosition::Top,
                                   TAxisPosition::Bottom};
    for (int side = 0; side < 4; ++side) {
        const TChartAxis& axis = chart.Axis(order[side]);
        EXPECT_EQ(axis.Visible, side % 2 == 0) << side;
        EXPECT_EQ(axis.Title, "axis " + std::to_string(side));
        EXPECT_EQ(axis.Automatic(), side == 3) << side;
        if (side != 3) {
            // The range comes back in order, so side 1, given 15 to 10, reads 10 to 15. Side 3 is
            // automatic, so its range is not checked.
            EXPECT_EQ(axis.Minimum(), 10.0 * side) << side;
            EXPECT_EQ(axis.Maximum(), 10.0 * side + 5) << side;
        }
        EXPECT_EQ(axis.Logarithmic, side == 1) << side;
        EXPECT_EQ(axis.Inverted, side == 2) << side;
        EXPECT_EQ(axis.Increment, side + 0.5) << side;
    }
    EXPECT_TRUE(chart.Series(0)->Active);
    EXPECT_EQ(chart.Series(1)->Title, "second");
    EXPECT_FALSE(chart.Series(1)->Active);
}

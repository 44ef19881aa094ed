/*
 * Tests PlotTemProfile and PlotTemDecay. PlotTemProfile draws one chart series per selected
 * channel column against the station column, scaling readings through a TEM_PlotHelper and
 * widening a MinMax that outlives each call. PlotTemDecay takes the point under the mouse and
 * draws that station's readings against gate times, with TemGates mapping each channel column to
 * its time. The profile call can fill TemPointRows with the table row behind each plotted point,
 * and PlotTemDecay looks stations up through those records instead of pairing points by index. The
 * tests write small CSV tables, plot them and read back points, colours, titles and axis labels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "foundation/MinMax.h"
#include "grid/COLOURS.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "tableviewer/tools/ProfileHitIndex.h"
#include "tableviewer/tools/TEM_PlotHelper.h"
#include "tableviewer/tools/TemProfile.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

Points PointsOf(const TChartSeries& series) {
    // Collects the stored x and y of each point, so comparisons see scaled positions rather than
    // raw readings.
    Points points;
    for (int i = 0; i < series.Count(); ++i)
        points.emplace_back(series.XValue(i), series.YValue(i));
    return points;
}

// Stations 10, 20, ... with one value column "CH1" holding `cells`.
std::string OneChannel(const std::vector<std::string>& cells) {
    std::string text = "Stn,CH1\n";
    // An empty string leaves the field empty, which the plot treats as a missing reading.
    for (std::size_t i = 0; i < cells.size(); ++i)
        text += std::to_string(10 * (i + 1)) + "," + cells[i] + "\n";
    return text;
}

TemProfileOptions Options(std::vector<TemChannel> channels) {
    // Column 0 supplies the stations and filePath becomes the chart title. The other options keep
    // their defaults, under which the tests below see the logarithmic scale with threshold 1.
    TemProfileOptions o;
    o.xColumn = 0;
    o.channels = std::move(channels);
    o.filePath = "/data/line7.tem";
    return o;
}

// Four channel columns after the station, values growing by channel and station.
const char* const kFourChannels =
    "Stn,CH1,CH2,CH3,CH4\n"
    "340,800,400,200,100\n"
    "350,900,450,-250,120\n"
    "360,1000,500,300,140\n";

}  // namespace

TEST(TemProfile, SeriesColoursPensTitlesAndEmptySelection) {
    FileGrid table(WriteTestFile("colours.csv", kFourChannels));
    TChart chart;
    TEM_PlotHelper scale;
    MinMax range;
    TemProfileOptions o = Options({{1, "CH1"}, {4, "CH4"}});
    // The return value is the number of series drawn. With two channels, the first takes the first
    // palette entry and the last takes the last entry; Tag holds the channel's column and Title
    // its name.
    ASSERT_EQ(PlotTemProfile(o, table, scale, range, chart), 2);
    const COLOURS pseudo(0, true);
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.Series(0)->SeriesColor, pseudo.Entries.front());
    EXPECT_EQ(chart.Series(1)->SeriesColor, pseudo.Entries.back());
    EXPECT_EQ(chart.Series(1)->RawColor(0), pseudo.Entries.back());
    EXPECT_EQ(chart.Series(0)->LinePen.Width, kTemColourPen);
    EXPECT_EQ(chart.Series(1)->Tag, 4);
    EXPECT_EQ(chart.Series(1)->Title, "CH4");
    EXPECT_EQ(chart.Title.Caption, "/data/line7.tem");
    EXPECT_EQ(chart.BottomAxis.Title, "Station");

    // Black and white wins over rainbow: every point and the legend are black and use the
    // black-and-white pen width, and the listed component is appended to the title.
    o.blackAndWhite = true;
    o.rainbow = true;
    o.componentsListed = true;
    o.component = "Z";
    PlotTemProfile(o, table, scale, range, chart);
    ASSERT_EQ(chart.SeriesCount(), 2);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(chart.Series(s)->SeriesColor, clBlack) << "the legend as the line";
        EXPECT_EQ(chart.Series(s)->LinePen.Width, kTemBlackAndWhitePen);
        for (int i = 0; i < chart.Series(s)->Count(); ++i)
            EXPECT_EQ(chart.Series(s)->RawColor(i), clBlack);
    }
    EXPECT_EQ(chart.Title.Caption, "/data/line7.tem;  Component: Z");

    o.channels = {{2, "CH2"}};
    PlotTemProfile(o, table, scale, range, chart);
    EXPECT_EQ(chart.Series(0)->SeriesColor, clBlack) << "one channel: no colour range";

    // An empty selection draws nothing and leaves no series from the earlier plot.
    o.channels.clear();
    EXPECT_EQ(PlotTemProfile(o, table, scale, range, chart), 0);
    EXPECT_EQ(chart.SeriesCount(), 0);
}

TEST(TemProfile, PlainPlotSkipsMissingValuesAndScalesTheRest) {
    // Empty, no number, the two null markers and the table null are all skipped.
    FileGrid table(WriteTestFile(
        "plain.csv", OneChannel({"", "x", "-99999", "-1e32", "-99999.99", "100", "-10"})));
    TChart chart;
    TEM_PlotHelper scale;
    MinMax range;
    TemProfileOptions o = Options({{1, "CH1"}});
    o.autoRange = false;
    // At threshold 1, 100 plots at log10(100) + 1 = 3 and -10 at -(1 + 1) = -2, while range keeps
    // the raw readings. With Auto Range off, the axis is that range scaled, so -10 to 100 becomes
    // -2 to 3.
    PlotTemProfile(o, table, scale, range, chart);
    EXPECT_EQ(PointsOf(*chart.Series(0)), (Points{{60, 3}, {70, -2}}));
    EXPECT_EQ(range.Count, 2);
    EXPECT_EQ(range.Min, -10);
    EXPECT_EQ(range.Max, 100);
    EXPECT_FALSE(chart.LeftAxis.Automatic());
    EXPECT_NEAR(chart.LeftAxis.Minimum(), -2, 1e-5);
    EXPECT_NEAR(chart.LeftAxis.Maximum(), 3, 1e-5);
    EXPECT_TRUE(chart.LeftAxis.UseCustomLabels);

    // Linear plotting keeps the raw values and turns the custom labels off.
    o.linear = true;
    PlotTemProfile(o, table, scale, range, chart);
    EXPECT_EQ(PointsOf(*chart.Series(0)), (Points{{60, 100}, {70, -10}}));
    EXPECT_FALSE(chart.LeftAxis.UseCustomLabels);
}

TEST(TemProfile, TwoComponentsPlotTheChosenOneUnsmoothed) {
    FileGrid table(WriteTestFile("comp.csv", "Stn,C,CH1\n1,Z,5\n2,X,6\n3,z,7\n4,X,8\n5,Z,9\n"));
    TChart chart;
    TEM_PlotHelper scale;
    MinMax range;
    TemProfileOptions o = Options({{2, "CH1"}});
    o.linear = true;
    o.filterWidth = 3;
    o.componentCount = 2;
    o.componentsListed = true;
    o.componentColumn = 1;
    o.component = "z";
    // Only rows whose component column holds z, in either case, are plotted (stations 1, 3 and 5),
    // and with two components the filter width of 3 is not applied.
    PlotTemProfile(o, table, scale, range, chart);
    EXPECT_EQ(PointsOf(*chart.Series(0)), (Points{{1, 5}, {3, 7}, {5, 9}}));
}

TEST(TemProfile, SmoothedMeans) {
    struct Case {
        const char* what;
        std::vector<std::string> cells;  // at stations 10, 20, ...
        int width;
        Points expected;
    };
    // Each point is the mean of the readings in a centred window. With width 3 the point at 20
    // averages stations 10 to 30, so an empty 30 gives (1 + 2) / 2 = 1.5. The value 1e31 counts as
    // missing, like -99999, -1e32 and -99999.99.
    const Case cases[] = {
        {"means of three", {"1", "2", "3", "4", "5"}, 3, {{20, 2}, {30, 3}, {40, 4}}},
        // A missing cell leaves its windows instead of pulling them towards -99999.
        {"an empty cell", {"1", "2", "", "4", "5"}, 3, {{20, 1.5}, {30, 3}, {40, 4.5}}},
        {"every missing marker",
         {"6", "-99999", "2", "-1e32", "4", "1e31", "8", "-99999.99", "10"},
         3,
         {{20, 4}, {30, 2}, {40, 3}, {50, 4}, {60, 6}, {70, 8}, {80, 9}}},
        {"a window without values", {"", "", "", "4", "5"}, 3, {{30, 4}, {40, 4.5}}},
        // An even window drops its oldest row and takes row m + w/2 for the point at m.
        {"even width",
         {"1", "2", "4", "8", "16", "32", "64"},
         4,
         {{30, 3.75}, {40, 11.5}, {50, 27}}},
        {"width beyond the rows", {"1", "2"}, 5, {}},
    };
    // For width 4 the first point, at 30, is (1 + 2 + 4 + 8) / 4 = 3.75. The next drops 1 and adds
    // 32 from row 6, giving 46 / 4 = 11.5; the one after drops 2 and adds 64, giving 108 / 4 = 27.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileGrid table(WriteTestFile("smooth.csv", OneChannel(c.cells)));
        TChart chart;
        TEM_PlotHelper scale;
        MinMax range;
        TemProfileOptions o = Options({{1, "CH1"}});
        o.linear = true;
        o.filterWidth = c.width;
        o.componentCount = 1;
        PlotTemProfile(o, table, scale, range, chart);
        EXPECT_EQ(PointsOf(*chart.Series(0)), c.expected);
        // The range grows by one for each smoothed point drawn, not for each raw cell.
        EXPECT_EQ(range.Count, static_cast<int>(c.expected.size()));
    }
}

TEST(TemProfile, SmoothedPointsTakeTheTableColourAndSkipMissingStations) {
    FileGrid table(WriteTestFile("stations.csv", "Stn,CH1,CH2\n10,1,1\n,2,2\n30,3,3\n40,4,4\n"));
    TChart chart;
    TEM_PlotHelper scale;
    MinMax range;
    TemProfileOptions o = Options({{1, "CH1"}, {2, "CH2"}});
    o.linear = true;
    o.filterWidth = 3;
    o.componentCount = 1;
    // With width 3, points fall on the second and third rows only. The second row has no station
    // and is dropped, and the third, at station 30, is the mean of 2, 3 and 4.
    PlotTemProfile(o, table, scale, range, chart);
    const COLOURS pseudo(0, true);
    EXPECT_EQ(PointsOf(*chart.Series(1)), (Points{{30, 3}})) << "no station at row 2";
    // A smoothed point takes its channel's colour from the table, here the last palette entry for
    // the second of two channels.
    EXPECT_EQ(chart.Series(1)->RawColor(0), pseudo.Entries.back());
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(chart.Series(s)->SeriesColor, chart.Series(s)->RawColor(0))
            << "the legend names the colour drawn";
    }
    EXPECT_NE(chart.Series(0)->SeriesColor, chart.Series(1)->SeriesColor);
}

TEST(TemProfile, RangeGrowsOverPlotsOfTheTable) {
    FileGrid table(WriteTestFile("range.csv", kFourChannels));
    TChart chart;
    TEM_PlotHelper scale;
    MinMax range;
    TemProfileOptions o = Options({{1, "CH1"}, {4, "CH4"}});
    o.linear = true;
    o.autoRange = false;
    PlotTemProfile(o, table, scale, range, chart);
    o.channels = {{4, "CH4"}};
    // range still holds CH1's readings from the first call, so the axis spans 100 to 1000 even
    // though only CH4, 100 to 140, is drawn.
    PlotTemProfile(o, table, scale, range, chart);
    EXPECT_EQ(chart.LeftAxis.Minimum(), 100);
    EXPECT_EQ(chart.LeftAxis.Maximum(), 1000) << "deselected CH1 still counts";
}

TEST(TemProfile, DecayAtAStationTakesGateTimesByColumn) {
    FileGrid table(WriteTestFile("decay.csv", kFourChannels));
    TChart profile;
    TEM_PlotHelper scale;
    MinMax range;
    TemPointRows rows;
    // CH1 and CH2 deselected: the curve's times are those of CH3 and CH4.
    TemProfileOptions o = Options({{3, "CH3"}, {4, "CH4"}});
    PlotTemProfile(o, table, scale, range, profile, rows);
    // The gates start at column 1, so columns 1 to 4 get times 0.1, 0.2, 0.4 and 0.8, whichever
    // channels are selected.
    const TemGates gates{1, {0.1f, 0.2f, 0.4f, 0.8f}};
    TChart decay;
    // Hit {1, 1} is point 1 of series 1 (CH4), whose row holds station 350. The curve takes each
    // drawn channel's scaled value on that row, so CH3's -250 becomes -(log10(250) + 1).
    ASSERT_TRUE(PlotTemDecay(profile, {1, 1}, rows, gates, scale, true, range, decay));
    EXPECT_EQ(decay.Title.Caption, "Station: 350.00");
    ASSERT_EQ(decay.SeriesCount(), 1);
    const TChartSeries& curve = *decay.Series(0);
    EXPECT_EQ(curve.SeriesColor, kTemDecayColour);
    EXPECT_EQ(curve.LinePen.Color, kTemDecayColour);
    EXPECT_EQ(curve.LinePen.Width, kTemDecayPen);
    EXPECT_EQ(PointsOf(curve),
              (Points{{0.4f, profile.Series(0)->YValue(1)}, {0.8f, profile.Series(1)->YValue(1)}}));
    EXPECT_NEAR(curve.YValue(0), -(std::log10(250.0) + 1), 1e-5);
    // The decay's Y axis copies the profile's range and its custom labels.
    EXPECT_EQ(decay.LeftAxis.Minimum(), profile.LeftAxis.Minimum());
    EXPECT_EQ(decay.LeftAxis.Maximum(), profile.LeftAxis.Maximum());
    EXPECT_TRUE(decay.LeftAxis.UseCustomLabels);

    // No point under the mouse, or records that no longer describe the chart: the last
    // curve stays.
    const TemPointRows stale{{0, 1, 2}};
    const struct {
        ProfileHit hit;
        const TemPointRows* from;
    } misses[] = {{{}, &rows}, {{0, 3}, &rows}, {{2, 0}, &rows}, {{0, 1}, &stale}};
    for (const auto& [hit, from] : misses) {
        EXPECT_FALSE(PlotTemDecay(profile, hit, *from, gates, scale, true, range, decay))
            << hit.series << "," << hit.point;
        EXPECT_EQ(decay.Title.Caption, "Station: 350.00");
        EXPECT_EQ(decay.Series(0)->Count(), 2);
    }
}

// Guards the decay of another station: with CH2 empty at station 2, point 2 of CH2 is
// station 3, so pairing points by index mixed two records.
TEST(TemProfile, DecayIsTheRecordsOwnWhenAChannelCellIsEmpty) {
    FileGrid table(WriteTestFile("gap.csv", "Stn,CH1,CH2,CH3\n1,10,20,30\n2,11,,31\n3,12,22,32\n"));
    TChart profile;
    TEM_PlotHelper scale;
    MinMax range;
    TemPointRows rows;
    TemProfileOptions linear = Options({{1, "CH1"}, {2, "CH2"}, {3, "CH3"}});
    linear.linear = true;
    PlotTemProfile(linear, table, scale, range, profile, rows);
    // CH2 skipped its empty cell, so its point 1 belongs to station 3, and only the rows recorded
    // by the plot show that.
    ASSERT_EQ(profile.Series(1)->Count(), 2);
    // Linear plotting keeps raw readings, and gates from column 1 give CH1 time 1, CH2 time 2 and
    // CH3 time 4.
    const TemGates gates{1, {1.0f, 2.0f, 4.0f}};
    struct Case {
        const char* name;
        ProfileHit hit;
        const char* title;
        Points decay;
    } cases[] = {
        {"station 2 under CH1: no CH2 point", {0, 1}, "Station: 2.00", {{1, 11}, {4, 31}}},
        {"station 3 under CH3", {2, 2}, "Station: 3.00", {{1, 12}, {2, 22}, {4, 32}}},
        {"station 3 under CH2, its point 1", {1, 1}, "Station: 3.00", {{1, 12}, {2, 22}, {4, 32}}},
    };
    for (const Case& c : cases) {
        TChart decay;
        ASSERT_TRUE(PlotTemDecay(profile, c.hit, rows, gates, scale, true, range, decay)) << c.name;
        EXPECT_EQ(decay.Title.Caption, c.title) << c.name;
        EXPECT_EQ(PointsOf(*decay.Series(0)), c.decay) << c.name;
    }
}

// On-time gates (negative times) pair with their channels like any other, CH by CH. A
// logarithmic time axis cannot show them: it leaves them out of the decay it draws and takes
// its range from the other gates.
TEST(TemProfile, OnTimeGatesInTheDecay) {
    FileGrid table(WriteTestFile("ontime.csv", kFourChannels));
    TChart profile;
    TEM_PlotHelper scale;
    MinMax range;
    TemPointRows rows;
    TemProfileOptions linear = Options({{1, "CH1"}, {2, "CH2"}, {3, "CH3"}, {4, "CH4"}});
    linear.linear = true;
    PlotTemProfile(linear, table, scale, range, profile, rows);
    const TemGates gates{1, {-0.5f, -0.1f, 0.0255f, 12.66f}};
    TChart decay;
    // Hit {0, 2} is CH1 at station 360, so the curve holds that row's raw readings 1000, 500, 300
    // and 140 at all four gate times, including the negative ones.
    ASSERT_TRUE(PlotTemDecay(profile, {0, 2}, rows, gates, scale, true, range, decay));
    EXPECT_EQ(PointsOf(*decay.Series(0)),
              (Points{{-0.5f, 1000}, {-0.1f, 500}, {0.0255f, 300}, {12.66f, 140}}));
    // The range skips the two negative gates only once the time axis is logarithmic.
    decay.BottomAxis.Logarithmic = true;
    EXPECT_DOUBLE_EQ(decay.BottomAxis.Minimum(), 0.0255f);
    EXPECT_DOUBLE_EQ(decay.BottomAxis.Maximum(), 12.66f);
}

TEST(TemProfile, GateTimeOfColumn) {
    const TemGates gates{3, {1.5f, 2.5f}};
    // The gates start at column 3, so columns 3 and 4 get the two times, while every other column,
    // and any column of an empty TemGates, gets 0.
    const std::pair<int, float> cases[] = {
        {3, 1.5f}, {4, 2.5f}, {2, 0.0f}, {5, 0.0f}, {-99999, 0.0f}};
    for (const auto& [column, time] : cases)
        EXPECT_EQ(gates.TimeOfColumn(column), time) << column;
    EXPECT_EQ(TemGates{}.TimeOfColumn(0), 0.0f);
}

namespace {

// Every whole position of the left axis as drawn carries the value the scale puts there,
// the tenths between -1 and 1 and each decade beyond them their blank ticks.
void ExpectEveryDecadeLabelled(const TChart& chart, TEM_PlotHelper& scale) {
    // The layout gives the axis as it will be drawn, with its final range and labels, rather than
    // the settings held on TChartAxis.
    const TChartLayout layout = chart.Layout();
    const TAxisScale& axis = layout.Scale(TAxisPosition::Left);
    const std::vector<TAxisLabel>& labels = layout.Axis(TAxisPosition::Left).Labels;
    const double lo = std::min(axis.Minimum, axis.Maximum);
    const double hi = std::max(axis.Minimum, axis.Maximum);
    auto textAt = [&](int position) {
        for (const TAxisLabel& label : labels)
            if (std::abs(label.Value - position) < 1e-9 && label.Text != " ")
                return label.Text;
        return std::string("(none)");
    };
    auto blanksWithin = [&](double from, double to) {
        int n = 0;
        for (const TAxisLabel& label : labels)
            n += label.Text == " " && label.Value > from && label.Value < to;
        return n;
    };
    // Each whole position inside the drawn range needs a number whose value scales back to that
    // position.
    for (int i = static_cast<int>(std::ceil(lo)); i <= static_cast<int>(std::floor(hi)); ++i) {
        const std::string text = textAt(i);
        ASSERT_NE(text, "(none)") << "position " << i << " of " << lo << " .. " << hi;
        EXPECT_NEAR(scale.Scale(std::stod(text)), i, 1e-4) << text;
        // A decade runs from i away from 0. From 0 itself the nine tenths lie between 0 and 1, and
        // elsewhere the eight multiples 2 to 9. A decade that reaches past the range is not
        // counted.
        const int outward = i < 0 ? i - 1 : i + 1;
        if (outward >= lo && outward <= hi) {
            EXPECT_EQ(blanksWithin(std::min(i, outward), std::max(i, outward)), i == 0 ? 9 : 8)
                << "from " << i;
        }
    }
}

}  // namespace

// With Auto Range off both charts span the range of every value plotted on the table, far
// beyond the one channel shown: each decade of that span is labelled and ticked, for any
// cutoff. The labels once followed the shown channel's own range and left "0.1", "0.01" and
// "0.001" out of the axis of a cutoff of 0.00001.
TEST(TemProfile, WithAutoRangeOffEveryDecadeOfBothChartsIsLabelled) {
    FileGrid table(WriteTestFile("wide.csv",
                                 "Stn,CH1,CH2\n"
                                 "10,0.5,250\n"
                                 "20,0.8,-0.0002\n"
                                 "30,0.6,-3\n"));
    const TemGates gates{1, {0.1f, 0.2f}};
    for (const char* cutoff : {"1", "0.01", "1e-4", "0.00001"}) {
        SCOPED_TRACE(cutoff);
        TChart profile;
        TEM_PlotHelper scale;
        MinMax range;
        TemPointRows rows;
        TemProfileOptions o = Options({{1, "CH1"}, {2, "CH2"}});
        o.cutoff = cutoff;
        // With Auto Range on, plotting both channels widens range to CH2's extremes, -3 and 250.
        PlotTemProfile(o, table, scale, range, profile, rows);
        o.channels = {{1, "CH1"}};
        o.autoRange = false;
        // The manual range then sets the axis from the whole accumulated range, so the lone CH1
        // profile still spans Scale(-3) to Scale(250).
        PlotTemProfile(o, table, scale, range, profile, rows);
        EXPECT_NEAR(profile.LeftAxis.Maximum(), scale.Scale(250), 1e-6);
        EXPECT_NEAR(profile.LeftAxis.Minimum(), scale.Scale(-3), 1e-6);
        ExpectEveryDecadeLabelled(profile, scale);

        TChart decay;
        // The decay, also with Auto Range off, takes the same range and must label it the same
        // way.
        ASSERT_TRUE(PlotTemDecay(profile, {0, 1}, rows, gates, scale, false, range, decay));
        ExpectEveryDecadeLabelled(decay, scale);
    }
}

// Guards a profile whose readings lie within one decade (4.5 to 9.1 over a cutoff of 1): its
// Y axis showed ticks and not one number, in the profile and in the decay, with Auto Range on
// and off. Now the multiples of the decade carry their values.
TEST(TemProfile, ReadingsWithinOneDecadeGetNumbersOnTheYAxis) {
    FileGrid table(WriteTestFile("decade.csv",
                                 "Stn,CH1,CH2\n10,4.5,5.2\n20,6.1,7.7\n30,7.4,8.3\n40,9.1,8.8\n"));
    // Gathers each distinct number once, if its position lies inside the axis range.
    const auto numbersShown = [](const TChartAxis& axis) {
        std::vector<std::string> numbers;
        const double low = std::min(axis.Minimum(), axis.Maximum());
        const double high = std::max(axis.Minimum(), axis.Maximum());
        for (const TAxisLabel& label : axis.CustomLabels)
            if (label.Text != " " && label.Value >= low && label.Value <= high &&
                std::find(numbers.begin(), numbers.end(), label.Text) == numbers.end())
                numbers.push_back(label.Text);
        return numbers;
    };
    for (bool autoRange : {true, false}) {
        SCOPED_TRACE(autoRange ? "auto range" : "manual range");
        TChart profile;
        TEM_PlotHelper scale;
        MinMax range;
        TemPointRows rows;
        TemProfileOptions o = Options({{1, "CH1"}, {2, "CH2"}});
        o.autoRange = autoRange;
        PlotTemProfile(o, table, scale, range, profile, rows);
        ASSERT_TRUE(profile.LeftAxis.UseCustomLabels);
        const std::vector<std::string> shown = numbersShown(profile.LeftAxis);
        EXPECT_GE(shown.size(), 2u);
        // Each number stands where the scale puts its value.
        for (const TAxisLabel& label : profile.LeftAxis.CustomLabels)
            if (label.Text != " " && label.Value > 1)
                EXPECT_NEAR(label.Value, scale.Scale(std::stod(label.Text)), 1e-3) << label.Text;
        // The manual range covers 4.5 to 9.1, that is positions 1.653 to 1.959, so only the
        // multiples 5 to 9 fall inside it.
        if (!autoRange)
            EXPECT_EQ(shown, (std::vector<std::string>{"5", "6", "7", "8", "9"}));

        TChart decay;
        ASSERT_TRUE(PlotTemDecay(profile, {0, 1}, rows, TemGates{1, {0.1f, 0.2f}}, scale, autoRange,
                                 range, decay));
        EXPECT_GE(numbersShown(decay.LeftAxis).size(), 2u);
    }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "tableviewer/tools/ProfileHitIndex.h"

namespace {

// What the index stands for: every series asked for its point at every pixel of the
// searched columns, from the last series to the first and from the plot's bottom up.
ProfileHit ScanForHit(const TChart& chart, int x) {
    const TRect plot = chart.Layout().PlotRect;
    for (int px = x; px < x + ProfileHitIndex::kColumns; ++px) {
        for (int s = chart.SeriesCount() - 1; s >= 0; --s) {
            for (int py = plot.Bottom; py > plot.Top; --py) {
                const int hit = chart.Series(s)->Clicked(px, py);
                if (hit >= 0)
                    return {s, hit};
            }
        }
    }
    return {};
}

int ScanForPoint(const TChart& chart, int x) {
    return ScanForHit(chart, x).point;
}

// A small profile chart with the awkward cases mixed in: repeated and backward stations,
// values off the plot, missing values, hidden series, series on the right axis, larger
// markers and an inverted or manual vertical axis.
void RandomProfile(std::mt19937& random, TChart& chart) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto chance = [&](double p) { return unit(random) < p; };
    chart.Width = 160 + static_cast<int>(unit(random) * 120);
    chart.Height = 90 + static_cast<int>(unit(random) * 40);
    const int seriesCount = 1 + static_cast<int>(unit(random) * 4);
    for (int s = 0; s < seriesCount; ++s) {
        auto* series = chart.AddNewSeries<TLineSeries>();
        if (chance(0.15))
            series->Active = false;
        if (chance(0.15))
            series->VertAxis = aRightAxis;
        if (chance(0.2)) {
            series->Pointer.Visible = true;
            series->Pointer.HorizSize = 2 + static_cast<int>(unit(random) * 4);
            series->Pointer.VertSize = 2 + static_cast<int>(unit(random) * 4);
        }
        // Dense series put many points within reach of one another in a pixel column.
        const bool dense = chance(0.5);
        const int count = static_cast<int>(unit(random) * (dense ? 150 : 70));
        const double spread = dense ? 1.5 : 8;
        double station = unit(random) * 10;
        for (int i = 0; i < count; ++i) {
            if (chance(0.8))
                station += chance(0.1) ? -unit(random) * 20 : unit(random) * (dense ? 0.3 : 4);
            double y = (unit(random) - 0.5) * spread + s;
            if (chance(0.05))
                y = std::numeric_limits<double>::quiet_NaN();
            series->AddXY(station, y);
        }
    }
    chart.LeftAxis.Inverted = chance(0.2);
    if (chance(0.3))
        chart.LeftAxis.SetMinMax(-2, 2);
    if (chance(0.2))
        chart.BottomAxis.SetMinMax(20, 60);
}

}  // namespace

// The full scan lays the chart out for every pixel it asks about, so each profile is
// probed at some columns only: around its points' pixels, where the reach and the order
// of series and rows decide, and at random.
TEST(ProfileHitIndex, SamePointAsTheFullScanOnRandomProfiles) {
    constexpr int kProbes = 24;
    std::mt19937 random(20260410);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE(trial);
        TChart chart;
        RandomProfile(random, chart);
        const ProfileHitIndex index(chart);
        const TRect plot = chart.Layout().PlotRect;
        for (int probe = 0; probe < kProbes; ++probe) {
            int x = plot.Left + static_cast<int>(unit(random) * (plot.Width() + 1));
            const TChartSeries& series =
                *chart.Series(static_cast<int>(unit(random) * chart.SeriesCount()));
            if (probe % 2 == 0 && series.Count() > 0) {
                const int point = static_cast<int>(unit(random) * series.Count());
                x = chart.BottomAxis.CalcXPosValue(series.XValue(point)) - 7 +
                    static_cast<int>(unit(random) * 11);
            }
            x = std::clamp(x, plot.Left, plot.Right);
            const ProfileHit hit = index.HitUnder(x);
            const ProfileHit scanned = ScanForHit(chart, x);
            ASSERT_EQ(hit.point, scanned.point) << "x " << x;
            ASSERT_EQ(hit.series, scanned.series) << "x " << x;
        }
    }
}

TEST(ProfileHitIndex, StackedPointsGiveTheLastSeriesAndIndex) {
    TChart chart;
    for (int s = 0; s < 3; ++s) {
        auto* series = chart.AddNewSeries<TLineSeries>();
        for (int i = 0; i < 10; ++i)
            series->AddXY(i < 5 ? 1 : 2, 0);  // one pixel holds five points
    }
    chart.Series(2)->AddXY(3, 0);
    const ProfileHitIndex index(chart);
    int x = chart.BottomAxis.CalcXPosValue(2);
    EXPECT_EQ(index.PointUnder(x), 9);
    EXPECT_EQ(index.HitUnder(x).series, 2);
    EXPECT_EQ(index.PointUnder(x), ScanForPoint(chart, x));
    chart.Series(2)->Active = false;
    chart.Series(1)->Delete(9);
    chart.BottomAxis.SetMinMax(0, 4);
    x = chart.BottomAxis.CalcXPosValue(2);
    const ProfileHitIndex hidden(chart);
    EXPECT_EQ(hidden.PointUnder(x), 8) << "the hidden series is not asked";
    EXPECT_EQ(hidden.HitUnder(x).series, 1);
    EXPECT_EQ(hidden.PointUnder(x), ScanForPoint(chart, x));
    EXPECT_EQ(hidden.PointUnder(hidden.PlotRect().Left - 1), -1) << "left of the plot";
    EXPECT_EQ(hidden.HitUnder(hidden.PlotRect().Left - 1).series, -1);
}

TEST(ProfileHitIndex, MatchesOnlyTheChartItWasBuiltFor) {
    TChart chart;
    auto* series = chart.AddNewSeries<TLineSeries>();
    for (int i = 0; i < 20; ++i)
        series->AddXY(i, i % 3);
    const ProfileHitIndex index(chart);
    EXPECT_TRUE(index.Matches(chart));
    struct Change {
        const char* what;
        void (*apply)(TChart&);
    };
    const Change changes[] = {
        {"size", [](TChart& c) { c.Width += 10; }},
        {"vertical range", [](TChart& c) { c.LeftAxis.SetMinMax(-5, 5); }},
        {"horizontal zoom", [](TChart& c) { c.BottomAxis.SetMinMax(2, 8); }},
        {"hidden series", [](TChart& c) { c.Series(0)->Active = false; }},
        {"a point more", [](TChart& c) { c.Series(0)->AddXY(3, 7); }},
        {"another series", [](TChart& c) { c.AddNewSeries<TLineSeries>(); }},
    };
    for (const Change& change : changes) {
        TChart changed;
        changed.Assign(chart);
        changed.AddNewSeries<TLineSeries>()->AssignValues(*series);
        const ProfileHitIndex fresh(changed);
        ASSERT_TRUE(fresh.Matches(changed));
        change.apply(changed);
        EXPECT_FALSE(fresh.Matches(changed)) << change.what;
    }
}

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/graphics/QtColor.h"
#include "tableviewer/tools/Histogram.h"

namespace {

// The counts a reader works out by hand: each bin's value range, edges computed from whole
// numbers (no division of a range), the last bin closed at the maximum, and the outliers
// outside both limits.
struct ExpectedCounts {
    std::vector<int> counts;
    int below = 0;
    int above = 0;
};

ExpectedCounts CountByHand(const std::vector<double>& values, double minimum, double maximum,
                           int bins) {
    ExpectedCounts out;
    out.counts.assign(bins, 0);
    for (double v : values) {
        if (v < minimum) {
            ++out.below;
            continue;
        }
        if (v > maximum) {
            ++out.above;
            continue;
        }
        for (int i = 0; i < bins; ++i) {
            const double lo = (minimum * (bins - i) + maximum * i) / bins;
            const double hi = (minimum * (bins - i - 1) + maximum * (i + 1)) / bins;
            if (v >= lo && (v < hi || i == bins - 1)) {
                ++out.counts[i];
                break;
            }
        }
    }
    return out;
}

// 121 values from 1000 to 4000 and beyond: a band just below the minimum (the values that
// used to count in bin 0 as well), values on the limits and on inner edges, and outliers.
std::vector<double> SurveyValues() {
    std::vector<double> v;
    for (int i = 0; i < 13; ++i)
        v.push_back(1000.0 - 0.5 - 20.0 * i);  // 999.5 down to 759.5: within a bin below
    for (int i = 0; i < 15; ++i)
        v.push_back(1000.0 + 7.0 * i);  // 1000 itself and bin 0
    for (int i = 0; i < 80; ++i)
        v.push_back(1000.0 + 37.5 * i);  // every 300 and 30 step is an inner edge somewhere
    v.push_back(4000.0);
    v.push_back(4000.0);
    v.push_back(std::nextafter(4000.0, 0.0));
    v.push_back(std::nextafter(4000.0, 5000.0));
    v.push_back(4000.5);
    v.push_back(1e6);
    v.push_back(-1e6);
    v.push_back(std::nextafter(1000.0, 0.0));
    for (int i = 0; i < 5; ++i)
        v.push_back(3999.0 + 0.2 * i);
    return v;
}

}  // namespace

TEST(Histogram, CountsMatchHandCountsBelowAtAndAboveTheLimits) {
    const std::vector<double> survey = SurveyValues();
    ASSERT_EQ(survey.size(), 121u);
    std::vector<double> inside;  // the survey without its outliers: AutoLimits spans them
    for (double v : survey)
        if (v >= 1000.0 && v <= 4000.0)
            inside.push_back(v);
    struct Case {
        const char* name;
        const std::vector<double>& values;
        bool autoLimits;
        const char* minText;
        const char* maxText;
        int bins;
    };
    const Case cases[] = {
        {"limits 1000..4000, 10 bins", survey, false, "1000", "4000", 10},
        {"limits 1000..4000, 100 bins", survey, false, "1000", "4000", 100},
        {"limits inside the data, 10 bins", survey, false, "1500", "3500", 10},
        {"negative limits, 100 bins", survey, false, "-2000", "-100", 100},
        {"AutoLimits, 10 bins", survey, true, "", "", 10},
        {"AutoLimits, 100 bins", survey, true, "", "", 100},
        {"AutoLimits without outliers, 10 bins", inside, true, "", "", 10},
        {"AutoLimits without outliers, 100 bins", inside, true, "", "", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistogramBinning binning =
            ChooseBinning(c.values, c.autoLimits, c.minText, c.maxText, c.bins);
        const HistogramCounts got = CountHistogram(c.values, binning);
        const ExpectedCounts want = CountByHand(c.values, binning.minimum, binning.maximum, c.bins);
        ASSERT_EQ(got.edges.size(), static_cast<std::size_t>(c.bins + 1));
        EXPECT_EQ(got.edges.front(), binning.minimum);
        EXPECT_EQ(got.edges.back(), binning.maximum);
        EXPECT_EQ(got.counts, want.counts);
        EXPECT_EQ(got.belowMinimum, want.below);
        EXPECT_EQ(got.aboveMaximum, want.above);
        int total = got.belowMinimum + got.aboveMaximum;
        for (int n : got.counts)
            total += n;
        EXPECT_EQ(total, static_cast<int>(c.values.size())) << "every value counted once";
        if (c.autoLimits) {
            EXPECT_EQ(got.belowMinimum + got.aboveMaximum, 0);
            EXPECT_GE(got.counts.back(), 1) << "the maximum in the last bin";
        }
    }
}

TEST(Histogram, BandJustBelowTheMinimumCountsOnlyAsOutliers) {
    const std::vector<double> survey = SurveyValues();
    const HistogramCounts counts = CountHistogram(survey, {1000.0, 4000.0, 10});
    EXPECT_EQ(counts.belowMinimum, 15);  // the band of 13, the value next below and -1e6
    EXPECT_EQ(counts.aboveMaximum, 3);
    int inBins = 0;
    for (int n : counts.counts)
        inBins += n;
    EXPECT_EQ(inBins, 121 - 15 - 3);
}

TEST(Histogram, RangesThatGiveNoBins) {
    const std::vector<double> values = {1.0, 2.0};
    for (const HistogramBinning& binning :
         {HistogramBinning{5.0, 5.0, 10}, HistogramBinning{5.0, 1.0, 10},
          HistogramBinning{0.0, 1.0, 0}, HistogramBinning{0.0, INFINITY, 10}}) {
        const HistogramCounts counts = CountHistogram(values, binning);
        EXPECT_TRUE(counts.Empty());
        EXPECT_TRUE(counts.counts.empty());
    }
    // Limit texts that are no numbers count as -99999: a range from it to a number is drawn.
    const HistogramBinning binning = ChooseBinning(values, false, "abc", "3", 4);
    EXPECT_EQ(binning.minimum, -99999.0);
    EXPECT_FALSE(CountHistogram(values, binning).Empty());
}

TEST(Histogram, SeriesShowTheCountsAndTheOutlierBarsOnRequest) {
    const HistogramCounts counts =
        CountHistogram({-5.0, 0.0, 10.0, 25.0, 40.0, 99.0}, {0.0, 40.0, 4});
    for (bool outliers : {false, true}) {
        SCOPED_TRACE(outliers);
        TChart chart;
        TChartSeries& bars = *chart.AddNewSeries<TBarSeries>();
        TChartSeries& cumulative = *chart.AddNewSeries<TLineSeries>();
        FillHistogramSeries(counts, outliers, chart, bars, cumulative);
        ASSERT_EQ(bars.Count(), outliers ? 6 : 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(bars.XValue(i), 10.0 * i);
            EXPECT_DOUBLE_EQ(bars.YValue(i), 1.0);
            EXPECT_DOUBLE_EQ(cumulative.YValue(i), i + 1.0);
        }
        if (outliers) {
            EXPECT_DOUBLE_EQ(bars.XValue(4), -10.0);
            EXPECT_DOUBLE_EQ(bars.YValue(4), 1.0);
            EXPECT_EQ(bars.RawColor(4), TColor(kBelowMinimumColour));
            EXPECT_DOUBLE_EQ(bars.XValue(5), 50.0);
            EXPECT_DOUBLE_EQ(bars.YValue(5), 1.0);
            EXPECT_EQ(bars.RawColor(5), TColor(kAboveMaximumColour));
        }
        EXPECT_DOUBLE_EQ(chart.BottomAxis.Minimum(), outliers ? -10.0 : 0.0);
        EXPECT_DOUBLE_EQ(chart.BottomAxis.Maximum(), outliers ? 60.0 : 40.0);
    }
}

// With the outlier bars the axis holds bins + 3 widths for bins + 2 bars: shared out, every
// bar was 9/8 of a bin for 8 bins, the below-minimum bar covered the first bin's start, the
// last bin's bar ran into the bare bin above the maximum and the above-maximum bar past the
// frame. Each bar now covers its bin, probed on the rendered chart.
TEST(Histogram, EveryBarCoversItsOwnBin) {
    std::vector<double> values = {-1.5, 9.5};  // one below, one above
    for (int i = 0; i < 8; ++i)
        values.push_back(i + 0.5);
    const HistogramCounts counts = CountHistogram(values, {0.0, 8.0, 8});
    for (const int width : {300, 577, 800}) {
        SCOPED_TRACE(width);
        TChart chart;
        chart.Legend.Visible = false;
        chart.Width = width;
        chart.Height = 300;
        // Grid lines over the bare bin would stand where background is expected.
        chart.BottomAxis.Grid.Visible = false;
        chart.LeftAxis.Grid.Visible = false;
        TChartSeries& bars = *chart.AddNewSeries<TBarSeries>();
        bars.BarAlignment = baStart;  // as the page draws them, from the bin's lower edge
        TChartSeries& cumulative = *chart.AddNewSeries<TLineSeries>();
        cumulative.Active = false;
        FillHistogramSeries(counts, true, chart, bars, cumulative);
        ASSERT_EQ(bars.Count(), 10);
        const TColor binColours[2] = {clRed, clBlue};
        for (int i = 0; i < 8; ++i)
            bars.SetValueColor(i, binColours[i % 2]);
        const QImage image = chart.RenderImage();
        const int y = chart.LeftAxis.CalcYPosValue(0.5);
        auto colourAt = [&](double x, int offset) {
            return FromQRgb(image.pixel(chart.BottomAxis.CalcXPosValue(x) + offset, y));
        };
        // What stands just left and just right of each edge, from the bar below the minimum
        // to the bare bin above the maximum.
        const struct {
            double edge;
            TColor left;
            TColor right;
        } edges[] = {
            {0.0, kBelowMinimumColour, clRed},
            {1.0, clRed, clBlue},
            {4.0, clBlue, clRed},
            {7.0, clRed, clBlue},
            {8.0, clBlue, clWhite},
            {9.0, clWhite, kAboveMaximumColour},
        };
        for (const auto& e : edges) {
            SCOPED_TRACE(e.edge);
            EXPECT_EQ(colourAt(e.edge, -2), e.left);
            EXPECT_EQ(colourAt(e.edge, 2), e.right);
        }
        // The above-maximum bar ends inside the frame, at the axis' end.
        EXPECT_EQ(colourAt(9.9, 0), TColor(kAboveMaximumColour));
        EXPECT_NE(colourAt(10.0, 2), TColor(kAboveMaximumColour));
    }
}

namespace {

// Counts made by comparison with the edges the histogram returns, as its page draws them:
// bin i holds edges[i] <= v < edges[i + 1], the last bin also its upper edge.
std::vector<int> CountByReturnedEdges(const std::vector<double>& values,
                                      const std::vector<double>& edges) {
    const int bins = static_cast<int>(edges.size()) - 1;
    std::vector<int> counts(bins, 0);
    for (double v : values) {
        for (int i = 0; i < bins; ++i) {
            if (v >= edges[i] && (v < edges[i + 1] || (i == bins - 1 && v == edges[bins]))) {
                ++counts[i];
                break;
            }
        }
    }
    return counts;
}

}  // namespace

TEST(Histogram, ValuesOnInnerEdgesGoInTheBinTheEdgeOpens) {
    // 0.2 lies on the first inner edge; (0.2 - 0.1) / width is just below 1.
    const std::vector<double> values = {0.1, 0.1, 0.2, 0.2, 0.2, 0.3, 0.3, 0.3, 0.3, 0.4};
    const HistogramCounts counts = CountHistogram(values, ChooseBinning(values, true, "", "", 3));
    EXPECT_EQ(counts.edges, (std::vector<double>{0.1, 0.2, 0.30000000000000004, 0.4}));
    EXPECT_EQ(counts.counts, (std::vector<int>{2, 7, 1}));
}

// Decimal data of one to three decimals, as survey tables hold them, with each case's own
// edges added as values too: every bin agrees with the edges the page draws.
TEST(Histogram, RandomDecimalHistogramsAgreeWithTheirEdges) {
    std::mt19937 random(20261212);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    for (int run = 0; run < 400; ++run) {
        const double scale = std::pow(10.0, uniform(1, 3));
        const int bins = uniform(1, 40);
        std::vector<double> values;
        const int n = uniform(2, 60);
        for (int k = 0; k < n; ++k)
            values.push_back(uniform(-500, 500) / scale);
        const bool autoLimits = run % 2 == 0;
        const std::string minText = std::to_string(uniform(-500, 0) / scale);
        const std::string maxText = std::to_string(uniform(1, 500) / scale);
        const HistogramBinning binning = ChooseBinning(values, autoLimits, minText, maxText, bins);
        const HistogramCounts first = CountHistogram(values, binning);
        if (first.Empty())
            continue;
        for (double edge : first.edges)
            values.push_back(edge);
        const HistogramCounts counts = CountHistogram(values, binning);
        ASSERT_EQ(counts.edges, first.edges);
        EXPECT_EQ(counts.counts, CountByReturnedEdges(values, counts.edges))
            << "run " << run << ", " << bins << " bins from " << binning.minimum << " to "
            << binning.maximum;
    }
}

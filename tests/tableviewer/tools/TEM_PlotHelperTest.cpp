/*
 * Checks TEM_PlotHelper, a scale that either passes values through unchanged or maps them to a
 * symmetric logarithmic position. In that mapping, a value within the threshold becomes value /
 * Threshold, and one beyond it becomes log10(|value|) + Offset with the value's sign, where Offset
 * = 1 - log10(Threshold). SetThreshold reads a cutoff text and rounds it down to a power of ten,
 * and the tests pin how unreadable or out-of-range texts fall back to linear. SetAxis then sets a
 * chart axis range through the scale. SetLogLabels fills the axis's custom labels with fixed
 * labels at 1, 0 and -1, a numbered label at each whole position and blank ticks between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "tableviewer/tools/TEM_PlotHelper.h"

namespace {

// The search stays in single precision, which can leave the threshold a hair off its power
// of ten.
constexpr double kNear = 1e-5;

using Labels = std::vector<std::pair<double, std::string>>;

// The labels with a text, in the order written (blank ticks left out).
Labels Texts(const TChartAxis& axis) {
    Labels texts;
    for (const TAxisLabel& label : axis.CustomLabels) {
        // Blank ticks carry the single-space text, so dropping them leaves the numbered labels, in
        // the order SetLogLabels wrote them.
        if (label.Text != " ")
            texts.emplace_back(label.Value, label.Text);
    }
    return texts;
}

// A chart whose left axis takes the positions low .. high from one series.
void Span(TChart& chart, double low, double high) {
    // With an automatic axis the chart takes its range from this series, so low and high are
    // positions, not values that still need scaling.
    auto* series = chart.AddNewSeries<TLineSeries>();
    series->AddXY(0, low);
    series->AddXY(1, high);
}

// With a threshold of 1, SetLogLabels writes these three labels first, ahead of the decade labels,
// so tests compare Texts() against this prefix.
const Labels kFixedAtOne = {{1, "1"}, {0, "0"}, {-1, "-1"}};

}  // namespace

TEST(TEM_PlotHelper, StartsLinear) {
    TEM_PlotHelper scale;
    // A fresh helper is linear, so Scale returns its argument unchanged.
    EXPECT_TRUE(scale.Linear);
    EXPECT_EQ(scale.Scale(-1234.5), -1234.5);
}

TEST(TEM_PlotHelper, CutoffsSetThresholdOffsetLabelAndScale) {
    struct Case {
        const char* cutoff;
        bool linear;
        double threshold;
        double offset;
        const char* label;
        std::vector<std::pair<double, double>> scaled;  // value, position
    };
    // Each expected position follows the formula of the scale: for cutoff 250 the threshold is 100
    // and Offset is 1 - 2 = -1, so 50 gives 50 / 100 = 0.5, 1000 gives 3 - 1 = 2, and -1e6 gives
    // -(6 - 1) = -5.
    const Case cases[] = {
        {"1", false, 1, 1, "1", {{0.5, 0.5}, {1, 1}, {10, 2}, {-100, -3}, {0, 0}}},
        {"0.05", false, 0.01, 3, "0.01", {{0.005, 0.5}, {0.1, 2}, {-0.01, -1}}},
        {"0.00001", false, 0.0001, 5, "0.0001", {{0.00005, 0.5}, {0.01, 3}}},
        {"-5", false, 1, 1, "1", {{5, std::log10(5.0) + 1}}},
        {"250", false, 100, -1, "100", {{50, 0.5}, {1000, 2}, {-1e6, -5}}},
        {"0.3", false, 0.1, 2, "0.1", {{0.1, 1}}},
        // Past the largest threshold the decade search still ends.
        {"1e37", false, 1e37, -36, nullptr, {{1e38, 2}}},
        {"3e38", false, 1e37, -36, nullptr, {{-1e37, -1}}},
        // No number, 0 and texts beyond a float: linear, values pass unchanged.
        {"abc", true, 1, 1, "1", {{-250, -250}, {1e-3, 1e-3}}},
        {"0", true, 1, 1, "1", {{7, 7}}},
        {"1e39", true, 1, 1, "1", {{7, 7}}},
        {"nan", true, 1, 1, "1", {{7, 7}}},
        {"inf", true, 1, 1, "1", {{7, 7}}},
    };
    // A cutoff's sign is dropped (-5 acts as 5), 0.00001 still yields 0.0001 and 3e38 still yields
    // 1e37, so in these cases the threshold stays between 1e-4 and 1e37.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutoff);
        TEM_PlotHelper scale;
        scale.SetThreshold(false, c.cutoff);
        EXPECT_EQ(scale.Linear, c.linear);
        // Threshold is compared relative to its size because the decade search runs in single
        // precision, while NegThreshold must be its exact negation.
        EXPECT_NEAR(scale.Threshold, c.threshold, c.threshold * kNear);
        EXPECT_EQ(scale.NegThreshold, -scale.Threshold);
        EXPECT_NEAR(scale.Offset, c.offset, kNear);
        // The cases at 1e37 pass nullptr, so their label text is not checked.
        if (c.label) {
            EXPECT_EQ(scale.ThresholdLabel, c.label);
        }
        for (const auto& [value, position] : c.scaled)
            EXPECT_NEAR(scale.Scale(value), position, kNear) << value;
    }
}

TEST(TEM_PlotHelper, UnreadableCutoffKeepsTheThresholdAndLinearRequestStillSetsIt) {
    TEM_PlotHelper scale;
    // The first argument asks for linear plotting, yet the cutoff is still read: 250 sets
    // Threshold to 100 and its label, even though Scale then passes 1000 through.
    scale.SetThreshold(true, "250");
    EXPECT_TRUE(scale.Linear);
    EXPECT_NEAR(scale.Threshold, 100, kNear);
    EXPECT_EQ(scale.ThresholdLabel, "100");
    EXPECT_EQ(scale.Scale(1000), 1000);

    // An unreadable cutoff switches to linear but leaves the earlier threshold and label in place.
    scale.SetThreshold(false, "abc");
    EXPECT_TRUE(scale.Linear);
    EXPECT_NEAR(scale.Threshold, 100, kNear);
    EXPECT_EQ(scale.ThresholdLabel, "100");

    scale.SetThreshold(false, "");
    EXPECT_TRUE(scale.Linear);
    // A readable cutoff leaves linear mode again: 2500 gives threshold 1000 and Offset -2, so
    // 10000 lands at log10(10000) - 2 = 2.
    scale.SetThreshold(false, "2500");
    EXPECT_FALSE(scale.Linear);
    EXPECT_NEAR(scale.Scale(10000), 2, kNear);
}

TEST(TEM_PlotHelper, SetAxisRangeAndModes) {
    TChart chart;
    Span(chart, -4, 4);
    TEM_PlotHelper scale;
    scale.SetThreshold(false, "1");
    // Outside linear mode the range is the two values scaled: with threshold 1, -1000 and 1000 map
    // to -(3 + 1) = -4 and 4, which match the series span only by choice of numbers.
    scale.SetAxis(&chart.LeftAxis, false, -1000, 1000);
    EXPECT_FALSE(chart.LeftAxis.Automatic());
    EXPECT_NEAR(chart.LeftAxis.Minimum(), -4, kNear);
    EXPECT_NEAR(chart.LeftAxis.Maximum(), 4, kNear);
    EXPECT_TRUE(chart.LeftAxis.UseCustomLabels);

    // With the automatic flag the axis goes back to the chart, which takes its range from the
    // series.
    scale.SetAxis(&chart.LeftAxis, true, -1000, 1000);
    EXPECT_TRUE(chart.LeftAxis.Automatic());
    EXPECT_NEAR(chart.LeftAxis.Minimum(), -4, kNear) << "from the series";

    // In linear mode the given values become the range as they are, and custom labels are turned
    // off.
    scale.SetThreshold(false, "abc");
    scale.SetAxis(&chart.LeftAxis, false, -1000, 1000);
    EXPECT_EQ(chart.LeftAxis.Minimum(), -1000);
    EXPECT_EQ(chart.LeftAxis.Maximum(), 1000);
    EXPECT_FALSE(chart.LeftAxis.UseCustomLabels) << "linear: automatic labels";

    scale.SetAxis(nullptr, false, 0, 1);  // nothing happens
}

TEST(TEM_PlotHelper, LogLabelsAtThresholdOne) {
    TChart chart;
    Span(chart, -3, 3);
    TEM_PlotHelper scale;
    scale.SetThreshold(false, "1");
    scale.SetLogLabels(&chart.LeftAxis);
    // Decade labels run here from -4 to 3 after the three fixed ones, and each text is the value
    // at its position: position 3 reads 10^(3 - 1) = 100.
    Labels expected = kFixedAtOne;
    const Labels decades = {{-4, "-1000"}, {-3, "-100"}, {-2, "-10"}, {-1, "-1"},
                            {0, "0"},      {1, "1"},     {2, "10"},   {3, "100"}};
    expected.insert(expected.end(), decades.begin(), decades.end());
    EXPECT_EQ(Texts(chart.LeftAxis), expected);

    // Blank ticks: nine tenths on each side of 0, eight per labelled decade but 0.
    const auto& all = chart.LeftAxis.CustomLabels;
    EXPECT_EQ(all.size(), expected.size() + 18 + 7 * 8);
    // The first tenth written, 0.9, comes straight after the fixed label at 1.
    EXPECT_EQ(all[1].Value, 0.9);
    EXPECT_EQ(all[1].Text, " ");
    auto at = [&](double value) {
        for (const TAxisLabel& label : all) {
            if (std::abs(label.Value - value) < 1e-9)
                return label.Text;
        }
        return std::string("(none)");
    };
    // Blank ticks sit at scaled multiples: 20 lies at log10(20) + 1 = 2.301 and -900 at
    // -(log10(900) + 1) = -3.954. By contrast, 0.301 falls inside the linear part, where only
    // tenths are ticked.
    EXPECT_EQ(at(2.301), " ");
    EXPECT_EQ(at(-3.954), " ");
    EXPECT_EQ(at(0.301), "(none)");
}

TEST(TEM_PlotHelper, LogLabelsAtThresholdOneHundredthAndRelabel) {
    TChart chart;
    Span(chart, -1, 5);
    TEM_PlotHelper scale;
    scale.SetThreshold(false, "0.05");
    // 0.05 rounds down to threshold 0.01 with Offset 3, so the fixed labels read 0.01, 0 and
    // -0.01, and position 5 reads 10^(5 - 3) = 100.
    scale.SetLogLabels(&chart.LeftAxis);
    const Labels expected = {{1, "0.01"},   {0, "0"},  {-1, "-0.01"}, {-2, "-0.1"},
                             {-1, "-0.01"}, {0, "0"},  {1, "0.01"},   {2, "0.1"},
                             {3, "1"},      {4, "10"}, {5, "100"}};
    EXPECT_EQ(Texts(chart.LeftAxis), expected);

    scale.SetThreshold(false, "1");
    scale.SetThreshold(false, "10");
    // Relabelling after a new threshold replaces the earlier labels, so the fixed ones now read 10
    // and -10 at positions 1 and -1.
    scale.SetLogLabels(&chart.LeftAxis);
    const Labels fixed = Texts(chart.LeftAxis);
    EXPECT_EQ(fixed[0], (std::pair<double, std::string>{1, "10"}));
    EXPECT_EQ(fixed[2], (std::pair<double, std::string>{-1, "-10"}));
}

TEST(TEM_PlotHelper, LogLabelsWithoutValuesOrFarOut) {
    TChart chart;
    TEM_PlotHelper scale;
    scale.SetThreshold(false, "1");
    scale.SetLogLabels(&chart.LeftAxis);
    EXPECT_EQ(Texts(chart.LeftAxis), kFixedAtOne) << "no series: the fixed labels only";
    // Without a series only the three fixed labels and the 18 blank tenths around 0 are written,
    // 21 labels in all.
    EXPECT_EQ(chart.LeftAxis.CustomLabels.size(), 21u);

    // Positions far beyond any scaled float: decades stop at the limit and labels whose
    // value overflows are left out.
    Span(chart, -1e300, 1e300);
    scale.SetLogLabels(&chart.LeftAxis);
    double lowest = 0;
    double highest = 0;
    for (const TAxisLabel& label : chart.LeftAxis.CustomLabels) {
        lowest = std::min(lowest, label.Value);
        highest = std::max(highest, label.Value);
        EXPECT_EQ(label.Text.find("inf"), std::string::npos);
        EXPECT_EQ(label.Text.find("nan"), std::string::npos);
    }
    EXPECT_LE(highest, TEM_PlotHelper::kLabelPositionLimit + 1);
    EXPECT_GE(lowest, -TEM_PlotHelper::kLabelPositionLimit - 1);
    // The last numbered label is the largest power of ten a double holds.
    EXPECT_EQ(Texts(chart.LeftAxis).back().second, "1E308");
}

// Whatever the cutoff, each whole position on the axis carries the value the scale puts
// there, and each decade beyond the threshold its eight blank ticks: small cutoffs once left
// whole decades between the threshold and 0.1 without a label.
TEST(TEM_PlotHelper, EveryDecadeLabelledForEachCutoff) {
    struct Case {
        const char* cutoff;
        const char* thresholdLabel;
        std::vector<std::string> positiveTexts;  // positions 1, 2, ... 7
    };
    const Case cases[] = {
        {"1", "1", {"1", "10", "100", "1000", "10000", "100000", "1000000"}},
        {"0.01", "0.01", {"0.01", "0.1", "1", "10", "100", "1000", "10000"}},
        {"1e-4", "0.0001", {"0.0001", "0.001", "0.01", "0.1", "1", "10", "100"}},
        {"0.00001", "0.0001", {"0.0001", "0.001", "0.01", "0.1", "1", "10", "100"}},
    };
    constexpr int kReach = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutoff);
        TChart chart;
        Span(chart, -kReach, kReach);
        TEM_PlotHelper scale;
        // 0.00001 yields threshold 0.0001, so its expected texts equal those of 1e-4.
        scale.SetThreshold(false, c.cutoff);
        EXPECT_EQ(scale.ThresholdLabel, c.thresholdLabel);
        scale.SetLogLabels(&chart.LeftAxis);
        const auto& all = chart.LeftAxis.CustomLabels;
        auto textAt = [&](double position) {
            std::string text = "(none)";
            for (const TAxisLabel& label : all) {
                if (std::abs(label.Value - position) < 1e-9 && label.Text != " ")
                    text = label.Text;
            }
            return text;
        };
        auto blanksWithin = [&](double from, double to) {
            int n = 0;
            for (const TAxisLabel& label : all)
                n += label.Text == " " && label.Value > from && label.Value < to;
            return n;
        };
        EXPECT_EQ(textAt(0), "0");
        for (int i = 1; i <= kReach; ++i) {
            const std::string& text = c.positiveTexts[i - 1];
            EXPECT_EQ(textAt(i), text) << "position " << i;
            EXPECT_EQ(textAt(-i), "-" + text) << "position " << -i;
            // The text reads back as the value at its position.
            EXPECT_NEAR(scale.Scale(std::stod(text)), i, kNear);
            // Between i and i + 1, and in its mirror below -i, eight blank ticks stand for the
            // multiples 2 to 9.
            EXPECT_EQ(blanksWithin(i, i + 1), 8) << "decade from " << i;
            EXPECT_EQ(blanksWithin(-i - 1, -i), 8) << "decade from " << -i;
        }
    }
}

// An axis that would show fewer than two numbers labels the multiples inside its decades:
// 2 and 5 times each when that is enough, else 2 to 9 times; an axis showing two decades
// keeps its ticks blank.
TEST(TEM_PlotHelper, MultiplesInsideADecadeGetNumbersWhenTheAxisShowsTooFew) {
    struct Case {
        const char* name;
        const char* cutoff;
        double low, high;  // values the axis spans
        Labels expected;   // the numbered labels the axis shows, in order
    };
    // At threshold 1, the range 1.5 to 45 spans positions 1.176 to 2.653, where only 10 would be
    // numbered. The multiples 2 and 5 of each decade are therefore added, for example 20 at
    // log10(20) + 1 = 2.301. The range 4.5 to 9.1 holds only 5 of those, so every multiple from 5
    // to 9 is numbered instead.
    const Case cases[] = {
        {"two and five suffice",
         "1",
         1.5,
         45,
         {{1.301, "2"}, {1.699, "5"}, {2, "10"}, {2.301, "20"}}},
        {"within one decade",
         "1",
         4.5,
         9.1,
         {{1.699, "5"}, {1.778, "6"}, {1.845, "7"}, {1.903, "8"}, {1.954, "9"}}},
        {"negative, within one decade",
         "1",
         -9.1,
         -4.5,
         {{-1.699, "-5"}, {-1.778, "-6"}, {-1.845, "-7"}, {-1.903, "-8"}, {-1.954, "-9"}}},
        {"small values", "0.01", 0.012, 0.04, {{1.301, "0.02"}, {1.477, "0.03"}, {1.602, "0.04"}}},
        {"inside the linear part", "1", 0.15, 0.55, {{0.5, "0.5"}, {0.2, "0.2"}}},
        {"two decades: blank ticks", "1", 5, 900, {{2, "10"}, {3, "100"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEM_PlotHelper scale;
        scale.SetThreshold(false, c.cutoff);
        TChart chart;
        // The series only gives the chart something to plot; with the automatic flag off, the
        // range comes from low and high scaled.
        Span(chart, 0, 1);
        scale.SetAxis(&chart.LeftAxis, false, static_cast<float>(c.low),
                      static_cast<float>(c.high));
        Labels shown;
        // Numbered labels outside the axis range are not shown. A position written twice, such as
        // a fixed label and the decade label at the same place, counts once.
        for (const auto& [position, text] : Texts(chart.LeftAxis))
            if (position >= chart.LeftAxis.Minimum() && position <= chart.LeftAxis.Maximum() &&
                std::find(shown.begin(), shown.end(), std::pair{position, text}) == shown.end())
                shown.emplace_back(position, text);
        ASSERT_EQ(shown.size(), c.expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i].first, c.expected[i].first, 1e-9) << i;
            EXPECT_EQ(shown[i].second, c.expected[i].second) << i;
        }
    }
}

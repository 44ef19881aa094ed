#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImageReader>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "ChartLabelBoxes.h"
#include "TestEnvironment.h"
#include "platform/chart/TChart.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TFont.h"

namespace {

TColor PixelAt(const QImage& image, int x, int y) {
    return FromQRgb(image.pixel(x, y));
}

// A chart with one point series over x 10..20 and y 100..300.
struct PointChart {
    TChart chart;
    TPointSeries* series;
    PointChart() {
        series = chart.AddNewSeries<TPointSeries>();
        series->AddXY(10, 100);
        series->AddXY(20, 300);
        series->AddXY(15, 200);
    }
};

}  // namespace

TEST(TChartScale, AxisEndsLieOnThePlotRectangleEdges) {
    PointChart c;
    const TRect plot = c.chart.ChartRect();
    ASSERT_GT(plot.Width(), 100);
    ASSERT_GT(plot.Height(), 100);
    EXPECT_EQ(c.chart.BottomAxis.CalcXPosValue(10), plot.Left);
    EXPECT_EQ(c.chart.BottomAxis.CalcXPosValue(20), plot.Right);
    EXPECT_EQ(c.chart.LeftAxis.CalcYPosValue(100), plot.Bottom);
    EXPECT_EQ(c.chart.LeftAxis.CalcYPosValue(300), plot.Top);

    c.chart.BottomAxis.Inverted = true;
    c.chart.LeftAxis.Inverted = true;
    EXPECT_EQ(c.chart.BottomAxis.CalcXPosValue(10), plot.Right);
    EXPECT_EQ(c.chart.LeftAxis.CalcYPosValue(100), plot.Top);

    for (double v : {10.0, 12.5, 19.0})
        EXPECT_NEAR(c.chart.BottomAxis.PixelToValue(c.chart.BottomAxis.ValueToPixel(v)), v, 1e-9);

    c.chart.LeftAxis.Inverted = false;
    c.chart.LeftAxis.MinimumOffset = 5;
    c.chart.LeftAxis.MaximumOffset = 7;
    EXPECT_EQ(c.chart.LeftAxis.CalcYPosValue(100), plot.Bottom - 5);
    EXPECT_EQ(c.chart.LeftAxis.CalcYPosValue(300), plot.Top + 7);
}

TEST(TChartScale, ValuesWithoutAPixelGiveSafeIntegers) {
    PointChart c;
    const int start = c.chart.BottomAxis.CalcXPosValue(10);
    EXPECT_EQ(c.chart.BottomAxis.CalcXPosValue(std::nan("")), start);
    EXPECT_LE(std::abs(c.chart.BottomAxis.CalcXPosValue(1e300)), 1000000);
    c.chart.LeftAxis.SetMinMax(5, 5);  // zero width: every value maps to one end
    EXPECT_EQ(c.chart.LeftAxis.CalcYPosValue(7), c.chart.ChartRect().Bottom);
}

TEST(TChartScale, LogarithmicDecadesAreEvenlySpaced) {
    TChart chart;
    TLineSeries* series = chart.AddNewSeries<TLineSeries>();
    for (double x : {-5.0, 0.0, 1.0, 10.0, 100.0, 1000.0})
        series->AddXY(x, x);
    chart.BottomAxis.Logarithmic = true;
    double minimum = 0;
    double maximum = 0;
    ASSERT_TRUE(chart.BottomAxis.CalcMinMaxFromSeries(minimum, maximum));
    EXPECT_EQ(minimum, 1.0);  // 0 and below are left out
    EXPECT_EQ(maximum, 1000.0);
    const double p1 = chart.BottomAxis.ValueToPixel(1);
    const double p10 = chart.BottomAxis.ValueToPixel(10);
    const double p100 = chart.BottomAxis.ValueToPixel(100);
    const double p1000 = chart.BottomAxis.ValueToPixel(1000);
    EXPECT_GT(p10 - p1, 10);
    EXPECT_NEAR(p100 - p10, p10 - p1, 1e-9);
    EXPECT_NEAR(p1000 - p100, p10 - p1, 1e-9);
    EXPECT_NEAR(chart.BottomAxis.PixelToValue(p100), 100, 1e-9);
    const auto labels = chart.Layout().Axis(TAxisPosition::Bottom).Labels;
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].Text, "1");
    EXPECT_EQ(labels[3].Text, "1000");
}

TEST(TChartAxis, AutomaticRangesComeFromActiveSeriesOfTheAxis) {
    TChart chart;
    // Before any series: a usable range, not a collapsed one.
    EXPECT_LT(chart.LeftAxis.Minimum(), chart.LeftAxis.Maximum());

    TPointSeries* left = chart.AddNewSeries<TPointSeries>();
    left->AddXY(1, 10);
    left->AddXY(3, 20);
    TPointSeries* right = chart.AddNewSeries<TPointSeries>();
    right->VertAxis = aRightAxis;
    right->AddXY(-2, 500);
    TPointSeries* both = chart.AddNewSeries<TPointSeries>();
    both->VertAxis = aBothVertAxis;
    both->AddXY(2, -7);

    EXPECT_EQ(chart.LeftAxis.Minimum(), -7);
    EXPECT_EQ(chart.LeftAxis.Maximum(), 20);
    EXPECT_EQ(chart.RightAxis.Minimum(), -7);
    EXPECT_EQ(chart.RightAxis.Maximum(), 500);
    EXPECT_EQ(chart.BottomAxis.Minimum(), -2);

    right->Active = false;
    EXPECT_EQ(chart.RightAxis.Maximum(), -7 + 1.0);  // one value left: widened by 1
    EXPECT_EQ(chart.BottomAxis.Minimum(), 1);

    // Bars rise from 0.
    TBarSeries* bars = chart.AddNewSeries<TBarSeries>();
    bars->AddXY(2, 40);
    EXPECT_EQ(chart.LeftAxis.Maximum(), 40);
    THorizBarSeries* horizontal = chart.AddNewSeries<THorizBarSeries>();
    horizontal->AddXY(100, 3);
    EXPECT_EQ(chart.BottomAxis.Maximum(), 100);
}

TEST(TChartAxis, ManualAndHalfAutomaticRanges) {
    PointChart c;
    TChartAxis& axis = c.chart.LeftAxis;
    axis.SetMinMax(50, -50);  // swapped
    EXPECT_FALSE(axis.Automatic());
    EXPECT_EQ(axis.Minimum(), -50);
    EXPECT_EQ(axis.Maximum(), 50);
    double minimum = 0;
    double maximum = 0;
    ASSERT_TRUE(axis.CalcMinMaxFromSeries(minimum, maximum));
    EXPECT_EQ(minimum, 100);  // what automatic would give; not applied
    EXPECT_EQ(axis.Minimum(), -50);

    axis.SetMinMax(0, 1000);
    axis.SetAutomaticMinimum(true);
    EXPECT_TRUE(axis.AutomaticMinimum());
    EXPECT_EQ(axis.Minimum(), 100);
    EXPECT_EQ(axis.Maximum(), 1000);

    // Switching automatic off keeps the range in effect.
    axis.SetAutomatic(true);
    axis.SetAutomatic(false);
    c.series->AddXY(0, 5000);
    EXPECT_EQ(axis.Maximum(), 300);
}

TEST(TChartAxis, CustomLabelsInsideTheRangeReplaceTheAutomaticOnes) {
    PointChart c;
    TChartAxis& axis = c.chart.BottomAxis;
    axis.UseCustomLabels = true;
    axis.AddCustomLabel(12, "twelve");
    axis.AddCustomLabel(25, "outside");
    axis.AddCustomLabel(18, " ");
    // Written twice, as the TEM scale writes 0 and its threshold: shown (and painted) once.
    axis.AddCustomLabel(12, "twelve");
    const auto labels = c.chart.Layout().Axis(TAxisPosition::Bottom).Labels;
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].Value, 12);
    EXPECT_EQ(labels[0].Text, "twelve");
    EXPECT_EQ(labels[1].Text, " ");
    axis.ClearCustomLabels();
    EXPECT_TRUE(c.chart.Layout().Axis(TAxisPosition::Bottom).Labels.empty());
}

TEST(TChartAxis, AutomaticLabelsFollowTheIncrement) {
    PointChart c;
    c.chart.LeftAxis.SetMinMax(0, 100);
    c.chart.LeftAxis.Increment = 25;
    auto labels = c.chart.Layout().Axis(TAxisPosition::Left).Labels;
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[1].Text, "25");
    // Too small for the room: a multiple of it.
    c.chart.LeftAxis.Increment = 0.5;
    labels = c.chart.Layout().Axis(TAxisPosition::Left).Labels;
    ASSERT_GE(labels.size(), 2u);
    const double step = labels[1].Value - labels[0].Value;
    EXPECT_NEAR(std::fmod(step, 0.5), 0.0, 1e-9);
    EXPECT_GT(step, 0.5);
}

namespace {

// An axis range named for what it shows.
struct NamedRange {
    const char* name;
    double from;
    double to;
};

// Every label parses back (in plain decimals unless exponents are allowed) to its tick value
// within a thousandth of the step between ticks (on a log axis, of the tick itself when that
// is smaller), and no two read alike.
void ExpectLabelsReadBack(const std::vector<TAxisLabel>& labels, bool log, bool exponents = false) {
    ASSERT_GE(labels.size(), 2u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const TAxisLabel& label = labels[i];
        SCOPED_TRACE(label.Text);
        if (!exponents) {
            EXPECT_EQ(label.Text.find_first_of("eE"), std::string::npos);
        }
        double read = 0.0;
        const char* end = label.Text.data() + label.Text.size();
        const auto parsed = std::from_chars(label.Text.data(), end, read);
        ASSERT_TRUE(parsed.ec == std::errc() && parsed.ptr == end);
        const double neighbour = labels[i == 0 ? 1 : i - 1].Value;
        const double spacing = std::abs(label.Value - neighbour);
        const double step = log ? std::min(spacing, label.Value) : spacing;
        EXPECT_NEAR(read, label.Value, step * 1e-3);
        if (i > 0) {
            EXPECT_NE(label.Text, labels[i - 1].Text);
        }
    }
}

}  // namespace

TEST(TChartAxis, LabelsReadBackAsTheirValuesAtAnyMagnitude) {
    // The range of each axis in units of the magnitude: steps near the unit, a tenth of it
    // and a fiftieth of it, and a range across zero.
    const NamedRange spans[] = {
        {"units", 1, 9}, {"tenths", 3, 3.6}, {"fiftieths", 5, 5.1}, {"across zero", -2, 2}};
    for (int power = -9; power <= 12; ++power) {
        const double magnitude = std::pow(10.0, power);
        for (const NamedRange& span : spans) {
            SCOPED_TRACE("1e" + std::to_string(power) + " " + span.name);
            // Wide enough for several labels of thirteen digits along the bottom.
            TChart chart;
            chart.Width = 800;
            chart.Height = 400;
            chart.LeftAxis.SetMinMax(span.from * magnitude, span.to * magnitude);
            chart.BottomAxis.SetMinMax(span.from * magnitude, span.to * magnitude);
            const TChartLayout layout = chart.Layout();
            ExpectLabelsReadBack(layout.Axis(TAxisPosition::Left).Labels, false);
            ExpectLabelsReadBack(layout.Axis(TAxisPosition::Bottom).Labels, false);
        }
    }
    // Log axes: decades from 1e-9 to 1e12, and spans inside one decade (steps between).
    struct LogSpan {
        double from;
        double to;
    };
    const LogSpan logSpans[] = {{1e-9, 1e-3}, {1e-6, 1e3},  {1e3, 1e12},
                                {2e-9, 8e-9}, {2e-6, 7e-6}, {2e11, 9e11}};
    for (const LogSpan& span : logSpans) {
        SCOPED_TRACE(std::to_string(span.from) + " .. " + std::to_string(span.to));
        TChart chart;
        chart.Width = chart.Height = 400;
        chart.LeftAxis.Logarithmic = true;
        chart.LeftAxis.SetMinMax(span.from, span.to);
        ExpectLabelsReadBack(chart.Layout().Axis(TAxisPosition::Left).Labels, true);
    }
}

// A LAS log at its narrowest, and wider charts, over the ranges survey curves take: every
// value axis shows at least two labels, each reading back as its tick, however narrow the
// chart or small, large or short the range.
TEST(TChartAxis, EveryAxisShowsTwoLabelsThatReadBackAtAnyWidthAndRange) {
    const NamedRange ranges[] = {
        {"tiny curve", 1e-20, 4e-18},     {"one to 75,000", 1, 75000},
        {"survey span", 1e-9, 1e12},      {"a 1e30 spike", 1e-20, 1e30},
        {"within one decade", 0.1, 1},    {"inside a decade", 2.1, 2.9},
        {"huge and short", 1e25, 3e25},   {"near 1e12", 999999995904.0, 1000000000000.0},
        {"across zero", -0.0005, 0.0007},
    };
    const int widths[] = {120, 160, 240, 400, 800};
    for (const NamedRange& range : ranges) {
        for (bool log : {false, true}) {
            if (log && !(range.from > 0))
                continue;
            for (int width : widths) {
                for (TAxisPosition position : {TAxisPosition::Bottom, TAxisPosition::Left}) {
                    const bool bottom = position == TAxisPosition::Bottom;
                    SCOPED_TRACE(std::string(range.name) + (log ? " Log10" : " linear") +
                                 (bottom ? " bottom " : " left ") + std::to_string(width));
                    TChart chart;
                    chart.Width = bottom ? width : 400;
                    chart.Height = bottom ? 400 : width;
                    TChartAxis& axis = bottom ? chart.BottomAxis : chart.LeftAxis;
                    axis.Logarithmic = log;
                    axis.SetMinMax(range.from, range.to);
                    const std::vector<TAxisLabel> labels = chart.Layout().Axis(position).Labels;
                    ExpectLabelsReadBack(labels, log, true);
                    const double slack = 1e-9 * (range.to - range.from);
                    for (const TAxisLabel& label : labels) {
                        EXPECT_GE(label.Value, range.from - slack);
                        EXPECT_LE(label.Value, range.to + slack);
                    }
                    // A log axis of one decade or less also labels steps inside it.
                    if (log && range.to / range.from <= 10.0 && width >= 240 && !bottom) {
                        EXPECT_GE(labels.size(), 3u);
                    }
                }
            }
        }
    }
}

// A log chart at its narrowest (120 pixels, depth labels beside it, its plot kept off the
// frame) and a chart as low, over ranges at every magnitude from 1e-20 to 1e30, linear and
// Log10: at least two labels, each reading back as its value, their texts apart as the
// renderer's font measures them and inside the chart. Guards "0.28860.31400" and
// "203.109204.718", end labels drawn over each other, and the two exponent labels of
// 1e-20 .. 1e21 running into one another.
TEST(TChartAxis, LabelsOfANarrowChartStandApartAndReadBack) {
    constexpr int kNarrow = 120;
    constexpr int kDataMargin = 8;
    // Spans in units of the magnitude: a decade, the ends of real logs that crowded, half a
    // decade, seven digits alike, and a span across zero.
    const NamedRange spans[] = {{"units", 1, 9},
                                {"resistivity", 2.886, 3.14},
                                {"caliper", 1.317, 1.36129},
                                {"sonic", 2.03109, 2.04718},
                                {"half decade", 5, 10},
                                {"seven digits", 1.000001, 1.000009},
                                {"across zero", -2, 3}};
    std::vector<std::pair<std::string, NamedRange>> ranges;
    for (int power = -20; power <= 30; ++power) {
        const double magnitude = std::pow(10.0, power);
        for (const NamedRange& span : spans)
            ranges.push_back({std::string(span.name) + " 1e" + std::to_string(power),
                              NamedRange{span.name, span.from * magnitude, span.to * magnitude}});
    }
    const NamedRange wide[] = {{"exponents", 1e-20, 1e21},
                               {"a 1e30 spike", 1e-20, 1e30},
                               {"survey span", 1e-9, 1e12},
                               {"near 1e12", 999999995904.0, 1000000000000.0},
                               {"Kansas log", 500, 1000}};
    for (const NamedRange& range : wide)
        ranges.push_back({range.name, range});
    for (const auto& [name, range] : ranges) {
        for (bool log : {false, true}) {
            if (log && !(range.from > 0))
                continue;
            for (TAxisPosition position : {TAxisPosition::Bottom, TAxisPosition::Left}) {
                const bool bottom = position == TAxisPosition::Bottom;
                SCOPED_TRACE(name + (log ? " Log10" : " linear") + (bottom ? " bottom" : " left"));
                TChart chart;
                chart.Title.Caption = "RT90";
                chart.Width = bottom ? kNarrow : 400;
                chart.Height = bottom ? 500 : kNarrow;
                TChartAxis& value = bottom ? chart.BottomAxis : chart.LeftAxis;
                TChartAxis& other = bottom ? chart.LeftAxis : chart.BottomAxis;
                other.SetMinMax(1670.125, 1684.5);
                other.Inverted = bottom;
                value.Logarithmic = log;
                value.SetMinMax(range.from, range.to);
                value.MinimumOffset = value.MaximumOffset = kDataMargin;
                const TChartLayout layout = chart.Layout();
                const std::vector<TAxisLabel>& labels = layout.Axis(position).Labels;
                ExpectLabelsReadBack(labels, log, true);
                const std::vector<LabelBox> boxes = LabelBoxes(chart, layout, position);
                EXPECT_EQ(OverlappingLabels(boxes), "");
                for (const LabelBox& box : boxes) {
                    EXPECT_LE(box.row, 1) << box.text;
                    if (bottom) {
                        EXPECT_GE(box.from, 0) << box.text;
                        EXPECT_LE(box.to, chart.Width) << box.text;
                    }
                }
            }
        }
    }
}

TEST(TChartAxis, LabelTexts) {
    EXPECT_EQ(FormatAxisValue(0.25, 0.25), "0.25");
    EXPECT_EQ(FormatAxisValue(7000000, 500000), "7000000");
    EXPECT_EQ(FormatAxisValue(-0.0000000001, 0.5), "0.0");
    // The 1e-6 decade of a decay in V/A, and a step that is no power of ten.
    EXPECT_EQ(FormatAxisValue(1e-6, 1e-6), "0.000001");
    EXPECT_EQ(FormatAxisValue(4e-9, 2e-9), "0.000000004");
    EXPECT_EQ(FormatAxisValue(1.5e12, 5e11), "1500000000000");
    // Beyond what fixed decimals show well, the number printer's form, rounded to the step.
    EXPECT_EQ(FormatAxisValue(3.0000000000000004e-19, 1e-19), "3e-19");
    EXPECT_EQ(FormatAxisValue(2.5e-18, 5e-19), "2.5e-18");
    EXPECT_EQ(FormatAxisValue(1e30, 1e30), "1e+30");
    EXPECT_EQ(FormatAxisValue(2e15, 5e14), "2e+15");
    EXPECT_EQ(FormatAxisValue(1e-30, 1e-18), "0");
    EXPECT_EQ(FormatAxisDate(0, false), "1899-12-30");
    EXPECT_EQ(FormatAxisDate(45658.75, true), "2025-01-01 18:00");
}

TEST(TChart, AddingPointsInvalidatesOnceUntilPainted) {
    TChart chart;
    int invalidations = 0;
    chart.OnInvalidate = [&] { ++invalidations; };
    TPointSeries* series = chart.AddNewSeries<TPointSeries>();
    for (int i = 0; i < 1000; ++i)
        series->AddXY(i, i);
    EXPECT_EQ(invalidations, 1);
    chart.Painted();
    series->AddXY(5, 5, "five", clRed);
    EXPECT_EQ(invalidations, 2);
    EXPECT_EQ(series->Label(5), "");
    EXPECT_EQ(series->Label(1000), "five");
    EXPECT_EQ(series->ValueColor(1000), clRed);
    EXPECT_EQ(series->ValueColor(0), series->SeriesColor);
}

TEST(TChart, SeriesListOwnsAndHandsOver) {
    TChart chart;
    TLineSeries* line = chart.AddNewSeries<TLineSeries>();
    TFastLineSeries* fast = chart.AddNewSeries<TFastLineSeries>();
    EXPECT_NE(line->SeriesColor, fast->SeriesColor);
    EXPECT_EQ(fast->ParentChart(), &chart);
    std::unique_ptr<TChartSeries> taken = chart.RemoveSeries(line);
    ASSERT_EQ(taken.get(), line);
    EXPECT_EQ(line->ParentChart(), nullptr);
    EXPECT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.RemoveSeries(line), nullptr);
    chart.RemoveAllSeries();
    EXPECT_EQ(chart.SeriesCount(), 0);
}

TEST(TChart, AssignCopiesSettingsAndSeriesAssignCopiesPoints) {
    PointChart source;
    source.chart.Title.Caption = "Source";
    source.chart.LeftAxis.Inverted = true;
    source.chart.LeftAxis.SetMinMax(0, 50);
    source.series->Tag = 7;
    source.series->Pointer.Style = psHexagon;
    source.series->AddXY(1, 2, "labelled", clRed);

    TChart copy;
    copy.Assign(source.chart);
    EXPECT_EQ(copy.Title.Caption, "Source");
    EXPECT_TRUE(copy.LeftAxis.Inverted);
    EXPECT_EQ(copy.LeftAxis.Maximum(), 50);
    EXPECT_EQ(copy.SeriesCount(), 0);

    TPointSeries* series = copy.AddNewSeries<TPointSeries>();
    series->AssignValues(*source.series);
    EXPECT_EQ(series->Count(), 4);
    EXPECT_EQ(series->Tag, 0);
    EXPECT_EQ(series->Pointer.Style, psRectangle);
    series->Assign(*source.series);
    EXPECT_EQ(series->Tag, 7);
    EXPECT_EQ(series->Pointer.Style, psHexagon);
    EXPECT_EQ(series->Label(3), "labelled");
    EXPECT_EQ(series->ValueColor(3), clRed);
    EXPECT_EQ(series->MaxYValue(), 300);
}

TEST(TChart, ClickedFindsThePointUnderThePixel) {
    PointChart c;
    const int x = c.chart.BottomAxis.CalcXPosValue(15);
    const int y = c.chart.LeftAxis.CalcYPosValue(200);
    EXPECT_EQ(c.series->Clicked(x + 2, y - 2), 2);
    EXPECT_EQ(c.series->Clicked(x + 30, y), -1);
    c.series->Active = false;
    EXPECT_EQ(c.series->Clicked(x, y), -1);
}

TEST(TChart, ClickReportsThePointBeforeTheChart) {
    PointChart c;
    c.chart.Title.Caption = "Title";
    std::string events;
    c.series->OnClick = [&](TChartSeries*, int index, TMouseButton, TShiftState, int, int) {
        events += "series " + std::to_string(index) + ";";
    };
    c.chart.OnClickSeries = [&](TChart*, TChartSeries* series, int index, TMouseButton,
                                TShiftState shift, int, int) {
        events +=
            "chart series " + std::to_string(index) + (shift.Contains(ssShift) ? " shift;" : ";");
    };
    c.chart.OnClickTitle = [&](TObject*, TMouseButton, TShiftState, int, int) {
        events += "title;";
    };
    c.chart.OnClickAxis = [&](TChart*, TChartAxis* axis, TMouseButton, TShiftState, int, int) {
        events += axis == &c.chart.LeftAxis ? "left axis;" : "other axis;";
    };
    c.chart.OnClick = [&](TObject*) { events += "chart"; };

    const int x = c.chart.BottomAxis.CalcXPosValue(20);
    const int y = c.chart.LeftAxis.CalcYPosValue(300);
    c.chart.Click(mbLeft, ssShift, x, y);
    EXPECT_EQ(events, "series 1;chart series 1 shift;chart");

    events.clear();
    const TChartLayout layout = c.chart.Layout();
    c.chart.Click(mbLeft, 0, (layout.TitleRect.Left + layout.TitleRect.Right) / 2,
                  layout.TitleRect.Top + 2);
    EXPECT_EQ(events, "title;chart");

    events.clear();
    const TRect area = layout.Axis(TAxisPosition::Left).Area;
    c.chart.Click(mbLeft, 0, area.Left + 2, (area.Top + area.Bottom) / 2);
    EXPECT_EQ(events, "left axis;chart");
}

TEST(TChart, ZoomMakesAxesManualAndUndoRestoresThem) {
    PointChart c;
    int zooms = 0;
    c.chart.OnZoom = [&](TObject*) { ++zooms; };
    const int x0 = c.chart.BottomAxis.CalcXPosValue(12);
    const int x1 = c.chart.BottomAxis.CalcXPosValue(16);
    const int y0 = c.chart.LeftAxis.CalcYPosValue(250);
    const int y1 = c.chart.LeftAxis.CalcYPosValue(150);
    c.chart.ZoomRect(TRect{x0, y0, x1, y1});
    EXPECT_EQ(zooms, 1);
    EXPECT_NEAR(c.chart.BottomAxis.Minimum(), 12, 0.1);
    EXPECT_NEAR(c.chart.BottomAxis.Maximum(), 16, 0.1);
    EXPECT_NEAR(c.chart.LeftAxis.Minimum(), 150, 2);
    EXPECT_NEAR(c.chart.LeftAxis.Maximum(), 250, 2);
    c.chart.UndoZoom();
    EXPECT_TRUE(c.chart.LeftAxis.Automatic());
    EXPECT_EQ(c.chart.BottomAxis.Maximum(), 20);

    // Horizontal panning only: dragging right by a tenth of the axis shows lower values.
    int scrolls = 0;
    c.chart.OnScroll = [&](TObject*) { ++scrolls; };
    c.chart.AllowPanning = pmHorizontal;
    const double perPixel = 10.0 / c.chart.ChartRect().Width();
    c.chart.Scroll(20, 30);
    EXPECT_EQ(scrolls, 1);
    EXPECT_NEAR(c.chart.BottomAxis.Minimum(), 10 - 20 * perPixel, 1e-9);
    EXPECT_TRUE(c.chart.LeftAxis.Automatic());
}

TEST(TChart, AZoomOrScrollNeverChangesWhichAxesShow) {
    PointChart c;
    const TChartLayout before = c.chart.Layout();
    ASSERT_FALSE(before.Axis(TAxisPosition::Top).Shown);
    ASSERT_FALSE(before.Axis(TAxisPosition::Right).Shown);
    const TRect plot = before.PlotRect;
    c.chart.ZoomRect(TRect{plot.Left + 20, plot.Top + 20, plot.Right - 20, plot.Bottom - 20});
    c.chart.Scroll(5, 5);
    const TChartLayout after = c.chart.Layout();
    EXPECT_FALSE(after.Axis(TAxisPosition::Top).Shown);
    EXPECT_FALSE(after.Axis(TAxisPosition::Right).Shown);
    EXPECT_TRUE(c.chart.TopAxis.Automatic());
    // The plot keeps its rows: no axis grew over it.
    EXPECT_EQ(after.PlotRect.Top, plot.Top);
    EXPECT_EQ(after.PlotRect.Bottom, plot.Bottom);

    // A top axis given a range of its own keeps it, and keeps showing, through zoom and undo.
    c.chart.TopAxis.SetMinMax(0, 1);
    c.chart.ZoomRect(TRect{plot.Left + 20, plot.Top + 20, plot.Right - 20, plot.Bottom - 20});
    c.chart.UndoZoom();
    EXPECT_TRUE(c.chart.Layout().Axis(TAxisPosition::Top).Shown);
    EXPECT_EQ(c.chart.TopAxis.Minimum(), 0);
    EXPECT_EQ(c.chart.TopAxis.Maximum(), 1);
}

TEST(TChartRender, PointsLinesAndHiddenParts) {
    TChart chart;
    chart.Legend.Visible = false;
    TPointSeries* points = chart.AddNewSeries<TPointSeries>();
    points->Pointer.Pen.Visible = false;
    points->Pointer.HorizSize = 3;
    points->Pointer.VertSize = 3;
    points->AddXY(0, 0, "", clRed);
    points->AddXY(10, 10, "", 0xFBF399);
    TLineSeries* line = chart.AddNewSeries<TLineSeries>();
    line->AddXY(0, 10, "", clBlue);
    line->AddXY(10, 0, "", clLime);  // the segment takes the colour of its end point
    TPointSeries* hidden = chart.AddNewSeries<TPointSeries>();
    hidden->Active = false;
    hidden->AddXY(2, 8, "", clFuchsia);

    const QImage image = chart.RenderImage();
    ASSERT_EQ(image.size(), QSize(chart.Width, chart.Height));
    const int x = chart.BottomAxis.CalcXPosValue(10);
    const int y = chart.LeftAxis.CalcYPosValue(10);
    EXPECT_EQ(PixelAt(image, x - 1, y + 1), 0xFBF399u);
    EXPECT_EQ(ToQColor(PixelAt(image, x - 1, y + 1)), QColor(0x99, 0xF3, 0xFB));
    const int x0 = chart.BottomAxis.CalcXPosValue(0);
    const int y0 = chart.LeftAxis.CalcYPosValue(0);
    EXPECT_EQ(PixelAt(image, x0 + 1, y0 - 1), clRed);
    // Just outside the marker: background.
    EXPECT_EQ(PixelAt(image, x0 + 10, y0 - 1), clWhite);
    const int midX = chart.BottomAxis.CalcXPosValue(5);
    const int midY = chart.LeftAxis.CalcYPosValue(5);
    bool lime = false;
    for (int dy = -1; dy <= 1; ++dy)
        lime |= PixelAt(image, midX, midY + dy) == clLime;
    EXPECT_TRUE(lime);
    // The inactive series leaves no pixel.
    for (int yy = 0; yy < image.height(); ++yy)
        for (int xx = 0; xx < image.width(); ++xx)
            ASSERT_NE(PixelAt(image, xx, yy), clFuchsia);
}

TEST(TChartRender, HiddenAxesAndTitleLeaveOnlyTheBackground) {
    TChart chart;
    chart.Title.Caption = "Title";
    chart.Title.Visible = false;
    chart.Legend.Visible = false;
    chart.AxisVisible = false;
    chart.FrameVisible = false;
    chart.AddNewSeries<TPointSeries>();
    const QImage image = chart.RenderImage(120, 90);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(PixelAt(image, x, y), clWhite) << x << "," << y;
}

TEST(TChartRender, HorizontalBarsFormAGapFreeBand) {
    TChart chart;
    chart.Legend.Visible = false;
    chart.Width = 300;
    chart.Height = 700;  // more pixels than bars per colour change, fewer than bars
    THorizBarSeries* bars = chart.AddNewSeries<THorizBarSeries>();
    bars->VertAxis = aRightAxis;
    const int count = 4095;
    const double step = 1000.0 / 4096;
    for (int i = 0; i < count; ++i)
        bars->AddXY(100, i * step, "", (i / 16) % 2 ? clRed : clBlue);
    chart.RightAxis.SetMinMax(0, 1000);
    chart.BottomAxis.SetMinMax(0, 100);
    const QImage image = chart.RenderImage();
    const int x = chart.BottomAxis.CalcXPosValue(50);
    const int from = chart.RightAxis.CalcYPosValue((count - 1) * step);
    const int to = chart.RightAxis.CalcYPosValue(0);
    // The plot frame covers the first and last rows.
    for (int y = from + 1; y < to; ++y) {
        const TColor c = PixelAt(image, x, y);
        ASSERT_TRUE(c == clRed || c == clBlue) << "gap at " << y;
    }
    // A bar's colour at its own value, away from the colour changes.
    EXPECT_EQ(PixelAt(image, x, chart.RightAxis.CalcYPosValue(24 * step)), clRed);
    EXPECT_EQ(PixelAt(image, x, chart.RightAxis.CalcYPosValue(40 * step)), clBlue);
}

TEST(TChartRender, AfterDrawSketchReachesTheSavedImage) {
    PointChart c;
    c.chart.OnAfterDraw = [](TChart*, TCanvas& canvas) {
        canvas.Pen.Color = clFuchsia;
        canvas.MoveTo(5, 5);
        canvas.LineTo(50, 5);
    };
    const std::string path = TestFolder() + "chart.png";
    ASSERT_TRUE(c.chart.SaveToImageFile(path).ok());
    QImage saved(QString::fromStdString(path));
    ASSERT_EQ(saved.size(), QSize(c.chart.Width, c.chart.Height));
    EXPECT_EQ(FromQRgb(saved.pixel(20, 5)), clFuchsia);

    ASSERT_TRUE(c.chart.SaveToBitmapFile(TestFolder() + "big.bmp", TRect{0, 0, 1000, 600}).ok());
    QImageReader reader(QString::fromStdString(TestFolder() + "big.bmp"));
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    EXPECT_EQ(reader.size(), QSize(1000, 600));
}

TEST(TChartAxis, BottomLabelsNeverOverlap) {
    // Ranges whose labels need a decimal place are the ones that crowded: the room for a
    // label was measured on the first guess at its text, which could be narrower.
    const std::pair<double, double> ranges[] = {
        {0.0, 4.284}, {-17.984, -2.066}, {0.0, 1.0}, {1000.0, 1000.75}, {-0.003, 0.0041}};
    for (const auto& [low, high] : ranges) {
        PointChart c;
        c.chart.Width = 400;
        c.chart.Height = 200;
        c.chart.BottomAxis.SetAutomatic(false);
        c.chart.BottomAxis.SetMinMax(low, high);
        const TAxisLayout axis = c.chart.Layout().Axis(TAxisPosition::Bottom);
        ASSERT_GE(axis.Labels.size(), 2u) << low;
        const QFontMetrics metrics(ToQFont(c.chart.BottomAxis.LabelsFont));
        for (std::size_t i = 1; i < axis.Labels.size(); ++i) {
            const double gap = std::abs(axis.Scale.ValueToPixel(axis.Labels[i].Value) -
                                        axis.Scale.ValueToPixel(axis.Labels[i - 1].Value));
            const int halves =
                (metrics.horizontalAdvance(QString::fromStdString(axis.Labels[i].Text)) +
                 metrics.horizontalAdvance(QString::fromStdString(axis.Labels[i - 1].Text))) /
                2;
            EXPECT_GT(gap, halves) << low << ".." << high << " at " << axis.Labels[i].Text;
        }
    }
}

// The histogram's chart: a long value at either end of the bottom axis, with and without the
// right axis of a cumulative count beside it. Half of the end label lies beyond the plot, and
// the chart's edge cut "1000000000000" where the right axis's labels left it too little room.
TEST(TChartAxis, EndLabelsOfTheBottomAxisStayInsideTheChart) {
    for (bool rightAxis : {false, true}) {
        SCOPED_TRACE(rightAxis ? "with right axis" : "left axis only");
        PointChart c;
        c.chart.Width = 800;
        c.chart.Height = 400;
        if (rightAxis) {
            TChartSeries* count = c.chart.AddNewSeries<TLineSeries>();
            count->VertAxis = aRightAxis;
            for (int i = 1; i <= 39; ++i)
                count->AddXY(10 + i * 0.25, i);
            c.chart.RightAxis.Title = "Cumulative Count";
        }
        // Labels as wide as the screen's fonts draw them under a window system.
        c.chart.BottomAxis.LabelsFont.Height = -16;
        c.chart.BottomAxis.SetMinMax(999999805000.75, 1000000000000.0);
        const TAxisLayout axis = c.chart.Layout().Axis(TAxisPosition::Bottom);
        ASSERT_GE(axis.Labels.size(), 2u);
        const QFontMetrics metrics(ToQFont(c.chart.BottomAxis.LabelsFont));
        for (const TAxisLabel& label : axis.Labels) {
            const double centre = axis.Scale.ValueToPixel(label.Value);
            const double half = metrics.horizontalAdvance(QString::fromStdString(label.Text)) / 2.0;
            EXPECT_GE(centre - half, 0.0) << label.Text;
            EXPECT_LE(centre + half, c.chart.Width) << label.Text;
        }
    }
}

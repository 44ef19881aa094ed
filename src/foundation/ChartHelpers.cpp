#include "foundation/ChartHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/PrintfC.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"

namespace {

// The length of a range whose ends are equal, so that callers may divide by it.
constexpr double kSingleValueRange = 0.0001;
// Label changes of the axes can move the plot edges; a few rounds settle them.
constexpr int kEqualAxesRounds = 3;
constexpr int kTrendLineWidth = 2;
// UTF-8 superscript two.
constexpr const char* kSquared = "\xC2\xB2";

struct Range {
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();
    void Widen(double low, double high) {
        minimum = std::min(minimum, low);
        maximum = std::max(maximum, high);
    }
    double Length() const { return maximum == minimum ? kSingleValueRange : maximum - minimum; }
};

double PixelLength(const TChartAxis& axis) {
    const double length =
        std::abs(axis.ValueToPixel(axis.Maximum()) - axis.ValueToPixel(axis.Minimum()));
    return length == 0.0 ? kSingleValueRange : length;
}

TFastLineSeries* FindTrendSeries(const TChart& chart) {
    for (int i = 1; i < chart.SeriesCount(); ++i) {
        auto* series = dynamic_cast<TFastLineSeries*>(chart.Series(i));
        if (series && series->Tag == TrendLineTag)
            return series;
    }
    return nullptr;
}

std::string Fixed4(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("nan");
}

// A coefficient of the trend's equation: four decimals where they show four significant
// digits (and for zero), else four significant digits, so that a slope of 2.914e-05 does not
// read 0.0000.
std::string TrendCoefficient(double value) {
    constexpr double kFourDecimalsShowFourDigits = 0.1;
    if (value == 0.0 || !(std::abs(value) < kFourDecimalsShowFourDigits))
        return Fixed4(value);
    return PrintfC("%.4g", value);
}

}  // namespace

void SetEqualAxes(TChart* chart, float margin) {
    if (!chart)
        return;
    chart->Repaint();
    Range x;
    Range y;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        const TChartSeries& series = *chart->Series(i);
        // An empty series has no range; counting its zeros would drag the axes to 0.
        if (series.Count() == 0)
            continue;
        const double dx = (series.MaxXValue() - series.MinXValue()) * margin;
        const double dy = (series.MaxYValue() - series.MinYValue()) * margin;
        x.Widen(series.MinXValue() - dx, series.MaxXValue() + dx);
        y.Widen(series.MinYValue() - dy, series.MaxYValue() + dy);
    }
    if (x.minimum > x.maximum || y.minimum > y.maximum)
        return;
    const double rx = x.Length();
    const double ry = y.Length();
    const double r = std::max(rx, ry);
    const double qd = rx / ry;
    for (int round = 0; round < kEqualAxesRounds; ++round) {
        const double qp = PixelLength(chart->BottomAxis) / PixelLength(chart->LeftAxis);
        // Both branches give equal data units per pixel with all data inside: the axis
        // that is relatively longer on screen gets the extra room.
        double left = r;
        double bottom = r * qp;
        if (qp <= qd) {
            bottom = r;
            left = r / qp;
        }
        chart->LeftAxis.SetMinMax(y.minimum, y.minimum + left);
        chart->BottomAxis.SetMinMax(x.minimum, x.minimum + bottom);
    }
}

void AddTrendLine(TChart* chart) {
    if (!chart || chart->SeriesCount() == 0 || !chart->Series(0))
        return;
    TFastLineSeries* trend = FindTrendSeries(*chart);
    if (!trend) {
        trend = chart->AddNewSeries<TFastLineSeries>();
        trend->Title = "Trend Line";
        trend->SeriesColor = clBlack;
        trend->MarksVisible = false;
        trend->LinePen.Width = kTrendLineWidth;
        trend->Tag = TrendLineTag;
    }
    if (chart->HelpKeyword.empty())
        chart->HelpKeyword = chart->Title.Caption;
    else
        chart->Title.Caption = chart->HelpKeyword;
    trend->Clear();

    // The leading series on the left axis, up to the trend line itself.
    std::vector<const TChartSeries*> taken;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        const TChartSeries* series = chart->Series(i);
        if (series->Tag == TrendLineTag || series->VertAxis != aLeftAxis)
            break;
        taken.push_back(series);
    }
    // Sums about the means in double: raw sums of squares of map coordinates (eastings
    // near 500,000) lose the slope entirely in float.
    long n = 0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (const TChartSeries* series : taken)
        for (int i = 0; i < series->Count(); ++i)
            if (std::isfinite(series->XValue(i)) && std::isfinite(series->YValue(i))) {
                sumX += series->XValue(i);
                sumY += series->YValue(i);
                ++n;
            }
    if (n == 0)
        return;
    const double meanX = sumX / n;
    const double meanY = sumY / n;
    double sxx = 0.0;
    double syy = 0.0;
    double sxy = 0.0;
    for (const TChartSeries* series : taken)
        for (int i = 0; i < series->Count(); ++i)
            if (std::isfinite(series->XValue(i)) && std::isfinite(series->YValue(i))) {
                const double dx = series->XValue(i) - meanX;
                const double dy = series->YValue(i) - meanY;
                sxx += dx * dx;
                syy += dy * dy;
                sxy += dx * dy;
            }
    const double slope = sxx != 0.0 ? sxy / sxx : 0.0;
    const double intercept = meanY - slope * meanX;
    const double r = sxx * syy > 0.0 ? sxy / std::sqrt(sxx * syy) : 0.0;

    const TChartSeries& first = *chart->Series(0);
    const double x0 = first.MinXValue();
    const double x1 = first.MaxXValue();
    trend->AddXY(x0, slope * x0 + intercept, "", clTeeColor);
    trend->AddXY(x1, slope * x1 + intercept, "", clTeeColor);

    const std::string label =
        "y = " + TrendCoefficient(slope) + "x " + (intercept < 0 ? "-" : "+") + " " +
        TrendCoefficient(std::abs(intercept)) + " ; R" + kSquared + " = " + Fixed4(r * r);
    chart->Title.Caption = chart->Title.Caption + "  (" + label + ")";
}

void RemoveTrendLine(TChart* chart) {
    if (!chart || chart->SeriesCount() < 2)
        return;
    if (TFastLineSeries* trend = FindTrendSeries(*chart)) {
        trend->Clear();
        chart->DeleteSeries(trend);
        // The equation goes with its line: the title kept aside at the fit comes back.
        if (!chart->HelpKeyword.empty()) {
            chart->Title.Caption = chart->HelpKeyword;
            chart->HelpKeyword.clear();
        }
    }
}

void ClearChart(TChart* chart) {
    if (!chart || chart->SeriesCount() == 0)
        return;
    while (chart->SeriesCount() > 0) {
        TChartSeries* series = chart->Series(0);
        series->Clear();
        chart->DeleteSeries(series);
    }
    chart->RemoveAllSeries();
}

ChartTitles TitlesOf(const TChart& chart) {
    return ChartTitles{chart.Title.Caption, chart.LeftAxis.Title, chart.RightAxis.Title,
                       chart.TopAxis.Title, chart.BottomAxis.Title};
}

void SetTitles(TChart& chart, const ChartTitles& titles) {
    chart.Title.Caption = titles.title;
    chart.LeftAxis.Title = titles.left;
    chart.RightAxis.Title = titles.right;
    chart.TopAxis.Title = titles.top;
    chart.BottomAxis.Title = titles.bottom;
}

namespace {

void SetDataMargins(TChart& chart, int horizontal, int vertical) {
    for (TChartAxis* axis : {&chart.LeftAxis, &chart.RightAxis, &chart.BottomAxis}) {
        const int margin = axis == &chart.BottomAxis ? horizontal : vertical;
        axis->MinimumOffset = margin;
        axis->MaximumOffset = margin;
    }
    chart.Invalidate();
}

// The pixels kept between a symbol's edge and the frame line, so that a symbol at the edge of
// the data stands apart from the frame rather than against it.
constexpr int kSymbolClearance = 3;

// How far a symbol reaches from its point: its half size and its outline, and the clearance.
int SymbolReach(int halfSize, const TChartPen& pen) {
    return halfSize + (pen.Visible ? pen.Width : 0) + kSymbolClearance;
}

}  // namespace

void KeepDataOffFrame(TChart& chart) {
    SetDataMargins(chart, kChartDataMargin, kChartDataMargin);
}

void KeepSymbolsOffFrame(TChart& chart, const TChartSeries& series) {
    const TSeriesPointer& pointer = series.Pointer;
    if (!pointer.Visible) {
        KeepDataOffFrame(chart);
        return;
    }
    SetDataMargins(chart, std::max(kChartDataMargin, SymbolReach(pointer.HorizSize, pointer.Pen)),
                   std::max(kChartDataMargin, SymbolReach(pointer.VertSize, pointer.Pen)));
}

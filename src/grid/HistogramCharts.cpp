/*
 * Fills chart series from a histogram's count table, its level table, or a colour table. Each
 * splits its range into 4096 steps and draws the first 4095. ChartRange takes the histogram's
 * range unless the chart's Tag is non-zero, in which case it takes the bottom axis's zoomed range.
 * FinishValueChart then pins the left axis to 0..largest and sets the bottom axis only when Tag is
 * zero, so a user's zoom survives a refill.
 */
#include "grid/HistogramCharts.h"

#include <algorithm>

#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"

namespace {

// The range split into 4096 steps of which the last is not drawn.
constexpr int kSteps = GridHistogram::Bins;
// Bin 4095's value is never drawn.
constexpr int kBars = kSteps - 1;
constexpr double kColourBarLength = 100.0;

// The histogram's range, or the bottom axis's when the chart keeps the user's zoom.
void ChartRange(const GridHistogram& h, TChartSeries* series, float& min, float& max) {
    min = h.HistMinVal;
    max = h.HistMaxVal;
    TChart* chart = series->ParentChart();
    // A non-zero Tag marks a chart whose user has zoomed. Its bottom axis then decides which
    // values the bars stand for.
    if (chart && chart->Tag != 0) {
        min = static_cast<float>(chart->BottomAxis.Minimum());
        max = static_cast<float>(chart->BottomAxis.Maximum());
    }
}

void FinishValueChart(TChartSeries* series, double largest, float min, float max) {
    TChart* chart = series->ParentChart();
    if (!chart)
        return;
    chart->LeftAxis.SetAutomatic(false);
    chart->LeftAxis.SetMinMax(0, largest);
    // Skipped for a zoomed chart, whose bottom axis already shows the range used.
    if (chart->Tag == 0) {
        chart->BottomAxis.SetAutomatic(false);
        chart->BottomAxis.SetMinMax(min, max);
    }
    chart->Refresh();
}

}  // namespace

void FillHistogramSeries(const GridHistogram& h, TBarSeries* series, COLOURS colours) {
    if (!series)
        return;
    float min = 0;
    float max = 0;
    series->Clear();
    ChartRange(h, series, min, max);
    // colours is a copy, so this range change leaves the grid's own table alone.
    colours.SetRange(min, max);
    // A range of 0 to 4096 gives step 1, so bar i sits at x = i and the last bar at 4094.
    const float step = (max - min) / kSteps;
    series->Reserve(kBars);
    int largest = 0;
    for (int i = 0; i < kBars; ++i) {
        const float x = min + static_cast<float>(i) * step;
        const int count = h.CountTable[static_cast<std::size_t>(i)];
        series->AddXY(x, count, "", colours.Lookup(x, false));
        largest = std::max(largest, count);
    }
    FinishValueChart(series, largest, min, max);
}

void GridHistogram::DrawToSeries(TLineSeries* series) const {
    if (!series)
        return;
    float min = 0;
    float max = 0;
    series->Clear();
    ChartRange(*this, series, min, max);
    const float step = (max - min) / kSteps;
    series->Reserve(kBars);
    int largest = 0;
    for (int i = 0; i < kBars; ++i) {
        const int level = LevelTable[static_cast<std::size_t>(i)];
        series->AddXY(min + static_cast<float>(i) * step, level, "", clTeeColor);
        largest = std::max(largest, level);
    }
    FinishValueChart(series, largest, min, max);
}

void FillColourBarSeries(THorizBarSeries* series, COLOURS colours) {
    if (!series)
        return;
    const float min = colours.MinVal;
    const float max = colours.MaxVal;
    series->Clear();
    const float step = (max - min) / kSteps;
    series->Reserve(kBars);
    for (int i = 0; i < kBars; ++i) {
        const float y = min + static_cast<float>(i) * step;
        series->AddXY(kColourBarLength, y, "", colours.Lookup(y, false));
    }
    TChart* chart = series->ParentChart();
    if (!chart)
        return;
    // Zero offsets make the bars reach both ends of the right axis.
    chart->RightAxis.MinimumOffset = 0;
    chart->RightAxis.MaximumOffset = 0;
    chart->RightAxis.SetAutomatic(false);
    chart->RightAxis.SetMinMax(min, max);
    chart->BottomAxis.SetAutomatic(false);
    // Matches the bar length of 100, so each bar fills the chart's width.
    chart->BottomAxis.SetMinMax(0, kColourBarLength);
    chart->Refresh();
}

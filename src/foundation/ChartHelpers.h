#pragma once

#include <string>

class TChart;
class TChartSeries;

// The texts that name what a chart shows: its title and its axes' titles.
struct ChartTitles {
    std::string title;
    std::string left;
    std::string right;
    std::string top;
    std::string bottom;
};
ChartTitles TitlesOf(const TChart& chart);
void SetTitles(TChart& chart, const ChartTitles& titles);

// The Tag that marks a chart's trend-line series (the integer of NullValue).
inline constexpr int TrendLineTag = -99999;

// Fixes the left and bottom axes so that one data unit takes the same number of pixels on
// both, with every series inside, each series' ranges widened by `margin` times their
// length.
void SetEqualAxes(TChart* chart, float margin);
// Adds (or refreshes) the least-squares line over the points of the leading left-axis
// series and writes its equation after the chart's plain title.
void AddTrendLine(TChart* chart);
void RemoveTrendLine(TChart* chart);
// Deletes every series of the chart.
void ClearChart(TChart* chart);

// Pixels kept free between a data chart's plot frame and the ends of its axes, so that a
// curve at its minimum is not drawn along the frame line and a symbol at the edge shows
// whole.
inline constexpr int kChartDataMargin = 8;
// Keeps that margin at both ends of the axes series are drawn against (left, right and
// bottom), for the charts that show table data.
void KeepDataOffFrame(TChart& chart);
// The same margin, widened for `series`' symbols where they reach further than it, so that a
// large symbol at the edge of the data shows whole.
void KeepSymbolsOffFrame(TChart& chart, const TChartSeries& series);

#pragma once

#include <string>
#include <vector>

class TChart;

// What the chart editor lets a user change, as a plain record: read from a chart, changed
// by the editor's controls, applied back in one step (so Cancel needs no undo).
struct ChartAxisSettings {
    bool Visible = true;
    std::string Title;
    // On: the range follows the series; off: Minimum..Maximum.
    bool Automatic = true;
    double Minimum = 0.0;
    double Maximum = 0.0;
    bool Logarithmic = false;
    bool Inverted = false;
    double Increment = 0.0;
};

struct ChartSeriesSettings {
    std::string Title;
    bool Active = true;
};

struct ChartSettings {
    std::string Title;
    bool TitleVisible = true;
    bool LegendVisible = true;
    // Indexed by TAxisPosition: left, right, top, bottom.
    ChartAxisSettings Axes[4];
    // One per series, in the chart's order.
    std::vector<ChartSeriesSettings> Series;
};

ChartSettings ReadChartSettings(const TChart& chart);
// Series beyond the chart's count are ignored; an axis made manual takes its Minimum and
// Maximum (swapped when given the wrong way round).
void ApplyChartSettings(TChart& chart, const ChartSettings& settings);

#pragma once

#include <memory>
#include <string>
#include <vector>

class FileGrid;
class TChart;

// One well log to plot: its table column and the name its chart and series carry.
struct LasLog {
    int column = 0;
    std::string name;
};

// What the log plot reads from its page.
struct LasPlotOptions {
    // In list order; the j-th log (from 1) takes colour j of the table over 1 .. count.
    std::vector<LasLog> logs;
    int depthColumn = 0;
    // Rows of the running mean; below 2 every row is plotted as it stands.
    int filterWidth = 1;
    // All logs in one chart with a legend, instead of one chart per log side by side.
    bool oneChart = false;
    bool log10 = false;
    bool rainbow = false;
    // The panel the charts share.
    int panelWidth = 0;
    int panelHeight = 0;
};

// A log chart narrower than this has its depth labels over its plot.
constexpr int kMinLogChartWidth = 120;

// The width of each chart: the panel's width in one chart, else the panel's width divided
// by the number of logs but at least kMinLogChartWidth (the charts then run past the panel).
int LasChartWidth(const LasPlotOptions& options);

// The charts of the logs, left to right: one per log (LasChartWidth wide each) or one of
// the full width. Each log is a horizontal line of value against
// depth (depth increasing downwards), from the table's first data row on, a missing value
// or depth (-99999 or the table's null) giving no point; where rows between two points give
// none, a null point (NaN, NaN) between them breaks the line. With a filter width w of 2 or more
// the point at row m is the mean of the values of rows m - w/2 .. m - w/2 + w - 1 whose
// value and depth are present, with no point where none is. Every chart's depth axis is set to the
// depth range of all points plotted; with none plotted the axes stay automatic. No logs, no charts.
std::vector<std::unique_ptr<TChart>> PlotLasLogs(const FileGrid& table,
                                                 const LasPlotOptions& options);

#include "tableviewer/tools/Histogram.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "foundation/ChartHelpers.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/graphics/TStringGrid.h"

namespace {

constexpr float kNoValue = -1e32f;
// Count keys of the two outlier bars.
constexpr int kBelowKey = -2;
constexpr int kAboveKey = -1;
// Statistic numbers of StatsCalculator::StatText.
constexpr int kStatMin = 5;
constexpr int kStatMax = 6;

}  // namespace

HistogramResult PlotHistogram(const HistogramOptions& o, const TStringGrid& grid, FileGrid& table,
                              TChart& chart, TChartSeries& bars, TChartSeries& cumulative,
                              TStringGrid& statsGrid) {
    HistogramResult result;
    result.minText = o.minText;
    result.maxText = o.maxText;
    RemoveTrendLine(&chart);
    char title[512];
    std::snprintf(title, sizeof title, "HISTOGRAM: %s%s: %s (bins %d)", table.baseName.c_str(),
                  table.extension.c_str(), o.columnName.c_str(), o.bins);
    chart.Title.Caption = title;
    chart.HelpKeyword.clear();
    chart.BottomAxis.Title = o.columnName;
    bars.Clear();
    cumulative.Clear();
    const float tableNull = table.cellNull;
    table.CalculateStats(o.column);
    table.ColumnStatsToGrid(statsGrid, o.column);
    StatsCalculator* stats = table.ColumnStats(o.column);
    if (!stats || o.bins < 1)
        return result;
    if (o.autoLimits || result.minText.empty())
        result.minText = stats->StatText(kStatMin);
    if (o.autoLimits || result.maxText.empty())
        result.maxText = stats->StatText(kStatMax);
    std::map<int, int> counts;
    const bool outliers = !o.autoLimits && o.showOutliers;
    if (!o.autoLimits) {
        counts[kBelowKey] = 0;
        counts[kAboveKey] = 0;
    }
    // The statistics' numbers, not their rounded texts, so that no value falls outside.
    const double minimum = o.autoLimits ? stats->GetMin() : TextToDouble(result.minText, NullValue);
    const double maximum = o.autoLimits ? stats->GetMax() : TextToDouble(result.maxText, NullValue);
    const double range = maximum - minimum;
    for (int i = 0; i < o.bins; ++i)
        counts[i] = 0;
    chart.BottomAxis.SetAutomatic(true);
    if (!(range > 0.0))
        return result;
    const double width = range / o.bins;
    for (int r = o.firstDataRow < 0 ? 0 : o.firstDataRow; r < grid.RowCount(); ++r) {
        // In double, as the statistics' limits are: the maximum itself lands in the last bin.
        const double v = TextToDouble(grid.CellView(o.column, r), kNoValue);
        if (IsFloatNull(v, kNoValue) || IsFloatNull(v, tableNull))
            continue;
        // Truncated towards zero, so a value less than a bin below the minimum counts in
        // bin 0 as well as among the outliers.
        const double bin = std::trunc((v - minimum) / width);
        if (v == maximum) {
            ++counts[o.bins - 1];
        } else if (bin >= 0.0 && bin < o.bins) {
            ++counts[static_cast<int>(bin)];
        }
        if (outliers) {
            if (v < minimum)
                ++counts[kBelowKey];
            else if (v > maximum)
                ++counts[kAboveKey];
        }
    }
    int total = 0;
    for (int i = 0; i < o.bins; ++i) {
        const double x = i * width + minimum;
        bars.AddXY(x, counts[i]);
        total += counts[i];
        cumulative.AddXY(x, total);
    }
    if (outliers) {
        bars.AddXY(minimum - width, counts[kBelowKey], "", kBelowMinimumColour);
        bars.AddXY(maximum + width, counts[kAboveKey], "", kAboveMaximumColour);
    }
    // Each bar stands from its bin's lower edge over the bin: the axis reaches the last
    // bar's upper edge.
    const double lastEdge =
        (outliers ? maximum + width : minimum + o.bins * width) + (outliers ? width : 0.0);
    chart.BottomAxis.SetMinMax(outliers ? minimum - width : minimum, lastEdge);
    result.drawn = true;
    return result;
}

#include "tableviewer/tools/Histogram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/ChartHelpers.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/EqualBins.h"
#include "foundation/FileGrid.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/GridColumnStats.h"

HistogramCounts CountHistogram(const std::vector<double>& values, const HistogramBinning& binning) {
    HistogramCounts out;
    const double minimum = binning.minimum;
    const double maximum = binning.maximum;
    const double range = maximum - minimum;
    if (binning.bins < 1 || !(range > 0.0) || !std::isfinite(range))
        return out;
    const int bins = binning.bins;
    const EqualBins equal{minimum, range / bins, bins};
    out.edges.resize(bins + 1);
    for (int i = 0; i < bins; ++i)
        out.edges[i] = equal.Edge(i);
    out.edges[bins] = maximum;
    out.counts.assign(bins, 0);
    for (double v : values) {
        if (!std::isfinite(v))
            continue;
        if (v < minimum) {
            ++out.belowMinimum;
        } else if (v > maximum) {
            ++out.aboveMaximum;
        } else {
            // The last bin reaches the maximum itself, whatever the edge past it rounds to.
            ++out.counts[std::min(equal.BinOf(v), bins - 1)];
        }
    }
    return out;
}

HistogramBinning ChooseBinning(const std::vector<double>& values, bool autoLimits,
                               const std::string& minText, const std::string& maxText, int bins) {
    HistogramBinning binning;
    binning.bins = bins;
    if (autoLimits) {
        // Not the statistics' texts, rounded to the column's format, nor their float copies.
        const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
        if (lowest != values.end()) {
            binning.minimum = *lowest;
            binning.maximum = *highest;
        }
    } else {
        binning.minimum = TextToDouble(minText, NullValue);
        binning.maximum = TextToDouble(maxText, NullValue);
    }
    return binning;
}

void FillHistogramSeries(const HistogramCounts& counts, bool showOutliers, TChart& chart,
                         TChartSeries& bars, TChartSeries& cumulative) {
    bars.Clear();
    cumulative.Clear();
    chart.BottomAxis.SetAutomatic(true);
    if (counts.Empty())
        return;
    const int bins = static_cast<int>(counts.counts.size());
    int total = 0;
    for (int i = 0; i < bins; ++i) {
        const double x = counts.edges[i];
        bars.AddXY(x, counts.counts[i]);
        total += counts.counts[i];
        cumulative.AddXY(x, total);
    }
    const double width = counts.BinWidth();
    const double minimum = counts.edges.front();
    const double maximum = counts.edges.back();
    // Each bar covers exactly its bin; shared out among the bars, the outlier bars' bare bin
    // between the maximum and the bar above it would widen every bar past its edges.
    bars.BarWidthValue = width;
    if (showOutliers) {
        bars.AddXY(minimum - width, counts.belowMinimum, "", kBelowMinimumColour);
        bars.AddXY(maximum + width, counts.aboveMaximum, "", kAboveMaximumColour);
    }
    // Each bar stands from its bin's lower edge over the bin: the axis reaches the last
    // bar's upper edge.
    chart.BottomAxis.SetMinMax(showOutliers ? minimum - width : minimum,
                               showOutliers ? maximum + 2 * width : maximum);
}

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
    if (!table.IsColumn(o.column) || o.bins < 1)
        return result;
    // The bars count the numbers the statistics hold.
    StatsCalculator stats = GridColumnStats(grid, o.column, o.firstDataRow, table);
    const int nameRow = std::max<int>(table.headerRow, 0);
    stats.SetName(table.GetCell(o.column, nameRow));
    StatisticsToGrid(statsGrid, stats, stats.GetName());
    if (o.autoLimits || result.minText.empty())
        result.minText = stats.StatText(StatsCalculator::StatMin);
    if (o.autoLimits || result.maxText.empty())
        result.maxText = stats.StatText(StatsCalculator::StatMax);
    // The median has sorted them; their order counts for nothing in the bars.
    const std::vector<double>& values = stats.GetValues();
    const HistogramBinning binning =
        ChooseBinning(values, o.autoLimits, result.minText, result.maxText, o.bins);
    const HistogramCounts counts = CountHistogram(values, binning);
    FillHistogramSeries(counts, !o.autoLimits && o.showOutliers, chart, bars, cumulative);
    result.drawn = !counts.Empty();
    return result;
}

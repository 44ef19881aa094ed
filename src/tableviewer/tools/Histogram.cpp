#include "tableviewer/tools/Histogram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/ChartHelpers.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/graphics/TStringGrid.h"

namespace {

// The values of the column, in the double precision of their texts. A cell is missing when it
// holds no number or the table null, both tested in float as every tool of the viewer tests them.
std::vector<double> ColumnValues(const TStringGrid& grid, int column, int firstRow,
                                 float tableNull) {
    std::vector<double> values;
    for (int r = std::max(firstRow, 0); r < grid.RowCount(); ++r) {
        const std::string_view text = grid.CellView(column, r);
        const float v = TextToFloatDef(text, NoDataValue);
        if (v == NoDataValue || v == tableNull)
            continue;
        values.push_back(TextToDouble(text, v));
    }
    return values;
}

}  // namespace

HistogramCounts CountHistogram(const std::vector<double>& values, const HistogramBinning& binning) {
    HistogramCounts out;
    const double minimum = binning.minimum;
    const double maximum = binning.maximum;
    const double range = maximum - minimum;
    if (binning.bins < 1 || !(range > 0.0) || !std::isfinite(range))
        return out;
    const int bins = binning.bins;
    const double width = range / bins;
    out.edges.resize(bins + 1);
    for (int i = 0; i < bins; ++i)
        out.edges[i] = minimum + i * width;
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
            // v lies in [minimum, maximum], so the floor is at least 0; the maximum itself,
            // and a value rounding up to it, belong to the last bin.
            const double bin = std::floor((v - minimum) / width);
            ++out.counts[static_cast<int>(std::min(bin, bins - 1.0))];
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
    table.CalculateStats(o.column);
    table.ColumnStatsToGrid(statsGrid, o.column);
    StatsCalculator* stats = table.ColumnStats(o.column);
    if (!stats || o.bins < 1)
        return result;
    if (o.autoLimits || result.minText.empty())
        result.minText = stats->StatText(StatsCalculator::StatMin);
    if (o.autoLimits || result.maxText.empty())
        result.maxText = stats->StatText(StatsCalculator::StatMax);
    const std::vector<double> values = ColumnValues(grid, o.column, o.firstDataRow, table.cellNull);
    const HistogramBinning binning =
        ChooseBinning(values, o.autoLimits, result.minText, result.maxText, o.bins);
    const HistogramCounts counts = CountHistogram(values, binning);
    FillHistogramSeries(counts, !o.autoLimits && o.showOutliers, chart, bars, cumulative);
    result.drawn = !counts.Empty();
    return result;
}

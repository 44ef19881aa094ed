#pragma once

#include <string>
#include <vector>

#include "foundation/CommonDefs.h"

class FileGrid;
class TChart;
class TChartSeries;
class TStringGrid;

// Everything the histogram page reads from its controls.
struct HistogramOptions {
    int column = -1;
    std::string columnName;
    int bins = 100;
    bool autoLimits = true;
    bool showOutliers = true;
    // The limit edits' texts as they stand before the plot.
    std::string minText;
    std::string maxText;
    int firstDataRow = 1;
};

struct HistogramResult {
    // The limit edits' texts after the plot (refilled from the statistics with AutoLimits
    // or when empty).
    std::string minText;
    std::string maxText;
    // False when the range was not positive: no bars.
    bool drawn = false;
};

// The limits and bin count of one histogram.
struct HistogramBinning {
    double minimum = 0.0;
    double maximum = 0.0;
    int bins = 1;
};

// Counts of a histogram as plain data. Bin i spans [edges[i], edges[i + 1]); the last bin
// holds its upper edge, the maximum, too. A value below the minimum or above the maximum
// counts only among the outliers, never in a bin.
struct HistogramCounts {
    // bins + 1 edges from the minimum to the maximum; empty when the range is not positive.
    std::vector<double> edges;
    std::vector<int> counts;
    int belowMinimum = 0;
    int aboveMaximum = 0;

    double BinWidth() const { return edges.size() < 2 ? 0.0 : edges[1] - edges[0]; }
    bool Empty() const { return edges.empty(); }
};

// The bins of `values` between the binning's limits. A range that is not positive, or
// fewer than one bin, gives no bins; values that are not finite are not counted.
HistogramCounts CountHistogram(const std::vector<double>& values, const HistogramBinning& binning);

// The binning the page asks for: with `autoLimits` the values' own extremes (so that every
// value falls in a bin), else the limit texts, where a text that is no number counts as
// -99999.
HistogramBinning ChooseBinning(const std::vector<double>& values, bool autoLimits,
                               const std::string& minText, const std::string& maxText, int bins);

// Outlier bars: below the minimum light blue, above the maximum light red, as the
// statistics' "min" and "max" rows.
inline constexpr unsigned kBelowMinimumColour = HighlightColours[HighlightMin];
inline constexpr unsigned kAboveMaximumColour = HighlightColours[HighlightMax];

// The bars, the running total and the bottom axis' range from `counts`; the outlier bars when
// `showOutliers`.
void FillHistogramSeries(const HistogramCounts& counts, bool showOutliers, TChart& chart,
                         TChartSeries& bars, TChartSeries& cumulative);

// The histogram of one column of `grid` (rows from the first data row) into `bars` (one
// bar per bin at its lower edge) and `cumulative` (the running count at the same x), with
// the title and axis title on `chart` and the column's statistics into `statsGrid`. With
// AutoLimits the bins span the statistics' own minimum and maximum; a value equal to the
// maximum counts in the last bin.
HistogramResult PlotHistogram(const HistogramOptions& options, const TStringGrid& grid,
                              FileGrid& table, TChart& chart, TChartSeries& bars,
                              TChartSeries& cumulative, TStringGrid& statsGrid);

#pragma once

#include <string>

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

// Outlier bars: below the minimum light blue, above the maximum light red, as the
// statistics' "min" and "max" rows.
inline constexpr unsigned kBelowMinimumColour = HighlightColours[HighlightMin];
inline constexpr unsigned kAboveMaximumColour = HighlightColours[HighlightMax];

// The histogram of one column of `grid` (rows from the first data row) into `bars` (one
// bar per bin at its lower edge) and `cumulative` (the running count at the same x), with
// the title and axis title on `chart` and the column's statistics into `statsGrid`. With
// AutoLimits the bins span the statistics' own minimum and maximum; a value equal to the
// maximum counts in the last bin.
HistogramResult PlotHistogram(const HistogramOptions& options, const TStringGrid& grid,
                              FileGrid& table, TChart& chart, TChartSeries& bars,
                              TChartSeries& cumulative, TStringGrid& statsGrid);

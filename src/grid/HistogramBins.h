#pragma once

#include "foundation/EqualBins.h"
#include "grid/GridHistogram.h"

// The bins of the counting pass and the renderer: the range split into Bins bins of equal
// width, a value's bin the one whose edges hold it.

// The bin width of a range; an empty or reversed range gets 0.001, so that nothing divides
// by zero.
inline double HistogramBinWidth(float lo, float hi) {
    constexpr double kFallbackWidth = 0.001;
    const double w = (static_cast<double>(hi) - lo) / GridHistogram::Bins;
    return w > 0 ? w : kFallbackWidth;
}

// Where a value falls among the bins from `bottom`: its bin when that lies in 0..Bins-1,
// otherwise -1 below (NaN too) and Bins at or above the top edge.
inline int HistogramBin(double value, double bottom, double binWidth) {
    return EqualBins{bottom, binWidth, GridHistogram::Bins}.BinOf(value);
}

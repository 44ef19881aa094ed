#pragma once

#include "grid/GridHistogram.h"

// The bins of the counting pass and the renderer: the range split into Bins bins of equal
// width, a value's bin the truncated quotient of its distance from the bottom.

// The bin width of a range; an empty or reversed range gets 0.001, so that nothing divides
// by zero.
inline double HistogramBinWidth(float lo, float hi) {
    constexpr double kFallbackWidth = 0.001;
    const double w = (static_cast<double>(hi) - lo) / GridHistogram::Bins;
    return w > 0 ? w : kFallbackWidth;
}

// Where a quotient falls among the bins: its truncation when that lies in 0..Bins-1,
// otherwise -1 below and Bins above. Checked before the conversion, so quotients far
// outside int (or NaN, counted below) are never converted.
inline int HistogramBin(double quotient) {
    if (quotient >= GridHistogram::Bins)
        return GridHistogram::Bins;
    if (!(quotient > -1.0))
        return -1;
    return static_cast<int>(quotient);
}

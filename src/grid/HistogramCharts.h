#pragma once

#include "grid/COLOURS.h"
#include "grid/GridHistogram.h"

class TBarSeries;
class THorizBarSeries;

// The count table as 4095 bars coloured through `colours` (a copy of the grid's table),
// over the histogram's range or, when the chart's Tag is set, the range its bottom axis
// shows (the user's zoom is kept).
void FillHistogramSeries(const GridHistogram& h, TBarSeries* series, COLOURS colours);
// The colour table as 4095 bars of length 100 over its range.
void FillColourBarSeries(THorizBarSeries* series, COLOURS colours);

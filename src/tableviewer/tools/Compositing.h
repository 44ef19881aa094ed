#pragma once

#include "platform/core/Status.h"
#include "platform/graphics/TStringGrid.h"

struct CompositingOptions {
    int depthColumn = -1;
    int valueColumn = -1;
    int holeColumn = -1;  // -1: the whole table is one hole
    bool caseSensitive = false;
    int firstRow = 1;  // the first data row of the grid
};

// Intervals of constant value within a hole: `result` gets the grid's columns plus
// "Depth_from" and "Depth_to", a copy of each fixed row of the grid, then one row per
// interval, a copy of the interval's first row with its depth as Depth_from and the depth of
// its last row as Depth_to. Depths are copied as text. Fails with "Select appropriate
// fields!" when the depth column is not one of columns 1 on or the value column is not a
// column.
Status MakeCompositing(const TStringGrid& grid, const CompositingOptions& options,
                       TStringGrid& result);

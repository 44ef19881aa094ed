#pragma once

#include "platform/core/TRect.h"

// Rows and columns for the grids shown side by side.
struct GridLayout {
    int rows = 0;
    int columns = 0;
};

// The smallest square that holds `count` grids, then one column ("1 C") or one row
// ("1 R", which wins when both are set), then as many rows dropped as stay empty.
GridLayout LayoutGrids(int count, bool oneColumn, bool oneRow);

// Cell `index` (filled row by row) of `layout` over an area of `width` x `height`: each
// cell's size is the area divided first, so every cell is the same size.
TRect LayoutCell(const GridLayout& layout, int index, int width, int height);

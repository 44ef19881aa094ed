/*
 * Picks rows and columns for grids shown side by side, and the pixel cell of each.
 */
#include "mainwindow/GridLayout.h"

GridLayout LayoutGrids(int count, bool oneColumn, bool oneRow) {
    GridLayout layout;
    if (count <= 0)
        return layout;
    int side = 0;
    // side ends as the smallest whole number whose square reaches count.
    while (side * side < count)
        ++side;
    layout.rows = side;
    layout.columns = side;
    if (oneColumn) {
        layout.columns = 1;
        layout.rows = count;
    }
    if (oneRow) {
        layout.rows = 1;
        layout.columns = count;
    }
    // Drops rows while the last one would stay empty: 5 grids start at 3 x 3, 9 - 3 >= 5 drops to
    // 2 x 3, and 6 - 3 < 5 stops.
    while (layout.rows * layout.columns - layout.columns >= count)
        --layout.rows;
    return layout;
}

TRect LayoutCell(const GridLayout& layout, int index, int width, int height) {
    if (layout.rows <= 0 || layout.columns <= 0)
        return TRect{};
    // Integer division leaves any leftover pixels unused at the right and bottom edges.
    const int cellWidth = width / layout.columns;
    const int cellHeight = height / layout.rows;
    const int left = cellWidth * (index % layout.columns);
    const int top = cellHeight * (index / layout.columns);
    return TRect{left, top, left + cellWidth, top + cellHeight};
}

#pragma once

#include <string>
#include <vector>

#include "platform/graphics/TStringGrid.h"

// A grid filled from rows of cells, as wide as its widest row.
inline void FillGrid(TStringGrid& grid, const std::vector<std::vector<std::string>>& rows) {
    std::size_t width = 1;
    for (const auto& row : rows)
        width = std::max(width, row.size());
    grid.SetColCount(static_cast<int>(width));
    grid.SetRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        grid.SetRowCells(static_cast<int>(r), rows[r]);
}

// One column of the grid from `first` on, joined by "|".
inline std::string ColumnText(const TStringGrid& grid, int column, int first = 0) {
    std::string text;
    for (int r = first; r < grid.RowCount(); ++r) {
        if (r > first)
            text += "|";
        text += grid.Cell(column, r);
    }
    return text;
}

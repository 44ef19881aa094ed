#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// Rows of text cells that a string grid can show without copying them: a table keeps its
// cells once and grids refer to its rows. A source never changes while a grid holds it
// (a table hands out a frozen snapshot), so the views it gives stay valid as long as the
// source lives, and it may be read from several threads at once.
class GridRowSource {
  public:
    virtual ~GridRowSource() = default;

    virtual int RowCount() const = 0;
    // No row holds a cell at this column or past it.
    virtual int ColumnCount() const = 0;
    // Cells outside the source, or past the end of their row, read as empty.
    virtual std::string_view Cell(int row, int column) const = 0;
    virtual int CellCount(int row) const = 0;
    // Cells `firstColumn` on of one row, as many as `cells` holds, as Cell gives them; a
    // source whose rows are stored together gives them faster than cell by cell.
    virtual void RowCells(int row, int firstColumn, std::span<std::string_view> cells) const {
        for (std::size_t k = 0; k < cells.size(); ++k)
            cells[k] = Cell(row, firstColumn + static_cast<int>(k));
    }
};

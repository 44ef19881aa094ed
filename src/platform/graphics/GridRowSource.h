#pragma once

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
};

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TStringList.h"

class TStringGrid;

// One row or one column of a grid seen as a list of texts, as the grid's `Rows[r]` and
// `Cols[c]` give it. It is a view: it reads and writes the grid's cells. Its count is the
// grid's column count (a row) or row count (a column); setting it from a longer list
// ignores the extra items, from a shorter one empties the remaining cells.
class TGridLine {
  public:
    TGridLine(TStringGrid* grid, bool isRow, int index)
        : m_grid(grid), m_isRow(isRow), m_index(index) {}

    int Count() const;
    std::string operator[](int i) const;
    std::string Strings(int i) const { return (*this)[i]; }
    void SetString(int i, std::string_view text);

    void Assign(const TStringList& list);
    void Assign(const std::vector<std::string>& cells);
    // The line's cells as a new list of texts (not strict, as the grid's lists are).
    TStringList ToList() const;

    std::string CommaText() const;
    void SetCommaText(std::string_view line);
    // Cells each followed by CR LF; setting splits at CR LF, LF or CR.
    std::string Text() const;
    void SetText(std::string_view text);

  private:
    TStringGrid* m_grid;
    bool m_isRow;
    int m_index;
};

// The data model of a string grid: a table of texts with a column and a row count, fixed
// rows and columns and column widths; no window (the view lives in the forms layer).
//
// It must hold a whole table of millions of cells, so each row keeps its cells packed in
// one text with the end offset of every cell; a row that holds fewer cells than the grid
// has columns reads the rest as empty. Writing a cell is cheap at the end of a row, which is
// how rows are filled; a write in the middle moves the rest of that row only.
class TStringGrid {
  public:
    static constexpr int kDefaultColWidth = 64;
    static constexpr int kDefaultRowHeight = 24;

    TStringGrid() = default;
    TStringGrid(const TStringGrid&) = delete;
    TStringGrid& operator=(const TStringGrid&) = delete;

    int ColCount() const { return m_colCount; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // Cells outside the new size are dropped; new cells are empty.
    void SetColCount(int count);
    void SetRowCount(int count);

    int FixedRows = 1;
    int FixedCols = 1;
    int DefaultColWidth = kDefaultColWidth;
    int DefaultRowHeight = kDefaultRowHeight;
    int GridLineWidth = 1;
    int ColWidths(int col) const;
    void SetColWidth(int col, int width);

    // Cell access by (column, row); outside the grid reads give "" and writes do nothing.
    std::string Cell(int col, int row) const;
    std::string_view CellView(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);

    // `Cells[c][r]` reads and writes a cell.
    class CellRef {
      public:
        CellRef(TStringGrid* grid, int col, int row) : m_grid(grid), m_col(col), m_row(row) {}
        operator std::string() const { return m_grid->Cell(m_col, m_row); }
        std::string str() const { return m_grid->Cell(m_col, m_row); }
        CellRef& operator=(std::string_view text) {
            m_grid->SetCell(m_col, m_row, text);
            return *this;
        }
        CellRef& operator=(const std::string& text) { return *this = std::string_view(text); }
        CellRef& operator=(const char* text) { return *this = std::string_view(text); }
        bool operator==(std::string_view text) const {
            return m_grid->CellView(m_col, m_row) == text;
        }

      private:
        TStringGrid* m_grid;
        int m_col;
        int m_row;
    };
    class ColumnRef {
      public:
        ColumnRef(TStringGrid* grid, int col) : m_grid(grid), m_col(col) {}
        CellRef operator[](int row) const { return CellRef(m_grid, m_col, row); }

      private:
        TStringGrid* m_grid;
        int m_col;
    };
    class CellsAccess {
      public:
        explicit CellsAccess(TStringGrid* grid) : m_grid(grid) {}
        ColumnRef operator[](int col) const { return ColumnRef(m_grid, col); }

      private:
        TStringGrid* m_grid;
    };
    class LinesAccess {
      public:
        LinesAccess(TStringGrid* grid, bool rows) : m_grid(grid), m_rows(rows) {}
        TGridLine operator[](int index) const { return TGridLine(m_grid, m_rows, index); }

      private:
        TStringGrid* m_grid;
        bool m_rows;
    };

    CellsAccess Cells{this};
    LinesAccess Rows{this, true};
    LinesAccess Cols{this, false};

    // Replaces row `row`'s cells at once (cells past the column count are ignored).
    void SetRowCells(int row, const std::vector<std::string>& cells);
    // Empties every cell; the sizes stay.
    void ClearCells();

  private:
    struct Row {
        std::string text;
        std::vector<std::uint32_t> ends;  // end offset of each held cell in `text`
    };
    static void Truncate(Row& row, int cells);

    int m_colCount = 0;
    std::vector<Row> m_rows;
    std::vector<int> m_colWidths;
};

#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/TableLines.h"
#include "platform/core/TStringList.h"

class TableRows;

// One row of a table: its cells as a read-only list. Cell views stay valid until the cell
// or its row changes.
class TableRow {
  public:
    TableRow(const TableRows* rows, int row) : m_rows(rows), m_row(row) {}

    int Count() const;
    // Cells outside the row read as empty.
    std::string_view operator[](int column) const;
    std::string Strings(int column) const { return std::string((*this)[column]); }
    // The row was split by a strict rule; joining quotes by it.
    bool StrictDelimiter() const;
    // The cells joined as comma text, quoted by the row's own strict flag.
    std::string CommaText() const;
    // Cells each followed by CR LF.
    std::string Text() const;
    std::vector<std::string> Cells() const;
    TStringList ToList() const;

  private:
    const TableRows* m_rows;
    int m_row;
};

// The rows of a table, stored for size: every cell is an offset and a length into the text
// its row was split from (a line of the file, shared with the table's raw lines through the
// text pool), so a row costs a small record and each cell eight bytes. A cell whose text is
// not a piece of its line (a quoted cell with doubled quotes, an edited cell) is kept on
// its own.
class TableRows {
  public:
    int Count() const { return static_cast<int>(m_rows.size()); }
    int size() const { return Count(); }
    bool empty() const { return m_rows.empty(); }
    TableRow operator[](int row) const { return TableRow(this, row); }

    void Clear();
    void Reserve(std::size_t rows, std::size_t cells);
    // The rows hold views into the texts of `pool`, which must live while they do.
    void KeepAlive(const std::shared_ptr<TextPool>& pool);

    // Appends a row split from `line` by the delimited-text rule (exactly the cells of
    // SplitDelimited); `line` must live in a pool given to KeepAlive. Returns the cell count.
    int AddSplit(std::string_view line, char delimiter, bool strict);
    // Appends a row holding copies of `cells`.
    void AddCells(const std::vector<std::string>& cells, bool strict);

    // Replaces an existing cell; nothing happens outside the row.
    void SetCell(int row, int column, std::string_view text);
    // Appends a cell to a row.
    void AppendCell(int row, std::string_view text);
    void Delete(int row);
    // Removes every row whose entry in `drop` is non-zero, in one pass.
    void DeleteMarked(const std::vector<char>& drop);

    int CellCount(int row) const { return static_cast<int>(m_rows[row].count); }
    std::string_view Cell(int row, int column) const {
        if (row < 0 || row >= Count())
            return {};
        const RowRecord& r = m_rows[row];
        if (column < 0 || static_cast<std::uint32_t>(column) >= r.count)
            return {};
        const CellSpan span = m_cells[r.first + static_cast<std::size_t>(column)];
        if (span.length & kOwned)
            return m_owned[span.offset];
        return std::string_view(r.base + span.offset, span.length);
    }
    bool Strict(int row) const { return m_rows[row].strict; }

  private:
    // A cell: `offset`/`length` into its row's base text, or, with kOwned set in `length`,
    // `offset` is the index of its own text in m_owned.
    struct CellSpan {
        std::uint32_t offset;
        std::uint32_t length;
    };
    static constexpr std::uint32_t kOwned = 0x80000000u;
    // Longest line whose cells are stored as offsets; longer lines keep their own cells.
    static constexpr std::size_t kMaxSpanLine = kOwned - 1;

    struct RowRecord {
        const char* base;
        std::size_t first;  // index of the row's first cell in m_cells
        std::uint32_t count;
        bool strict;
    };

    CellSpan Own(std::string text);
    // Moves the row's cells to the end of m_cells, so that one can be appended.
    void MoveRowToEnd(RowRecord& row);

    std::vector<RowRecord> m_rows;
    std::vector<CellSpan> m_cells;
    std::deque<std::string> m_owned;
    std::vector<std::shared_ptr<TextPool>> m_pools;
    // Rows given as cells keep them joined here, one text per row.
    std::shared_ptr<TextPool> m_rowTexts = std::make_shared<TextPool>();
};

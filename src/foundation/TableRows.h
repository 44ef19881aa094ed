#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/TableLines.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/GridRowSource.h"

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
// text pool), so a row costs a small record and each cell four bytes (eight in a row longer
// than kMaxNarrowLine). A cell whose text is not a piece of its line (a quoted cell with
// doubled quotes, an edited cell) is kept on its own.
//
// All of it is one shared block: a snapshot (for string grids to show the rows without
// copying them) and copies of the TableRows share it, and a change first gives the changed
// TableRows a copy of its own while anyone else holds the block. So a snapshot never sees
// a change made after it was taken.
class TableRows {
  public:
    TableRows() : m_store(std::make_shared<Store>()) {}

    int Count() const { return static_cast<int>(m_store->RowTotal()); }
    int size() const { return Count(); }
    bool empty() const { return m_store->RowTotal() == 0; }
    TableRow operator[](int row) const { return TableRow(this, row); }

    // The rows as they are now, read-only, for as long as the snapshot lives.
    std::shared_ptr<const GridRowSource> Snapshot() const;

    void Clear();
    void Reserve(std::size_t rows, std::size_t cells);
    // The rows hold views into the texts of `pool`, which must live while they do.
    void KeepAlive(const std::shared_ptr<TextPool>& pool);

    // Appends a row split from `line` by the delimited-text rule (exactly the cells of
    // SplitDelimited); `line` must live in a pool given to KeepAlive. Returns the cell count.
    int AddSplit(std::string_view line, char delimiter, bool strict);
    // The cells AddSplit would make of `line`, counted without storing any.
    static std::size_t CountSplitCells(std::string_view line, char delimiter, bool strict);
    // AddSplit for each of `lines` in order, the lines shared out over the hardware threads
    // in parts of `linesPerPart`. Returns the largest cell count of the rows added (0 for
    // none).
    int AddSplitLines(std::span<const std::string_view> lines, char delimiter, bool strict,
                      std::size_t linesPerPart = kLinesPerPart);
    // The same for `count` lines of `lines` from `first` on.
    int AddSplitLines(const TableLines& lines, int first, int count, char delimiter, bool strict,
                      std::size_t linesPerPart = kLinesPerPart);
    // AddSplitLines for lines that still end in their break character (CR or LF) where they
    // had one. Each is split with its break in place, so a delimiter right before the break
    // is taken as the rule takes a delimiter before trailing blanks; a last cell that ran
    // into the break (an open quote) loses it.
    int AddSplitLinesWithBreaks(std::span<const std::string_view> lines, char delimiter,
                                bool strict, std::size_t linesPerPart = kLinesPerPart);
    // Appends a row holding copies of `cells`.
    void AddCells(const std::vector<std::string>& cells, bool strict);
    // Appends a row of cells already split from `line`: cells that are pieces of it are kept
    // as offsets (`line` must live in a pool given to KeepAlive), any other cell is copied.
    void AddPieces(std::string_view line, std::span<const std::string_view> cells, bool strict);

    // Replaces an existing cell; nothing happens outside the row.
    void SetCell(int row, int column, std::string_view text);
    // Appends a cell to a row.
    void AppendCell(int row, std::string_view text);
    void Delete(int row);
    // Removes every row whose entry in `drop` is non-zero, in one pass.
    void DeleteMarked(const std::vector<char>& drop);
    // Row k becomes the row that was at order[k] (each at most once), or a row without
    // cells where order[k] is -1; rows left out are dropped. Rows move whole, their cells
    // untouched.
    void Reorder(const std::vector<int>& order);

    int CellCount(int row) const { return static_cast<int>(m_store->Row(row).count); }
    std::string_view Cell(int row, int column) const { return m_store->Cell(row, column); }
    bool Strict(int row) const { return m_store->Row(row).strict; }

    // What a row of one cell of a short line takes: the least a row takes.
    static std::size_t LeastBytesPerRow();

    // Lines split together on one thread.
    static constexpr std::size_t kLinesPerPart = 16384;
    // Longest line whose cells take four bytes each; a longer one takes eight.
    static constexpr std::size_t kMaxNarrowLine = 0xFFFE;

  private:
    // A cell of a row of at most kMaxNarrowLine bytes: `offset`/`length` into the row's
    // base text, or, with kNarrowOwned as `length`, a cell whose own text `narrowOwned`
    // finds by the cell's index.
    struct NarrowSpan {
        // Left unset, like CellSpan below.
        NarrowSpan() {}
        NarrowSpan(std::uint16_t o, std::uint16_t l) : offset(o), length(l) {}
        std::uint16_t offset;
        std::uint16_t length;
    };
    static constexpr std::uint16_t kNarrowOwned = kMaxNarrowLine + 1;

    // A cell: `offset`/`length` into its row's base text, or, with kOwned set in `length`,
    // `offset` is the index of its own text in `owned`.
    struct CellSpan {
        // Left unset, so that sizing the store for a whole file's cells writes nothing
        // before the threads that split its lines fill them in.
        CellSpan() {}
        CellSpan(std::uint32_t o, std::uint32_t l) : offset(o), length(l) {}
        std::uint32_t offset;
        std::uint32_t length;
    };
    static constexpr std::uint32_t kOwned = 0x80000000u;
    // Longest line whose cells are stored as offsets; longer lines keep their own cells.
    static constexpr std::size_t kMaxSpanLine = kOwned - 1;

    struct RowRecord {
        // Left unset for the same reason as CellSpan.
        RowRecord() {}
        RowRecord(const char* b, std::size_t f, std::uint32_t c, bool s, bool n)
            : base(b), first(f), count(c), strict(s), narrow(n) {}
        const char* base;
        std::size_t first;  // index of the row's first cell in `narrowCells` or `cells`
        std::uint32_t count;
        bool strict;
        bool narrow;  // the cells are in `narrowCells`
    };

    struct Store {
        std::size_t RowTotal() const { return uniform ? bases.size() : rows.size(); }
        // The record of a row, made up for uniform rows.
        RowRecord Row(std::size_t row) const {
            if (!uniform)
                return rows[row];
            return RowRecord{bases[row], row * uniformCells, uniformCells, uniformStrict, true};
        }
        // Uniform rows become records, so that one can change on its own.
        void MakeRecords();

        std::string_view Cell(int row, int column) const {
            if (row < 0 || static_cast<std::size_t>(row) >= RowTotal())
                return {};
            const RowRecord r = Row(static_cast<std::size_t>(row));
            if (column < 0 || static_cast<std::uint32_t>(column) >= r.count)
                return {};
            return CellAt(r, r.first + static_cast<std::size_t>(column));
        }
        // The cell stored at `index` of the row's cell list.
        std::string_view CellAt(const RowRecord& r, std::size_t index) const {
            if (r.narrow) {
                const NarrowSpan span = narrowCells[index];
                if (span.length == kNarrowOwned)
                    return owned[narrowOwned.find(index)->second];
                return std::string_view(r.base + span.offset, span.length);
            }
            const CellSpan span = cells[index];
            if (span.length & kOwned)
                return owned[span.offset];
            return std::string_view(r.base + span.offset, span.length);
        }
        // Cell for the cells `first` on of one row.
        void RowCells(int row, int first, std::span<std::string_view> out) const;
        // Where the next cell of a row of the kind goes.
        std::size_t CellEnd(bool narrow) const {
            return narrow ? narrowCells.size() : cells.size();
        }
        // Appends a cell that is a piece of its row's text.
        void PushSpan(bool narrow, std::size_t offset, std::size_t length);
        // Appends a cell with text of its own.
        void PushOwned(bool narrow, std::string text);
        // Gives an existing cell text of its own.
        void SetOwned(bool narrow, std::size_t index, std::string text);
        std::uint32_t KeepText(std::string text);

        std::vector<RowRecord> rows;
        // Rows split in bulk that are all alike (lines of at most kMaxNarrowLine bytes, each
        // of `uniformCells` cells, one strictness) keep no record: row r's cells are narrow
        // cells r * uniformCells on, and its base is bases[r]. A one-column table of
        // millions of rows so costs twelve bytes a row, not twenty-eight. Set only while
        // `rows` is empty; the first change that breaks the pattern makes records of them.
        bool uniform = false;
        std::uint32_t uniformCells = 0;
        bool uniformStrict = false;
        std::vector<const char*> bases;
        std::vector<NarrowSpan> narrowCells;
        std::vector<CellSpan> cells;
        // The owned text of each narrow cell marked kNarrowOwned, by the cell's index.
        std::unordered_map<std::size_t, std::uint32_t> narrowOwned;
        std::deque<std::string> owned;
        std::vector<std::shared_ptr<TextPool>> pools;
        // Rows given as cells keep them joined here, one text per row; the pool only
        // grows, so the stores that share it never see their texts move.
        std::shared_ptr<TextPool> rowTexts = std::make_shared<TextPool>();
        // No row has held more cells than this.
        std::uint32_t widest = 0;
    };
    class Frozen;

    template <typename Lines>
    int SplitLines(const Lines& lines, std::size_t lineCount, char delimiter, bool strict,
                   std::size_t linesPerPart, bool breaksKept);
    // The steps of SplitLines, over one set of lines.
    template <typename Lines>
    class LineSplit;

    // The store, first copied when anyone else holds it.
    Store& Own();
    // Moves the row's cells to the end of `cells`, so that one can be appended.
    static void MoveRowToEnd(Store& store, RowRecord& row);

    std::shared_ptr<Store> m_store;
};

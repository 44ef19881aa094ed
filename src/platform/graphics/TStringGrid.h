#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MouseInput.h"
#include "platform/core/TObject.h"
#include "platform/core/TRect.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/GridRowSource.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TStringGridArena.h"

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

// Grid options: which grid lines are drawn and what the user may do.
enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goColSizing = 1u << 5,
    goColMoving = 1u << 6,
    goEditing = 1u << 7,
};
using TGridOptions = unsigned;

// How a cell is drawn: a set of these flags.
enum TGridDrawStateFlag : unsigned {
    gdSelected = 1u << 0,
    gdFocused = 1u << 1,
    gdFixed = 1u << 2,
};
using TGridDrawState = unsigned;

// A block of cells by column and row, both ends included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int col, int row) const {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
    bool operator==(const TGridRect&) const = default;
};

// What changed, for views: a set of these flags.
enum TGridChange : unsigned {
    gcCells = 1u << 0,      // visible cell texts
    gcLayout = 1u << 1,     // counts, fixed rows or columns, sizes, font, options, client size
    gcScroll = 1u << 2,     // TopRow or LeftCol
    gcSelection = 1u << 3,  // current cell or selection
    gcHint = 1u << 4,       // Hint or ShowHint
    gcEditor = 1u << 5,     // EditorMode
    gcDestroyed = 1u << 6,  // the grid is going away; drop every link to it
};

// The data model of a string grid: a table of texts with a column and a row count, fixed
// rows and columns, column widths, the current cell and selection, the scroll position and
// the grid's events; no window (TStringGridView in the forms layer shows it and turns Qt
// input into its events).
//
// It must hold a whole table of millions of cells, so a row is a small entry: either a
// reference to a row of a GridRowSource (a table's rows, shared, never copied) or the
// grid's own row, its cells packed end to end in large blocks with the end offset of each.
// Grid columns reach the stored cells through a column map, so moving a column moves no
// cells, and sorting, moving or deleting rows moves entries only. Writing a cell of a
// shared row first copies that row into the grid's own (the source never changes). A row
// that holds fewer cells than the grid has columns reads the rest as empty. Writing at the
// end of the row written last is cheap, which is how rows are filled; other writes move one
// row, and the space rows leave behind is reclaimed once it outweighs the rows themselves.
//
// Geometry is in client pixels: fixed columns from the left edge, then the columns from
// LeftCol; fixed rows from the top, then the rows from TopRow. Every column is followed by a
// vertical grid line and every row by a horizontal one, GridLineWidth wide when goVertLine
// (goHorzLine) is set, else none. All rows are DefaultRowHeight high.
//
// Which changes fire events: Row/Col set by code → OnSelectCell before the move (CanSelect
// false refuses it); FocusCell and MoveCurrentCell (the user's moves) → OnSelectCell, and
// FocusCell then OnClick after an accepted move; SetEditText → OnSetEditText after the cell
// changed. Selection, Cells, counts, TopRow and LeftCol fire nothing. Views are told of
// every change through change hooks (AddChangeHook).
class TStringGrid : public TObject {
  public:
    using NotifyEvent = std::function<void(TObject* sender)>;
    using SelectCellEvent = std::function<void(TObject* sender, int col, int row, bool& canSelect)>;
    using DrawCellEvent =
        std::function<void(TObject* sender, int col, int row, TRect rect, TGridDrawState state)>;
    using SetEditTextEvent =
        std::function<void(TObject* sender, int col, int row, const std::string& value)>;
    // Key codes as the forms layer gives them (Enter 13, Esc 27, ...); Key 0 swallows.
    using KeyEvent = std::function<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;
    using KeyPressEvent = std::function<void(TObject* sender, char16_t& key)>;
    using MouseButtonEvent =
        std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
    using MouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
    using MouseWheelUpDownEvent =
        std::function<void(TObject* sender, TShiftState shift, TPoint mousePos, bool& handled)>;
    using ContextPopupEvent = std::function<void(TObject* sender, TPoint mousePos, bool& handled)>;
    using ChangeHook = std::function<void(TStringGrid& grid, unsigned changes)>;

    // The framework's defaults for a new grid.
    static constexpr int kDefaultColWidth = 64;
    static constexpr int kDefaultRowHeight = 24;
    static constexpr int kDefaultCount = 5;
    static constexpr int kDefaultClientWidth = 320;
    static constexpr int kDefaultClientHeight = 120;
    static constexpr TGridOptions kDefaultOptions =
        goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

    TStringGrid();
    ~TStringGrid() override;
    TStringGrid(const TStringGrid&) = delete;
    TStringGrid& operator=(const TStringGrid&) = delete;

    // --- Sizes -----------------------------------------------------------------------------
    int ColCount() const { return m_colCount; }
    int RowCount() const {
        return m_inOrder.count >= 0 ? m_inOrder.count : static_cast<int>(m_rows.size());
    }
    // Cells outside the new size are dropped; new cells are empty. A count at or below the
    // fixed count lowers the fixed count to one less (never below 0).
    void SetColCount(int count);
    void SetRowCount(int count);

    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }
    // Throw std::runtime_error when the count is not below the row (column) count.
    void SetFixedRows(int count);
    void SetFixedCols(int count);

    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int height);
    int GridLineWidth() const { return m_gridLineWidth; }
    int ColWidths(int col) const;
    void SetColWidth(int col, int width);

    // --- Cells -----------------------------------------------------------------------------
    // Cell access by (column, row); outside the grid reads give "" and writes do nothing.
    std::string Cell(int col, int row) const;
    std::string_view CellView(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);
    // CellView of the cells of one row from `firstCol` on, as many as `cells` holds; several
    // threads may read at once while nothing changes the grid.
    void RowCellViews(int row, int firstCol, std::span<std::string_view> cells) const;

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
    void SetRowCells(int row, std::span<const std::string_view> cells);
    // Empties every cell; the sizes stay.
    void ClearCells();

    // Every row becomes a reference into `source`: grid row r shows source row
    // sourceRows[r] (-1: an empty row of the grid's own) and grid column c its source column
    // columnMap[c] (-1: an empty column). The counts become the two lists' sizes as
    // SetRowCount and SetColCount set them. Throws std::invalid_argument for a row outside
    // the source or a source column given twice.
    void ShareRows(std::shared_ptr<const GridRowSource> source, const std::vector<int>& sourceRows,
                   const std::vector<int>& columnMap);
    // ShareRows with grid row r showing source row r for the first rows, as many as both
    // have, and empty rows of the grid's own after them; `rowCount` rows in all. Costs
    // nothing per row until a row's cells or place change.
    void ShareRowsInOrder(std::shared_ptr<const GridRowSource> source, int rowCount,
                          const std::vector<int>& columnMap);
    // The source row grid row `row` refers to; -1 for the grid's own rows and outside.
    int SourceRow(int row) const;
    // Takes the other grid's counts and cells: rows it shares stay shared, its own rows are
    // copied. Nothing else (sizes, selection, row objects) changes beyond what the counts do.
    void CopyCells(const TStringGrid& other);

    // A value per row that travels with its row when rows are sorted, moved or deleted
    // (e.g. the row's index in the file it came from); 0 until set.
    std::intptr_t RowObject(int row) const;
    void SetRowObject(int row, std::intptr_t value);

    // Column `from` is taken out and put in at `to`, the columns between shifting by one;
    // its cells and width go with it, and the current cell follows its column.
    void MoveColumn(int from, int to);
    // Removes a column: the cells of every later column move one place to the front, the
    // count drops by one; widths and the current cell stay at their positions (clamped as by
    // SetColCount).
    void DeleteColumn(int col);
    // The same for a row, its cells and its row object.
    void MoveRow(int from, int to);
    // Puts the rows from `firstRow` on in a new order: row firstRow + k receives the row
    // that was at `order[k]` (a permutation of firstRow .. firstRow + order.size() - 1).
    void ReorderRows(int firstRow, const std::vector<int>& order);

    // Rises with every change of a cell, of the rows (count, order, a deleted one) or of the
    // columns (count, order), by any path and whether the change shows or not; sizes,
    // scrolling and the selection leave it. A reader that took the cells at one count knows
    // they still hold while the count does.
    std::uint64_t EditCount() const { return m_editCount; }

    // --- Appearance and user options --------------------------------------------------------
    const TFont& Font() const { return m_font; }
    void SetFont(const TFont& font);
    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions options);
    bool HasOption(TGridOption option) const { return (m_options & option) != 0; }
    // Background, texts and the focus rectangle drawn before OnDrawCell.
    bool DefaultDrawing = true;
    // Free for the owner; wide enough to hold a pointer.
    std::intptr_t Tag = 0;
    const std::string& Hint() const { return m_hint; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool show);

    // The canvas drawing happens on: while a view paints a cell, that view's canvas on the
    // screen clipped to the cell; otherwise a canvas for measuring text in any font.
    TCanvas* Canvas();
    // For views: the canvas to hand out while painting, or nullptr when done.
    void SetPaintCanvas(TCanvas* canvas) { m_paintCanvas = canvas; }

    // --- Geometry ----------------------------------------------------------------------------
    int ClientWidth() const { return m_clientWidth; }
    int ClientHeight() const { return m_clientHeight; }
    // Views keep this current; TopRow and LeftCol are clamped to the new size.
    void SetClientSize(int width, int height);

    int TopRow() const { return m_topRow; }
    int LeftCol() const { return m_leftCol; }
    // Clamped between the first scrolling row (column) and the last position that still
    // fills the client area.
    void SetTopRow(int row);
    void SetLeftCol(int col);
    int MaxTopRow() const;
    int MaxLeftCol() const;
    // Rows (columns) after the fixed ones that are wholly visible from TopRow (LeftCol).
    int VisibleRowCount() const;
    int VisibleColCount() const;

    // The cell's area in client pixels without its grid lines, cut at the client edges; an
    // empty rectangle when no part of it shows.
    TRect CellRect(int col, int row) const;
    // The cell under a client point (a grid line counts with the cell before it); -1 for
    // both when the point is on no cell.
    void MouseToCell(int x, int y, int& col, int& row) const;
    // The width of the vertical and horizontal grid lines as the options draw them.
    int VertLineWidth() const;
    int HorzLineWidth() const;

    // --- Current cell and selection ----------------------------------------------------------
    int Row() const { return m_current.y; }
    int Col() const { return m_current.x; }
    void SetRow(int row);
    void SetCol(int col);
    // The selected block; with range selection it spans from the anchor to the current cell.
    TGridRect Selection() const;
    // The anchor goes to the top-left corner and the current cell to the bottom-right one;
    // no events.
    void SetSelection(const TGridRect& selection);
    // The user's move to a cell (click or key): OnSelectCell, then, when accepted, the move
    // (the selection collapses onto the cell when `moveAnchor`, else it stretches from the
    // anchor) and OnClick. False when refused or outside the scrolling cells.
    bool FocusCell(int col, int row, bool moveAnchor);
    // FocusCell without OnClick, for moves whose click comes later (a mouse press) and for
    // stretching the selection (drag, Shift).
    bool MoveCurrentCell(int col, int row, bool moveAnchor);
    // OnClick, as after the user's move.
    void Click() {
        if (OnClick)
            OnClick(this);
    }
    // Scrolls so that the current cell is wholly visible.
    void ShowCurrentCell();

    // --- Editing ----------------------------------------------------------------------------
    // The in-place editor is open; only with goEditing and on a scrolling cell.
    bool EditorMode() const { return m_editorMode; }
    void SetEditorMode(bool open);
    // What the in-place editor commits: the cell takes the text, then OnSetEditText.
    void SetEditText(int col, int row, const std::string& value);

    // --- Redraw suspension and views ----------------------------------------------------------
    // Changes between these reach views once, at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    // Views register here; the hook gets TGridChange flags (gcDestroyed last of all).
    int AddChangeHook(ChangeHook hook);
    void RemoveChangeHook(int id);
    // Asks views to paint everything again.
    void Invalidate() { Changed(gcCells); }

    // --- Events ----------------------------------------------------------------------------
    SelectCellEvent OnSelectCell;
    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    DrawCellEvent OnDrawCell;
    SetEditTextEvent OnSetEditText;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;
    MouseButtonEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseButtonEvent OnMouseUp;
    MouseWheelUpDownEvent OnMouseWheelDown;
    MouseWheelUpDownEvent OnMouseWheelUp;
    ContextPopupEvent OnContextPopup;

  private:
    // A row: the grid's own (`source` kOwnRow) with `count` cells held, their texts end to
    // end from `text` and the end offset of each in `ends`, with room for `textRoom` bytes
    // and `endsRoom` cells in place; or a reference to row `count` of m_sources[source].
    struct RowEntry {
        char* text = nullptr;
        std::uint32_t* ends = nullptr;
        std::uint32_t count = 0;
        std::int32_t source = kOwnRow;
        std::uint32_t textRoom = 0;
        std::uint32_t endsRoom = 0;
    };
    static constexpr std::int32_t kOwnRow = -1;
    struct CellPoint {
        int x = 0;
        int y = 0;
    };

    // Rows shared by ShareRowsInOrder, kept without an entry each: row r below `shared` is
    // row r of the only source, the others up to `count` are empty. `count` is -1 while
    // m_rows lists every row.
    struct InOrderRows {
        int count = -1;
        int shared = 0;
    };

    // Row `row`'s entry, also while the rows are kept in order.
    RowEntry EntryOf(int row) const;
    // Lists the rows kept in order in m_rows, before a row's cells or place change.
    void ListRows();
    // Checks `source` and a column map for it; returns the stored width the map needs.
    static int SharedWidth(const GridRowSource* source, const std::vector<int>& columnMap);
    std::string_view StoredCell(const RowEntry& row, int stored) const;
    // The row's stored cells (by stored column) into m_scratch.
    void GatherRow(const RowEntry& row);
    // Makes `row` an own row holding the stored cells in m_scratch, written at the end of
    // the blocks; the views may point into the row's old place. A growing row gets room to
    // grow further in place.
    void WriteOwnRow(RowEntry& row, bool growing = false);
    // Room for the row's text (cells) to reach `size` in place, taken from the blocks when
    // the row is the latest written.
    bool TextRoom(RowEntry& row, std::uint32_t size);
    bool EndsRoom(RowEntry& row, std::uint32_t cells);
    void DropRow(const RowEntry& row);
    // The stored column of grid column `col`, given one when it has none.
    int StoredColumn(int col);
    // Rewrites the own rows into fresh blocks once more space is unused than used.
    void ReclaimSpace();
    void ResetCells();

    void Changed(unsigned changes);
    void CellChanged(int col, int row);
    bool SelectCell(int col, int row);
    void MoveCurrent(int col, int row, bool moveAnchor);
    void ClampPositions();
    // Fully visible scrolling rows (columns) from a first one, ignoring the count left.
    int RowsFitting() const;
    int ColsFitting(int fromCol) const;
    int FixedWidth() const;
    int FixedHeight() const;

    int m_colCount = 0;
    std::uint64_t m_editCount = 0;
    std::vector<RowEntry> m_rows;
    InOrderRows m_inOrder;
    // Grid column -> stored column (a source's column for shared rows), -1 = empty.
    std::vector<int> m_colMap;
    // Stored columns are below this; a column given a place later takes the next one, so
    // it never shows cells left behind by a dropped column.
    int m_storedWidth = 0;
    std::vector<std::shared_ptr<const GridRowSource>> m_sources;
    TStringGridArena<char> m_texts;
    TStringGridArena<std::uint32_t> m_ends;
    // Bytes of the blocks no row uses any more.
    std::size_t m_unusedBytes = 0;
    std::vector<std::string_view> m_scratch;
    std::vector<int> m_colWidths;
    std::vector<std::intptr_t> m_rowObjects;  // empty until one is set
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_defaultColWidth = kDefaultColWidth;
    int m_defaultRowHeight = kDefaultRowHeight;
    int m_gridLineWidth = 1;
    TFont m_font;
    TGridOptions m_options = kDefaultOptions;
    std::string m_hint;
    bool m_showHint = false;
    int m_clientWidth = kDefaultClientWidth;
    int m_clientHeight = kDefaultClientHeight;
    int m_topRow = 1;
    int m_leftCol = 1;
    CellPoint m_current{1, 1};
    CellPoint m_anchor{1, 1};
    bool m_editorMode = false;

    QImage m_measureSurface;
    std::unique_ptr<TCanvas> m_measureCanvas;
    TCanvas* m_paintCanvas = nullptr;

    int m_updateCount = 0;
    unsigned m_pendingChanges = 0;
    struct Hook {
        int id;
        ChangeHook hook;
    };
    std::vector<Hook> m_hooks;
    int m_nextHookId = 1;
};

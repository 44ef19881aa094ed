/*
 * Implements the grid's simpler setters, its update batching and change hooks, and the TGridLine
 * row and column views. A setter ignores an unchanged value, clamps positions, then reports
 * TGridChange flags through Changed. Changed either queues the flags while BeginUpdate is open or
 * passes them to every hook over a copy of the hook list. TGridLine forwards each index to Cell
 * and SetCell, swapping column and row depending on whether the line is a row or a column.
 */
#include "platform/graphics/TStringGrid.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/TextLines.h"

// The 1×1 image only gives the measuring canvas a surface. The canvas font must track m_font, as
// SetFont keeps it, so text measured outside painting uses the grid's font.
TStringGrid::TStringGrid()
    : m_colCount(kDefaultCount),
      m_rows(kDefaultCount),
      m_colMap(kDefaultCount, -1),
      m_measureSurface(1, 1, QImage::Format_RGB32) {
    m_measureCanvas = std::make_unique<TCanvas>(&m_measureSurface);
    m_measureCanvas->Font = m_font;
}

// The hooks are copied and the list is cleared first. A hook that calls RemoveChangeHook while
// handling gcDestroyed then edits an empty list, and every hook registered at that moment is still
// told once.
TStringGrid::~TStringGrid() {
    std::vector<Hook> hooks = m_hooks;
    m_hooks.clear();
    for (Hook& hook : hooks)
        hook.hook(*this, gcDestroyed);
}

// Out-of-range counts throw before anything changes. A new count sends TopRow, the current row and
// the anchor to the first scrolling row: with 2 fixed rows, all three become row 2. It also closes
// the editor.
void TStringGrid::SetFixedRows(int count) {
    if (count < 0)
        throw std::runtime_error("Grid index out of range");
    if (count >= RowCount())
        throw std::runtime_error("Fixed row count must be less than row count");
    if (count == m_fixedRows)
        return;
    m_fixedRows = count;
    // The framework starts over at the first scrolling cell.
    m_topRow = count;
    m_current.y = m_anchor.y = count;
    m_editorMode = false;
    ClampPositions();
    Changed(gcLayout | gcScroll | gcSelection);
}

void TStringGrid::SetFixedCols(int count) {
    if (count < 0)
        throw std::runtime_error("Grid index out of range");
    if (count >= m_colCount)
        throw std::runtime_error("Fixed column count must be less than column count");
    if (count == m_fixedCols)
        return;
    m_fixedCols = count;
    m_leftCol = count;
    m_current.x = m_anchor.x = count;
    m_editorMode = false;
    ClampPositions();
    Changed(gcLayout | gcScroll | gcSelection);
}

void TStringGrid::SetDefaultColWidth(int width) {
    // Clearing m_colWidths drops every width set by SetColWidth, so ColWidths gives the default
    // for all columns until one is set again.
    width = std::max(width, 0);
    if (width == m_defaultColWidth)
        return;
    m_defaultColWidth = width;
    // The framework resets every column to the new default.
    m_colWidths.clear();
    ClampPositions();
    Changed(gcLayout);
}

void TStringGrid::SetDefaultRowHeight(int height) {
    height = std::max(height, 0);
    if (height == m_defaultRowHeight)
        return;
    m_defaultRowHeight = height;
    ClampPositions();
    Changed(gcLayout);
}

int TStringGrid::ColWidths(int col) const {
    if (col < 0 || col >= static_cast<int>(m_colWidths.size()))
        return m_defaultColWidth;
    return m_colWidths[col];
}

// m_colWidths grows only on demand, padded with the default. Setting column 7 while it holds 3
// entries resizes it to 8, and entries 3 to 6 take the default. An unchanged width returns before
// anything grows.
void TStringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= m_colCount)
        return;
    width = std::max(width, 0);
    if (width == ColWidths(col))
        return;
    if (col >= static_cast<int>(m_colWidths.size()))
        m_colWidths.resize(static_cast<std::size_t>(col) + 1, m_defaultColWidth);
    m_colWidths[col] = width;
    ClampPositions();
    Changed(gcLayout);
}

std::intptr_t TStringGrid::RowObject(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rowObjects.size()))
        return 0;
    return m_rowObjects[row];
}

// m_rowObjects stays empty until a nonzero value arrives, and is then sized to RowCount with
// zeros. Storing 0 into a grid without objects allocates nothing.
void TStringGrid::SetRowObject(int row, std::intptr_t value) {
    if (row < 0 || row >= RowCount())
        return;
    if (m_rowObjects.empty()) {
        if (value == 0)
            return;
        m_rowObjects.resize(static_cast<std::size_t>(RowCount()), 0);
    }
    m_rowObjects[row] = value;
}

void TStringGrid::SetFont(const TFont& font) {
    if (font == m_font)
        return;
    m_font = font;
    m_measureCanvas->Font = font;
    Changed(gcLayout | gcCells);
}

// Turning off range selection collapses the selection onto the current cell. Turning off editing
// closes an open editor and reports gcEditor on its own first.
void TStringGrid::SetOptions(TGridOptions options) {
    if (options == m_options)
        return;
    m_options = options;
    if (!HasOption(goRangeSelect))
        m_anchor = m_current;
    if (!HasOption(goEditing) && m_editorMode) {
        m_editorMode = false;
        Changed(gcEditor);
    }
    ClampPositions();
    Changed(gcLayout | gcSelection);
}

void TStringGrid::SetHint(const std::string& hint) {
    if (hint == m_hint)
        return;
    m_hint = hint;
    Changed(gcHint);
}

void TStringGrid::SetShowHint(bool show) {
    if (show == m_showHint)
        return;
    m_showHint = show;
    Changed(gcHint);
}

TCanvas* TStringGrid::Canvas() {
    return m_paintCanvas ? m_paintCanvas : m_measureCanvas.get();
}

void TStringGrid::BeginUpdate() {
    ++m_updateCount;
}

// An unmatched EndUpdate is ignored. Only the outermost call delivers, in one Changed, every flag
// gathered since.
void TStringGrid::EndUpdate() {
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0 && m_pendingChanges != 0) {
        const unsigned changes = m_pendingChanges;
        m_pendingChanges = 0;
        Changed(changes);
    }
}

int TStringGrid::AddChangeHook(ChangeHook hook) {
    const int id = m_nextHookId++;
    m_hooks.push_back(Hook{id, std::move(hook)});
    return id;
}

void TStringGrid::RemoveChangeHook(int id) {
    std::erase_if(m_hooks, [id](const Hook& hook) { return hook.id == id; });
}

void TStringGrid::Changed(unsigned changes) {
    if (m_updateCount > 0) {
        m_pendingChanges |= changes;
        return;
    }
    if (m_hooks.empty())
        return;
    // A hook may remove itself or another one while it runs.
    const std::vector<Hook> hooks = m_hooks;
    for (const Hook& hook : hooks)
        hook.hook(*this, changes);
}

void TStringGrid::CellChanged(int col, int row) {
    if (m_updateCount == 0) {
        // Cells scrolled out of sight need no repaint; whole-grid loads stay cheap. The
        // current row is told even then while its cell is being edited: the open editor
        // must show what the cell now holds.
        const bool rowShows =
            row < m_fixedRows || (row >= m_topRow && row <= m_topRow + RowsFitting());
        const bool colShows = col < m_fixedCols || col >= m_leftCol;
        const bool edited = m_editorMode && row == m_current.y;
        if ((!rowShows || !colShows) && !edited)
            return;
    }
    Changed(gcCells);
}

int TGridLine::Count() const {
    return m_isRow ? m_grid->ColCount() : m_grid->RowCount();
}

std::string TGridLine::operator[](int i) const {
    return m_isRow ? m_grid->Cell(i, m_index) : m_grid->Cell(m_index, i);
}

void TGridLine::SetString(int i, std::string_view text) {
    if (m_isRow) {
        m_grid->SetCell(i, m_index, text);
    } else {
        m_grid->SetCell(m_index, i, text);
    }
}

// A row is written in one SetRowCells call; a column is written with one SetCell per grid row.
void TGridLine::Assign(const std::vector<std::string>& cells) {
    if (m_isRow) {
        m_grid->SetRowCells(m_index, cells);
        return;
    }
    const int n = Count();
    for (int i = 0; i < n; ++i)
        SetString(i, i < static_cast<int>(cells.size()) ? std::string_view(cells[i]) : "");
}

void TGridLine::Assign(const TStringList& list) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(list.Count()));
    for (const TStringList::Item& item : list)
        cells.push_back(item.text);
    Assign(cells);
}

TStringList TGridLine::ToList() const {
    TStringList list;
    const int n = Count();
    list.Reserve(n);
    for (int i = 0; i < n; ++i)
        list.Add((*this)[i]);
    return list;
}

std::string TGridLine::CommaText() const {
    return ToList().CommaText();
}

void TGridLine::SetCommaText(std::string_view line) {
    std::vector<std::string> cells;
    SplitDelimited(line, ',', '"', false, cells);
    Assign(cells);
}

std::string TGridLine::Text() const {
    return ToList().Text();
}

void TGridLine::SetText(std::string_view text) {
    Assign(SplitLines(text));
}

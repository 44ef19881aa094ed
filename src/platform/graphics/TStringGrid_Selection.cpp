// The current cell, the selection, the user's moves and the in-place editor's state.
#include <algorithm>
#include <stdexcept>

#include "platform/graphics/TStringGrid.h"

namespace {

const char* const kIndexOutOfRange = "Grid index out of range";

}  // namespace

TGridRect TStringGrid::Selection() const {
    return TGridRect{std::min(m_anchor.x, m_current.x), std::min(m_anchor.y, m_current.y),
                     std::max(m_anchor.x, m_current.x), std::max(m_anchor.y, m_current.y)};
}

// The rectangle's top-left becomes the anchor and its bottom-right the current cell, both clamped.
// The change is announced only if the normalized rectangle differs.
void TStringGrid::SetSelection(const TGridRect& selection) {
    const TGridRect before = Selection();
    m_anchor = CellPoint{selection.Left, selection.Top};
    m_current = CellPoint{selection.Right, selection.Bottom};
    ClampPositions();
    if (Selection() != before)
        Changed(gcSelection);
}

// The handler may veto by clearing canSelect; with no handler, every cell may be selected.
bool TStringGrid::SelectCell(int col, int row) {
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

// Without goRangeSelect the anchor follows the current cell, so the selection stays a single cell.
void TStringGrid::MoveCurrent(int col, int row, bool moveAnchor) {
    m_current = CellPoint{col, row};
    if (moveAnchor || !HasOption(goRangeSelect))
        m_anchor = m_current;
    Changed(gcSelection);
    ShowCurrentCell();
}

// Asking for the current row returns before the range check; any other row outside the scrollable
// rows throws.
void TStringGrid::SetRow(int row) {
    if (row == m_current.y)
        return;
    if (row < m_fixedRows || row >= RowCount())
        throw std::runtime_error(kIndexOutOfRange);
    if (SelectCell(m_current.x, row))
        MoveCurrent(m_current.x, row, true);
}

void TStringGrid::SetCol(int col) {
    if (col == m_current.x)
        return;
    if (col < m_fixedCols || col >= m_colCount)
        throw std::runtime_error(kIndexOutOfRange);
    if (SelectCell(col, m_current.y))
        MoveCurrent(col, m_current.y, true);
}

bool TStringGrid::FocusCell(int col, int row, bool moveAnchor) {
    if (!MoveCurrentCell(col, row, moveAnchor))
        return false;
    Click();
    return true;
}

// Unlike SetRow and SetCol, a cell out of range or vetoed gives false instead of a throw.
bool TStringGrid::MoveCurrentCell(int col, int row, bool moveAnchor) {
    if (col < m_fixedCols || col >= m_colCount || row < m_fixedRows || row >= RowCount())
        return false;
    if (!SelectCell(col, row))
        return false;
    MoveCurrent(col, row, moveAnchor);
    return true;
}

// Scrolls only as far as needed. With top row 10, 5 rows fitting and current row 17, the top
// becomes 13. A window with no room counts as one row.
void TStringGrid::ShowCurrentCell() {
    if (m_current.y < m_topRow)
        SetTopRow(m_current.y);
    else if (m_current.y >= m_topRow + std::max(RowsFitting(), 1))
        SetTopRow(m_current.y - std::max(RowsFitting(), 1) + 1);
    if (m_current.x < m_leftCol) {
        SetLeftCol(m_current.x);
    } else {
        // Step right until the current column is wholly visible (or the first one shown).
        int left = m_leftCol;
        while (left < m_current.x && m_current.x >= left + std::max(ColsFitting(left), 1))
            ++left;
        SetLeftCol(left);
    }
}

// Opening needs goEditing and a scrollable cell; closing is always allowed.
void TStringGrid::SetEditorMode(bool open) {
    if (open && (!HasOption(goEditing) || m_colCount <= m_fixedCols || RowCount() <= m_fixedRows))
        return;
    if (open == m_editorMode)
        return;
    m_editorMode = open;
    Changed(gcEditor);
}

// The handler is told even when SetCell found the text unchanged.
void TStringGrid::SetEditText(int col, int row, const std::string& value) {
    SetCell(col, row, value);
    if (OnSetEditText)
        OnSetEditText(this, col, row, value);
}

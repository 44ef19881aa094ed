// The grid's geometry in client pixels: scroll limits, visible counts, cell rectangles and
// hit tests. Every row is DefaultRowHeight high; columns have their own widths.
#include <algorithm>

#include "platform/graphics/TStringGrid.h"

// Converts between cell indexes and client pixels. Fixed columns and rows start at the origin, and
// scrolled ones start at m_leftCol and m_topRow. Each column takes its width plus the vertical
// line, and each row takes DefaultRowHeight plus the horizontal line. The fitting counts bound
// MaxTopRow and MaxLeftCol, which in turn bound the scroll setters and ClampPositions. CellRect
// and MouseToCell walk columns the same way, so a column's trailing line counts toward that column
// in hit tests.
int TStringGrid::VertLineWidth() const {
    return (m_options & (goVertLine | goFixedVertLine)) != 0 ? m_gridLineWidth : 0;
}

int TStringGrid::HorzLineWidth() const {
    return (m_options & (goHorzLine | goFixedHorzLine)) != 0 ? m_gridLineWidth : 0;
}

int TStringGrid::FixedWidth() const {
    int width = 0;
    for (int c = 0; c < m_fixedCols; ++c)
        width += ColWidths(c) + VertLineWidth();
    return width;
}

int TStringGrid::FixedHeight() const {
    return m_fixedRows * (m_defaultRowHeight + HorzLineWidth());
}

int TStringGrid::RowsFitting() const {
    const int step = m_defaultRowHeight + HorzLineWidth();
    const int room = m_clientHeight - FixedHeight();
    if (step <= 0 || room < m_defaultRowHeight)
        return 0;
    // The last row needs no line below it to count as wholly visible.
    return (room - m_defaultRowHeight) / step + 1;
}

int TStringGrid::ColsFitting(int fromCol) const {
    int x = FixedWidth();
    int count = 0;
    for (int c = fromCol; c < m_colCount; ++c) {
        if (x + ColWidths(c) > m_clientWidth)
            break;
        ++count;
        x += ColWidths(c) + VertLineWidth();
    }
    return count;
}

// Keeps at least one row below the top even when none fits, and never lets the top go above the
// first scrollable row; 100 rows with 3 fitting give 97.
int TStringGrid::MaxTopRow() const {
    return std::max(m_fixedRows, RowCount() - std::max(RowsFitting(), 1));
}

// Walks back from the last column while the run of widths still fits the room. With room 250,
// lines of 1 and the last three columns 100 wide, the run is 100, then 201, then 302, so the
// second-to-last column is the answer.
int TStringGrid::MaxLeftCol() const {
    const int room = m_clientWidth - FixedWidth();
    int best = m_colCount - 1;
    int used = 0;
    for (int c = m_colCount - 1; c >= m_fixedCols; --c) {
        used += ColWidths(c);
        if (used > room)
            break;
        best = c;
        used += VertLineWidth();
    }
    return std::max(m_fixedCols, best);
}

int TStringGrid::VisibleRowCount() const {
    return std::max(0, std::min(RowsFitting(), RowCount() - m_topRow));
}

int TStringGrid::VisibleColCount() const {
    return std::max(0, std::min(ColsFitting(m_leftCol), m_colCount - m_leftCol));
}

void TStringGrid::SetClientSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_clientWidth && height == m_clientHeight)
        return;
    m_clientWidth = width;
    m_clientHeight = height;
    ClampPositions();
    Changed(gcLayout);
}

void TStringGrid::SetTopRow(int row) {
    row = std::clamp(row, m_fixedRows, MaxTopRow());
    if (row == m_topRow)
        return;
    m_topRow = row;
    Changed(gcScroll);
}

void TStringGrid::SetLeftCol(int col) {
    col = std::clamp(col, m_fixedCols, MaxLeftCol());
    if (col == m_leftCol)
        return;
    m_leftCol = col;
    Changed(gcScroll);
}

// With no scrollable columns or rows, the bounds fall back to the fixed counts. An open editor is
// closed, since it has no cell to sit in.
void TStringGrid::ClampPositions() {
    const int lastCol = std::max(m_colCount - 1, m_fixedCols);
    const int lastRow = std::max(RowCount() - 1, m_fixedRows);
    m_current.x = std::clamp(m_current.x, m_fixedCols, lastCol);
    m_current.y = std::clamp(m_current.y, m_fixedRows, lastRow);
    m_anchor.x = std::clamp(m_anchor.x, m_fixedCols, lastCol);
    m_anchor.y = std::clamp(m_anchor.y, m_fixedRows, lastRow);
    m_topRow = std::clamp(m_topRow, m_fixedRows, MaxTopRow());
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, MaxLeftCol());
    if (m_editorMode && (m_colCount <= m_fixedCols || RowCount() <= m_fixedRows))
        m_editorMode = false;
}

TRect TStringGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= m_colCount || row < 0 || row >= RowCount())
        return TRect{};
    int x = 0;
    if (col < m_fixedCols) {
        for (int c = 0; c < col; ++c)
            x += ColWidths(c) + VertLineWidth();
    } else if (col >= m_leftCol) {
        x = FixedWidth();
        for (int c = m_leftCol; c < col && x < m_clientWidth; ++c)
            x += ColWidths(c) + VertLineWidth();
    } else {
        return TRect{};
    }
    const int step = m_defaultRowHeight + HorzLineWidth();
    // Computed in 64 bits so that a row far below the window cannot overflow before the
    // client-height test.
    std::int64_t y = 0;
    if (row < m_fixedRows)
        y = static_cast<std::int64_t>(row) * step;
    else if (row >= m_topRow)
        y = FixedHeight() + static_cast<std::int64_t>(row - m_topRow) * step;
    else
        return TRect{};
    if (x >= m_clientWidth || y >= m_clientHeight || ColWidths(col) == 0 || m_defaultRowHeight == 0)
        return TRect{};
    const int top = static_cast<int>(y);
    return TRect{x, top, std::min(x + ColWidths(col), m_clientWidth),
                 std::min(top + m_defaultRowHeight, m_clientHeight)};
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = -1;
    row = -1;
    if (x < 0 || y < 0 || x >= m_clientWidth || y >= m_clientHeight)
        return;
    int hitCol = -1;
    int left = 0;
    for (int c = 0; c < m_fixedCols && hitCol < 0; ++c) {
        left += ColWidths(c) + VertLineWidth();
        if (x < left)
            hitCol = c;
    }
    for (int c = m_leftCol; c < m_colCount && hitCol < 0 && left <= x; ++c) {
        left += ColWidths(c) + VertLineWidth();
        if (x < left)
            hitCol = c;
    }
    const int step = m_defaultRowHeight + HorzLineWidth();
    if (hitCol < 0 || step <= 0)
        return;
    const int fixedHeight = FixedHeight();
    // Fixed rows count from the top and the others from m_topRow. With step 21, one fixed row and
    // top row 10, y = 50 gives 10 + 29 / 21 = 11.
    const int hitRow = y < fixedHeight ? y / step : m_topRow + (y - fixedHeight) / step;
    if (hitRow >= RowCount())
        return;
    col = hitCol;
    row = hitRow;
}

#include "platform/graphics/TStringGrid.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/TextLines.h"

namespace {

// Where the current cell goes when the line it is on, or one before it, moves.
int FollowMove(int position, int from, int to) {
    if (position == from)
        return to;
    if (position > from && position <= to)
        return position - 1;
    if (position >= to && position < from)
        return position + 1;
    return position;
}

}  // namespace

TStringGrid::TStringGrid()
    : m_colCount(kDefaultCount),
      m_rows(kDefaultCount),
      m_measureSurface(1, 1, QImage::Format_RGB32) {
    m_measureCanvas = std::make_unique<TCanvas>(&m_measureSurface);
    m_measureCanvas->Font = m_font;
}

TStringGrid::~TStringGrid() {
    std::vector<Hook> hooks = m_hooks;
    m_hooks.clear();
    for (Hook& hook : hooks)
        hook.hook(*this, gcDestroyed);
}

void TStringGrid::Truncate(RowData& row, int cells) {
    if (static_cast<int>(row.ends.size()) <= cells)
        return;
    row.ends.resize(static_cast<std::size_t>(cells));
    row.text.resize(cells == 0 ? 0 : row.ends.back());
    row.ends.shrink_to_fit();
}

void TStringGrid::SetColCount(int count) {
    count = std::max(count, 0);
    if (count == m_colCount)
        return;
    if (count < m_colCount) {
        for (RowData& row : m_rows)
            Truncate(row, count);
        if (static_cast<int>(m_colWidths.size()) > count)
            m_colWidths.resize(static_cast<std::size_t>(count));
    }
    m_colCount = count;
    if (m_fixedCols >= count)
        m_fixedCols = std::max(count - 1, 0);
    ClampPositions();
    Changed(gcLayout | gcCells);
}

void TStringGrid::SetRowCount(int count) {
    count = std::max(count, 0);
    if (count == RowCount())
        return;
    m_rows.resize(static_cast<std::size_t>(count));
    if (!m_rowObjects.empty())
        m_rowObjects.resize(static_cast<std::size_t>(count), 0);
    if (m_fixedRows >= count)
        m_fixedRows = std::max(count - 1, 0);
    ClampPositions();
    Changed(gcLayout | gcCells);
}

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

void TStringGrid::SetGridLineWidth(int width) {
    width = std::max(width, 0);
    if (width == m_gridLineWidth)
        return;
    m_gridLineWidth = width;
    ClampPositions();
    Changed(gcLayout);
}

int TStringGrid::ColWidths(int col) const {
    if (col < 0 || col >= static_cast<int>(m_colWidths.size()))
        return m_defaultColWidth;
    return m_colWidths[col];
}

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

std::string_view TStringGrid::CellView(int col, int row) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return {};
    const RowData& r = m_rows[row];
    if (col >= static_cast<int>(r.ends.size()))
        return {};
    const std::uint32_t begin = col == 0 ? 0 : r.ends[col - 1];
    return std::string_view(r.text).substr(begin, r.ends[col] - begin);
}

std::string TStringGrid::Cell(int col, int row) const {
    return std::string(CellView(col, row));
}

void TStringGrid::SetCell(int col, int row, std::string_view text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return;
    RowData& r = m_rows[row];
    if (col >= static_cast<int>(r.ends.size())) {
        if (text.empty())
            return;  // a missing cell already reads as empty
        const std::uint32_t end = static_cast<std::uint32_t>(r.text.size());
        r.ends.resize(static_cast<std::size_t>(col), end);
        r.text.append(text);
        r.ends.push_back(static_cast<std::uint32_t>(r.text.size()));
    } else {
        const std::uint32_t begin = col == 0 ? 0 : r.ends[col - 1];
        const std::uint32_t oldLength = r.ends[col] - begin;
        r.text.replace(begin, oldLength, text);
        const auto delta = static_cast<std::int64_t>(text.size()) - oldLength;
        for (std::size_t k = static_cast<std::size_t>(col); k < r.ends.size(); ++k)
            r.ends[k] = static_cast<std::uint32_t>(r.ends[k] + delta);
    }
    if (!m_hooks.empty())
        CellChanged(col, row);
}

void TStringGrid::SetRowCells(int row, const std::vector<std::string>& cells) {
    if (row < 0 || row >= RowCount())
        return;
    RowData& r = m_rows[row];
    r.text.clear();
    r.ends.clear();
    const std::size_t n = std::min(cells.size(), static_cast<std::size_t>(m_colCount));
    r.ends.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        r.text.append(cells[k]);
        r.ends.push_back(static_cast<std::uint32_t>(r.text.size()));
    }
    if (!m_hooks.empty())
        CellChanged(m_leftCol, row);
}

void TStringGrid::ClearCells() {
    for (RowData& row : m_rows) {
        row.text.clear();
        row.ends.clear();
    }
    Changed(gcCells);
}

std::intptr_t TStringGrid::RowObject(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rowObjects.size()))
        return 0;
    return m_rowObjects[row];
}

void TStringGrid::SetRowObject(int row, std::intptr_t value) {
    if (row < 0 || row >= RowCount())
        return;
    if (m_rowObjects.empty()) {
        if (value == 0)
            return;
        m_rowObjects.resize(m_rows.size(), 0);
    }
    m_rowObjects[row] = value;
}

void TStringGrid::MoveColumn(int from, int to) {
    if (from < 0 || from >= m_colCount || to < 0 || to >= m_colCount || from == to)
        return;
    const int lo = std::min(from, to);
    const int hi = std::max(from, to);
    for (RowData& r : m_rows) {
        const int held = static_cast<int>(r.ends.size());
        if (held <= lo)
            continue;  // every cell that moves is empty
        if (held <= hi)
            r.ends.resize(static_cast<std::size_t>(hi) + 1, r.ends.back());
        // The moving cell's bytes trade places with the block of cells it passes, in place.
        const std::uint32_t begin = lo == 0 ? 0 : r.ends[lo - 1];
        const std::uint32_t cellBegin = from == 0 ? 0 : r.ends[from - 1];
        const std::uint32_t cellLength = r.ends[from] - cellBegin;
        char* text = r.text.data();
        std::uint32_t* ends = r.ends.data();
        if (from < to) {
            std::rotate(text + cellBegin, text + r.ends[from], text + r.ends[to]);
            for (int c = from; c < to; ++c)
                ends[c] = ends[c + 1] - cellLength;
        } else {
            std::rotate(text + begin, text + cellBegin, text + r.ends[from]);
            for (int c = from; c > to; --c)
                ends[c] = ends[c - 1] + cellLength;
            ends[to] = begin + cellLength;
        }
    }
    if (!m_colWidths.empty()) {  // all-default widths need no move
        m_colWidths.resize(static_cast<std::size_t>(m_colCount), m_defaultColWidth);
        const auto first = m_colWidths.begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
    }
    m_current.x = FollowMove(m_current.x, from, to);
    m_anchor.x = FollowMove(m_anchor.x, from, to);
    Changed(gcCells | gcLayout | gcSelection);
}

void TStringGrid::MoveRow(int from, int to) {
    if (from < 0 || from >= RowCount() || to < 0 || to >= RowCount() || from == to)
        return;
    auto rotate = [from, to](auto& items) {
        const auto first = items.begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
    };
    rotate(m_rows);
    if (!m_rowObjects.empty())
        rotate(m_rowObjects);
    m_current.y = FollowMove(m_current.y, from, to);
    m_anchor.y = FollowMove(m_anchor.y, from, to);
    Changed(gcCells | gcSelection);
}

void TStringGrid::ReorderRows(int firstRow, const std::vector<int>& order) {
    const auto count = static_cast<int>(order.size());
    if (firstRow < 0 || firstRow + count > RowCount())
        throw std::invalid_argument("ReorderRows: rows outside the grid");
    std::vector<RowData> moved(order.size());
    std::vector<std::intptr_t> objects(m_rowObjects.empty() ? 0 : order.size());
    std::vector<bool> taken(order.size(), false);
    for (int k = 0; k < count; ++k) {
        const int source = order[k] - firstRow;
        if (source < 0 || source >= count || taken[source])
            throw std::invalid_argument("ReorderRows: the order is no permutation");
        taken[source] = true;
    }
    for (int k = 0; k < count; ++k) {
        moved[k] = std::move(m_rows[order[k]]);
        if (!objects.empty())
            objects[k] = m_rowObjects[order[k]];
    }
    for (int k = 0; k < count; ++k) {
        m_rows[firstRow + k] = std::move(moved[k]);
        if (!objects.empty())
            m_rowObjects[firstRow + k] = objects[k];
    }
    Changed(gcCells);
}

void TStringGrid::SetFont(const TFont& font) {
    if (font == m_font)
        return;
    m_font = font;
    m_measureCanvas->Font = font;
    Changed(gcLayout | gcCells);
}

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
        // Cells scrolled out of sight need no repaint; whole-grid loads stay cheap.
        const bool rowShows =
            row < m_fixedRows || (row >= m_topRow && row <= m_topRow + RowsFitting());
        const bool colShows = col < m_fixedCols || col >= m_leftCol;
        if (!rowShows || !colShows)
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

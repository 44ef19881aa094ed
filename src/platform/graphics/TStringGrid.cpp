#include "platform/graphics/TStringGrid.h"

#include <algorithm>

#include "platform/core/TextLines.h"

void TStringGrid::Truncate(Row& row, int cells) {
    if (static_cast<int>(row.ends.size()) <= cells)
        return;
    row.ends.resize(static_cast<std::size_t>(cells));
    row.text.resize(cells == 0 ? 0 : row.ends.back());
    row.ends.shrink_to_fit();
}

void TStringGrid::SetColCount(int count) {
    count = std::max(count, 0);
    if (count < m_colCount) {
        for (Row& row : m_rows)
            Truncate(row, count);
    }
    m_colCount = count;
}

void TStringGrid::SetRowCount(int count) {
    m_rows.resize(static_cast<std::size_t>(std::max(count, 0)));
}

int TStringGrid::ColWidths(int col) const {
    if (col < 0 || col >= static_cast<int>(m_colWidths.size()))
        return DefaultColWidth;
    return m_colWidths[col];
}

void TStringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= m_colCount)
        return;
    if (col >= static_cast<int>(m_colWidths.size()))
        m_colWidths.resize(static_cast<std::size_t>(col) + 1, DefaultColWidth);
    m_colWidths[col] = width;
}

std::string_view TStringGrid::CellView(int col, int row) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return {};
    const Row& r = m_rows[row];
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
    Row& r = m_rows[row];
    if (col >= static_cast<int>(r.ends.size())) {
        if (text.empty())
            return;  // a missing cell already reads as empty
        const std::uint32_t end = static_cast<std::uint32_t>(r.text.size());
        r.ends.resize(static_cast<std::size_t>(col), end);
        r.text.append(text);
        r.ends.push_back(static_cast<std::uint32_t>(r.text.size()));
        return;
    }
    const std::uint32_t begin = col == 0 ? 0 : r.ends[col - 1];
    const std::uint32_t oldLength = r.ends[col] - begin;
    r.text.replace(begin, oldLength, text);
    const auto delta = static_cast<std::int64_t>(text.size()) - oldLength;
    for (std::size_t k = static_cast<std::size_t>(col); k < r.ends.size(); ++k)
        r.ends[k] = static_cast<std::uint32_t>(r.ends[k] + delta);
}

void TStringGrid::SetRowCells(int row, const std::vector<std::string>& cells) {
    if (row < 0 || row >= RowCount())
        return;
    Row& r = m_rows[row];
    r.text.clear();
    r.ends.clear();
    const std::size_t n = std::min(cells.size(), static_cast<std::size_t>(m_colCount));
    r.ends.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        r.text.append(cells[k]);
        r.ends.push_back(static_cast<std::uint32_t>(r.text.size()));
    }
}

void TStringGrid::ClearCells() {
    for (Row& row : m_rows) {
        row.text.clear();
        row.ends.clear();
    }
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

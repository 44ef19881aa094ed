#include "foundation/TableRows.h"

#include <algorithm>
#include <cstring>

#include "platform/core/TextLines.h"

int TableRow::Count() const {
    return m_rows->CellCount(m_row);
}

std::string_view TableRow::operator[](int column) const {
    return m_rows->Cell(m_row, column);
}

bool TableRow::StrictDelimiter() const {
    return m_rows->Strict(m_row);
}

std::vector<std::string> TableRow::Cells() const {
    std::vector<std::string> cells;
    const int n = Count();
    cells.reserve(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c)
        cells.emplace_back((*this)[c]);
    return cells;
}

std::string TableRow::CommaText() const {
    return JoinDelimited(Cells(), ',', '"', StrictDelimiter());
}

std::string TableRow::Text() const {
    std::string out;
    const int n = Count();
    for (int c = 0; c < n; ++c) {
        out.append((*this)[c]);
        out.append(kCrLf);
    }
    return out;
}

TStringList TableRow::ToList() const {
    TStringList list;
    list.StrictDelimiter = StrictDelimiter();
    const int n = Count();
    list.Reserve(n);
    for (int c = 0; c < n; ++c)
        list.Add(std::string((*this)[c]));
    return list;
}

void TableRows::Clear() {
    m_rows.clear();
    m_cells.clear();
    m_owned.clear();
    m_pools.clear();
    m_rowTexts = std::make_shared<TextPool>();
}

void TableRows::Reserve(std::size_t rows, std::size_t cells) {
    m_rows.reserve(rows);
    m_cells.reserve(cells);
}

void TableRows::KeepAlive(const std::shared_ptr<TextPool>& pool) {
    if (std::find(m_pools.begin(), m_pools.end(), pool) == m_pools.end())
        m_pools.push_back(pool);
}

TableRows::CellSpan TableRows::Own(std::string text) {
    m_owned.push_back(std::move(text));
    return CellSpan{static_cast<std::uint32_t>(m_owned.size() - 1), kOwned};
}

int TableRows::AddSplit(std::string_view line, char delimiter, bool strict) {
    constexpr char kQuote = '"';
    if (line.size() > kMaxSpanLine) {
        std::vector<std::string> cells;
        SplitDelimited(line, delimiter, kQuote, strict, cells);
        AddCells(cells, strict);
        return static_cast<int>(cells.size());
    }
    const std::size_t first = m_cells.size();
    ScanDelimited(
        line, delimiter, kQuote, strict, [&](std::size_t begin, std::size_t end, bool doubled) {
            if (doubled)
                m_cells.push_back(Own(UndoubleQuotes(line.substr(begin, end - begin), kQuote)));
            else
                m_cells.push_back(CellSpan{static_cast<std::uint32_t>(begin),
                                           static_cast<std::uint32_t>(end - begin)});
        });
    const auto count = static_cast<std::uint32_t>(m_cells.size() - first);
    m_rows.push_back(RowRecord{line.data(), first, count, strict});
    return static_cast<int>(count);
}

void TableRows::AddCells(const std::vector<std::string>& cells, bool strict) {
    std::size_t total = 0;
    for (const std::string& cell : cells)
        total += cell.size();
    if (total > kMaxSpanLine) {
        const std::size_t first = m_cells.size();
        for (const std::string& cell : cells)
            m_cells.push_back(Own(cell));
        m_rows.push_back(
            RowRecord{nullptr, first, static_cast<std::uint32_t>(cells.size()), strict});
        return;
    }
    // One text per row, the cells end to end, as for a row split from a line.
    std::string joined;
    joined.reserve(total);
    for (const std::string& cell : cells)
        joined.append(cell);
    const std::string_view kept = m_rowTexts->Keep(std::move(joined));
    const std::size_t first = m_cells.size();
    std::size_t offset = 0;
    for (const std::string& cell : cells) {
        m_cells.push_back(
            CellSpan{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(cell.size())});
        offset += cell.size();
    }
    m_rows.push_back(
        RowRecord{kept.data(), first, static_cast<std::uint32_t>(cells.size()), strict});
}

void TableRows::SetCell(int row, int column, std::string_view text) {
    if (row < 0 || row >= Count())
        return;
    RowRecord& r = m_rows[row];
    if (column < 0 || static_cast<std::uint32_t>(column) >= r.count)
        return;
    CellSpan& span = m_cells[r.first + static_cast<std::size_t>(column)];
    if (span.length & kOwned) {
        m_owned[span.offset] = std::string(text);
    } else {
        span = Own(std::string(text));
    }
}

void TableRows::MoveRowToEnd(RowRecord& row) {
    const std::size_t first = m_cells.size();
    m_cells.reserve(first + row.count + 1);
    for (std::uint32_t k = 0; k < row.count; ++k)
        m_cells.push_back(m_cells[row.first + k]);
    row.first = first;
}

void TableRows::AppendCell(int row, std::string_view text) {
    if (row < 0 || row >= Count())
        return;
    RowRecord& r = m_rows[row];
    if (r.first + r.count != m_cells.size())
        MoveRowToEnd(r);
    m_cells.push_back(Own(std::string(text)));
    ++r.count;
}

void TableRows::Delete(int row) {
    if (row < 0 || row >= Count())
        return;
    // The row's cells stay unused in m_cells; a parse rebuilds the store.
    m_rows.erase(m_rows.begin() + row);
}

void TableRows::DeleteMarked(const std::vector<char>& drop) {
    std::size_t kept = 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (r < drop.size() && drop[r])
            continue;
        m_rows[kept++] = m_rows[r];
    }
    m_rows.resize(kept);
}

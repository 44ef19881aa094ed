#include "foundation/TableRows.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "foundation/StringGridHelpers_Parallel.h"
#include "foundation/Workers.h"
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

// What a grid holds: the rows as they were when it was taken.
class TableRows::Frozen final : public GridRowSource {
  public:
    explicit Frozen(std::shared_ptr<const Store> store) : m_store(std::move(store)) {}

    int RowCount() const override { return static_cast<int>(m_store->rows.size()); }
    int ColumnCount() const override { return static_cast<int>(m_store->widest); }
    std::string_view Cell(int row, int column) const override { return m_store->Cell(row, column); }
    int CellCount(int row) const override {
        if (row < 0 || row >= RowCount())
            return 0;
        return static_cast<int>(m_store->rows[row].count);
    }

  private:
    std::shared_ptr<const Store> m_store;
};

std::shared_ptr<const GridRowSource> TableRows::Snapshot() const {
    return std::make_shared<Frozen>(m_store);
}

TableRows::Store& TableRows::Own() {
    if (m_store.use_count() > 1)
        m_store = std::make_shared<Store>(*m_store);
    return *m_store;
}

void TableRows::Clear() {
    m_store = std::make_shared<Store>();
}

void TableRows::Reserve(std::size_t rows, std::size_t cells) {
    Store& store = Own();
    store.rows.reserve(rows);
    store.cells.reserve(cells);
}

void TableRows::KeepAlive(const std::shared_ptr<TextPool>& pool) {
    Store& store = Own();
    if (std::find(store.pools.begin(), store.pools.end(), pool) == store.pools.end())
        store.pools.push_back(pool);
}

TableRows::CellSpan TableRows::Store::Own(std::string text) {
    owned.push_back(std::move(text));
    return CellSpan{static_cast<std::uint32_t>(owned.size() - 1), kOwned};
}

int TableRows::AddSplit(std::string_view line, char delimiter, bool strict) {
    constexpr char kQuote = '"';
    if (line.size() > kMaxSpanLine) {
        std::vector<std::string> cells;
        SplitDelimited(line, delimiter, kQuote, strict, cells);
        AddCells(cells, strict);
        return static_cast<int>(cells.size());
    }
    Store& store = Own();
    const std::size_t first = store.cells.size();
    ScanDelimited(line, delimiter, kQuote, strict,
                  [&](std::size_t begin, std::size_t end, bool doubled) {
                      if (doubled)
                          store.cells.push_back(
                              store.Own(UndoubleQuotes(line.substr(begin, end - begin), kQuote)));
                      else
                          store.cells.push_back(CellSpan{static_cast<std::uint32_t>(begin),
                                                         static_cast<std::uint32_t>(end - begin)});
                  });
    const auto count = static_cast<std::uint32_t>(store.cells.size() - first);
    store.rows.push_back(RowRecord{line.data(), first, count, strict});
    store.widest = std::max(store.widest, count);
    return static_cast<int>(count);
}

namespace {

// The cells the delimited-text rule makes of `line`. A line without quotes (and, for the
// loose rule, without blanks) has one cell more than it has delimiters, or none when empty:
// that count is one plain pass; other lines are scanned by the rule itself.
std::size_t CountCells(std::string_view line, char delimiter, char quote, bool strict) {
    std::size_t delimiters = 0;
    unsigned special = 0;  // no branch per byte, so that the loop vectorises
    const unsigned loose = strict ? 0u : 1u;
    for (const char c : line) {
        delimiters += c == delimiter ? 1 : 0;
        special |= static_cast<unsigned>(c == quote) | (loose & IsDelimitedBlank(c));
    }
    if (special == 0)
        return line.empty() ? 0 : delimiters + 1;
    std::size_t count = 0;
    ScanDelimited(line, delimiter, quote, strict,
                  [&count](std::size_t, std::size_t, bool) { ++count; });
    return count;
}

}  // namespace

int TableRows::AddSplitLines(std::span<const std::string_view> lines, char delimiter, bool strict,
                             std::size_t linesPerPart) {
    constexpr char kQuote = '"';
    const std::size_t parts =
        (lines.size() + linesPerPart - 1) / std::max<std::size_t>(linesPerPart, 1);
    const auto partLines = [&](std::size_t p) {
        const std::size_t from = p * linesPerPart;
        return lines.subspan(from, std::min(linesPerPart, lines.size() - from));
    };
    const std::size_t workers = std::min(HardwareThreads(), std::max<std::size_t>(parts, 1));
    // The cells are counted first, so that each part then writes its rows and cells into
    // its own stretch of the store.
    std::vector<std::size_t> firstCell(parts + 1, 0);
    std::atomic<bool> tooLong = false;
    grid_parallel::ForEachBlock(parts, workers, [&](std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to; ++p) {
            std::size_t count = 0;
            for (const std::string_view line : partLines(p)) {
                if (line.size() > kMaxSpanLine)
                    tooLong = true;
                count += CountCells(line, delimiter, kQuote, strict);
            }
            firstCell[p + 1] = count;
        }
    });
    int widest = 0;
    if (tooLong) {
        // Lines beyond the offsets' reach are rare enough to take one by one.
        for (const std::string_view line : lines)
            widest = std::max(widest, AddSplit(line, delimiter, strict));
        return widest;
    }
    Store& store = Own();
    const std::size_t firstRow = store.rows.size();
    firstCell[0] = store.cells.size();
    for (std::size_t p = 0; p < parts; ++p)
        firstCell[p + 1] += firstCell[p];
    store.rows.resize(firstRow + lines.size());
    store.cells.resize(firstCell[parts]);
    // Cells with doubled quotes get texts of their own, kept per part and then moved into
    // the store in row order, as one by one would have.
    std::vector<std::vector<std::pair<std::size_t, std::string>>> owned(parts);
    std::vector<std::uint32_t> partWidest(parts, 0);
    grid_parallel::ForEachBlock(parts, workers, [&](std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to; ++p) {
            std::size_t cell = firstCell[p];
            std::size_t row = firstRow + p * linesPerPart;
            for (const std::string_view line : partLines(p)) {
                const std::size_t first = cell;
                ScanDelimited(
                    line, delimiter, kQuote, strict,
                    [&](std::size_t begin, std::size_t end, bool doubled) {
                        if (doubled)
                            owned[p].emplace_back(
                                cell, UndoubleQuotes(line.substr(begin, end - begin), kQuote));
                        store.cells[cell++] = CellSpan{static_cast<std::uint32_t>(begin),
                                                       static_cast<std::uint32_t>(end - begin)};
                    });
                const auto count = static_cast<std::uint32_t>(cell - first);
                store.rows[row++] = RowRecord{line.data(), first, count, strict};
                partWidest[p] = std::max(partWidest[p], count);
            }
        }
    });
    for (std::size_t p = 0; p < parts; ++p) {
        for (auto& [cell, text] : owned[p])
            store.cells[cell] = store.Own(std::move(text));
        store.widest = std::max(store.widest, partWidest[p]);
        widest = std::max(widest, static_cast<int>(partWidest[p]));
    }
    return widest;
}

void TableRows::AddCells(const std::vector<std::string>& cells, bool strict) {
    Store& store = Own();
    const auto count = static_cast<std::uint32_t>(cells.size());
    store.widest = std::max(store.widest, count);
    std::size_t total = 0;
    for (const std::string& cell : cells)
        total += cell.size();
    if (total > kMaxSpanLine) {
        const std::size_t first = store.cells.size();
        for (const std::string& cell : cells)
            store.cells.push_back(store.Own(cell));
        store.rows.push_back(RowRecord{nullptr, first, count, strict});
        return;
    }
    // One text per row, the cells end to end, as for a row split from a line.
    std::string joined;
    joined.reserve(total);
    for (const std::string& cell : cells)
        joined.append(cell);
    const std::string_view kept = store.rowTexts->Keep(std::move(joined));
    const std::size_t first = store.cells.size();
    std::size_t offset = 0;
    for (const std::string& cell : cells) {
        store.cells.push_back(
            CellSpan{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(cell.size())});
        offset += cell.size();
    }
    store.rows.push_back(RowRecord{kept.data(), first, count, strict});
}

void TableRows::SetCell(int row, int column, std::string_view text) {
    if (row < 0 || row >= Count())
        return;
    if (column < 0 || static_cast<std::uint32_t>(column) >= m_store->rows[row].count)
        return;
    Store& store = Own();
    const RowRecord& r = store.rows[row];
    CellSpan& span = store.cells[r.first + static_cast<std::size_t>(column)];
    if (span.length & kOwned) {
        store.owned[span.offset] = std::string(text);
    } else {
        span = store.Own(std::string(text));
    }
}

void TableRows::MoveRowToEnd(Store& store, RowRecord& row) {
    const std::size_t first = store.cells.size();
    store.cells.reserve(first + row.count + 1);
    for (std::uint32_t k = 0; k < row.count; ++k)
        store.cells.push_back(store.cells[row.first + k]);
    row.first = first;
}

void TableRows::AppendCell(int row, std::string_view text) {
    if (row < 0 || row >= Count())
        return;
    Store& store = Own();
    RowRecord& r = store.rows[row];
    if (r.first + r.count != store.cells.size())
        MoveRowToEnd(store, r);
    store.cells.push_back(store.Own(std::string(text)));
    ++r.count;
    store.widest = std::max(store.widest, r.count);
}

void TableRows::Delete(int row) {
    if (row < 0 || row >= Count())
        return;
    // The row's cells stay unused in `cells`; a parse rebuilds the store.
    Store& store = Own();
    store.rows.erase(store.rows.begin() + row);
}

void TableRows::DeleteMarked(const std::vector<char>& drop) {
    Store& store = Own();
    std::size_t kept = 0;
    for (std::size_t r = 0; r < store.rows.size(); ++r) {
        if (r < drop.size() && drop[r])
            continue;
        store.rows[kept++] = store.rows[r];
    }
    store.rows.resize(kept);
}

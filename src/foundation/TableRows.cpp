#include "foundation/TableRows.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>

#include "foundation/StringGridHelpers_Parallel.h"
#include "foundation/Workers.h"
#include "platform/core/LargePages.h"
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

    int RowCount() const override { return static_cast<int>(m_store->RowTotal()); }
    int ColumnCount() const override { return static_cast<int>(m_store->widest); }
    std::string_view Cell(int row, int column) const override { return m_store->Cell(row, column); }
    void RowCells(int row, int firstColumn, std::span<std::string_view> cells) const override {
        m_store->RowCells(row, firstColumn, cells);
    }
    int CellCount(int row) const override {
        if (row < 0 || row >= RowCount())
            return 0;
        return static_cast<int>(m_store->Row(static_cast<std::size_t>(row)).count);
    }

  private:
    std::shared_ptr<const Store> m_store;
};

void TableRows::Store::RowCells(int row, int first, std::span<std::string_view> out) const {
    std::fill(out.begin(), out.end(), std::string_view());
    if (row < 0 || static_cast<std::size_t>(row) >= RowTotal())
        return;
    const RowRecord r = Row(static_cast<std::size_t>(row));
    const std::int64_t from = std::max(first, 0);
    const std::int64_t to = std::min<std::int64_t>(std::int64_t{first} + std::ssize(out), r.count);
    for (std::int64_t column = from; column < to; ++column)
        out[static_cast<std::size_t>(column - first)] =
            CellAt(r, r.first + static_cast<std::size_t>(column));
}

std::size_t TableRows::LeastBytesPerRow() {
    return sizeof(RowRecord) + sizeof(NarrowSpan);
}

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

void TableRows::Store::MakeRecords() {
    if (!uniform)
        return;
    std::vector<RowRecord> records(bases.size());
    for (std::size_t r = 0; r < bases.size(); ++r)
        records[r] = Row(r);
    rows = std::move(records);
    uniform = false;
    bases = {};
}

void TableRows::Reserve(std::size_t rows, std::size_t cells) {
    Store& store = Own();
    if (store.uniform)
        store.bases.reserve(rows);
    else
        store.rows.reserve(rows);
    store.narrowCells.reserve(cells);
}

void TableRows::KeepAlive(const std::shared_ptr<TextPool>& pool) {
    Store& store = Own();
    if (std::find(store.pools.begin(), store.pools.end(), pool) == store.pools.end())
        store.pools.push_back(pool);
}

std::uint32_t TableRows::Store::KeepText(std::string text) {
    owned.push_back(std::move(text));
    return static_cast<std::uint32_t>(owned.size() - 1);
}

void TableRows::Store::PushSpan(bool narrow, std::size_t offset, std::size_t length) {
    if (narrow)
        narrowCells.push_back(
            NarrowSpan{static_cast<std::uint16_t>(offset), static_cast<std::uint16_t>(length)});
    else
        cells.push_back(
            CellSpan{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)});
}

void TableRows::Store::PushOwned(bool narrow, std::string text) {
    // An empty piece first: a cell left unset could read as owned already.
    PushSpan(narrow, 0, 0);
    SetOwned(narrow, CellEnd(narrow) - 1, std::move(text));
}

void TableRows::Store::SetOwned(bool narrow, std::size_t index, std::string text) {
    if (narrow) {
        NarrowSpan& span = narrowCells[index];
        if (span.length == kNarrowOwned) {
            owned[narrowOwned[index]] = std::move(text);
        } else {
            narrowOwned[index] = KeepText(std::move(text));
            span = NarrowSpan{0, kNarrowOwned};
        }
        return;
    }
    CellSpan& span = cells[index];
    if (span.length & kOwned)
        owned[span.offset] = std::move(text);
    else
        span = CellSpan{KeepText(std::move(text)), kOwned};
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
    store.MakeRecords();
    const bool narrow = line.size() <= kMaxNarrowLine;
    const std::size_t first = store.CellEnd(narrow);
    ScanDelimited(
        line, delimiter, kQuote, strict, [&](std::size_t begin, std::size_t end, bool doubled) {
            if (doubled)
                store.PushOwned(narrow, UndoubleQuotes(line.substr(begin, end - begin), kQuote));
            else
                store.PushSpan(narrow, begin, end - begin);
        });
    const auto count = static_cast<std::uint32_t>(store.CellEnd(narrow) - first);
    store.rows.push_back(RowRecord{line.data(), first, count, strict, narrow});
    store.widest = std::max(store.widest, count);
    return static_cast<int>(count);
}

namespace {

bool EndsInBreak(std::string_view line) {
    return !line.empty() && (line.back() == '\n' || line.back() == '\r');
}

// The cells the delimited-text rule makes of `line`. A line without quotes (and, for the
// loose rule, without blanks) has one cell more than it has delimiters, or none when empty:
// that count is one plain pass; other lines are scanned by the rule itself. A break kept at
// the end of a line is a blank to the loose rule, after which a delimiter right before it
// makes no cell: such a line is counted without it.
// Eight bytes at a time: each byte of a mask is 0x80 where the byte holds what is looked for,
// else 0, worked out without carries between the bytes.
constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

std::uint64_t EqualBytes(std::uint64_t word, char byte) {
    const std::uint64_t x = word ^ (kEachByte * static_cast<unsigned char>(byte));
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

// Bytes IsDelimitedBlank takes: codes 1 to 32.
std::uint64_t BlankBytes(std::uint64_t word) {
    constexpr std::uint64_t kBelow33 = kEachByte * (0x80 - 33);
    return ~(((word & kLowBits) + kBelow33) | word) & kHighBits & ~EqualBytes(word, '\0');
}

// True when `line` holds no quote and, for the loose rule, no blank: its cells are then the
// pieces between its delimiters, as the rule's scanner would find them.
bool PlainLine(std::string_view line, char quote, bool strict) {
    std::uint64_t special = 0;
    const std::uint64_t loose = strict ? 0 : ~std::uint64_t{0};
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= line.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, line.data() + at, sizeof word);
        special |= EqualBytes(word, quote) | (loose & BlankBytes(word));
    }
    for (const char c : line.substr(at))
        special |= static_cast<unsigned>(c == quote) | (loose & IsDelimitedBlank(c));
    return special == 0;
}

// The cells of a plain line (see PlainLine), as ScanDelimited gives them: none for an empty
// line, and an empty last cell after a delimiter that ends it.
template <typename CellSink>
void SplitPlainLine(std::string_view line, char delimiter, CellSink&& cell) {
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n;) {
        const std::size_t j = FindByte(line, i, delimiter);
        cell(i, j, false);
        i = j + 1;
        if (i == n)
            cell(n, n, false);
    }
}

std::size_t CountCells(std::string_view line, char delimiter, char quote, bool strict,
                       bool breakKept) {
    const bool trailingBreak = breakKept && !strict && EndsInBreak(line);
    const std::string_view body = trailingBreak ? line.substr(0, line.size() - 1) : line;
    std::size_t delimiters = 0;
    std::uint64_t special = 0;  // no branch per byte
    const std::uint64_t loose = strict ? 0 : ~std::uint64_t{0};
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= body.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, body.data() + at, sizeof word);
        // One per matching byte, added up by the multiplication into the top byte.
        delimiters += ((EqualBytes(word, delimiter) >> 7) * kEachByte) >> 56;
        special |= EqualBytes(word, quote) | (loose & BlankBytes(word));
    }
    for (const char c : body.substr(at)) {
        delimiters += c == delimiter ? 1 : 0;
        special |= static_cast<unsigned>(c == quote) | (loose & IsDelimitedBlank(c));
    }
    if (special == 0) {
        if (body.empty())
            return 0;
        return delimiters + 1 - (trailingBreak && body.back() == delimiter ? 1 : 0);
    }
    std::size_t count = 0;
    ScanDelimited(line, delimiter, quote, strict,
                  [&count](std::size_t, std::size_t, bool) { ++count; });
    return count;
}

}  // namespace

std::size_t TableRows::CountSplitCells(std::string_view line, char delimiter, bool strict) {
    return CountCells(line, delimiter, '"', strict, false);
}

int TableRows::AddSplitLines(std::span<const std::string_view> lines, char delimiter, bool strict,
                             std::size_t linesPerPart) {
    return SplitLines(lines, lines.size(), delimiter, strict, linesPerPart, false);
}

int TableRows::AddSplitLines(const TableLines& lines, int first, int count, char delimiter,
                             bool strict, std::size_t linesPerPart) {
    first = std::clamp(first, 0, lines.Count());
    count = std::clamp(count, 0, lines.Count() - first);
    const auto at = [&lines, first](std::size_t i) { return lines[first + static_cast<int>(i)]; };
    return SplitLines(at, static_cast<std::size_t>(count), delimiter, strict, linesPerPart, false);
}

int TableRows::AddSplitLinesWithBreaks(std::span<const std::string_view> lines, char delimiter,
                                       bool strict, std::size_t linesPerPart) {
    return SplitLines(lines, lines.size(), delimiter, strict, linesPerPart, true);
}

template <typename Lines>
class TableRows::LineSplit {
  public:
    LineSplit(TableRows& rows, const Lines& lines, std::size_t lineCount, char delimiter,
              bool strict, std::size_t linesPerPart, bool breaksKept)
        : m_rows(rows),
          m_lines(lines),
          m_lineCount(lineCount),
          m_delimiter(delimiter),
          m_strict(strict),
          m_breaksKept(breaksKept),
          m_linesPerPart(std::max<std::size_t>(linesPerPart, 1)),
          m_parts((lineCount + m_linesPerPart - 1) / m_linesPerPart),
          m_workers(std::min(HardwareThreads(), std::max<std::size_t>(m_parts, 1))),
          m_firstNarrow(m_parts + 1, 0),
          m_firstWide(m_parts + 1, 0),
          m_fewest(m_parts, kNoCount),
          m_most(m_parts, 0) {}

    // The cells are counted first, so that each part then writes its rows and cells into
    // its own stretches of the store: narrow cells of short lines, wide ones of long lines.
    // Whether every line is short and makes as many cells as the others is found with them.
    // False when a line is beyond the offsets' reach.
    bool CountParts() {
        std::atomic<bool> tooLong = false;
        grid_parallel::ForEachBlock(m_parts, m_workers, [&](std::size_t from, std::size_t to) {
            // Read once: the stores below could otherwise be taken to change them.
            const char delimiter = m_delimiter;
            const bool strict = m_strict;
            const bool breaksKept = m_breaksKept;
            for (std::size_t p = from; p < to; ++p) {
                std::size_t narrow = 0;
                std::size_t wide = 0;
                std::size_t fewest = m_fewest[p];
                std::size_t most = m_most[p];
                const std::size_t partEnd = PartEnd(p);
                for (std::size_t i = PartBegin(p); i < partEnd; ++i) {
                    const std::string_view line = LineAt(i);
                    if (line.size() > kMaxSpanLine)
                        tooLong = true;
                    const std::size_t cells =
                        CountCells(line, delimiter, kQuote, strict, breaksKept);
                    (line.size() <= kMaxNarrowLine ? narrow : wide) += cells;
                    fewest = std::min(fewest, cells);
                    most = std::max(most, cells);
                }
                m_fewest[p] = fewest;
                m_most[p] = most;
                m_firstNarrow[p + 1] = narrow;
                m_firstWide[p + 1] = wide;
            }
        });
        return !tooLong;
    }

    // Lines beyond the offsets' reach are rare enough to take one by one.
    int SplitOneByOne() {
        int widest = 0;
        for (std::size_t i = 0; i < m_lineCount; ++i) {
            const std::string_view line = LineAt(i);
            if (!m_breaksKept) {
                widest = std::max(widest, m_rows.AddSplit(line, m_delimiter, m_strict));
                continue;
            }
            std::vector<std::string> cells;
            SplitDelimited(line, m_delimiter, kQuote, m_strict, cells);
            if (EndsInBreak(line) && !cells.empty() && !cells.back().empty() &&
                cells.back().back() == line.back())
                cells.back().pop_back();
            m_rows.AddCells(cells, m_strict);
            widest = std::max(widest, static_cast<int>(cells.size()));
        }
        return widest;
    }

    // Chooses between rows all alike and rows of their own, and gives each part the
    // stretches of the store it is to write.
    void SizeStore() {
        m_store = &m_rows.Own();
        Store& store = *m_store;
        bool alike = m_lineCount > 0;
        for (std::size_t p = 0; p < m_parts && alike; ++p)
            alike = m_firstWide[p + 1] == 0 && m_fewest[p] == m_most[p] && m_most[p] == m_most[0] &&
                    m_most[0] <= std::numeric_limits<std::uint32_t>::max();
        const bool fresh = !store.uniform && store.rows.empty() && store.narrowCells.empty();
        m_uniform = alike && (fresh || (store.uniform && store.uniformCells == m_most[0] &&
                                        store.uniformStrict == m_strict));
        if (!m_uniform)
            store.MakeRecords();
        if (m_uniform && fresh) {
            store.uniform = true;
            store.uniformCells = static_cast<std::uint32_t>(m_most[0]);
            store.uniformStrict = m_strict;
        }
        m_firstRow = store.RowTotal();
        m_firstNarrow[0] = store.narrowCells.size();
        m_firstWide[0] = store.cells.size();
        for (std::size_t p = 0; p < m_parts; ++p) {
            m_firstNarrow[p + 1] += m_firstNarrow[p];
            m_firstWide[p + 1] += m_firstWide[p];
        }
        // Sized without touching the memory, which the workers then fill on large pages.
        if (m_uniform) {
            store.bases.resize(m_firstRow + m_lineCount);
            PreferLargePagesFor(store.bases);
        } else {
            store.rows.resize(m_firstRow + m_lineCount);
            PreferLargePagesFor(store.rows);
        }
        store.narrowCells.resize(m_firstNarrow[m_parts]);
        store.cells.resize(m_firstWide[m_parts]);
        PreferLargePagesFor(store.narrowCells);
        PreferLargePagesFor(store.cells);
    }

    // Each part writes its rows and cells into its stretches, in parallel.
    void FillParts() {
        m_owned.resize(m_parts);
        m_partWidest.assign(m_parts, 0);
        Store& store = *m_store;
        grid_parallel::ForEachBlock(m_parts, m_workers, [&](std::size_t from, std::size_t to) {
            for (std::size_t p = from; p < to; ++p)
                FillPart(store, p);
        });
    }

    // Moves the owned texts into the store in row order, as one by one would have.
    int KeepOwnedTexts() {
        Store& store = *m_store;
        int widest = 0;
        for (std::size_t p = 0; p < m_parts; ++p) {
            for (OwnedCell& cell : m_owned[p])
                store.SetOwned(cell.narrow, cell.index, std::move(cell.text));
            store.widest = std::max(store.widest, m_partWidest[p]);
            widest = std::max(widest, static_cast<int>(m_partWidest[p]));
        }
        return widest;
    }

  private:
    static constexpr char kQuote = '"';
    static constexpr std::size_t kNoCount = std::numeric_limits<std::size_t>::max();

    // Cells with doubled quotes get texts of their own, kept per part until the end.
    struct OwnedCell {
        bool narrow;
        std::size_t index;
        std::string text;
    };

    // Line i of the lines split (a span, or a function of the index).
    std::string_view LineAt(std::size_t i) const {
        if constexpr (requires { m_lines(i); })
            return m_lines(i);
        else
            return m_lines[i];
    }
    // The lines of part p, as their first index and the index past the last.
    std::size_t PartBegin(std::size_t p) const { return p * m_linesPerPart; }
    std::size_t PartEnd(std::size_t p) const {
        return std::min(m_lineCount, (p + 1) * m_linesPerPart);
    }

    void FillPart(Store& store, std::size_t p) {
        std::vector<OwnedCell>& owned = m_owned[p];
        std::size_t narrowCell = m_firstNarrow[p];
        std::size_t wideCell = m_firstWide[p];
        std::size_t row = m_firstRow + PartBegin(p);
        std::uint32_t widest = m_partWidest[p];
        // Read once: the stores below could otherwise be taken to change them.
        const char delimiter = m_delimiter;
        const bool strict = m_strict;
        const bool breaksKept = m_breaksKept;
        const bool uniform = m_uniform;
        const std::size_t partEnd = PartEnd(p);
        for (std::size_t i = PartBegin(p); i < partEnd; ++i) {
            const std::string_view line = LineAt(i);
            const bool narrow = line.size() <= kMaxNarrowLine;
            std::size_t& cell = narrow ? narrowCell : wideCell;
            const std::size_t first = cell;
            const auto take = [&](std::size_t begin, std::size_t end, bool doubled) {
                if (doubled)
                    owned.push_back(OwnedCell{
                        narrow, cell, UndoubleQuotes(line.substr(begin, end - begin), kQuote)});
                if (narrow)
                    store.narrowCells[cell++] = NarrowSpan{static_cast<std::uint16_t>(begin),
                                                           static_cast<std::uint16_t>(end - begin)};
                else
                    store.cells[cell++] = CellSpan{static_cast<std::uint32_t>(begin),
                                                   static_cast<std::uint32_t>(end - begin)};
            };
            if (PlainLine(line, kQuote, strict))
                SplitPlainLine(line, delimiter, take);
            else
                ScanDelimited(line, delimiter, kQuote, strict, take);
            const auto count = static_cast<std::uint32_t>(cell - first);
            if (breaksKept && count > 0 && EndsInBreak(line))
                DropKeptBreak(store, owned, line, narrow, cell - 1);
            if (uniform)
                store.bases[row++] = line.data();
            else
                store.rows[row++] = RowRecord{line.data(), first, count, strict, narrow};
            widest = std::max(widest, count);
        }
        m_partWidest[p] = widest;
    }

    // Only a quoted cell left open can have run into the break kept at the end of `line`.
    static void DropKeptBreak(Store& store, std::vector<OwnedCell>& owned, std::string_view line,
                              bool narrow, std::size_t last) {
        if (!owned.empty() && owned.back().index == last && owned.back().narrow == narrow) {
            std::string& text = owned.back().text;
            if (!text.empty() && text.back() == line.back())
                text.pop_back();
            return;
        }
        const auto dropBreak = [&line](auto& span) {
            if (span.length > 0 && line[span.offset + span.length - 1u] == line.back())
                --span.length;
        };
        if (narrow)
            dropBreak(store.narrowCells[last]);
        else
            dropBreak(store.cells[last]);
    }

    TableRows& m_rows;
    const Lines& m_lines;
    const std::size_t m_lineCount;
    const char m_delimiter;
    const bool m_strict;
    const bool m_breaksKept;
    const std::size_t m_linesPerPart;
    const std::size_t m_parts;
    const std::size_t m_workers;
    std::vector<std::size_t> m_firstNarrow;
    std::vector<std::size_t> m_firstWide;
    std::vector<std::size_t> m_fewest;
    std::vector<std::size_t> m_most;
    Store* m_store = nullptr;
    bool m_uniform = false;
    std::size_t m_firstRow = 0;
    std::vector<std::vector<OwnedCell>> m_owned;
    std::vector<std::uint32_t> m_partWidest;
};

template <typename Lines>
int TableRows::SplitLines(const Lines& lines, std::size_t lineCount, char delimiter, bool strict,
                          std::size_t linesPerPart, bool breaksKept) {
    LineSplit<Lines> split(*this, lines, lineCount, delimiter, strict, linesPerPart, breaksKept);
    if (!split.CountParts())
        return split.SplitOneByOne();
    split.SizeStore();
    split.FillParts();
    return split.KeepOwnedTexts();
}

void TableRows::AddPieces(std::string_view line, std::span<const std::string_view> cells,
                          bool strict) {
    if (line.size() > kMaxSpanLine) {
        AddCells(std::vector<std::string>(cells.begin(), cells.end()), strict);
        return;
    }
    Store& store = Own();
    store.MakeRecords();
    const bool narrow = line.size() <= kMaxNarrowLine;
    const std::size_t first = store.CellEnd(narrow);
    const auto lineStart = reinterpret_cast<std::uintptr_t>(line.data());
    for (const std::string_view cell : cells) {
        const auto cellStart = reinterpret_cast<std::uintptr_t>(cell.data());
        if (cellStart >= lineStart && cellStart - lineStart + cell.size() <= line.size())
            store.PushSpan(narrow, cellStart - lineStart, cell.size());
        else
            store.PushOwned(narrow, std::string(cell));
    }
    const auto count = static_cast<std::uint32_t>(cells.size());
    store.rows.push_back(RowRecord{line.data(), first, count, strict, narrow});
    store.widest = std::max(store.widest, count);
}

void TableRows::AddCells(const std::vector<std::string>& cells, bool strict) {
    Store& store = Own();
    store.MakeRecords();
    const auto count = static_cast<std::uint32_t>(cells.size());
    store.widest = std::max(store.widest, count);
    std::size_t total = 0;
    for (const std::string& cell : cells)
        total += cell.size();
    if (total > kMaxSpanLine) {
        const std::size_t first = store.cells.size();
        for (const std::string& cell : cells)
            store.PushOwned(false, cell);
        store.rows.push_back(RowRecord{nullptr, first, count, strict, false});
        return;
    }
    // One text per row, the cells end to end, as for a row split from a line.
    std::string joined;
    joined.reserve(total);
    for (const std::string& cell : cells)
        joined.append(cell);
    const std::string_view kept = store.rowTexts->Keep(std::move(joined));
    const bool narrow = total <= kMaxNarrowLine;
    const std::size_t first = store.CellEnd(narrow);
    std::size_t offset = 0;
    for (const std::string& cell : cells) {
        store.PushSpan(narrow, offset, cell.size());
        offset += cell.size();
    }
    store.rows.push_back(RowRecord{kept.data(), first, count, strict, narrow});
}

void TableRows::SetCell(int row, int column, std::string_view text) {
    if (row < 0 || row >= Count())
        return;
    if (column < 0 || static_cast<std::uint32_t>(column) >= m_store->Row(row).count)
        return;
    Store& store = Own();
    const RowRecord r = store.Row(static_cast<std::size_t>(row));
    store.SetOwned(r.narrow, r.first + static_cast<std::size_t>(column), std::string(text));
}

namespace {

// Room for `more` cells at the end of `cells`, growing by doubling: a cell appended to every
// row in turn moves each row once, and an exact fit would copy the whole list for each.
template <typename Cells>
void MakeRoom(Cells& cells, std::size_t more) {
    if (cells.size() + more > cells.capacity())
        cells.reserve(std::max(cells.size() + more, cells.capacity() * 2));
}

}  // namespace

void TableRows::MoveRowToEnd(Store& store, RowRecord& row) {
    if (!row.narrow) {
        const std::size_t first = store.cells.size();
        MakeRoom(store.cells, row.count + 1);
        for (std::uint32_t k = 0; k < row.count; ++k)
            store.cells.push_back(store.cells[row.first + k]);
        row.first = first;
        return;
    }
    const std::size_t first = store.narrowCells.size();
    MakeRoom(store.narrowCells, row.count + 1);
    for (std::uint32_t k = 0; k < row.count; ++k) {
        const NarrowSpan span = store.narrowCells[row.first + k];
        if (span.length == kNarrowOwned) {
            // The owned text follows its cell to the new index.
            auto entry = store.narrowOwned.extract(row.first + k);
            entry.key() = first + k;
            store.narrowOwned.insert(std::move(entry));
        }
        store.narrowCells.push_back(span);
    }
    row.first = first;
}

void TableRows::AppendCell(int row, std::string_view text) {
    if (row < 0 || row >= Count())
        return;
    Store& store = Own();
    store.MakeRecords();
    RowRecord& r = store.rows[row];
    if (r.first + r.count != store.CellEnd(r.narrow))
        MoveRowToEnd(store, r);
    store.PushOwned(r.narrow, std::string(text));
    ++r.count;
    store.widest = std::max(store.widest, r.count);
}

void TableRows::Delete(int row) {
    if (row < 0 || row >= Count())
        return;
    // The row's cells stay unused in `cells`; a parse rebuilds the store.
    Store& store = Own();
    store.MakeRecords();
    store.rows.erase(store.rows.begin() + row);
}

void TableRows::DeleteMarked(const std::vector<char>& drop) {
    Store& store = Own();
    store.MakeRecords();
    std::size_t kept = 0;
    for (std::size_t r = 0; r < store.rows.size(); ++r) {
        if (r < drop.size() && drop[r])
            continue;
        store.rows[kept++] = store.rows[r];
    }
    store.rows.resize(kept);
}

void TableRows::Reorder(const std::vector<int>& order) {
    Store& store = Own();
    // Uniform rows get their records in the new order straight away, in one pass.
    const std::size_t total = store.RowTotal();
    std::vector<RowRecord> rows(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int from = order[k];
        rows[k] = from >= 0 && static_cast<std::size_t>(from) < total
                      ? store.Row(static_cast<std::size_t>(from))
                      : RowRecord{nullptr, store.CellEnd(true), 0, false, true};
    }
    store.rows = std::move(rows);
    store.uniform = false;
    store.bases = {};
}

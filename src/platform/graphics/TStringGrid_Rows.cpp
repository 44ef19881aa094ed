// The grid's cells: row entries, the column map, shared rows and the packed own rows.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/core/LargePages.h"
#include "platform/graphics/TStringGrid.h"

namespace {

// Where a line's position goes when the line at `from` is taken out and put in at `to`.
int FollowMove(int position, int from, int to) {
    if (position == from)
        return to;
    // Lines between the two positions shift by one toward the gap. Moving 2 to 5 sends 3, 4 and 5
    // to 2, 3 and 4; moving 5 to 2 sends 2, 3 and 4 to 3, 4 and 5.
    if (position > from && position <= to)
        return position - 1;
    if (position >= to && position < from)
        return position + 1;
    return position;
}

// Moves the item at from to to, with the same mapping as FollowMove; from 1 to 3 turns a b c d
// into a c d b.
template <typename Items>
void RotateOne(Items& items, int from, int to) {
    const auto first = items.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

// Unused space is reclaimed only past this much, so small edits never trigger a rewrite.
constexpr std::size_t kReclaimAfterBytes = std::size_t{64} << 20;
// The least room a growing row gets: a few cells of a typical table.
constexpr std::size_t kFirstRoomBytes = 64;
constexpr std::size_t kFirstRoomCells = 4;

// Cell ends are 32-bit offsets into their row's text.
constexpr const char* kRowTooLong = "A grid row cannot hold more than 4 GB of text";

}  // namespace

// The in-order form has no list. Row r below the shared count is row r of source 0, held in the
// count field as shared entries hold it, and any later row is a default entry.
TStringGrid::RowEntry TStringGrid::EntryOf(int row) const {
    if (m_inOrder.count < 0)
        return m_rows[row];
    if (row < m_inOrder.shared)
        return RowEntry{nullptr, nullptr, static_cast<std::uint32_t>(row), 0};
    return RowEntry{};
}

// Makes the in-order form an explicit list so that rows can change or move one by one. The list is
// reserved and asked onto large pages before it is filled, and resetting m_inOrder sends later
// calls down the listed path.
void TStringGrid::ListRows() {
    if (m_inOrder.count < 0)
        return;
    const auto count = static_cast<std::size_t>(m_inOrder.count);
    std::vector<RowEntry> rows;
    rows.reserve(count);
    PreferLargePagesFor(rows);
    for (int r = 0; r < m_inOrder.shared; ++r)
        rows.push_back(RowEntry{nullptr, nullptr, static_cast<std::uint32_t>(r), 0});
    rows.resize(count);
    m_rows = std::move(rows);
    m_inOrder = InOrderRows{};
}

// An own row keeps its cells back to back, with ends[k] the end offset of cell k. Ends {3, 3, 8}
// give cell 0 as [0, 3), cell 1 empty and cell 2 as [3, 8). Stored columns past count read as
// empty.
std::string_view TStringGrid::StoredCell(const RowEntry& row, int stored) const {
    if (row.source != kOwnRow)
        return m_sources[row.source]->Cell(static_cast<int>(row.count), stored);
    if (static_cast<std::uint32_t>(stored) >= row.count)
        return {};
    const std::uint32_t begin = stored == 0 ? 0 : row.ends[stored - 1];
    return std::string_view(row.text + begin, row.ends[stored] - begin);
}

std::string_view TStringGrid::CellView(int col, int row) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return {};
    const int stored = m_colMap[col];
    if (stored < 0)
        return {};
    if (m_inOrder.count >= 0)
        return row < m_inOrder.shared ? m_sources[0]->Cell(row, stored) : std::string_view();
    return StoredCell(m_rows[row], stored);
}

// When the span maps to consecutive stored columns of a shared row, say 4, 5 and 6, the source
// fills it in one RowCells call. Anything else, including an out-of-range request, falls back to
// one CellView per cell.
void TStringGrid::RowCellViews(int row, int firstCol, std::span<std::string_view> cells) const {
    const auto n = static_cast<int>(cells.size());
    if (row >= 0 && row < RowCount() && firstCol >= 0 && n > 0 && firstCol + n <= m_colCount) {
        const RowEntry entry = EntryOf(row);
        // A shared row whose columns keep their source's order is read in one call.
        const int stored = m_colMap[firstCol];
        bool inOrder = entry.source != kOwnRow && stored >= 0;
        for (int k = 1; k < n && inOrder; ++k)
            inOrder = m_colMap[firstCol + k] == stored + k;
        if (inOrder) {
            m_sources[entry.source]->RowCells(static_cast<int>(entry.count), stored, cells);
            return;
        }
    }
    for (int k = 0; k < n; ++k)
        cells[k] = CellView(firstCol + k, row);
}

std::string TStringGrid::Cell(int col, int row) const {
    return std::string(CellView(col, row));
}

int TStringGrid::SourceRow(int row) const {
    if (row < 0 || row >= RowCount())
        return -1;
    const RowEntry entry = EntryOf(row);
    return entry.source == kOwnRow ? -1 : static_cast<int>(entry.count);
}

// Loads m_scratch with views of the row's stored cells, a shared row capped at m_storedWidth. The
// views point into the arenas or the source, so they are used before either changes.
void TStringGrid::GatherRow(const RowEntry& row) {
    int held = 0;
    if (row.source == kOwnRow)
        held = static_cast<int>(row.count);
    else
        held =
            std::min(m_sources[row.source]->CellCount(static_cast<int>(row.count)), m_storedWidth);
    m_scratch.resize(static_cast<std::size_t>(held));
    for (int s = 0; s < held; ++s)
        m_scratch[s] = StoredCell(row, s);
}

// Only the room is counted as unused; the memory stays in the arenas until ReclaimSpace rewrites
// them.
void TStringGrid::DropRow(const RowEntry& row) {
    if (row.source != kOwnRow)
        return;
    m_unusedBytes += row.textRoom + row.endsRoom * sizeof(std::uint32_t);
}

// Growth succeeds only in place, which Resize allows just for the latest piece of the arena; false
// tells the caller to rewrite the row elsewhere.
bool TStringGrid::TextRoom(RowEntry& row, std::uint32_t size) {
    if (size <= row.textRoom)
        return true;
    if (!m_texts.Resize(row.text, row.textRoom, size))
        return false;
    row.textRoom = size;
    return true;
}

bool TStringGrid::EndsRoom(RowEntry& row, std::uint32_t cells) {
    if (cells <= row.endsRoom)
        return true;
    if (!m_ends.Resize(row.ends, row.endsRoom, cells))
        return false;
    row.endsRoom = cells;
    return true;
}

// Writes m_scratch as the row's new own storage after dropping trailing empty cells. With growing
// set the room doubles, so 10 bytes in 3 cells take 64 bytes and 6 ends; without it the room is
// exact.
void TStringGrid::WriteOwnRow(RowEntry& row, bool growing) {
    while (!m_scratch.empty() && m_scratch.back().empty())
        m_scratch.pop_back();
    const std::size_t count = m_scratch.size();
    std::size_t total = 0;
    for (const std::string_view cell : m_scratch)
        total += cell.size();
    if (total > UINT32_MAX)
        throw std::length_error(kRowTooLong);
    // A row filled cell by cell away from the end of the blocks (a grid filled column by
    // column) moves only a few times as it doubles its room.
    const std::size_t textRoom =
        growing ? std::min<std::size_t>(UINT32_MAX, std::max(total * 2, kFirstRoomBytes)) : total;
    const std::size_t endsRoom = growing ? std::max(count * 2, kFirstRoomCells) : count;
    // The old place stays readable until the new one is written: the blocks only grow.
    char* text = m_texts.Allocate(textRoom);
    std::uint32_t* ends = m_ends.Allocate(endsRoom);
    std::uint32_t end = 0;
    for (std::size_t k = 0; k < count; ++k) {
        // An empty cell may have no text at all to copy from (a null view).
        if (!m_scratch[k].empty())
            std::memcpy(text + end, m_scratch[k].data(), m_scratch[k].size());
        end += static_cast<std::uint32_t>(m_scratch[k].size());
        ends[k] = end;
    }
    // The old room is counted as unused only now, after the copy that may have read from it; a
    // shared row drops nothing.
    DropRow(row);
    row = RowEntry{text,
                   ends,
                   static_cast<std::uint32_t>(count),
                   kOwnRow,
                   static_cast<std::uint32_t>(textRoom),
                   static_cast<std::uint32_t>(endsRoom)};
}

// The first write to a column gives it the next stored index. Indexes are not reused until
// ResetCells, so a column dropped and added again starts empty.
int TStringGrid::StoredColumn(int col) {
    if (m_colMap[col] < 0)
        m_colMap[col] = m_storedWidth++;
    return m_colMap[col];
}

// Rewrites only once the unused room is at least 64 MB and at least the size of the live part;
// with 100 MB handed out and 60 unused, live is 40 and the rewrite runs. Rooms become exact, so
// the next growth of a row moves it. Swapping in the new arenas frees the old blocks, which is why
// edits call this last.
void TStringGrid::ReclaimSpace() {
    if (m_unusedBytes < kReclaimAfterBytes ||
        m_unusedBytes < m_texts.Used() + m_ends.Used() * sizeof(std::uint32_t) - m_unusedBytes)
        return;
    TStringGridArena<char> texts;
    TStringGridArena<std::uint32_t> ends;
    for (RowEntry& row : m_rows) {
        if (row.source != kOwnRow)
            continue;
        const std::uint32_t length = row.count == 0 ? 0 : row.ends[row.count - 1];
        char* text = texts.Allocate(length);
        std::uint32_t* rowEnds = ends.Allocate(row.count);
        if (length > 0)
            std::memcpy(text, row.text, length);
        if (row.count > 0)
            std::memcpy(rowEnds, row.ends, row.count * sizeof(std::uint32_t));
        row.text = text;
        row.ends = rowEnds;
        row.textRoom = length;
        row.endsRoom = row.count;
    }
    m_texts = std::move(texts);
    m_ends = std::move(ends);
    m_unusedBytes = 0;
}

// Empties every row but keeps the row count and the form: listed entries become defaults, and the
// in-order form shares no rows. Sources, stored columns and both arenas are released.
void TStringGrid::ResetCells() {
    for (RowEntry& row : m_rows)
        row = RowEntry{};
    m_inOrder.shared = 0;
    m_texts.Clear();
    m_ends.Clear();
    m_unusedBytes = 0;
    m_sources.clear();
    std::fill(m_colMap.begin(), m_colMap.end(), -1);
    m_storedWidth = 0;
}

void TStringGrid::SetCell(int col, int row, std::string_view text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return;
    ListRows();
    RowEntry& r = m_rows[row];
    std::string copy;
    if (r.source == kOwnRow && r.count > 0 && text.data() >= r.text &&
        text.data() < r.text + r.ends[r.count - 1]) {
        // A piece of the row itself moves while the row is rewritten.
        copy.assign(text);
        text = copy;
    }
    if (CellView(col, row) == text) {
        // Nothing to store, and a shared row stays shared.
    } else {
        const int stored = StoredColumn(col);
        // A shared row first becomes an own copy with growing room, so later edits to the same row
        // can stay in place.
        if (r.source != kOwnRow) {
            GatherRow(r);
            WriteOwnRow(r, true);
        }
        const std::uint32_t held = r.count;
        const std::uint32_t length = held == 0 ? 0 : r.ends[held - 1];
        if (text.size() > UINT32_MAX - length)
            throw std::length_error(kRowTooLong);
        const auto size = static_cast<std::uint32_t>(text.size());
        // Replacing a held cell keeps the count, so only the text room may need to grow. With 10
        // bytes in the row, a 3-byte cell set to 5 bytes needs 12.
        if (static_cast<std::uint32_t>(stored) < held) {
            const std::uint32_t begin = stored == 0 ? 0 : r.ends[stored - 1];
            const std::uint32_t oldSize = r.ends[stored] - begin;
            if (TextRoom(r, length - oldSize + size)) {
                // The later cells slide within the row's room.
                std::memmove(r.text + begin + size, r.text + begin + oldSize,
                             length - begin - oldSize);
                if (size > 0)
                    std::memcpy(r.text + begin, text.data(), size);
                // Every end from the changed cell on shifts by the size difference. Unsigned
                // wrap-around still gives the right value when the cell shrinks.
                for (std::uint32_t k = static_cast<std::uint32_t>(stored); k < held; ++k)
                    r.ends[k] = r.ends[k] - oldSize + size;
            } else {
                // Without room in place, the row is rewritten with doubled room, and the new cell
                // takes its place among the gathered views.
                GatherRow(r);
                m_scratch[stored] = text;
                WriteOwnRow(r, true);
            }
        } else {
            // A cell past the held ones fills the gap with empty cells ending at the old length.
            // With 2 held cells and stored column 4, ends 2 and 3 equal length, end 4 is length +
            // size, and the count becomes 5.
            const auto newCount = static_cast<std::uint32_t>(stored) + 1;
            const bool textFits = TextRoom(r, length + size);
            if (textFits && EndsRoom(r, newCount)) {
                if (size > 0)
                    std::memcpy(r.text + length, text.data(), size);
                for (std::uint32_t k = held; k < newCount - 1; ++k)
                    r.ends[k] = length;
                r.ends[newCount - 1] = length + size;
                r.count = newCount;
            } else {
                GatherRow(r);
                m_scratch.resize(newCount);
                m_scratch[stored] = text;
                WriteOwnRow(r, true);
            }
        }
        ReclaimSpace();
        ++m_editCount;
    }
    // Hooks hear of every call within range, even one that stored nothing.
    if (!m_hooks.empty())
        CellChanged(col, row);
}

void TStringGrid::SetRowCells(int row, const std::vector<std::string>& cells) {
    const std::vector<std::string_view> views(cells.begin(), cells.end());
    SetRowCells(row, std::span<const std::string_view>(views));
}

// Replaces the whole row. Cells past the column count are ignored, only non-empty cells claim
// stored columns, and stored columns not given here become empty.
void TStringGrid::SetRowCells(int row, std::span<const std::string_view> cells) {
    if (row < 0 || row >= RowCount())
        return;
    const int n = std::min(static_cast<int>(cells.size()), m_colCount);
    for (int c = 0; c < n; ++c) {
        if (!cells[c].empty())
            StoredColumn(c);
    }
    // Every stored column gets a slot so that the row lines up with the map; WriteOwnRow then
    // trims the empty tail.
    m_scratch.assign(static_cast<std::size_t>(m_storedWidth), std::string_view());
    for (int c = 0; c < n; ++c) {
        if (m_colMap[c] >= 0)
            m_scratch[m_colMap[c]] = cells[c];
    }
    ListRows();
    WriteOwnRow(m_rows[row]);
    ReclaimSpace();
    ++m_editCount;
    if (!m_hooks.empty())
        CellChanged(m_leftCol, row);
}

void TStringGrid::ClearCells() {
    ResetCells();
    ++m_editCount;
    Changed(gcCells);
}

void TStringGrid::SetColCount(int count) {
    count = std::max(count, 0);
    if (count == m_colCount)
        return;
    // A dropped column's cells stay stored but unreachable: a column added later gets a
    // stored column of its own.
    m_colMap.resize(static_cast<std::size_t>(count), -1);
    if (count<m_colCount&& static_cast<int>(m_colWidths.size())> count)
        m_colWidths.resize(static_cast<std::size_t>(count));
    m_colCount = count;
    ++m_editCount;
    // Keeps at least one scrollable column when any column exists: 3 columns with 3 fixed leave 2
    // fixed.
    if (m_fixedCols >= count)
        m_fixedCols = std::max(count - 1, 0);
    ClampPositions();
    Changed(gcLayout | gcCells);
}

void TStringGrid::SetRowCount(int count) {
    count = std::max(count, 0);
    if (count == RowCount())
        return;
    if (m_inOrder.count >= 0) {
        // Rows past the shared ones are empty, so only the counts change; a row dropped
        // and added again comes back empty.
        m_inOrder.count = count;
        m_inOrder.shared = std::min(m_inOrder.shared, count);
    } else {
        // Rows cut off have their room counted as unused before they go, so the ReclaimSpace below
        // can free it.
        for (int r = count; r < RowCount(); ++r)
            DropRow(m_rows[r]);
        if (static_cast<std::size_t>(count) > m_rows.capacity()) {
            // Millions of rows land on large pages; growing keeps doubling.
            m_rows.reserve(std::max(static_cast<std::size_t>(count), m_rows.capacity() * 2));
            PreferLargePagesFor(m_rows);
        }
        m_rows.resize(static_cast<std::size_t>(count));
    }
    if (!m_rowObjects.empty())
        m_rowObjects.resize(static_cast<std::size_t>(count), 0);
    if (m_fixedRows >= count)
        m_fixedRows = std::max(count - 1, 0);
    ++m_editCount;
    ReclaimSpace();
    ClampPositions();
    Changed(gcLayout | gcCells);
}

// Both arguments are checked before anything changes, so a throw leaves the grid as it was. A -1
// in sourceRows leaves that grid row empty. ResetCells drops the old sources, so the new source
// becomes index 0.
void TStringGrid::ShareRows(std::shared_ptr<const GridRowSource> source,
                            const std::vector<int>& sourceRows, const std::vector<int>& columnMap) {
    const int width = SharedWidth(source.get(), columnMap);
    const int sourceRowCount = source->RowCount();
    for (const int sourceRow : sourceRows) {
        if (sourceRow < -1 || sourceRow >= sourceRowCount)
            throw std::invalid_argument("ShareRows: a row outside the source");
    }
    BeginUpdate();
    SetColCount(static_cast<int>(columnMap.size()));
    ResetCells();
    SetRowCount(static_cast<int>(sourceRows.size()));
    ListRows();
    m_sources.push_back(std::move(source));
    // Grid column c reads source column columnMap[c], with -1 meaning none. Starting m_storedWidth
    // at the shared width makes later own-column indexes begin past every source column.
    m_colMap = columnMap;
    m_storedWidth = width;
    ++m_editCount;
    for (std::size_t r = 0; r < sourceRows.size(); ++r) {
        if (sourceRows[r] >= 0)
            m_rows[r] = RowEntry{nullptr, nullptr, static_cast<std::uint32_t>(sourceRows[r]), 0};
    }
    Changed(gcCells);
    EndUpdate();
}

void TStringGrid::ShareRowsInOrder(std::shared_ptr<const GridRowSource> source, int rowCount,
                                   const std::vector<int>& columnMap) {
    const int width = SharedWidth(source.get(), columnMap);
    BeginUpdate();
    SetColCount(static_cast<int>(columnMap.size()));
    ResetCells();
    if (m_inOrder.count < 0) {
        // Every row is empty now, which the in-order form holds without a list.
        m_inOrder = InOrderRows{RowCount(), 0};
        std::vector<RowEntry>().swap(m_rows);
    }
    SetRowCount(rowCount);
    m_inOrder.shared = std::min(RowCount(), source->RowCount());
    m_sources.push_back(std::move(source));
    m_colMap = columnMap;
    m_storedWidth = width;
    ++m_editCount;
    Changed(gcCells);
    EndUpdate();
}

// Rejects a null source, entries below -1 and a source column named twice. The width is the larger
// of the source's column count and the highest mapped column + 1, so {2, -1, 0} over a 2-column
// source gives 3.
int TStringGrid::SharedWidth(const GridRowSource* source, const std::vector<int>& columnMap) {
    if (!source)
        throw std::invalid_argument("ShareRows: no source");
    std::vector<char> used;
    int width = source->ColumnCount();
    for (const int column : columnMap) {
        if (column < -1)
            throw std::invalid_argument("ShareRows: a column below -1");
        if (column < 0)
            continue;
        if (static_cast<std::size_t>(column) >= used.size())
            used.resize(static_cast<std::size_t>(column) + 1, 0);
        if (used[column])
            throw std::invalid_argument("ShareRows: a source column given twice");
        used[column] = 1;
        width = std::max(width, column + 1);
    }
    return width;
}

// Counts are matched before ResetCells so that the form and the list size follow the other grid.
// Shared entries copy as they are, because the sources keep the same indexes. Own rows point into
// the other grid's arenas, so their text is copied here with exact room.
void TStringGrid::CopyCells(const TStringGrid& other) {
    if (&other == this)
        return;
    BeginUpdate();
    SetColCount(other.ColCount());
    SetRowCount(other.RowCount());
    ResetCells();
    m_sources = other.m_sources;
    m_colMap = other.m_colMap;
    m_storedWidth = other.m_storedWidth;
    ++m_editCount;
    if (other.m_inOrder.count >= 0) {
        std::vector<RowEntry>().swap(m_rows);
        m_inOrder = other.m_inOrder;
    } else {
        ListRows();
    }
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        const RowEntry& from = other.m_rows[r];
        if (from.source != kOwnRow) {
            m_rows[r] = from;
        } else if (from.count > 0) {
            m_scratch.assign(static_cast<std::size_t>(from.count), std::string_view());
            for (std::uint32_t s = 0; s < from.count; ++s)
                m_scratch[s] = other.StoredCell(from, static_cast<int>(s));
            WriteOwnRow(m_rows[r]);
        }
    }
    Changed(gcCells);
    EndUpdate();
}

void TStringGrid::MoveColumn(int from, int to) {
    if (from < 0 || from >= m_colCount || to < 0 || to >= m_colCount || from == to)
        return;
    // Only the map moves, so stored cells stay where they are. Widths are filled out to every
    // column first so that they rotate with the map.
    RotateOne(m_colMap, from, to);
    if (!m_colWidths.empty()) {  // all-default widths need no move
        m_colWidths.resize(static_cast<std::size_t>(m_colCount), m_defaultColWidth);
        RotateOne(m_colWidths, from, to);
    }
    m_current.x = FollowMove(m_current.x, from, to);
    m_anchor.x = FollowMove(m_anchor.x, from, to);
    ++m_editCount;
    Changed(gcCells | gcLayout | gcSelection);
}

void TStringGrid::DeleteColumn(int col) {
    if (col < 0 || col >= m_colCount)
        return;
    // The map keeps its length until SetColCount shrinks it, which cuts the -1 off the end.
    m_colMap.erase(m_colMap.begin() + col);
    m_colMap.push_back(-1);  // dropped at once by the smaller count
    SetColCount(m_colCount - 1);
}

void TStringGrid::MoveRow(int from, int to) {
    if (from < 0 || from >= RowCount() || to < 0 || to >= RowCount() || from == to)
        return;
    // Moving needs a list; the row objects rotate alongside so they stay with their rows.
    ListRows();
    RotateOne(m_rows, from, to);
    if (!m_rowObjects.empty())
        RotateOne(m_rowObjects, from, to);
    m_current.y = FollowMove(m_current.y, from, to);
    m_anchor.y = FollowMove(m_anchor.y, from, to);
    ++m_editCount;
    Changed(gcCells | gcSelection);
}

// order[k] is the row that lands at firstRow + k and must be a permutation of the range. firstRow
// 2 with {4, 2, 3} puts row 4 at 2, row 2 at 3 and row 3 at 4. Checking comes before ListRows, so
// a throw changes nothing.
void TStringGrid::ReorderRows(int firstRow, const std::vector<int>& order) {
    const auto count = static_cast<int>(order.size());
    if (firstRow < 0 || firstRow + count > RowCount())
        throw std::invalid_argument("ReorderRows: rows outside the grid");
    std::vector<char> taken(order.size(), 0);
    for (int k = 0; k < count; ++k) {
        const int source = order[k] - firstRow;
        if (source < 0 || source >= count || taken[source])
            throw std::invalid_argument("ReorderRows: the order is no permutation");
        taken[source] = 1;
    }
    ListRows();
    // Gathered into a copy first, since writing in place would overwrite rows still to be read.
    std::vector<RowEntry> moved(order.size());
    for (int k = 0; k < count; ++k)
        moved[k] = m_rows[order[k]];
    std::copy(moved.begin(), moved.end(), m_rows.begin() + firstRow);
    if (!m_rowObjects.empty()) {
        std::vector<std::intptr_t> objects(order.size());
        for (int k = 0; k < count; ++k)
            objects[k] = m_rowObjects[order[k]];
        std::copy(objects.begin(), objects.end(), m_rowObjects.begin() + firstRow);
    }
    ++m_editCount;
    Changed(gcCells);
}

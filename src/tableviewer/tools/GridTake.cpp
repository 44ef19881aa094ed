#include "tableviewer/tools/GridTake.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "foundation/FileGrid.h"
#include "foundation/StringGridHelpers_Parallel.h"

namespace {

// Where each grid row came from: the table's row its row object names (ToStringGrid gives
// each row its index plus one, and the object travels with the row through sorts, moves and
// deletions), each taken once; -1 for a row the grid made. A grid that carries no objects was
// filled otherwise: its rows are taken to stand where the table's do.
std::vector<int> GridRowOrigins(const FileGrid& table, const TStringGrid& grid) {
    const int count = std::min(table.rowCount, table.rows.Count());
    const int gridRows = grid.RowCount();
    std::vector<int> origins(static_cast<std::size_t>(gridRows), -1);
    std::vector<char> taken(static_cast<std::size_t>(std::max(count, 0)), 0);
    bool anyObject = false;
    for (int r = 0; r < gridRows; ++r) {
        const std::intptr_t object = grid.RowObject(r);
        anyObject = anyObject || object != 0;
        const std::intptr_t origin = object - 1;
        if (origin >= 0 && origin < count && !taken[static_cast<std::size_t>(origin)]) {
            taken[static_cast<std::size_t>(origin)] = 1;
            origins[static_cast<std::size_t>(r)] = static_cast<int>(origin);
        }
    }
    if (!anyObject) {
        for (int r = 0; r < gridRows && r < count; ++r)
            origins[static_cast<std::size_t>(r)] = r;
    }
    return origins;
}

// How the table's rows stood against the grid's.
enum class RowsFollowed {
    InPlace,    // every row already stood where the grid shows it
    Reordered,  // the same rows, in another order (a sort): no column holds other values
    Changed,    // rows went or came: what every column holds changed
};

// The table's rows, and the raw line of each, put in the grid's order: a sorted row takes its
// line along, a deleted row's line goes with it, a row the grid made starts without cells or
// text.
RowsFollowed FollowGridRows(FileGrid& table, TStringGrid& grid) {
    const std::vector<int> origins = GridRowOrigins(table, grid);
    const auto count = static_cast<std::size_t>(std::max(table.rowCount, 0));
    bool sameRows = origins.size() == count && table.rows.Count() == table.rowCount;
    bool moved = !sameRows;
    std::vector<char> seen(sameRows ? count : 0, 0);
    for (std::size_t r = 0; r < origins.size() && sameRows; ++r) {
        const int origin = origins[r];
        moved = moved || origin != static_cast<int>(r);
        sameRows = origin >= 0 && static_cast<std::size_t>(origin) < count &&
                   !std::exchange(seen[static_cast<std::size_t>(origin)], 1);
    }
    if (!moved)
        return RowsFollowed::InPlace;
    table.rows.Reorder(origins);
    table.rawLines->Reorder(origins);
    table.rowCount = static_cast<int>(origins.size());
    // From now on the table's rows stand where the grid's do.
    for (int r = 0; r < grid.RowCount(); ++r)
        grid.SetRowObject(r, r + 1);
    return sameRows ? RowsFollowed::Reordered : RowsFollowed::Changed;
}

// Fewer rows than this per thread are compared faster on one.
constexpr std::size_t kCompareRowsPerWorker = 50000;

// Which of the table's rows hold other cells than the grid shows, found on a few threads:
// finding them only reads, and a take after a sort compares every cell.
std::vector<char> RowsBehindGrid(const FileGrid& table, const TStringGrid& grid) {
    const auto count = static_cast<std::size_t>(std::max(table.rowCount, 0));
    std::vector<char> behind(count, 0);
    const int columns = grid.ColCount();
    grid_parallel::ForEachBlock(
        count, grid_parallel::WorkerCount(count, kCompareRowsPerWorker),
        [&](std::size_t from, std::size_t to) {
            std::vector<std::string_view> cells(static_cast<std::size_t>(columns));
            for (std::size_t r = from; r < to; ++r) {
                const int row = static_cast<int>(r);
                grid.RowCellViews(row, 0, cells);
                const int stored = table.rows.CellCount(row);
                bool differs = false;
                for (int c = 0; c < columns && !differs; ++c)
                    differs = c < stored ? table.rows.Cell(row, c) != cells[c] : !cells[c].empty();
                behind[r] = differs ? 1 : 0;
            }
        });
    return behind;
}

// Each cell the grid shows otherwise written into the table, and the raw line of each row
// that changed written again; a row shorter than the grid gets empty cells up to the new one.
void TakeChangedCells(FileGrid& table, const TStringGrid& grid, std::vector<char>& changed) {
    const std::vector<char> behind = RowsBehindGrid(table, grid);
    for (int r = 0; r < table.rowCount; ++r) {
        if (!behind[static_cast<std::size_t>(r)])
            continue;
        bool rowChanged = false;
        for (int c = 0; c < grid.ColCount(); ++c) {
            const std::string_view cell = grid.CellView(c, r);
            const int stored = table.rows.CellCount(r);
            if (c < stored ? table.rows.Cell(r, c) == cell : cell.empty())
                continue;
            changed[static_cast<std::size_t>(c)] = 1;
            rowChanged = true;
            if (c < stored) {
                table.rows.SetCell(r, c, cell);
                continue;
            }
            for (int k = stored; k < c; ++k)
                table.rows.AppendCell(r, "");
            table.rows.AppendCell(r, cell);
        }
        // A value too wide for its fixed-width field leaves a line by the delimiter rule,
        // which still splits into the row; the tools that need the records say so.
        if (rowChanged) {
            [[maybe_unused]] const Status rewritten = table.RewriteLine(r);
        }
    }
}

// Columns the grid added (a record index, sampled values) are named as the label row names
// them, in the table's list of names where it keeps one per column.
void NameAddedColumns(FileGrid& table, int oldColumns) {
    TStringList& names = *table.columnNames;
    if (names.Count() != oldColumns || oldColumns == 0)
        return;
    for (int c = oldColumns; c < table.columnCount; ++c)
        names.Add(table.GetCell(c, table.headerRow));
}

// Statistics of the changed columns are worked out again from the cells, and those of added
// columns for the first time, as a load works them out: their kind, range and format follow
// the values.
void RefigureChangedStats(FileGrid& table, const std::vector<char>& changed) {
    if (!table.statsMade)
        return;
    if (table.stats.size() != static_cast<std::size_t>(table.columnCount)) {
        table.stats.clear();
        table.statsMade = false;
    } else {
        for (std::size_t c = 0; c < changed.size(); ++c) {
            if (!changed[c])
                continue;
            auto fresh = std::make_unique<StatsCalculator>(table.stats[c]->EmptyCopy());
            fresh->SetName(table.stats[c]->GetName());
            table.stats[c] = std::move(fresh);
        }
    }
    table.CalculateStats(-1);
}

}  // namespace

Status TakeGridCells(FileGrid& table, TStringGrid& grid, bool* tookEdits) {
    const int columns = grid.ColCount();
    if (columns < table.columnCount)
        return Status::Fail("The grid shows " + std::to_string(columns) + " of the " +
                            std::to_string(table.columnCount) + " columns of \"" + table.filePath +
                            "\": which cell belongs to which column is no longer known, so it "
                            "cannot be written from the table. Save the grid under another name "
                            "with \"Save to File...\".");
    const int oldColumns = table.columnCount;
    std::vector<char> changed(static_cast<std::size_t>(columns), 0);
    // Rows that went or came change what every column holds; a sort only their order, which
    // no statistic depends on.
    const RowsFollowed rows = FollowGridRows(table, grid);
    if (rows == RowsFollowed::Changed)
        std::fill(changed.begin(), changed.end(), 1);
    TakeChangedCells(table, grid, changed);
    table.columnCount = columns;
    NameAddedColumns(table, oldColumns);
    RefigureChangedStats(table, changed);
    if (tookEdits)
        *tookEdits = rows != RowsFollowed::InPlace ||
                     std::find(changed.begin(), changed.end(), 1) != changed.end();
    return Status::Ok();
}

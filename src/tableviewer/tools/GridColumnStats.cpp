/*
 * Gathers statistics over one column of a string grid, so that values edited in the grid are
 * judged with the same nulls the table applies to its own columns.
 */
#include "tableviewer/tools/GridColumnStats.h"

#include <algorithm>
#include <memory>

#include "foundation/FileGrid.h"
#include "platform/graphics/TStringGrid.h"

namespace {

// A table's columns keep every value: no outlier is rejected.
constexpr float kKeepEveryValue = -1.0f;

}  // namespace

StatsCalculator GridColumnStats(const TStringGrid& grid, int column, int firstRow,
                                const FileGrid& table) {
    StatsCalculator stats(kKeepEveryValue);
    stats.SetOwnNull(table.cellNull);
    stats.SetDeclaredNull(table.DeclaredNull(column));
    // The nulls are set before this check, so a column outside the grid still yields empty
    // statistics that carry them.
    if (column < 0 || column >= grid.ColCount())
        return stats;
    // A negative firstRow starts at row 0.
    for (int r = std::max(firstRow, 0); r < grid.RowCount(); ++r)
        stats.AddText(grid.CellView(column, r));
    return stats;
}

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
    if (column < 0 || column >= grid.ColCount())
        return stats;
    for (int r = std::max(firstRow, 0); r < grid.RowCount(); ++r)
        stats.AddText(grid.CellView(column, r));
    return stats;
}

void RefigureColumnStats(FileGrid& table, const TStringGrid& grid, int column) {
    StatsCalculator* own = table.ColumnStats(column);
    if (!own)
        return;
    auto fresh =
        std::make_unique<StatsCalculator>(GridColumnStats(grid, column, table.firstDataRow, table));
    fresh->SetName(own->GetName());
    // One column's figures: the thread that asks for them is enough.
    fresh->SettleFigures(1);
    table.stats[static_cast<std::size_t>(column)] = std::move(fresh);
}

#include "tableviewer/tools/SelectionStats.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/StringGridHelpers_Parallel.h"
#include "platform/core/TextCase.h"

namespace {

// The null of old files written by the grid engine, always a null whatever the table says.
constexpr std::string_view kOldNullText = "-1e+32";
// Below this many cells per thread, starting a thread costs more than it saves.
constexpr std::size_t kCellsPerWorker = 200000;
// The selection statistics keep every value: no outlier is rejected.
constexpr float kNoRejection = 0.0f;

// Cells `from` to `to` - 1 of the selection, numbered down each column in turn.
void AddCells(const TStringGrid& grid, const TGridRect& selection, float tableNull,
              std::span<const std::optional<double>> declaredNulls, std::size_t from,
              std::size_t to, StatsCalculator& stats) {
    const auto height = static_cast<std::size_t>(selection.Bottom - selection.Top + 1);
    int c = selection.Left + static_cast<int>(from / height);
    int r = selection.Top + static_cast<int>(from % height);
    for (std::size_t cell = from; cell < to; ++cell) {
        const std::string_view text = grid.CellView(c, r);
        const float value = TextToFloatDef(text, NullValue);
        if (!SameText(text, kOldNullText) && value != tableNull && value != NullValue &&
            !IsDeclaredNullText(text, declaredNulls, c))
            stats.AddText(text);
        else
            stats.AddNull();
        if (++r > selection.Bottom) {
            r = selection.Top;
            ++c;
        }
    }
}

std::size_t CellCount(const TGridRect& selection) {
    if (selection.Right < selection.Left || selection.Bottom < selection.Top)
        return 0;
    return static_cast<std::size_t>(selection.Right - selection.Left + 1) *
           static_cast<std::size_t>(selection.Bottom - selection.Top + 1);
}

}  // namespace

StatsCalculator SelectionStats(const TStringGrid& grid, const TGridRect& selection, float tableNull,
                               std::span<const std::optional<double>> declaredNulls) {
    return SelectionStats(grid, selection, tableNull, declaredNulls,
                          grid_parallel::WorkerCount(CellCount(selection), kCellsPerWorker));
}

StatsCalculator SelectionStats(const TStringGrid& grid, const TGridRect& selection, float tableNull,
                               std::span<const std::optional<double>> declaredNulls,
                               std::size_t workers) {
    StatsCalculator stats(kNoRejection);
    const std::size_t cells = CellCount(selection);
    workers = std::clamp<std::size_t>(workers, 1, std::max<std::size_t>(cells, 1));
    if (cells == 0)
        return stats;
    if (workers == 1) {
        AddCells(grid, selection, tableNull, declaredNulls, 0, cells, stats);
    } else {
        // Part 0 is the result itself; the others follow it in cell order.
        std::vector<StatsCalculator> parts(workers - 1, StatsCalculator(kNoRejection));
        grid_parallel::ForEachBlock(workers, workers, [&](std::size_t from, std::size_t to) {
            for (std::size_t w = from; w < to; ++w)
                AddCells(grid, selection, tableNull, declaredNulls, cells * w / workers,
                         cells * (w + 1) / workers, w == 0 ? stats : parts[w - 1]);
        });
        stats.Append(parts);
    }
    stats.Calculate();
    stats.SelectMedian();
    return stats;
}

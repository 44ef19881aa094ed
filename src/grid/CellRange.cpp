#include "grid/CellRange.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "foundation/StringGridHelpers_Parallel.h"
#include "foundation/Workers.h"
#include "grid/BinaryFile.h"
#include "grid/GridDataDB.h"

namespace {

constexpr int kLanes = 8;
// Cells a thread reads and ranges as one piece: 4 MB, a whole number of large pages and of
// lane groups, which stays in the cache between the read and the scan.
constexpr std::int64_t kBlockCells = std::int64_t{1} << 20;
static_assert(kBlockCells % kLanes == 0);
// Below this many cells a scan or a read stays on the calling thread.
constexpr std::size_t kCellsPerWorker = std::size_t{1} << 21;

// The lanes of one stretch of whole groups.
struct Lanes {
    float low[kLanes];
    float high[kLanes];

    Lanes() {
        std::fill_n(low, kLanes, UnsetMin<>);
        std::fill_n(high, kLanes, UnsetMax<>);
    }

    // Independent lanes without branches, so that the scan runs at memory speed.
    void Scan(const float* cells, std::int64_t groups, float null) {
        for (std::int64_t g = 0; g < groups; ++g) {
            const float* group = cells + g * kLanes;
            for (int k = 0; k < kLanes; ++k) {
                const float v = group[k];
                const bool valid = GridDataDB::IsValidValue(v, null);
                const float forLow = valid ? v : UnsetMin<>;
                const float forHigh = valid ? v : UnsetMax<>;
                low[k] = forLow < low[k] ? forLow : low[k];
                high[k] = forHigh > high[k] ? forHigh : high[k];
            }
        }
    }

    // Takes in the lanes of the stretch that follows this one.
    void Join(const Lanes& later) {
        for (int k = 0; k < kLanes; ++k) {
            low[k] = later.low[k] < low[k] ? later.low[k] : low[k];
            high[k] = later.high[k] > high[k] ? later.high[k] : high[k];
        }
    }
};

// The lanes of every block joined in order, then the cells after the last whole group.
CellRange Finish(const std::vector<Lanes>& blocks, const float* cells, std::int64_t count,
                 float null) {
    Lanes all;
    for (const Lanes& block : blocks)
        all.Join(block);
    for (std::int64_t i = count - count % kLanes; i < count; ++i)
        if (GridDataDB::IsValidValue(cells[i], null)) {
            all.low[0] = std::min(all.low[0], cells[i]);
            all.high[0] = std::max(all.high[0], cells[i]);
        }
    return {*std::min_element(all.low, all.low + kLanes),
            *std::max_element(all.high, all.high + kLanes)};
}

std::int64_t BlockCount(std::int64_t count) {
    return (count + kBlockCells - 1) / kBlockCells;
}

// Calls work(block) for every block, taken in turn by the threads of a pass.
template <typename Work>
void ForEachCellBlock(std::int64_t count, Work&& work) {
    const std::int64_t blocks = BlockCount(count);
    const std::size_t workers =
        std::min(WorkersFor(static_cast<std::size_t>(count), kCellsPerWorker),
                 static_cast<std::size_t>(std::max<std::int64_t>(blocks, 1)));
    std::atomic<std::int64_t> next = 0;
    grid_parallel::ForEachBlock(workers, workers, [&](std::size_t, std::size_t) {
        for (std::int64_t b = next++; b < blocks; b = next++)
            work(b);
    });
}

}  // namespace

CellRange ScanCellRange(const float* cells, std::int64_t count, float null) {
    if (!cells || count <= 0)
        return {};
    std::vector<Lanes> blocks(static_cast<std::size_t>(BlockCount(count)));
    ForEachCellBlock(count, [&](std::int64_t b) {
        const std::int64_t first = b * kBlockCells;
        const std::int64_t cellsIn = std::min(kBlockCells, count - first);
        blocks[static_cast<std::size_t>(b)].Scan(cells + first, cellsIn / kLanes, null);
    });
    return Finish(blocks, cells, count, null);
}

bool ReadCellsAndRange(const BinaryFile& file, std::int64_t offset, float* cells,
                       std::int64_t count, bool swap, float null, CellRange& range) {
    if (count <= 0)
        return file.ReadAt(offset, cells, 0);
    std::vector<Lanes> blocks(static_cast<std::size_t>(BlockCount(count)));
    std::atomic<bool> failed = false;
    ForEachCellBlock(count, [&](std::int64_t b) {
        if (failed)
            return;
        const std::int64_t first = b * kBlockCells;
        const std::int64_t cellsIn = std::min(kBlockCells, count - first);
        float* block = cells + first;
        const auto bytes = static_cast<std::int64_t>(sizeof(float));
        if (!file.ReadAt(offset + first * bytes, block, cellsIn * bytes)) {
            failed = true;
            return;
        }
        if (swap)
            SwapByteOrder(block, cellsIn, sizeof(float));
        blocks[static_cast<std::size_t>(b)].Scan(block, cellsIn / kLanes, null);
    });
    if (failed)
        return false;
    range = Finish(blocks, cells, count, null);
    return true;
}

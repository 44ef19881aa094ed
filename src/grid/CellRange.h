#pragma once

#include <cstdint>

#include "foundation/CommonDefs.h"

class BinaryFile;

// The smallest and largest valid cell of a grid (UnsetMin / UnsetMax when there is none).
//
// The cells are scanned in eight independent lanes, cell i in lane i mod 8 (the last cells
// that fill no group of eight go to lane 0 after all the others), and the lanes are then
// compared in order. Any stretch of whole groups can be scanned apart and joined in the
// cells' order: the result is that of one pass, down to which of two equal values (0 and
// -0) is kept, whatever the number of threads.
struct CellRange {
    float low = UnsetMin<>;
    float high = UnsetMax<>;
};

// The range of `count` cells, on several threads for a large grid.
CellRange ScanCellRange(const float* cells, std::int64_t count, float null);

// Reads `count` float cells stored from byte `offset` of `file` into `cells`, turned
// around when `swap`, on several threads in blocks of neighbouring cells, each block ranged
// while it is still in the cache. False when the file fails (file.Error() says why).
bool ReadCellsAndRange(const BinaryFile& file, std::int64_t offset, float* cells,
                       std::int64_t count, bool swap, float null, CellRange& range);

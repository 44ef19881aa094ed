/*
 * Builds a square benchmark grid in memory and saves it, unless a file is already at the path, in
 * which case it returns without writing. It first sets the header for size cells per line and size
 * lines, then fills the cells row by row from the caller's function. Column c of row r goes to
 * index c + r * size, so columns run fastest. It then computes the min and max before SaveGrid
 * writes the file.
 */
#include "BenchGrid.h"

#include <cstddef>

#include "grid/GridDataDB.h"
#include "platform/core/FileSystem.h"

void WriteBenchGrid(const std::string& path, int size, double cellSize, double x0, double y0,
                    const std::function<float(int column, int row)>& value) {
    if (FileExists(path))
        return;
    GridDataDB grid("", false);
    grid.Header.cellStorage = 4;  // four bytes a cell: float32
    grid.Header.dataType = 2;
    grid.Header.cellsPerLine = size;
    grid.Header.NoLines = size;
    grid.Header.StorageType = 1;
    grid.Header.xCellSize = cellSize;
    grid.Header.yCellSize = cellSize;
    grid.Header.XOrigin = x0;
    grid.Header.YOrigin = y0;
    // The count is multiplied in size_t because size * size can pass int's range: 50000 x 50000 is
    // 2,500,000,000.
    const auto cells = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    grid.Cells.reset(new float[cells]);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            grid.Cells[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * size] =
                value(c, r);
    grid.CellsLoaded = true;
    grid.CalcMinMax();
    grid.SaveGrid(path, false, true);
}

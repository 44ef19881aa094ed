#pragma once

#include <functional>
#include <string>

// Writes a square float32 .grd of `size` x `size` cells of `cellSize` from (`x0`, `y0`),
// value(column, row) in each cell, unless the file is there already (benchmarks reuse it).
void WriteBenchGrid(const std::string& path, int size, double cellSize, double x0, double y0,
                    const std::function<float(int column, int row)>& value);

#pragma once

#include <array>
#include <cstdint>
#include <string>

// The header of a grid: the first 168 bytes of a .grd file, field for field, and what the
// other readers fill in for their grids.
class GridHeader {
  public:
    // Bytes of the block kept for the file's own use (a .SunAngle grid keeps its sun
    // azimuth and inclination in the first eight).
    static constexpr int ExtraBlockSize = 108;

    int cellStorage = 0;  // bytes per cell in .grd files; kept and shown, never interpreted
    int dataType = 0;
    int cellsPerLine = 0;
    int NoLines = 0;
    // 1: the first stored row is the southern row; -2: the northern row; anything else
    // carries no georeference.
    int StorageType = 0;
    double xCellSize = 0.0;
    double yCellSize = 0.0;  // with its sign: north step from one stored row to the next
    double XOrigin = 0.0;    // east of the centre of the first stored cell
    double YOrigin = 0.0;    // north of the centre of the first stored cell
    std::array<std::uint8_t, ExtraBlockSize> ExtraBlock{};
    float ReadMinVal = 0.0f;
    float ReadMaxVal = 0.0f;

    // Everything but ExtraBlock.
    void CopyFrom(const GridHeader& other);
};

// Both cell sizes are equal.
bool SameCellSizes(const GridHeader& a, const GridHeader& b);
// The same columns, rows, row order and cell sizes, so that cell (c, r) of one lies over
// cell (c, r) of the other. How the cells are stored (cellStorage, dataType) says nothing
// of the shape: a grid read from one format and its save in another differ there. Origins
// are not compared.
bool SameGridShape(const GridHeader& a, const GridHeader& b);

// Why the cell sizes and origin place the grid nowhere in the world, or "" when they place
// it: both cell sizes finite and non-zero, the origin finite, and the picture's edges (and
// the distance between them) finite and apart. Completes "Cannot read the grid X: ".
std::string GeoreferenceProblem(const GridHeader& h);

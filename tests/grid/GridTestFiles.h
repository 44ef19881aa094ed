#pragma once

#include <string>
#include <vector>

#include "grid/GridHeader.h"

// Small .grd files for the grid tests: a 512-byte header and float32 cells, laid out by
// hand so that the tests do not depend on the writer they check.
struct GrdFixture {
    int cellStorage = 4;
    int dataType = 2;
    int cellsPerLine = 0;
    int NoLines = 0;
    int StorageType = 1;
    double xCellSize = 10;
    double yCellSize = 10;
    double XOrigin = 1000;
    double YOrigin = 2000;
    float ReadMinVal = 0;
    float ReadMaxVal = 0;
    std::vector<float> cells;
};

std::string GrdBytes(const GrdFixture& grid);
// `columns` x `rows` cells of 10 m in the row order given, whose pictures show every fault of
// a mapping: values spread over a thousand steps, a null every 29th cell along diagonals and
// -0 on the main diagonal.
GrdFixture PatternGrid(int columns, int rows, int storageType);
// Writes the grid to `name` in the test folder; returns the path.
std::string WriteGrd(const std::string& name, const GrdFixture& grid);

// A grid file case that must be refused: what it shows, its path and the end of the message
// after "Cannot read the grid <path>: ".
struct RefusedGrid {
    const char* name;
    std::string path;
    std::string message;
};
// Reads each file and expects it refused: not loaded, nothing allocated, and exactly its one
// "File Error" box. Answers the texts shown.
std::vector<std::string> ExpectRefused(const std::vector<RefusedGrid>& cases);

// A colour file of `entries` rows whose entry i has red i mod 256 and green i / 256, so that
// every entry reads apart; written to "ramp<entries>.lut" in the test folder.
std::string WriteRampColourFile(int entries);

class GridDataDB;
// `columns` x `rows` cells of 10 m holding 5, south row first, centres from (1000, 2000),
// drawn at `zoom` pixels a cell over the display range 0..10.
void DrawFlatGrid(GridDataDB& grid, int columns, int rows, int zoom);

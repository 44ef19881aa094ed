#include "grid/GridHeader.h"

void GridHeader::CopyFrom(const GridHeader& other) {
    cellStorage = other.cellStorage;
    dataType = other.dataType;
    cellsPerLine = other.cellsPerLine;
    NoLines = other.NoLines;
    StorageType = other.StorageType;
    xCellSize = other.xCellSize;
    yCellSize = other.yCellSize;
    XOrigin = other.XOrigin;
    YOrigin = other.YOrigin;
    ReadMinVal = other.ReadMinVal;
    ReadMaxVal = other.ReadMaxVal;
}

bool SameHeaderIntegers(const GridHeader& a, const GridHeader& b) {
    return a.cellStorage == b.cellStorage && a.dataType == b.dataType &&
           a.cellsPerLine == b.cellsPerLine && a.NoLines == b.NoLines &&
           a.StorageType == b.StorageType;
}

bool SameCellSizes(const GridHeader& a, const GridHeader& b) {
    return a.xCellSize == b.xCellSize && a.yCellSize == b.yCellSize;
}

bool SameGridShape(const GridHeader& a, const GridHeader& b) {
    return SameHeaderIntegers(a, b) && SameCellSizes(a, b);
}

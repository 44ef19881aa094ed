/*
 * Copies, compares and checks grid headers. CopyFrom copies every field except ExtraBlock.
 * SameGridShape builds on SameCellSizes. GeoreferenceProblem runs three checks in turn (cell
 * sizes, then origin, then the extent through EdgesApart) and returns the message for the first
 * that fails, so only one fault is ever reported.
 */
#include "grid/GridHeader.h"

#include <cmath>

#include "foundation/PrintfC.h"

namespace {

// Header numbers as the details listing shows them.
std::string Number(double value) {
    return PrintfC("%.15g", value);
}

// The picture's edges along one axis, as the ranges put them: from half a cell before the
// first cell's centre over `cells` cells.
bool EdgesApart(double origin, double cellSize, int cells) {
    // For example, origin 100, cell size 10 and 5 cells give near 95 and far 5*10+95 = 145. A
    // negative cell size puts far below near, which still counts as apart.
    const double near = origin - cellSize * 0.5;
    const double far = cells * cellSize + near;
    // near and far can both be finite while far - near overflows, e.g. -1e308 and 1e308, so the
    // difference is tested too. Zero cells make far equal near.
    return std::isfinite(near) && std::isfinite(far) && std::isfinite(far - near) && far != near;
}

}  // namespace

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

bool SameCellSizes(const GridHeader& a, const GridHeader& b) {
    return a.xCellSize == b.xCellSize && a.yCellSize == b.yCellSize;
}

bool SameGridShape(const GridHeader& a, const GridHeader& b) {
    return a.cellsPerLine == b.cellsPerLine && a.NoLines == b.NoLines &&
           a.StorageType == b.StorageType && SameCellSizes(a, b);
}

std::string GeoreferenceProblem(const GridHeader& h) {
    // A zero size would make both edges coincide. It is tested first so the message names the cell
    // size, not the extent.
    const auto usableSize = [](double size) { return std::isfinite(size) && size != 0; };
    if (!usableSize(h.xCellSize) || !usableSize(h.yCellSize))
        return "its cell size (" + Number(h.xCellSize) + " east, " + Number(h.yCellSize) +
               " north) is not a finite, non-zero size.";
    if (!std::isfinite(h.XOrigin) || !std::isfinite(h.YOrigin))
        return "its origin (" + Number(h.XOrigin) + " east, " + Number(h.YOrigin) +
               " north) is not a finite coordinate.";
    // Reached only with finite sizes and origin, so a failure here comes from the cell count (0
    // cells) or from an overflow of the edges.
    if (!EdgesApart(h.XOrigin, h.xCellSize, h.cellsPerLine) ||
        !EdgesApart(h.YOrigin, h.yCellSize, h.NoLines))
        return "its cells (" + std::to_string(h.cellsPerLine) + " x " + std::to_string(h.NoLines) +
               " of " + Number(h.xCellSize) + " by " + Number(h.yCellSize) + " from " +
               Number(h.XOrigin) + ", " + Number(h.YOrigin) + ") give no usable extent.";
    // The empty text is the only sign of a usable georeference.
    return "";
}

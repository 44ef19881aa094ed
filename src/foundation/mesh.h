#pragma once

#include <string_view>
#include <vector>

#include "foundation/CommonDefs.h"

// A rectilinear block model: the west, south, top corner and the cell widths along X (east),
// Y (north) and Z (down from the top). Coordinates are double: a float holds an MGA northing
// only to the half metre. Read from a small mesh file held as a table (see
// FileGrid::LoadMesh): row 0 the three cell counts, row 1 the corner, then the widths in
// file order, X first, each cell one width or a repeat "n*w".
class mesh {
  public:
    // A count not read yet: the integer part of NullValue.
    static constexpr int UnreadCount = -99999;

    mesh() = default;
    ~mesh() = default;

    int nx = UnreadCount;
    int ny = UnreadCount;
    int nz = UnreadCount;
    double x0 = NullValue;
    double y0 = NullValue;
    double z0 = NullValue;
    std::vector<double> dx;
    std::vector<double> dy;
    std::vector<double> dz;
    int counter = 0;  // widths handed out by the last read
    bool loaded = false;

    // The corner of cell (i, j) in plan and of cell (i, j, k) in space: the origin plus the
    // first i (j) widths, z falling by the first k. Indices past a list give its far edge.
    void CellCorner(int i, int j, double& x, double& y) const;
    void CellCorner(int i, int j, int k, double& x, double& y, double& z) const;

    // Forgets any earlier read and takes the counts and the corner of a new one.
    void Begin(int cellsX, int cellsY, int cellsZ, double originX, double originY, double originZ);
    // Hands out the widths one cell of the file stands for: none for an empty cell or one
    // that is neither a number nor a repeat "n*w" with a count other than 0 and a number.
    // Widths beyond the three counts are dropped.
    void AddWidthCell(std::string_view cell);
    // True when every axis got exactly its count of widths.
    bool Complete() const;

    // The first `count` widths summed from the first on (all when count passes the end).
    static double SumWidths(const std::vector<double>& widths, int count);

  private:
    void AddWidth(double width);
    // Widths still wanted by the three axes together; 0 once every list is full.
    long long WidthsWanted() const;
};

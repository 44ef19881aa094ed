#pragma once

#include <functional>
#include <vector>

#include "grid/GridHeader.h"

class POLYGON;

// Which cells of a grid have their centre inside a polygon, answered exactly as
// POLYGON::Contains answers for the centre (its extents test, its crossing parity), but
// fast enough for large grids and outlines.
//
// Contains counts an edge for a point when the point's x lies in the edge's half-open x
// span and the edge passes above it. Every cell of a grid column shares one x, so the
// edges that can count for a column are found once per column by sweeping the columns in
// order of x; and along the column the "passes above" test is monotone in y, so each
// counting edge flips the parity of a whole run of cells found by a binary search.
// Cost: the edges' sort, plus for each column the edges spanning it and the cells inside
// the polygon's extents, instead of every cell times every edge.
class PolygonCells {
  public:
    explicit PolygonCells(const GridHeader& header);

    // Cell centres as Contains receives them.
    double CentreX(int column) const { return m_x[static_cast<std::size_t>(column)]; }
    double CentreY(int row) const { return m_y[static_cast<std::size_t>(row)]; }

    // Calls `visit` once for every column holding cells whose centre the polygon contains,
    // with those cells' rows (in no particular order; the list is reused between calls).
    void Scan(const POLYGON& polygon,
              const std::function<void(int column, const std::vector<int>& rows)>& visit) const;

  private:
    // Every cell tested with Contains, for outlines or grids the fast path cannot take.
    void ScanPlainly(const POLYGON& polygon,
                     const std::function<void(int, const std::vector<int>&)>& visit) const;

    int m_columns = 0;
    int m_rows = 0;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<int> m_columnOrder;  // columns by ascending centre x
    std::vector<int> m_rowOrder;     // rows by ascending centre y
    std::vector<double> m_sortedY;   // m_y in m_rowOrder
    bool m_finite = true;            // every centre within the fast path's limit
};

// A closed outline of at least three corners: the features that enclose an area. Points
// and open lines take no part in operations by area.
bool IsRegion(const POLYGON& polygon);

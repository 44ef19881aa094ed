#pragma once

#include <cstdint>
#include <vector>

#include "foundation/MinMax.h"
#include "mapinfo/POLYGON.h"

// A polygon prepared for many inside tests. It gives exactly POLYGON::Contains's answer
// (extents first, fewer than three vertices outside, crossing parity in double) but tests
// only the edges whose x span can hold the point.
//
// The x range of the vertices is cut into strips, and each edge is listed under every strip
// from the strip of its smaller end x to that of its larger one. The strip of an x is
// monotone in x, so an edge whose span (smaller x, larger x] holds the point's x is always
// listed under the point's strip; the edges of that strip then go through the same double
// expression as Contains.
//
// The index copies what it needs: the polygon may change or go away afterwards. Its
// extents are taken as they are when the index is built.
class PolygonIndex {
  public:
    explicit PolygonIndex(const POLYGON& polygon);

    bool Contains(double x, double y) const;
    // How many strips the x range was cut into (1 when the polygon cannot be cut).
    int StripCount() const { return m_strips; }
    // The x where strip `strip` (1..StripCount() - 1) begins, for tests at the boundaries.
    double StripStart(int strip) const;

  private:
    struct Edge {
        double xOld, yOld, xNew, yNew;
    };

    int StripOf(double x) const;
    void Build(const std::vector<Edge>& edges, int strips);

    DoubleMinMax m_rangeX;
    DoubleMinMax m_rangeY;
    bool m_area = false;
    double m_x0 = 0.0;
    double m_scale = 0.0;
    int m_strips = 1;
    // Edges of strip s are m_edges[m_start[s] .. m_start[s + 1]).
    std::vector<std::uint32_t> m_start;
    std::vector<Edge> m_edges;
};

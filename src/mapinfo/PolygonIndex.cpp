/*
 * A constructor copies the polygon's extents and its non-vertical edges. It picks a strip count,
 * and Build stores each strip's edges contiguously with offset tables, as in a counting sort.
 * Contains then tests only the point's strip. StripOf clamps every x to a valid strip, so points
 * outside the vertex range still find a list.
 */
#include "mapinfo/PolygonIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// Fewer vertices enclose no area (as POLYGON::Contains).
constexpr std::size_t kMinAreaVertices = 3;
// An index may list this many edges per edge before its strips are made coarser: long
// edges of a spiky outline cross many strips.
constexpr std::size_t kMaxListingsPerEdge = 8;

}  // namespace

PolygonIndex::PolygonIndex(const POLYGON& polygon)
    : m_rangeX(RangeOf(polygon.Extents, POLYGON::ExtentX)),
      m_rangeY(RangeOf(polygon.Extents, POLYGON::ExtentY)) {
    const std::vector<FPoint>& points = polygon.Points;
    // With too few vertices nothing is built, and Contains returns false before it reads m_start.
    m_area = points.size() >= kMinAreaVertices;
    if (!m_area)
        return;
    std::vector<Edge> edges;
    edges.reserve(points.size());
    bool finite = true;
    double lo = points.front().x;
    double hi = lo;
    // Starting from the last vertex includes the closing edge, as in POLYGON::Contains.
    FPoint old = points.back();
    for (const FPoint& p : points) {
        // A vertical edge never changes the parity.
        if (p.x != old.x || std::isnan(p.x))
            edges.push_back({old.x, old.y, p.x, p.y});
        finite = finite && std::isfinite(p.x);
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
        old = p;
    }
    // Coordinates that cannot be ordered along x go through one strip holding every edge.
    if (!finite || !(hi > lo) || edges.empty()) {
        Build(edges, 1);
        return;
    }
    m_x0 = lo;
    // The search starts at one strip per edge and halves the count. With 100 edges it tries 100,
    // 50, 25 and so on until the listings fit in 800 or one strip remains.
    int strips = static_cast<int>(edges.size());
    for (;;) {
        // These are set before StripOf is called, because StripOf reads them.
        m_scale = strips / (hi - lo);
        m_strips = strips;
        std::size_t listings = 0;
        for (const Edge& e : edges)
            listings += static_cast<std::size_t>(std::abs(StripOf(e.xNew) - StripOf(e.xOld)) + 1);
        if (strips == 1 || listings <= kMaxListingsPerEdge * edges.size())
            break;
        strips = std::max(1, strips / 2);
    }
    Build(edges, strips);
}

int PolygonIndex::StripOf(double x) const {
    if (m_strips <= 1)
        return 0;
    const double position = std::floor((x - m_x0) * m_scale);
    // The negated test sends both negative positions and NaN to strip 0.
    if (!(position > 0.0))
        return 0;
    // An x at or past the top falls in the last strip. With x0 = 0, range 10 and 5 strips, the
    // scale is 0.5: x = 4.9 gives strip 2, and x = 10 gives 5, clamped to 4.
    if (position >= m_strips - 1)
        return m_strips - 1;
    return static_cast<int>(position);
}

double PolygonIndex::StripStart(int strip) const {
    // This inverts StripOf's scaling: in the example above, strip 2 begins at 0 + 2 / 0.5 = 4.
    return m_strips <= 1 ? m_x0 : m_x0 + strip / m_scale;
}

void PolygonIndex::Build(const std::vector<Edge>& edges, int strips) {
    m_strips = strips;
    if (strips == 1) {
        // A zero scale matches StripOf, which returns 0 whenever there is at most one strip.
        m_scale = 0.0;
        m_start = {0, static_cast<std::uint32_t>(edges.size())};
        m_edges = edges;
        return;
    }
    // Counts are stored one slot ahead, so that the prefix sum turns them into each strip's first
    // offset.
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(strips) + 1, 0);
    for (const Edge& e : edges) {
        const int a = std::min(StripOf(e.xOld), StripOf(e.xNew));
        const int b = std::max(StripOf(e.xOld), StripOf(e.xNew));
        for (int s = a; s <= b; ++s)
            ++counts[static_cast<std::size_t>(s) + 1];
    }
    for (std::size_t s = 1; s < counts.size(); ++s)
        counts[s] += counts[s - 1];
    // The offsets are copied before counts becomes the write cursor of each strip.
    m_start = counts;
    m_edges.resize(counts.back());
    for (const Edge& e : edges) {
        const int a = std::min(StripOf(e.xOld), StripOf(e.xNew));
        const int b = std::max(StripOf(e.xOld), StripOf(e.xNew));
        for (int s = a; s <= b; ++s)
            m_edges[counts[static_cast<std::size_t>(s)]++] = e;
    }
}

bool PolygonIndex::Contains(double x, double y) const {
    if (!m_rangeX.Contains(x) || !m_rangeY.Contains(y))
        return false;
    if (!m_area)
        return false;
    const auto strip = static_cast<std::size_t>(StripOf(x));
    bool inside = false;
    // Each strip's edges form the half-open range from m_start[strip] to m_start[strip + 1].
    const Edge* end = m_edges.data() + m_start[strip + 1];
    for (const Edge* e = m_edges.data() + m_start[strip]; e != end; ++e) {
        // The same expression, in the same double steps, as POLYGON::Contains.
        double x1, y1, x2, y2;
        if (e->xNew > e->xOld) {
            x1 = e->xOld;
            y1 = e->yOld;
            x2 = e->xNew;
            y2 = e->yNew;
        } else {
            x1 = e->xNew;
            y1 = e->yNew;
            x2 = e->xOld;
            y2 = e->yOld;
        }
        const double edgeSide = (y2 - y1) * (x - x1);
        const double pointSide = (y - y1) * (x2 - x1);
        if ((e->xNew < x) == (x <= e->xOld) && edgeSide > pointSide)
            inside = !inside;
    }
    return inside;
}

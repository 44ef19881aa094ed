#include "grid/PolygonCells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "mapinfo/POLYGON.h"

namespace {

// Within this magnitude no product of two coordinate differences overflows a double, so
// the crossing test's sides stay finite and monotone along a column; beyond it every cell
// goes through Contains.
constexpr double kFastCoordinateLimit = 1e150;
// Corners of the smallest area: a triangle closed on its first corner.
constexpr std::size_t kRegionVertices = 4;

bool Usable(double v) {
    return std::fabs(v) < kFastCoordinateLimit;
}

// One outline edge as Contains sees it: (x1, y1) its left end, (x2, y2) its right end, and
// the order it was walked in, which decides which end of its x span is open.
struct Edge {
    double x1, y1, x2, y2;
    double xOld, xNew;
    double lo, hi;
};

}  // namespace

bool IsRegion(const POLYGON& polygon) {
    return polygon.Points.size() >= kRegionVertices && polygon.IsClosed();
}

PolygonCells::PolygonCells(const GridHeader& h)
    : m_columns(std::max(h.cellsPerLine, 0)), m_rows(std::max(h.NoLines, 0)) {
    m_x.resize(static_cast<std::size_t>(m_columns));
    m_y.resize(static_cast<std::size_t>(m_rows));
    for (int c = 0; c < m_columns; ++c) {
        m_x[static_cast<std::size_t>(c)] = c * h.xCellSize + h.XOrigin;
        m_finite = m_finite && Usable(m_x[static_cast<std::size_t>(c)]);
    }
    for (int r = 0; r < m_rows; ++r) {
        m_y[static_cast<std::size_t>(r)] = r * h.yCellSize + h.YOrigin;
        m_finite = m_finite && Usable(m_y[static_cast<std::size_t>(r)]);
    }
    if (!m_finite)
        return;
    m_columnOrder.resize(m_x.size());
    std::iota(m_columnOrder.begin(), m_columnOrder.end(), 0);
    std::stable_sort(m_columnOrder.begin(), m_columnOrder.end(), [this](int a, int b) {
        return m_x[static_cast<std::size_t>(a)] < m_x[static_cast<std::size_t>(b)];
    });
    m_rowOrder.resize(m_y.size());
    std::iota(m_rowOrder.begin(), m_rowOrder.end(), 0);
    std::stable_sort(m_rowOrder.begin(), m_rowOrder.end(), [this](int a, int b) {
        return m_y[static_cast<std::size_t>(a)] < m_y[static_cast<std::size_t>(b)];
    });
    m_sortedY.reserve(m_y.size());
    for (int r : m_rowOrder)
        m_sortedY.push_back(m_y[static_cast<std::size_t>(r)]);
}

void PolygonCells::ScanPlainly(
    const POLYGON& polygon, const std::function<void(int, const std::vector<int>&)>& visit) const {
    std::vector<int> rows;
    for (int c = 0; c < m_columns; ++c) {
        rows.clear();
        for (int r = 0; r < m_rows; ++r)
            if (polygon.Contains(CentreX(c), CentreY(r)))
                rows.push_back(r);
        if (!rows.empty())
            visit(c, rows);
    }
}

void PolygonCells::Scan(
    const POLYGON& polygon,
    const std::function<void(int column, const std::vector<int>& rows)>& visit) const {
    const std::vector<FPoint>& points = polygon.Points;
    if (m_columns == 0 || m_rows == 0 || points.size() < 3)
        return;
    const DoubleMinMax& ex = RangeOf(polygon.Extents, POLYGON::ExtentX);
    const DoubleMinMax& ey = RangeOf(polygon.Extents, POLYGON::ExtentY);
    // Contains's extents test fails everywhere on an empty or NaN range.
    if (!(ex.Min <= ex.Max) || !(ey.Min <= ey.Max))
        return;
    bool fast = m_finite;
    for (const FPoint& p : points)
        fast = fast && Usable(p.x) && Usable(p.y);
    if (!fast) {
        ScanPlainly(polygon, visit);
        return;
    }

    // The cells inside the extents: a run of the rows sorted by y and of the columns sorted
    // by x.
    const auto yBegin = static_cast<std::size_t>(
        std::lower_bound(m_sortedY.begin(), m_sortedY.end(), ey.Min) - m_sortedY.begin());
    const auto yEnd = static_cast<std::size_t>(
        std::upper_bound(m_sortedY.begin(), m_sortedY.end(), ey.Max) - m_sortedY.begin());
    if (yBegin >= yEnd)
        return;

    std::vector<Edge> edges;
    edges.reserve(points.size());
    double xOld = points.back().x;
    double yOld = points.back().y;
    for (const FPoint& vertex : points) {
        const double xNew = vertex.x;
        const double yNew = vertex.y;
        // An edge with no x span never counts.
        if (xNew != xOld) {
            Edge e{};
            if (xNew > xOld)
                e = {xOld, yOld, xNew, yNew, xOld, xNew, xOld, xNew};
            else
                e = {xNew, yNew, xOld, yOld, xOld, xNew, xNew, xOld};
            edges.push_back(e);
        }
        xOld = xNew;
        yOld = yNew;
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.lo < b.lo; });

    std::vector<std::uint8_t> flips(m_sortedY.size() + 1, 0);
    std::vector<std::size_t> active;
    // Where each edge last passed the column's rows; none yet while kNoRow.
    constexpr std::size_t kNoRow = SIZE_MAX;
    std::vector<std::size_t> lastBelow(edges.size(), kNoRow);
    std::vector<int> rows;
    std::size_t next = 0;
    for (int c : m_columnOrder) {
        const double x = CentreX(c);
        if (x < ex.Min)
            continue;
        if (x > ex.Max)
            break;
        while (next < edges.size() && edges[next].lo < x)
            active.push_back(next++);
        bool flipped = false;
        for (std::size_t i = 0; i < active.size();) {
            const Edge& e = edges[active[i]];
            // Columns come in ascending x: an edge left behind never counts again.
            if (e.hi < x) {
                active[i] = active.back();
                active.pop_back();
                continue;
            }
            ++i;
            // Contains's own span test and sides, in the same double operations.
            if ((e.xNew < x) != (x <= e.xOld))
                continue;
            const double edgeSide = (e.y2 - e.y1) * (x - e.x1);
            const double width = e.x2 - e.x1;
            // The point's side grows with y, so the edge passes above a leading run of rows.
            // From one column to the next that run changes little: it is walked from where
            // it ended last time, rather than searched for again.
            const auto passesAbove = [&](std::size_t k) {
                return edgeSide > (m_sortedY[k] - e.y1) * width;
            };
            std::size_t& below = lastBelow[active[i - 1]];
            if (below == kNoRow) {
                below = static_cast<std::size_t>(
                    std::partition_point(m_sortedY.begin() + static_cast<std::ptrdiff_t>(yBegin),
                                         m_sortedY.begin() + static_cast<std::ptrdiff_t>(yEnd),
                                         [&](double y) { return edgeSide > (y - e.y1) * width; }) -
                    m_sortedY.begin());
            } else {
                while (below < yEnd && passesAbove(below))
                    ++below;
                while (below > yBegin && !passesAbove(below - 1))
                    --below;
            }
            if (below > yBegin) {
                flips[yBegin] ^= 1;
                flips[below] ^= 1;
                flipped = true;
            }
        }
        if (!flipped)
            continue;
        rows.clear();
        std::uint8_t inside = 0;
        for (std::size_t k = yBegin; k < yEnd; ++k) {
            inside ^= flips[k];
            flips[k] = 0;
            if (inside)
                rows.push_back(m_rowOrder[k]);
        }
        flips[yEnd] = 0;
        if (!rows.empty())
            visit(c, rows);
    }
}

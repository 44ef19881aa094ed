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

// The outline's edges with an x span, ordered by their left end.
std::vector<Edge> EdgesByLeftEnd(const std::vector<FPoint>& points) {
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
    return edges;
}

// A run [begin, end) of the rows sorted by y.
struct RowRun {
    std::size_t begin;
    std::size_t end;
};

// Where each edge last passed the column's rows; none yet while kNoRow.
constexpr std::size_t kNoRow = SIZE_MAX;

// The first row of the run the edge does not pass above at x, walked from `below`, where it ended
// at the last column. The point's side grows with y, so the edge passes above a leading run of
// rows; from one column to the next that run changes little, so it is walked from where it ended
// rather than searched for again.
std::size_t RowsBelowEdge(const Edge& e, double x, const std::vector<double>& sortedY, RowRun run,
                          std::size_t below) {
    // Contains's own sides, in the same double operations.
    const double edgeSide = (e.y2 - e.y1) * (x - e.x1);
    const double width = e.x2 - e.x1;
    const auto above = [&](double y) { return edgeSide > (y - e.y1) * width; };
    const auto passesAbove = [&](std::size_t k) { return above(sortedY[k]); };
    if (below == kNoRow)
        return static_cast<std::size_t>(
            std::partition_point(sortedY.begin() + static_cast<std::ptrdiff_t>(run.begin),
                                 sortedY.begin() + static_cast<std::ptrdiff_t>(run.end), above) -
            sortedY.begin());
    while (below < run.end && passesAbove(below))
        ++below;
    while (below > run.begin && !passesAbove(below - 1))
        --below;
    return below;
}

// The sweep over the columns in ascending x: the edges whose x span it is within, and the parity
// flips the counting edges leave on the column's sorted rows.
class ColumnSweep {
  public:
    ColumnSweep(const std::vector<FPoint>& points, std::size_t rowCount)
        : m_edges(EdgesByLeftEnd(points)),
          m_lastBelow(m_edges.size(), kNoRow),
          m_flips(rowCount + 1, 0) {}

    // Flips the parity of the rows below each edge that counts at x; false when none does.
    bool FlipCrossings(double x, const std::vector<double>& sortedY, RowRun run) {
        while (m_next < m_edges.size() && m_edges[m_next].lo < x)
            m_active.push_back(m_next++);
        bool flipped = false;
        for (std::size_t i = 0; i < m_active.size();) {
            const Edge& e = m_edges[m_active[i]];
            // Columns come in ascending x: an edge left behind never counts again.
            if (e.hi < x) {
                m_active[i] = m_active.back();
                m_active.pop_back();
                continue;
            }
            ++i;
            // Contains's own span test, in the same double operations.
            if ((e.xNew < x) != (x <= e.xOld))
                continue;
            std::size_t& below = m_lastBelow[m_active[i - 1]];
            below = RowsBelowEdge(e, x, sortedY, run, below);
            if (below > run.begin) {
                m_flips[run.begin] ^= 1;
                m_flips[below] ^= 1;
                flipped = true;
            }
        }
        return flipped;
    }

    // The rows of odd parity, by their grid row; the flips are cleared for the next column.
    void CollectInside(const std::vector<int>& rowOrder, RowRun run, std::vector<int>& rows) {
        rows.clear();
        std::uint8_t inside = 0;
        for (std::size_t k = run.begin; k < run.end; ++k) {
            inside ^= m_flips[k];
            m_flips[k] = 0;
            if (inside)
                rows.push_back(rowOrder[k]);
        }
        m_flips[run.end] = 0;
    }

  private:
    std::vector<Edge> m_edges;
    std::size_t m_next = 0;  // the first edge the sweep has not reached
    std::vector<std::size_t> m_active;
    std::vector<std::size_t> m_lastBelow;
    std::vector<std::uint8_t> m_flips;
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
    const RowRun run{
        static_cast<std::size_t>(std::lower_bound(m_sortedY.begin(), m_sortedY.end(), ey.Min) -
                                 m_sortedY.begin()),
        static_cast<std::size_t>(std::upper_bound(m_sortedY.begin(), m_sortedY.end(), ey.Max) -
                                 m_sortedY.begin())};
    if (run.begin >= run.end)
        return;
    ColumnSweep sweep(points, m_sortedY.size());
    std::vector<int> rows;
    for (int c : m_columnOrder) {
        const double x = CentreX(c);
        if (x < ex.Min)
            continue;
        if (x > ex.Max)
            break;
        if (!sweep.FlipCrossings(x, m_sortedY, run))
            continue;
        sweep.CollectInside(m_rowOrder, run, rows);
        if (!rows.empty())
            visit(c, rows);
    }
}

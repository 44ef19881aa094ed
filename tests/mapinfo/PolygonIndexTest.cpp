/*
 * Checks that PolygonIndex gives the same inside-or-outside answer as POLYGON::Contains for every
 * point it is asked about. Disagreements builds the index, collects probe points from ProbePoints,
 * and counts the probes where the two answers differ, keeping the first for the failure message.
 * ProbePoints reads the index's strip boundaries, so the index has to be built before the probes
 * are made. Outlines come from RandomOutline, from a real table and from hand-written degenerate
 * cases. A last test destroys the polygon and expects the index to keep answering on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "mapinfo/POLYGON.h"
#include "mapinfo/PolygonIndex.h"
#include "mapinfo/TabGrid.h"

namespace {

// Every point a fault would show at: random points over (and a little past) the extents,
// each vertex, each edge's midpoint and the points just either side of both, the strip
// boundaries on lines through the outline, and the extents' corners.
std::vector<FPoint> ProbePoints(const POLYGON& polygon, const PolygonIndex& index,
                                std::mt19937& random) {
    std::vector<FPoint> probes;
    const DoubleMinMax& xs = RangeOf(polygon.Extents, POLYGON::ExtentX);
    const DoubleMinMax& ys = RangeOf(polygon.Extents, POLYGON::ExtentY);
    // The probe area reaches 5% of each span past the extents, so outside points are tested too:
    // for a 2000-wide span that is 100 on each side.
    const double marginX = (xs.Max - xs.Min) * 0.05;
    const double marginY = (ys.Max - ys.Min) * 0.05;
    std::uniform_real_distribution<double> rx(xs.Min - marginX, xs.Max + marginX);
    std::uniform_real_distribution<double> ry(ys.Min - marginY, ys.Max + marginY);
    // The test seeds the generator, so these 20000 random probes are the same on every run.
    for (int i = 0; i < 20000; ++i)
        probes.emplace_back(rx(random), ry(random));
    const std::vector<FPoint>& v = polygon.Points;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const FPoint& a = v[i];
        // The index wraps to vertex 0, so the edge from the last vertex back to the first is
        // probed even when the outline was never closed.
        const FPoint& b = v[(i + 1) % v.size()];
        probes.push_back(a);
        const double mx = (a.x + b.x) / 2;
        const double my = (a.y + b.y) / 2;
        // nextafter toward ±1e300 gives the adjacent double below or above. The 3×3 combinations
        // make 9 probes at and around each edge's midpoint.
        for (double x : {mx, std::nextafter(mx, -1e300), std::nextafter(mx, 1e300)})
            for (double y : {my, std::nextafter(my, -1e300), std::nextafter(my, 1e300)})
                probes.emplace_back(x, y);
        // These probes sit one step above and one step right of each vertex, where a crossing
        // count has to decide which side a vertex falls on.
        probes.emplace_back(a.x, std::nextafter(a.y, 1e300));
        probes.emplace_back(std::nextafter(a.x, 1e300), a.y);
    }
    // Strips are probed from index 1 upward. Each start is probed at its own value and one step
    // either side, at 21 heights from ys.Min to ys.Max (k = 0…20).
    for (int s = 1; s < index.StripCount(); ++s) {
        const double x = index.StripStart(s);
        for (double px : {x, std::nextafter(x, -1e300), std::nextafter(x, 1e300)})
            for (int k = 0; k <= 20; ++k)
                probes.emplace_back(px, ys.Min + (ys.Max - ys.Min) * k / 20.0);
    }
    // The four corners of the extents.
    for (double x : {xs.Min, xs.Max})
        for (double y : {ys.Min, ys.Max})
            probes.emplace_back(x, y);
    return probes;
}

// Counts the probes where the index and the plain test disagree, naming the first.
int Disagreements(const POLYGON& polygon, std::mt19937& random, std::string& first) {
    // The index is built first because ProbePoints needs its strip layout.
    const PolygonIndex index(polygon);
    int wrong = 0;
    for (const FPoint& p : ProbePoints(polygon, index, random)) {
        if (index.Contains(p.x, p.y) != polygon.Contains(p.x, p.y)) {
            // The post-increment is 0 only on the first mismatch, so only that one is recorded.
            if (wrong++ == 0)
                first = std::to_string(p.x) + ", " + std::to_string(p.y);
        }
    }
    return wrong;
}

// Outlines of the kinds real data holds: a noisy star (long spikes across many strips), a
// random walk around a circle, a zig-zag with vertical and repeated vertices, and a
// self-crossing scribble.
POLYGON RandomOutline(int kind, int vertices, std::mt19937& random) {
    POLYGON polygon;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The centre is a typical map coordinate, far from zero. At 7,100,000 a float's spacing is
    // 0.5, so vertices land on a coarse grid.
    const float cx = 650000.0f;
    const float cy = 7100000.0f;
    for (int i = 0; i < vertices; ++i) {
        const double angle = 2.0 * M_PI * i / vertices;
        float r = 1000.0f;
        switch (kind) {
            case 0:
                // Kind 0 gives even vertices a radius of 500…1500 and odd ones 100…300, so the
                // edges swing in and out like a star.
                r *= (i % 2 ? 0.2f : 1.0f) * (0.5f + unit(random));
                break;
            case 1:
                // Kind 1 keeps the radius between 800 and 1200.
                r *= 0.8f + 0.4f * unit(random);
                break;
            case 2: {
                // Integer division gives each pair of vertices the same x, which makes vertical
                // edges. The y value jumps by 50 every two vertices and adds 3 except when i % 7
                // == 0. For example, i = 0 gives (cx, cy), i = 1 gives (cx, cy+3) and i = 2 gives
                // (cx+10, cy+53).
                const float x = cx + 10.0f * (i / 2);
                const float y = cy + ((i % 4) < 2 ? 0.0f : 50.0f) + (i % 7 == 0 ? 0.0f : 3.0f);
                polygon.AddPoint(x, y);
                // Every fifth vertex is added twice, so the outline holds repeated vertices.
                if (i % 5 == 0)
                    polygon.AddPoint(x, y);
                continue;
            }
            default:
                // Kind 3 scatters unordered points over a 1000×1000 square, so the edges cross
                // each other.
                polygon.AddPoint(cx + 1000.0f * unit(random), cy + 1000.0f * unit(random));
                continue;
        }
        // Kinds 0 and 1 place vertex i at i/vertices of a full turn around the centre.
        polygon.AddPoint(cx + r * static_cast<float>(std::cos(angle)),
                         cy + r * static_cast<float>(std::sin(angle)));
    }
    return polygon;
}

TEST(PolygonIndex, AnswersAsContainsOnRandomOutlines) {
    // One generator serves both outlines and probes, so what each case sees depends on the loop
    // order as well as the seed.
    std::mt19937 random(20261210);
    for (int kind = 0; kind < 4; ++kind) {
        for (int vertices : {3, 4, 17, 300, 2000}) {
            POLYGON polygon = RandomOutline(kind, vertices, random);
            // The same outline is checked as built, then again after Close. The closed pass comes
            // second because Close changes the polygon in place.
            for (bool closed : {false, true}) {
                if (closed)
                    polygon.Close();
                std::string first;
                EXPECT_EQ(Disagreements(polygon, random, first), 0)
                    << "kind " << kind << ", " << vertices << " vertices, closed " << closed
                    << ", first at " << first;
            }
        }
    }
}

TEST(PolygonIndex, AnswersAsContainsOnRealOutlines) {
    TabGrid table(RealDataPath("mitab/polygon_without_index.tab"), true, false, false, false, false,
                  false);
    ASSERT_TRUE(table.loaded);
    ASSERT_EQ(table.features.size(), 4u);
    std::mt19937 random(7);
    // Each loaded feature is passed to Disagreements as a POLYGON.
    for (const auto& feature : table.features) {
        std::string first;
        EXPECT_EQ(Disagreements(*feature, random, first), 0)
            << feature->Points.size() << " vertices, first at " << first;
    }
}

// These outlines have no usable area or hold non-finite vertices. Only four fixed points are
// asked, and the index only has to match whatever Contains returns.
TEST(PolygonIndex, DegenerateOutlinesAsContains) {
    struct Case {
        const char* name;
        std::vector<FPoint> points;
    };
    // A NaN vertex; it stands in for an unreadable coordinate.
    const float nan = std::nanf("");
    const Case cases[] = {
        {"no vertex", {}},
        {"two vertices", {{0, 0}, {1, 1}}},
        {"all on one vertical", {{5, 0}, {5, 1}, {5, 2}}},
        {"a vertex not a number", {{0, 0}, {nan, 1}, {1, 1}, {1, 0}}},
        {"an infinite vertex", {{0, 0}, {INFINITY, 1}, {1, 1}, {1, 0}}},
    };
    std::mt19937 random(3);
    for (const Case& c : cases) {
        POLYGON polygon;
        for (const FPoint& p : c.points)
            polygon.AddPoint(p.x, p.y);
        const PolygonIndex index(polygon);
        for (FPoint p : {FPoint(0.5f, 0.5f), FPoint(5, 1), FPoint(1, 0.5f), FPoint(0, 0)})
            EXPECT_EQ(index.Contains(p.x, p.y), polygon.Contains(p.x, p.y))
                << c.name << " at " << p.x << ", " << p.y;
    }
}

// The polygon is freed before any query, so the answers can come only from the index. (2,2) is
// inside the 4×4 square and (5,2) is to its right.
TEST(PolygonIndex, KeepsItsAnswersWhenThePolygonGoesAway) {
    auto polygon = std::make_unique<POLYGON>();
    for (FPoint p : {FPoint(0, 0), FPoint(4, 0), FPoint(4, 4), FPoint(0, 4)})
        polygon->AddPoint(p.x, p.y);
    const PolygonIndex index(*polygon);
    polygon.reset();
    EXPECT_TRUE(index.Contains(2, 2));
    EXPECT_FALSE(index.Contains(5, 2));
}

}  // namespace

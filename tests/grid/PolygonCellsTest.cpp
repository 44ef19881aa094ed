#include <gtest/gtest.h>

#include <random>

#include "TestEnvironment.h"
#include "grid/PolygonCells.h"
#include "mapinfo/POLYGON.h"
#include "mapinfo/TabGrid.h"

namespace {

// Cells whose centre the polygon contains, as "column,row" marks over the whole grid.
std::vector<bool> Fast(const PolygonCells& cells, const POLYGON& polygon, const GridHeader& h) {
    std::vector<bool> inside(static_cast<std::size_t>(h.cellsPerLine * h.NoLines));
    cells.Scan(polygon, [&](int c, const std::vector<int>& rows) {
        for (int r : rows) {
            EXPECT_FALSE(inside[static_cast<std::size_t>(c + r * h.cellsPerLine)]) << "twice";
            inside[static_cast<std::size_t>(c + r * h.cellsPerLine)] = true;
        }
    });
    return inside;
}

// The plain loop: every cell centre through Contains.
std::vector<bool> Plain(const POLYGON& polygon, const GridHeader& h) {
    std::vector<bool> inside(static_cast<std::size_t>(h.cellsPerLine * h.NoLines));
    for (int r = 0; r < h.NoLines; ++r)
        for (int c = 0; c < h.cellsPerLine; ++c)
            inside[static_cast<std::size_t>(c + r * h.cellsPerLine)] =
                polygon.Contains(c * h.xCellSize + h.XOrigin, r * h.yCellSize + h.YOrigin);
    return inside;
}

}  // namespace

// The fast scan must agree with Contains cell for cell: random grids (either storage
// order, odd cell sizes) and random outlines whose corners often fall exactly on cell
// centres or share their x, with repeated corners, several rings and extents a caller
// replaced.
TEST(PolygonCells, SameCellsAsThePlainLoopOnRandomGridsAndPolygons) {
    std::mt19937 random(20261210);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int insideCells = 0;
    for (int trial = 0; trial < 400; ++trial) {
        GridHeader h;
        h.cellsPerLine = 1 + static_cast<int>(unit(random) * 40);
        h.NoLines = 1 + static_cast<int>(unit(random) * 40);
        h.xCellSize = unit(random) < 0.2 ? 0.3 : 1 + static_cast<int>(unit(random) * 20);
        h.yCellSize = (unit(random) < 0.5 ? -1 : 1) * h.xCellSize * (unit(random) < 0.5 ? 1 : 1.7);
        // Columns running west now and then, so that they come in no particular order of x.
        if (unit(random) < 0.2)
            h.xCellSize = -h.xCellSize;
        h.XOrigin = 1000 + unit(random) * 100;
        h.YOrigin = 5000 + unit(random) * 100;
        const double width = h.cellsPerLine * std::fabs(h.xCellSize);
        const double west =
            h.xCellSize > 0 ? h.XOrigin : h.XOrigin + (h.cellsPerLine - 1) * h.xCellSize;
        const double height = h.NoLines * std::fabs(h.yCellSize);
        const double south =
            h.yCellSize > 0 ? h.YOrigin : h.YOrigin + (h.NoLines - 1) * h.yCellSize;

        POLYGON polygon;
        const int rings = unit(random) < 0.3 ? 2 : 1;
        for (int ring = 0; ring < rings; ++ring) {
            const int corners = 3 + static_cast<int>(unit(random) * 30);
            std::vector<FPoint> outline;
            for (int k = 0; k < corners; ++k) {
                double x = west + (unit(random) * 1.4 - 0.2) * width;
                double y = south + (unit(random) * 1.4 - 0.2) * height;
                // Snapped onto the lattice of cell centres, or onto the previous corner's x.
                if (unit(random) < 0.4) {
                    x = h.XOrigin + std::round((x - h.XOrigin) / h.xCellSize) * h.xCellSize;
                    y = south +
                        std::round((y - south) / std::fabs(h.yCellSize)) * std::fabs(h.yCellSize);
                }
                if (!outline.empty() && unit(random) < 0.15)
                    x = outline.back().x;
                if (!outline.empty() && unit(random) < 0.05)
                    y = outline.back().y;
                outline.emplace_back(x, y);
                if (unit(random) < 0.05)
                    outline.push_back(outline.back());
            }
            outline.push_back(outline.front());
            for (const FPoint& p : outline)
                polygon.AddPoint(p.x, p.y);
        }
        if (rings == 2)
            polygon.AddPoint(polygon.Points.front().x, polygon.Points.front().y);
        if (unit(random) < 0.2) {
            DoubleMinMax& ex = polygon.Extents[POLYGON::ExtentX];
            ex.Min = west + width * 0.3;
        }

        const PolygonCells cells(h);
        const std::vector<bool> fast = Fast(cells, polygon, h);
        const std::vector<bool> plain = Plain(polygon, h);
        ASSERT_EQ(fast, plain) << "trial " << trial;
        insideCells += static_cast<int>(std::count(plain.begin(), plain.end(), true));
    }
    // The trials did test something.
    EXPECT_GT(insideCells, 10000);
}

TEST(PolygonCells, DegenerateOutlinesContainNothing) {
    GridHeader h;
    h.cellsPerLine = 5;
    h.NoLines = 5;
    h.xCellSize = 1;
    h.yCellSize = 1;
    const PolygonCells cells(h);
    POLYGON line;
    line.AddPoint(0, 0);
    line.AddPoint(4, 4);
    int visits = 0;
    cells.Scan(line, [&](int, const std::vector<int>&) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_FALSE(IsRegion(line));
    line.AddPoint(4, 0);
    EXPECT_FALSE(IsRegion(line));
    line.AddPoint(0, 0);
    EXPECT_TRUE(IsRegion(line));
}

// Real outlines (four communes of a few hundred corners each) over a grid of 100 m cells
// covering them: the scan and the plain loop agree cell for cell.
TEST(PolygonCells, SameCellsAsThePlainLoopOnRealOutlines) {
    TabGrid table(RealDataPath("mitab/polygon_without_index.tab"), true, false, false, false, false,
                  false);
    ASSERT_TRUE(table.loaded);
    ASSERT_EQ(table.features.size(), 4u);
    GridHeader h;
    h.cellsPerLine = 160;
    h.NoLines = 140;
    h.xCellSize = 100;
    h.yCellSize = -100;
    h.XOrigin = 793900;
    h.YOrigin = 6882050;
    const PolygonCells cells(h);
    int inside = 0;
    for (const auto& feature : table.features) {
        ASSERT_TRUE(IsRegion(*feature));
        const std::vector<bool> plain = Plain(*feature, h);
        EXPECT_EQ(Fast(cells, *feature, h), plain);
        inside += static_cast<int>(std::count(plain.begin(), plain.end(), true));
    }
    EXPECT_GT(inside, 5000);
}

#include <gtest/gtest.h>

#include "GridTestFiles.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "grid/VECTOR.h"

namespace {

// 10 x 10 cells of 10 m, cell centres from (1000, 2000); each cell holds column + 100 x
// its row counted from the south, whatever the storage order.
std::unique_ptr<GridDataDB> Ramp(int storageType, float nullAt = 0) {
    GrdFixture g;
    g.cellsPerLine = 10;
    g.NoLines = 10;
    g.StorageType = storageType;
    if (storageType == -2) {
        g.yCellSize = -10;
        g.YOrigin = 2090;
    }
    for (int r = 0; r < 10; ++r) {
        const int south = storageType == 1 ? r : 9 - r;
        for (int c = 0; c < 10; ++c)
            g.cells.push_back(static_cast<float>(c + 100 * south));
    }
    if (nullAt != 0)
        for (float& v : g.cells)
            if (v == nullAt)
                v = -1e32f;
    auto grid = std::make_unique<GridDataDB>(WriteGrd("ramp.grd", g), true);
    EXPECT_TRUE(grid->CellsLoaded);
    return grid;
}

VECTOR Line(double x0, double y0, double x1, double y1) {
    VECTOR line;
    line.Set(x0, y0, x1, y1);
    return line;
}

std::vector<float> Values(const VECTOR& profile) {
    std::vector<float> values;
    for (const ProfilePoint& p : profile.samples)
        values.push_back(p.Value);
    return values;
}

}  // namespace

TEST(Profile, ValueAtFindsTheCellHoldingThePointInBothStorageOrders) {
    for (int storageType : {1, -2}) {
        SCOPED_TRACE(storageType);
        auto grid = Ramp(storageType);
        EXPECT_EQ(grid->ValueAt(1000, 2000), 0);
        EXPECT_EQ(grid->ValueAt(1034, 2021), 3 + 200);
        EXPECT_EQ(grid->ValueAt(1094.9, 2094.9), 9 + 900);
        EXPECT_EQ(grid->ValueAt(1095.1, 2000), GridDataDB::NoCellValue);
        EXPECT_EQ(grid->ValueAt(1000, 1994.9), GridDataDB::NoCellValue);
    }
}

TEST(Profile, SamplesLieOnTheLineOneCellApartAndStopBeforeTheEnd) {
    struct Case {
        const char* name;
        double x0, y0, x1, y1;
        std::vector<float> values;
    };
    const Case cases[] = {
        {"east", 1000, 2000, 1090, 2000, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"north", 1020, 2000, 1020, 2090, {2, 102, 202, 302, 402, 502, 602, 702, 802}},
        {"west", 1090, 2050, 1000, 2050, {509, 508, 507, 506, 505, 504, 503, 502, 501}},
        {"shorter than a cell", 1000, 2000, 1003, 2004, {0}},
    };
    for (int storageType : {1, -2}) {
        auto grid = Ramp(storageType);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(storageType));
            VECTOR line = Line(c.x0, c.y0, c.x1, c.y1);
            grid->MakeProfile(&line);
            ASSERT_TRUE(grid->Profile);
            EXPECT_EQ(Values(*grid->Profile), c.values);
            EXPECT_EQ(grid->Profile->step, 10.0);
            EXPECT_EQ(grid->Profile->name, grid->FileName);
            for (std::size_t i = 0; i < grid->Profile->samples.size(); ++i) {
                const ProfilePoint& p = grid->Profile->samples[i];
                EXPECT_FLOAT_EQ(p.Dist, 10.0f * static_cast<float>(i));
                EXPECT_NEAR(p.East, c.x0 + (c.x1 - c.x0) * p.Dist / line.Length, 1e-3);
                EXPECT_NEAR(p.North, c.y0 + (c.y1 - c.y0) * p.Dist / line.Length, 1e-3);
            }
            // The caller's line is left as it was.
            EXPECT_TRUE(line.samples.empty());
        }
    }
}

TEST(Profile, NullAndOutsideSamplesAreSkippedAndKeepTheirDistances) {
    auto grid = Ramp(1, 3);
    grid->NullVal = 99999;  // so that only the validity rule can skip NoCellValue
    VECTOR line = Line(1000, 2000, 1200, 2000);
    grid->MakeProfile(&line);
    ASSERT_TRUE(grid->Profile);
    std::vector<float> distances;
    for (const ProfilePoint& p : grid->Profile->samples)
        distances.push_back(p.Dist);
    EXPECT_EQ(distances, (std::vector<float>{0, 10, 20, 40, 50, 60, 70, 80, 90}));
}

TEST(Profile, InvalidLinesAndUnusableStepsGiveNoSamples) {
    auto grid = Ramp(1);
    VECTOR line = Line(1000, 2000, 1090, 2000);
    grid->MakeProfile(&line);
    ASSERT_TRUE(grid->Profile);

    VECTOR invalid;
    grid->MakeProfile(&invalid);
    EXPECT_FALSE(grid->Profile);

    // A zero or negative cell size would never reach the end of the line.
    for (double step : {0.0, -10.0}) {
        grid->Header.xCellSize = step;
        grid->MakeProfile(&line);
        ASSERT_TRUE(grid->Profile);
        EXPECT_TRUE(grid->Profile->samples.empty());
    }
}

TEST(Profile, CopyTakesEndPointsAndStepOnly) {
    VECTOR line = Line(1, 2, 4, 6);
    line.step = 2.5;
    line.name = "x";
    line.AddPoint(1, 2, 0, 5);
    const VECTOR copy(line);
    EXPECT_EQ(copy.X[1], 4);
    EXPECT_EQ(copy.Y[1], 6);
    EXPECT_EQ(copy.Length, 5);
    EXPECT_EQ(copy.step, 2.5);
    EXPECT_TRUE(copy.Valid);
    EXPECT_TRUE(copy.name.empty());
    EXPECT_TRUE(copy.samples.empty());
    EXPECT_EQ(VECTOR().step, 10.0);
}

// Positions and distances keep every digit of a seven-digit northing; cell values print as
// the floats they are, without the noise of a float widened to double.
TEST(Profile, SavedAsCsvWithTheirOwnDigits) {
    VECTOR line;
    line.name = "/data/mag.grd";
    const std::string empty = TestFolder() + "empty.csv";
    ASSERT_TRUE(line.SaveProfile(empty));
    EXPECT_EQ(ReadTestFile(empty), "East,North,Dist,/data/mag.grd\r\n");

    line.AddPoint(512000.61, 8412345.26, 0.1, 146.1f);
    line.AddPoint(1e20, 0, 12, 1.5e-7f);
    const std::string path = TestFolder() + "profile.csv";
    ASSERT_TRUE(line.SaveProfile(path));
    EXPECT_EQ(ReadTestFile(path),
              "East,North,Dist,/data/mag.grd\r\n"
              "512000.61,8412345.26,0.1,146.1\r\n"
              "1e+20,0,12,1.5e-07\r\n");
    EXPECT_FALSE(line.SaveProfile(TestFolder() + "missing/profile.csv"));

    // The name is one header cell: quoted when a blank, comma, quote or line break in it
    // would split the header.
    for (const auto& [name, header] :
         {std::pair{"/data/my mag.grd", "\"/data/my mag.grd\""},
          std::pair{"a,b\"c", "\"a,b\"\"c\""}, std::pair{"two\nlines", "\"two\nlines\""}}) {
        SCOPED_TRACE(name);
        VECTOR named;
        named.name = name;
        ASSERT_TRUE(named.SaveProfile(empty));
        EXPECT_EQ(ReadTestFile(empty), std::string("East,North,Dist,") + header + "\r\n");
    }
}

// A geographic grid (cells of about 0.0055 degrees): samples every cell along a line
// across it, each the value of the cell holding it.
TEST(Profile, GeographicGridIsSampledEveryCell) {
    GridDataDB grid(RealDataPath("ers/ermapper32_test.ers"), true);
    ASSERT_TRUE(grid.CellsLoaded);
    const GridRanges& e = grid.ImageExtent;
    VECTOR line;
    // From the first column's centre, so that no sample lies on a cell edge, where the
    // float coordinates kept with it could fall either way.
    const double north = (e.MinNorth + e.MaxNorth) / 2;
    line.Set(e.MinEast + grid.Header.xCellSize / 2, north, e.MaxEast, north);
    grid.MakeProfile(&line);
    ASSERT_TRUE(grid.Profile);
    EXPECT_EQ(grid.Profile->samples.size(), 20u);
    for (const ProfilePoint& p : grid.Profile->samples) {
        EXPECT_EQ(p.Value, grid.ValueAt(p.East, p.North));
        EXPECT_LT(p.Value, -31);
        EXPECT_GT(p.Value, -609);
    }
}

// Only the stretch of a line over the grid is walked. Lines entering and leaving through
// every side and corner, or missing the grid, give the samples every step of the whole
// line gives.
TEST(Profile, LinesCrossingTheGridGiveTheSamplesOfTheWholeLine) {
    const double lines[][4] = {
        {950, 2050, 1090, 2050},     {1140, 2043, 960, 2043},  {1031, 1900, 1031, 2200},
        {1062, 2300, 1062, 1990},    {975, 1975, 1115, 2115},  {1120, 1980, 980, 2110},
        {994.9, 1994.9, 1200, 2200}, {1050, 2050, 1400, 2400}, {900, 1900, 980, 2300},
        {1000, 2000, 1003, 2004},
    };
    for (int storageType : {1, -2}) {
        auto grid = Ramp(storageType);
        for (const auto& l : lines) {
            SCOPED_TRACE(std::to_string(l[0]) + "," + std::to_string(l[1]) + " to " +
                         std::to_string(l[2]) + "," + std::to_string(l[3]));
            VECTOR line = Line(l[0], l[1], l[2], l[3]);
            std::vector<float> expected;
            const auto angle = static_cast<float>(line.BearingRad);
            for (int i = 0; 10.0 * i < line.Length; ++i) {
                double east = 0;
                double north = 0;
                line.PointAlong(east, north, 10.0 * i, angle, 0);
                const float v = grid->ValueAt(east, north);
                if (grid->IsValidCell(v))
                    expected.push_back(static_cast<float>(10 * i));
            }
            grid->MakeProfile(&line);
            ASSERT_TRUE(grid->Profile);
            std::vector<float> distances;
            for (const ProfilePoint& p : grid->Profile->samples)
                distances.push_back(p.Dist);
            EXPECT_EQ(distances, expected);
        }
    }
}

// A line reaching 1e15 m beyond the grid either way (a line drawn in another grid's units
// can be absurdly long in this one's): the ten samples over the grid come out at their true
// distances, without walking the line's 2e14 steps, which would never finish.
TEST(Profile, FarReachingLineIsSampledWhereItCrossesTheGrid) {
    auto grid = Ramp(1);
    VECTOR line = Line(1045, -1e15, 1045, 1e15);
    grid->MakeProfile(&line);
    ASSERT_TRUE(grid->Profile);
    ASSERT_EQ(grid->Profile->samples.size(), 10u);
    for (int r = 0; r < 10; ++r) {
        const ProfilePoint& p = grid->Profile->samples[static_cast<std::size_t>(r)];
        EXPECT_EQ(p.Value, 5 + 100 * r);
        EXPECT_EQ(p.Dist, 1e15 + 2000 + 10 * r);
        EXPECT_EQ(p.North, 2000 + 10 * r);
    }
}

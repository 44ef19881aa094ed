#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "GridTestFiles.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"

namespace {

// 6 x 5 cells of 10 m whose values rise 1 per metre to the north (or to the east).
std::string RampFile(int storageType, bool northward) {
    GrdFixture g;
    g.cellsPerLine = 6;
    g.NoLines = 5;
    g.StorageType = storageType;
    if (storageType == -2) {
        g.yCellSize = -10;
        g.YOrigin = 2040;
    }
    for (int r = 0; r < g.NoLines; ++r)
        for (int c = 0; c < g.cellsPerLine; ++c) {
            const double north = g.YOrigin + r * g.yCellSize;
            const double east = g.XOrigin + c * g.xCellSize;
            g.cells.push_back(static_cast<float>(northward ? north : east));
        }
    return WriteGrd(storageType == 1 ? "south.grd" : "north.grd", g);
}

float StoredFloat(const std::string& bytes, std::size_t offset) {
    float v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

}  // namespace

TEST(SunAngle, OneAzimuthLightsFromOneDirectionInEveryStorageOrder) {
    // Difference of the three neighbours towards the sun and the three away from it, two
    // cells (20 m) apart: slopes facing the sun are bright.
    struct Case {
        int azimuth;
        bool northward;
        float interior;
    };
    const Case cases[] = {
        {180, true, 60},  {0, true, -60},  {90, false, -60},
        {270, false, 60}, {135, true, 40}, {135, false, -40},
    };
    for (int storageType : {1, -2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(storageType) + " az " + std::to_string(c.azimuth));
            GridDataDB grid(RampFile(storageType, c.northward), true);
            ASSERT_TRUE(grid.MakeSunAngleGrid(c.azimuth, 45));
            ASSERT_TRUE(grid.SunCompanion);
            const GridDataDB& shade = *grid.SunCompanion;
            ASSERT_TRUE(shade.CellsLoaded);
            for (int r = 0; r < 5; ++r)
                for (int col = 0; col < 6; ++col) {
                    const bool border = r == 0 || r == 4 || col == 0 || col == 5;
                    // Neighbours beyond the edge count as null.
                    EXPECT_EQ(shade.Value(col, r), border ? GridDataDB::NoCellValue : c.interior)
                        << col << "," << r;
                }
        }
    }
}

// A grid with a null of its own (an .ers NullCellValue): neighbours beyond the edge still
// null the border cells instead of adding -1e32 into their sums, and the grid's own nulls
// come out as the companion's null.
TEST(SunAngle, NeighboursBeyondTheEdgeAreNullWhateverTheGridsNull) {
    GridDataDB grid(RampFile(1, true), true);
    grid.NullVal = 2020;  // the cells of row 2
    ASSERT_TRUE(grid.MakeSunAngleGrid(180, 45));
    const GridDataDB& shade = *grid.SunCompanion;
    ASSERT_TRUE(shade.CellsLoaded);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(shade.Value(c, r), GridDataDB::NoCellValue) << c << "," << r;
}

TEST(SunAngle, CompanionFileCarriesSnappedAzimuthAndInclination) {
    struct Case {
        int azimuth;
        int inclination;
        float storedAzimuth;
        float storedInclination;
    };
    const Case cases[] = {{21, 30, 0, 30}, {22, 0, 45, 1},   {113, 5, 90, 5}, {339, 7, 0, 7},
                          {360, 7, 0, 7},  {500, 9, 500, 9}, {-30, 9, -30, 9}};
    const std::string path = RampFile(1, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.azimuth);
        GridDataDB grid(path, true);
        ASSERT_TRUE(grid.MakeSunAngleGrid(c.azimuth, c.inclination));
        const std::string bytes = ReadTestFile(TestFolder() + "south.SunAngle");
        ASSERT_EQ(bytes.size(), 512u + 4 * 30);
        EXPECT_EQ(StoredFloat(bytes, 52), c.storedAzimuth);
        EXPECT_EQ(StoredFloat(bytes, 56), c.storedInclination);
        EXPECT_EQ(grid.SunCompanion->FileName, TestFolder() + "south.SunAngle");
    }
}

TEST(SunAngle, CloseEnoughRequestsKeepTheCompanion) {
    GridDataDB grid(RampFile(1, true), true);
    ASSERT_TRUE(grid.MakeSunAngleGrid(45, 30));
    const GridDataDB* first = grid.SunCompanion.get();
    EXPECT_FALSE(grid.MakeSunAngleGrid(60, 40));
    EXPECT_FALSE(grid.MakeSunAngleGrid(22, 20));
    EXPECT_EQ(grid.SunCompanion.get(), first);
    EXPECT_TRUE(grid.MakeSunAngleGrid(45, 41));

    ASSERT_TRUE(grid.MakeSunAngleGrid(0, 30));
    EXPECT_FALSE(grid.MakeSunAngleGrid(350, 30));
    EXPECT_FALSE(grid.MakeSunAngleGrid(23, 30));
    // Outside the reuse window, though it snaps to the same kernel.
    EXPECT_TRUE(grid.MakeSunAngleGrid(339, 30));
}

// A real grid with nulls: the companion keeps the grid's shape and header, is null where
// the grid or a neighbour is, and reads back as a grid.
TEST(SunAngle, RealGridWithNullCells) {
    const std::string path = TestFolder() + "om_float.grd";
    std::filesystem::copy_file(RealDataPath("grd/om_float.grd"), path);
    GridDataDB grid(path, true);
    ASSERT_TRUE(grid.CellsLoaded);
    ASSERT_TRUE(grid.MakeSunAngleGrid(300, 45));
    const GridDataDB& shade = *grid.SunCompanion;
    ASSERT_TRUE(shade.CellsLoaded);
    EXPECT_TRUE(SameGridShape(shade.Header, grid.Header));
    EXPECT_EQ(shade.Header.XOrigin, grid.Header.XOrigin);
    int valid = 0;
    for (int r = 0; r < grid.Header.NoLines; ++r)
        for (int c = 0; c < grid.Header.cellsPerLine; ++c) {
            bool neighboursValid = true;
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j)
                    neighboursValid = neighboursValid && grid.IsValidCell(grid.Value(c + j, r + i));
            EXPECT_EQ(shade.IsValidCell(shade.Value(c, r)), neighboursValid) << c << "," << r;
            valid += neighboursValid ? 1 : 0;
        }
    EXPECT_GT(valid, 500);
    EXPECT_LT(shade.CalcMinVal, 0);
    EXPECT_GT(shade.CalcMaxVal, 0);
}

TEST(SunAngle, UnwritableCompanionIsReportedAndTheOldOneKept) {
    GridDataDB grid(RampFile(1, true), true);
    ASSERT_TRUE(grid.MakeSunAngleGrid(90, 30));
    const GridDataDB* first = grid.SunCompanion.get();
    std::filesystem::remove(TestFolder() + "south.SunAngle");
    std::filesystem::create_directories(TestFolder() + "south.SunAngle/x");
    TestUi().Expect(UiKind::MessageBox, "Cannot write the sun-angle grid");
    EXPECT_FALSE(grid.MakeSunAngleGrid(180, 30));
    EXPECT_EQ(grid.SunCompanion.get(), first);
}

#include <gtest/gtest.h>

#include <filesystem>

#include "TestEnvironment.h"
#include "grid/GridDataDB.h"

namespace {

// The repository's bundled data. Not found through __FILE__: a build may name sources by
// relative paths (ccache's base_dir does), and the tests run in a temporary folder.
std::string RepositoryPath(const std::string& relative) {
    return (std::filesystem::path(TARVEX_SOURCE_DIR) / relative).string();
}

}  // namespace

// The program opens these on first start: each must read, hold data and a null area, and
// draw equalised.
TEST(BundledSamples, EveryGridReadsWithDataAndANullArea) {
    for (const char* name :
         {"samples/Magnetics_TMI.grd", "samples/Magnetics_TMI.ers", "samples/Gravity_Bouguer.grd",
          "samples/Terrain_DEM.ers", "samples/Potassium_K.ers", "samples/Thorium_Th.ers",
          "samples/Uranium_U.ers"}) {
        SCOPED_TRACE(name);
        GridDataDB grid(nullptr);
        grid.SetFileName(RepositoryPath(name));
        grid.Histogram.Equalise = true;
        ASSERT_NE(grid.LoadAndDraw(), nullptr);
        ASSERT_TRUE(grid.CellsLoaded);
        EXPECT_GE(grid.Header.cellsPerLine, 150);
        EXPECT_LT(grid.CalcMinVal, grid.CalcMaxVal);
        EXPECT_GT(grid.Stats->GetNulls(), 0);
        EXPECT_GT(grid.Stats->GetCount(), grid.Stats->GetNulls());
        EXPECT_EQ(grid.Histogram.LevelTable[4095], 4096);
    }
}

TEST(BundledSamples, ColourFilesHold256Entries) {
    for (const char* name : {"lut/Violet_To_Red.lut", "lut/Earth.lut"}) {
        COLOURS colours(0, false);
        colours.Load(RepositoryPath(name), false);
        EXPECT_EQ(colours.Entries.size(), 256u) << name;
    }
}

// The built program finds the same files in the folders beside itself, and they open.
TEST(BundledSamples, CopiedBesideTheProgram) {
    const std::string programFolder = TARVEX_PROGRAM_DIR;
    for (const char* folder : {"lut", "samples"}) {
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(RepositoryPath(folder))) {
            const std::string relative =
                std::string(folder) + "/" + entry.path().filename().string();
            SCOPED_TRACE(relative);
            EXPECT_EQ(ReadTestFile(programFolder + "/" + relative),
                      ReadTestFile(entry.path().string()));
            ++files;
        }
        EXPECT_GT(files, 0) << folder;
    }
    for (const char* name : {"samples/Magnetics_TMI.grd", "samples/Potassium_K.ers"}) {
        GridDataDB grid(programFolder + "/" + name, true);
        EXPECT_TRUE(grid.CellsLoaded) << name;
    }
    COLOURS colours(0, false);
    colours.Load(programFolder + "/lut/Earth.lut", false);
    EXPECT_EQ(colours.Entries.size(), 256u);
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/GridDataDB.h"
#include "mapinfo/POLYGON.h"
#include "mapinfo/TabGrid.h"

namespace {

// The bundled overlay: two blocks that lie inside the surveyed part of the magnetic grid.
TEST(SurveyBlocks, TwoNamedNumberedBlocksInsideTheMagneticGrid) {
    const std::string samples = std::string(TARVEX_SOURCE_DIR) + "/samples";
    TabGrid table(samples + "/Survey_Blocks.tab", true, false, false, false, false, false);
    ASSERT_TRUE(table.loaded);
    ASSERT_TRUE(table.isVector);
    GridDataDB grid(samples + "/Magnetics_TMI.grd", true);
    ASSERT_TRUE(grid.CellsLoaded);
    std::vector<std::vector<std::string>> values;
    for (const auto& feature : table.features) {
        // Values repeat once per vertex: the first two are the fields.
        ASSERT_GE(feature->Values.Count(), 2);
        values.push_back({feature->Values[0], feature->Values[1]});
        EXPECT_GE(feature->Points.size(), 4u);
        // Every corner over a surveyed cell.
        for (const FPoint& corner : feature->Points)
            EXPECT_TRUE(grid.IsValidCell(grid.ValueAt(corner.x, corner.y)));
    }
    EXPECT_EQ(values, (std::vector<std::vector<std::string>>{{"North", "1"}, {"South", "2"}}));
}

}  // namespace

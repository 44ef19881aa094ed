#include <gtest/gtest.h>

#include "platform/graphics/TStringGrid.h"

namespace {

TEST(StringGrid, CellsReadAndWriteInAnyOrder) {
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.Cells[2][0] = "c";
    grid.Cells[0][0] = "a";
    grid.Cells[1][0] = "bb";
    grid.Cells[1][0] = "b";
    EXPECT_EQ(grid.Rows[0].CommaText(), "a,b,c");
    EXPECT_EQ(grid.Cell(1, 1), "");
    // Outside the grid nothing is stored and reads are empty.
    grid.Cells[3][0] = "x";
    grid.Cells[0][2] = "x";
    EXPECT_EQ(grid.Cell(3, 0), "");
    EXPECT_EQ(grid.Cell(0, 2), "");
    EXPECT_EQ(grid.Rows[0].Count(), 3);
    EXPECT_EQ(grid.Cols[1].Count(), 2);
}

TEST(StringGrid, RowAssignIgnoresExtrasAndEmptiesTheRest) {
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(1);
    grid.Rows[0].SetCommaText("stats,\"Sample ID\",b,c,d");
    EXPECT_EQ(grid.Cell(1, 0), "Sample ID");
    EXPECT_EQ(grid.Cell(2, 0), "b");
    grid.Rows[0].SetCommaText("x");
    EXPECT_EQ(grid.Rows[0].Text(), "x\r\n\r\n\r\n");
}

TEST(StringGrid, ColumnsAsLists) {
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.Cols[1].SetText("a\r\nb\nc");
    EXPECT_EQ(grid.Cell(1, 2), "c");
    EXPECT_EQ(grid.Cols[1].ToList().Count(), 3);
    EXPECT_EQ(grid.Cols[0].CommaText(), ",,");
}

TEST(StringGrid, ShrinkingDropsCells) {
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(1);
    grid.Rows[0].SetCommaText("a,b,c");
    grid.SetColCount(1);
    grid.SetColCount(3);
    EXPECT_EQ(grid.Rows[0].CommaText(), "a,,");
}

}  // namespace

/*
 * Checks LayoutGrids, which gives rows and columns for a number of grids under the "1 C" and "1 R"
 * options, and LayoutCell, which turns a grid's index into its rectangle within an area.
 */
#include <gtest/gtest.h>

#include "mainwindow/GridLayout.h"

namespace {

TEST(GridLayout, RowsAndColumnsForOneToTwelveGrids) {
    struct Case {
        int count;
        int rows, columns;          // neither box
        int rowsOneC, columnsOneC;  // "1 C"
        int rowsOneR, columnsOneR;  // "1 R" (also with "1 C": it wins)
    };
    // For the plain layout, the columns in the table are the square root of the count rounded up
    // and the rows are count / columns rounded up, for example 10 gives 4 columns and 3 rows.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0},    {1, 1, 1, 1, 1, 1, 1},    {2, 1, 2, 2, 1, 1, 2},
        {3, 2, 2, 3, 1, 1, 3},    {4, 2, 2, 4, 1, 1, 4},    {5, 2, 3, 5, 1, 1, 5},
        {6, 2, 3, 6, 1, 1, 6},    {7, 3, 3, 7, 1, 1, 7},    {8, 3, 3, 8, 1, 1, 8},
        {9, 3, 3, 9, 1, 1, 9},    {10, 3, 4, 10, 1, 1, 10}, {11, 3, 4, 11, 1, 1, 11},
        {12, 3, 4, 12, 1, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const GridLayout plain = LayoutGrids(c.count, false, false);
        EXPECT_EQ(plain.rows, c.rows);
        EXPECT_EQ(plain.columns, c.columns);
        const GridLayout oneC = LayoutGrids(c.count, true, false);
        EXPECT_EQ(oneC.rows, c.rowsOneC);
        EXPECT_EQ(oneC.columns, c.columnsOneC);
        for (bool alsoOneC : {false, true}) {
            const GridLayout oneR = LayoutGrids(c.count, alsoOneC, true);
            EXPECT_EQ(oneR.rows, c.rowsOneR);
            EXPECT_EQ(oneR.columns, c.columnsOneR);
        }
    }
}

TEST(GridLayout, CellsFillRowByRowAndDivideTheAreaFirst) {
    // Five grids on 1001 x 601: 2 rows of 3, each 333 x 300; the sixth cell stays empty.
    const GridLayout layout = LayoutGrids(5, false, false);
    // Cell sizes are whole-number divisions of the area, 1001 / 3 = 333 and 601 / 2 = 300, so the
    // last column and row of pixels stay unused.
    const TRect expected[] = {{0, 0, 333, 300},
                              {333, 0, 666, 300},
                              {666, 0, 999, 300},
                              {0, 300, 333, 600},
                              {333, 300, 666, 600}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(LayoutCell(layout, i, 1001, 601), expected[i]) << i;
    // A default layout with no rows or columns gives an empty rectangle.
    EXPECT_EQ(LayoutCell(GridLayout{}, 0, 100, 100), TRect{});
}

}  // namespace

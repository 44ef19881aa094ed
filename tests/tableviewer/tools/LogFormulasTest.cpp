#include <gtest/gtest.h>

#include <string>

#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/LasWriter.h"
#include "tableviewer/tools/LogFormulas.h"

namespace {

// Depth from 10 in steps of `step`, then columns X and Y per row from `cells`.
std::string LogCsv(int rows, double step, float (*x)(int), float (*y)(int)) {
    std::string text = "Depth,X,Y\n";
    for (int i = 0; i < rows; ++i)
        text += std::to_string(10 + step * i) + "," + std::to_string(x(i + 1)) + "," +
                std::to_string(y(i + 1)) + "\n";
    return text;
}

}  // namespace

TEST(LogFormulas, VelocityFromSlownessWithNullsForZeroAndEmptyCells) {
    FileGrid table(WriteTestFile("s.csv", "Depth,Slow\n1,200\n2,0\n3,\n4,-99999\n5,400\n"));
    const std::string null = TableNullText(table);
    ASSERT_TRUE(AddVelocityColumn(table, 1, false));
    ASSERT_EQ(table.columnCount, 3);
    EXPECT_EQ(table.GetCell(2, 0), "Vel.ms");
    const char* expected[] = {"5000.00", null.c_str(), null.c_str(), null.c_str(), "2500.00"};
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(table.GetCell(2, r), expected[r - 1]) << r;

    // Once per table: a second run adds nothing; a freshly loaded table takes it again.
    EXPECT_FALSE(AddVelocityColumn(table, 1, false));
    EXPECT_EQ(table.columnCount, 3);
    FileGrid again(WriteTestFile("s.csv", "Depth,Slow\n1,100\n"));
    ASSERT_TRUE(AddVelocityColumn(again, 1, true));
    EXPECT_EQ(again.GetCell(2, 1), "3048.00");
}

TEST(LogFormulas, VelocityRejectsColumnsOutsideTheTable) {
    FileGrid table(WriteTestFile("s.csv", "Depth,Slow\n1,200\n"));
    for (int column : {0, 2, -1})
        EXPECT_FALSE(AddVelocityColumn(table, column, false)) << column;
    EXPECT_EQ(table.columnCount, 2);
}

TEST(LogFormulas, ReflectanceWindowsBothWaysOfDepth) {
    // Impedance 1 over rows 1..20 and 2 below: a step at row 21.
    auto x = [](int row) { return row <= 20 ? 1.0f : 2.0f; };
    auto one = [](int) { return 1.0f; };
    for (double step : {0.5, -0.5}) {
        SCOPED_TRACE(step);
        FileGrid table(WriteTestFile("r.csv", LogCsv(40, step, x, one)));
        const std::string null = TableNullText(table);
        ReflectanceOptions options;
        options.xColumn = 1;
        options.yColumn = 2;
        options.halfWidth = 5.0f;
        options.label = "5.0";
        ASSERT_TRUE(AddReflectanceColumn(table, options));
        ASSERT_EQ(table.columnCount, 4);
        EXPECT_EQ(table.GetCell(3, 0), "Refl_5.0.na");
        // n = 10 steps of 0.5: rows before 1 + 10 and after 40 - 10 are null.
        EXPECT_EQ(table.GetCell(3, 10), null);
        EXPECT_EQ(table.GetCell(3, 11), "0.00000");
        EXPECT_EQ(table.GetCell(3, 21), "0.33333");
        // Row 30's upper window still holds row 20: (2 - 1.9) / (2 + 1.9).
        EXPECT_EQ(table.GetCell(3, 30), "0.02564");
        EXPECT_EQ(table.GetCell(3, 31), null);
    }
}

TEST(LogFormulas, ReflectanceRunStopsAtAMissingRowAndZerosGiveNull) {
    auto x = [](int row) { return row == 5 ? -99999.0f : 3.0f; };
    auto one = [](int) { return 1.0f; };
    FileGrid table(WriteTestFile("r.csv", LogCsv(40, 0.5, x, one)));
    const std::string null = TableNullText(table);
    ReflectanceOptions options{1, 2, 5.0f, "5.0"};
    ASSERT_TRUE(AddReflectanceColumn(table, options));
    EXPECT_EQ(table.GetCell(3, 14), null);
    EXPECT_EQ(table.GetCell(3, 15), "0.00000");

    auto zero = [](int) { return 0.0f; };
    FileGrid zeros(WriteTestFile("z.csv", LogCsv(40, 0.5, zero, zero)));
    ASSERT_TRUE(AddReflectanceColumn(zeros, options));
    for (int r = 1; r <= 40; ++r)
        EXPECT_EQ(zeros.GetCell(3, r), null) << r;
}

TEST(LogFormulas, ReflectanceNeedsTwoDataRowsAndColumnsInsideTheTable) {
    ReflectanceOptions options{1, 2, 5.0f, "5.0"};
    FileGrid single(WriteTestFile("one.csv", "Depth,X,Y\n1,2,3\n"));
    EXPECT_FALSE(AddReflectanceColumn(single, options));
    EXPECT_EQ(single.columnCount, 3);
    FileGrid table(WriteTestFile("two.csv", "Depth,X,Y\n1,2,3\n2,2,3\n"));
    EXPECT_FALSE(AddReflectanceColumn(table, ReflectanceOptions{3, 2, 5.0f, "5.0"}));
    EXPECT_FALSE(AddReflectanceColumn(table, ReflectanceOptions{0, 2, 5.0f, "5.0"}));
    EXPECT_EQ(table.columnCount, 3);
}

// Guards against statistics figured before a formula column was added being read for the
// wider table: they ran past the end of the table's calculators.
TEST(LogFormulas, StatisticsFiguredBeforeAColumnIsAddedCoverTheNewColumn) {
    FileGrid table(WriteTestFile("s.csv", "Depth,Slow\n1,200\n2,400\n"));
    table.CalculateStats(-1);
    ASSERT_TRUE(AddVelocityColumn(table, 1, false));
    TStringGrid statistics;
    table.StatsToGrid(statistics);
    ASSERT_EQ(statistics.ColCount(), 4);
    EXPECT_EQ(statistics.Cell(3, 0), "Vel.ms");
    ASSERT_NE(table.ColumnStats(2), nullptr);
    EXPECT_EQ(table.ColumnStats(2)->GetCount(), 2);
}

// A LAS table's second row holds the units: a new column has none, where the null used to
// stand and to go out as the unit of a LAS save (and of every CSV save of the grid).
TEST(LogFormulas, NewColumnsOfALasLogGetAnEmptyUnit) {
    std::string las =
        "~Version\n VERS. 2.0 :\n WRAP. NO :\n~Well\n NULL. -999.25 :\n~Curve\n"
        " DEPT.M :\n RHOB.G/C3 :\n DT.US/M :\n~A\n";
    for (int i = 0; i < 30; ++i)
        las += std::to_string(100 + 0.5 * i) + " 2.5 " + (i == 3 ? "-999.25" : "250") + "\n";
    FileGrid table(WriteTestFile("well.las", las));
    ASSERT_TRUE(table.isLas);
    ASSERT_TRUE(AddVelocityColumn(table, 2, false));
    ReflectanceOptions options;
    options.xColumn = 3;
    options.yColumn = 1;
    options.halfWidth = 2.0f;
    options.label = "2.0";
    ASSERT_TRUE(AddReflectanceColumn(table, options));
    ASSERT_EQ(table.columnCount, 5);
    EXPECT_EQ(table.GetCell(2, 1), "US/M");
    EXPECT_EQ(table.GetCell(3, 1), "");
    EXPECT_EQ(table.GetCell(4, 1), "");
    EXPECT_EQ(table.GetCell(3, 2), "4000.00");
    EXPECT_EQ(table.GetCell(3, 5), TableNullText(table));  // the null slowness

    FileGrid back(WriteTestFile("well_out.las", LasText(table)));
    ASSERT_EQ(back.columnCount, 5);
    for (int c = 3; c < 5; ++c) {
        EXPECT_EQ(back.GetCell(c, 0), table.GetCell(c, 0));
        EXPECT_NE(back.GetCell(c, 1), TableNullText(table));
    }
    EXPECT_EQ(back.GetCell(3, 2), "4000.00");
}

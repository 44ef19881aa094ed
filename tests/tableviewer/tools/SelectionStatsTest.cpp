// Statistics of a grid selection: the same on any number of threads as on one.

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "foundation/Conversions.h"
#include "tableviewer/tools/SelectionStats.h"

namespace {

constexpr float kTableNull = -5.0f;

// Three columns of numbers, texts, blanks and every kind of null, in a pattern that puts
// each kind into every thread's share; the widest text and the most decimals sit in the
// last cell, so a share that lost them would show.
void FillMixed(TStringGrid& grid, int rows) {
    const std::vector<std::string> kinds = {"12",    "-3.25", "abc",    "",     "-1E+32", "-99999",
                                            "-5",    " 7 ",   "1e3",    "0.5",  "-0",     "100000",
                                            "3.125", "x1",    "-1e+32", "42.0", "2.5e-3"};
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 3; ++c)
            cells[r].push_back(kinds[static_cast<std::size_t>(r * 3 + c * 7) % kinds.size()]);
    }
    cells.back().back() = "123456.1234567";
    FillGrid(grid, cells);
}

}  // namespace

TEST(SelectionStats, EveryThreadCountGivesTheOneThreadFigures) {
    TStringGrid grid;
    FillMixed(grid, 61);
    const TGridRect selection{0, 1, 2, 60};
    StatsCalculator one = SelectionStats(grid, selection, kTableNull, {}, 1);
    // Known figures of the fixture, so that the comparison is not between two wrong results.
    EXPECT_EQ(one.GetAdded(), 180);
    EXPECT_EQ(one.GetWidth(), 14);
    EXPECT_EQ(one.GetDecimals(), 7);
    // Texts that read as no number are nulls of a selection, so every kind of count has
    // a share to merge.
    EXPECT_GT(one.GetFloats(), 0);
    EXPECT_GT(one.GetInts(), 0);
    EXPECT_GT(one.GetNulls(), 0);
    for (const std::size_t workers : {2u, 3u, 4u, 7u, 13u}) {
        StatsCalculator many = SelectionStats(grid, selection, kTableNull, {}, workers);
        EXPECT_EQ(many.GetValues(), one.GetValues()) << workers;
        EXPECT_EQ(many.GetAdded(), one.GetAdded()) << workers;
        EXPECT_EQ(many.GetNulls(), one.GetNulls()) << workers;
        EXPECT_EQ(many.GetFloats(), one.GetFloats()) << workers;
        EXPECT_EQ(many.GetInts(), one.GetInts()) << workers;
        EXPECT_EQ(many.GetStrings(), one.GetStrings()) << workers;
        EXPECT_EQ(many.GetWidth(), one.GetWidth()) << workers;
        EXPECT_EQ(many.GetDecimals(), one.GetDecimals()) << workers;
        EXPECT_EQ(many.GetCount(), one.GetCount()) << workers;
        EXPECT_EQ(many.GetMin(), one.GetMin()) << workers;
        EXPECT_EQ(many.GetMax(), one.GetMax()) << workers;
        EXPECT_EQ(many.GetSum(), one.GetSum()) << workers;
        EXPECT_EQ(many.GetSumOfSquares(), one.GetSumOfSquares()) << workers;
        EXPECT_EQ(many.GetMean(), one.GetMean()) << workers;
        EXPECT_EQ(many.GetSD(), one.GetSD()) << workers;
        EXPECT_EQ(many.GetMedian(), one.GetMedian()) << workers;
    }
}

TEST(SelectionStats, NullsAndTheMedianOfASmallColumn) {
    TStringGrid grid;
    FillGrid(grid, {{"v"}, {"-1E+32"}, {"-99999"}, {"7"}, {"-5"}, {"abc"}, {"1"}, {"4"}, {"2"}});
    StatsCalculator stats = SelectionStats(grid, {0, 1, 0, 8}, kTableNull, {}, 3);
    EXPECT_EQ(stats.GetAdded(), 8);
    EXPECT_EQ(stats.GetCount(), 4);
    EXPECT_EQ(stats.GetNulls(), 4);  // the three null marks and the text
    EXPECT_EQ(stats.GetSum(), 14.0f);
    EXPECT_EQ(stats.GetMin(), 1.0f);
    EXPECT_EQ(stats.GetMax(), 7.0f);
    EXPECT_EQ(stats.GetMedian(), 3.0f);
    // More threads than cells: one cell each.
    EXPECT_EQ(SelectionStats(grid, {0, 1, 0, 8}, kTableNull, {}, 50).GetValues(),
              stats.GetValues());
    // A selection the other way round holds no cells.
    EXPECT_EQ(SelectionStats(grid, {0, 5, 0, 4}, kTableNull, {}).GetAdded(), 0);

    // The median of an even count of integers keeps its half, as the status bar prints it.
    TStringGrid integers;
    FillGrid(integers, {{"n"}, {"140100"}, {"7"}, {"140099"}, {"140102"}});
    StatsCalculator middle = SelectionStats(integers, {0, 1, 0, 4}, kTableNull, {}, 2);
    EXPECT_EQ(middle.StatText(StatsCalculator::StatType), "INTEGER");
    EXPECT_EQ(Trim(middle.StatText(StatsCalculator::StatMedian)), "140099.5");
    EXPECT_EQ(Trim(middle.StatText(StatsCalculator::StatMax)), "140102");
}

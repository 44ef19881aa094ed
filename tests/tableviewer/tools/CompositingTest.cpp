// Compositing intervals down holes.

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "tableviewer/tools/Compositing.h"

namespace {

// Flattens a grid into one "|"-joined string per row, so a whole result can be compared with one
// expected list.
std::vector<std::string> Rows(const TStringGrid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.RowCount(); ++r) {
        std::string row;
        for (int c = 0; c < grid.ColCount(); ++c)
            row += (c ? "|" : "") + grid.Cell(c, r);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// Each run of equal values within one hole becomes a single row: the run's first row, with
// Depth_from set to its depth and Depth_to set to the run's last depth. A one-row run has equal
// from and to. A case-insensitive match keeps the first row's spelling, "Clay".
TEST(Compositing, IntervalsOfConstantValueWithinEachHole) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> rows;
        bool caseSensitive;
        std::vector<std::string> expected;
    } cases[] = {
        {"A, A, B, A: three intervals, the first ending at the second row's depth",
         {{"hole", "depth", "rock"},
          {"H1", "1", "A"},
          {"H1", "2", "A"},
          {"H1", "3", "B"},
          {"H1", "4", "A"}},
         false,
         {"hole|depth|rock|Depth_from|Depth_to", "H1|1|A|1|2", "H1|3|B|3|3", "H1|4|A|4|4"}},
        {"a new hole with the same value starts an interval",
         {{"hole", "depth", "rock"},
          {"H1", "1", "A"},
          {"H1", "2", "A"},
          {"H2", "0.5", "A"},
          {"H2", "1.5", "A"}},
         false,
         {"hole|depth|rock|Depth_from|Depth_to", "H1|1|A|1|2", "H2|0.5|A|0.5|1.5"}},
        {"values differing in case are one interval",
         {{"hole", "depth", "rock"}, {"H1", "1", "Clay"}, {"H1", "2", "CLAY"}},
         false,
         {"hole|depth|rock|Depth_from|Depth_to", "H1|1|Clay|1|2"}},
        {"unless the comparison is case sensitive",
         {{"hole", "depth", "rock"}, {"H1", "1", "Clay"}, {"H1", "2", "CLAY"}},
         true,
         {"hole|depth|rock|Depth_from|Depth_to", "H1|1|Clay|1|1", "H1|2|CLAY|2|2"}},
    };
    for (const Case& c : cases) {
        TStringGrid grid;
        FillGrid(grid, c.rows);
        // The header row is fixed. The result keeps one fixed row, which holds the header with
        // Depth_from and Depth_to added.
        grid.SetFixedRows(1);
        TStringGrid result;
        CompositingOptions options;
        options.depthColumn = 1;
        options.valueColumn = 2;
        options.holeColumn = 0;
        options.caseSensitive = c.caseSensitive;
        ASSERT_TRUE(MakeCompositing(grid, options, result).ok()) << c.what;
        EXPECT_EQ(Rows(result), c.expected) << c.what;
        EXPECT_EQ(result.FixedRows(), 1) << c.what;
    }
}

// Column 0 as depth is refused, and so is value column 2 in a two-column table. With holeColumn
// left unset, the whole table is one hole, so the B rows at depths 2 and 3 merge into one interval
// from 2 to 3.
TEST(Compositing, WithoutAHoleColumnTheTableIsOneHole) {
    TStringGrid grid;
    FillGrid(grid, {{"rock", "depth"}, {"A", "1"}, {"B", "2"}, {"B", "3"}});
    grid.SetFixedRows(1);
    TStringGrid result;
    CompositingOptions options;
    options.depthColumn = 0;  // column 0 is never a depth
    options.valueColumn = 0;
    EXPECT_EQ(MakeCompositing(grid, options, result).message(), "Select appropriate fields!");
    options.depthColumn = 1;
    options.valueColumn = 2;
    EXPECT_EQ(MakeCompositing(grid, options, result).message(), "Select appropriate fields!");
    options.valueColumn = 0;
    ASSERT_TRUE(MakeCompositing(grid, options, result).ok());
    EXPECT_EQ(Rows(result),
              (std::vector<std::string>{"rock|depth|Depth_from|Depth_to", "A|1|1|1", "B|2|2|3"}));
}

// Conditional updates of one grid column: which rows match, and what each operation writes.

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "tableviewer/tools/ConditionalUpdate.h"

namespace {

// name, kind, value; the kinds of one line each.
const std::vector<std::vector<std::string>> kRows = {
    {"name", "kind", "value"}, {"a", "Rock", "10"},     {"b", "rock", "20"},
    {"c", "Soil", "abc"},      {"d", "soil", "-99999"}, {"e", "Rock", "30"},
};

ConditionalUpdateOptions SetCounts(UpdateCondition first, UpdateCondition second = {},
                                   bool useOr = false) {
    // The shared base: updates write "X" into column 0, row 0 holds the labels, and the table is
    // three columns wide, so column 7 or field column 3 lies outside it.
    ConditionalUpdateOptions options;
    options.fieldColumn = 0;
    options.first = first;
    options.second = second;
    options.useOr = useOr;
    options.value = "X";
    options.firstRow = 1;
    options.tableColumns = 3;
    return options;
}

}  // namespace

TEST(ConditionalUpdate, ConditionsPickTheRows) {
    const int eq = static_cast<int>(UpdateOperator::Equal);
    const int ne = static_cast<int>(UpdateOperator::NotEqual);
    const int gt = static_cast<int>(UpdateOperator::Greater);
    const int ge = static_cast<int>(UpdateOperator::GreaterOrEqual);
    const int lt = static_cast<int>(UpdateOperator::Less);
    const int le = static_cast<int>(UpdateOperator::LessOrEqual);
    struct Case {
        const char* what;
        ConditionalUpdateOptions options;
        const char* names;  // column 0 afterwards, data rows
    } cases[] = {
        {"= ignores case", SetCounts({1, eq, "ROCK"}), "X|X|c|d|X"},
        {"!= ignores case", SetCounts({1, ne, "rock"}), "a|b|X|X|e"},
        {"> on numbers; no value never matches", SetCounts({2, gt, "10"}), "a|X|c|d|X"},
        {">=", SetCounts({2, ge, "20"}), "a|X|c|d|X"},
        {"<: -99999 in the cell is no value", SetCounts({2, lt, "25"}), "X|X|c|d|e"},
        {"<=", SetCounts({2, le, "10"}), "X|b|c|d|e"},
        {"a where value of -99999 matches nothing", SetCounts({2, lt, "-99999"}), "a|b|c|d|e"},
        {"AND", SetCounts({1, eq, "rock"}, {2, gt, "15"}), "a|X|c|d|X"},
        {"OR", SetCounts({1, eq, "soil"}, {2, gt, "25"}, true), "a|b|X|X|X"},
        {"second without value is inactive", SetCounts({1, eq, "soil"}, {2, gt, ""}), "a|b|X|X|e"},
        {"second outside the table is inactive", SetCounts({1, eq, "soil"}, {7, gt, "1"}),
         "a|b|X|X|e"},
    };
    // Each case fills a new grid from kRows, so no case sees another's writes. Worked: "> 10" on
    // column 2 reads 10, 20, abc, -99999 and 30; only 20 and 30 pass, giving "a|X|c|d|X".
    for (const Case& c : cases) {
        TStringGrid grid;
        FillGrid(grid, kRows);
        // The returned count is not checked here; only the written column is compared.
        ApplyConditionalUpdate(grid, c.options);
        EXPECT_EQ(ColumnText(grid, 0, 1), c.names) << c.what;
        EXPECT_EQ(grid.Cell(0, 0), "name") << c.what;
    }
}

TEST(ConditionalUpdate, OperationsWriteAndCount) {
    struct Case {
        UpdateOperation operation;
        const char* value;
        const char* values;  // column 2 afterwards, data rows
        int count;
    } cases[] = {
        {UpdateOperation::Set, "7", "7|7|7|7|7", 5},
        // A cell that is no number stays as it is but counts.
        {UpdateOperation::Add, "5", "15|25|abc|-99999|35", 5},
        {UpdateOperation::Multiply, "0.5", "5|10|abc|-99999|15", 5},
        {UpdateOperation::Add, "five", "10|20|abc|-99999|30", 5},
    };
    for (const Case& c : cases) {
        TStringGrid grid;
        FillGrid(grid, kRows);
        // The condition on column 0 matches all five data rows, as each expected count of 5 shows,
        // so only the operation decides what is written.
        ConditionalUpdateOptions options = SetCounts({0, 1, "zzz"});
        options.fieldColumn = 2;
        options.operation = c.operation;
        options.value = c.value;
        // The count is of matched rows, not changed cells: Add "five" writes nothing yet still
        // returns 5. Multiply by 0.5 turns 10, 20 and 30 into 5, 10 and 15.
        EXPECT_EQ(ApplyConditionalUpdate(grid, options), c.count) << c.value;
        EXPECT_EQ(ColumnText(grid, 2, 1), c.values) << c.value;
    }
}

TEST(ConditionalUpdate, SumsKeepTheDecimalsOfMapCoordinates) {
    TStringGrid grid;
    // A single-column grid: row 0 is the label "north" and is skipped by firstRow 1, leaving two
    // data rows.
    FillGrid(grid, {{"north"}, {"6700000.3"}, {"6700250.4"}});
    ConditionalUpdateOptions options =
        SetCounts({0, static_cast<int>(UpdateOperator::Greater), "0"});
    options.tableColumns = 1;
    options.operation = UpdateOperation::Add;
    options.value = "1";
    EXPECT_EQ(ApplyConditionalUpdate(grid, options), 2);
    // 6700000.3 plus 1 must read 6700001.3: the sum keeps its decimal at seven integer digits.
    EXPECT_EQ(ColumnText(grid, 0, 1), "6700001.3|6700251.4");
}

TEST(ConditionalUpdate, IncompleteOptionsChangeNothing) {
    struct Case {
        const char* what;
        void (*change)(ConditionalUpdateOptions&);
    } cases[] = {
        {"no update value", [](ConditionalUpdateOptions& o) { o.value.clear(); }},
        {"first condition without value",
         [](ConditionalUpdateOptions& o) { o.first.value.clear(); }},
        {"field outside the table", [](ConditionalUpdateOptions& o) { o.fieldColumn = 3; }},
        {"first where not a column", [](ConditionalUpdateOptions& o) { o.first.column = -1; }},
        {"unknown operator", [](ConditionalUpdateOptions& o) { o.first.op = 6; }},
    };
    for (const Case& c : cases) {
        TStringGrid grid;
        FillGrid(grid, kRows);
        ConditionalUpdateOptions options = SetCounts({1, 0, "rock"});
        c.change(options);
        EXPECT_EQ(ApplyConditionalUpdate(grid, options), -1) << c.what;
        EXPECT_EQ(ColumnText(grid, 0, 1), "a|b|c|d|e") << c.what;
    }
}

// A grid showing a table's rows: a changed row keeps its other cells, the rows left alone and
// the table itself stay as they were.
TEST(ConditionalUpdate, RowsSharedWithTheTableKeepTheirOtherCells) {
    // The last record has a fourth field, so the grid gets four columns; the shorter rows show an
    // empty fourth cell, hence the trailing "|" in the expected rows.
    FileGrid table(WriteTestFile("shared.csv",
                                 "name,kind,value\r\na,Rock,10\r\nb,Soil,20\r\n"
                                 "c,rock,30,extra\r\n"));
    TStringGrid grid;
    table.ToStringGrid(grid);
    ConditionalUpdateOptions options = SetCounts({1, 0, "rock"});
    options.fieldColumn = 2;
    options.operation = UpdateOperation::Add;
    options.value = "1.5";
    // "rock" matches "Rock" and "rock" regardless of case, so rows a and c change: 10 + 1.5 = 11.5
    // and 30 + 1.5 = 31.5.
    EXPECT_EQ(ApplyConditionalUpdate(grid, options), 2);
    const char* expected[] = {"name|kind|value|", "a|Rock|11.5|", "b|Soil|20|",
                              "c|rock|31.5|extra"};
    for (int r = 0; r < grid.RowCount(); ++r) {
        std::string row;
        for (int c = 0; c < grid.ColCount(); ++c)
            row += (c ? "|" : "") + grid.Cell(c, r);
        EXPECT_EQ(row, expected[r]) << "row " << r;
    }
    // The table's own cell still reads "10", so the update changed only the grid's copy of the
    // row.
    EXPECT_EQ(table.GetCell(2, 1), "10");
}

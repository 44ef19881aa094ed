/*
 * Tests FileGrid's lookups on small CRLF files written by WriteTestFile: cell search with its
 * matching modes, column search in the header row, whole-line search, reading a line at an offset
 * from a match, and distinct-value listing. Each test builds its own grid, so no state is shared
 * between tests. A failed search is expected to clear its outputs, to an empty string and -1
 * positions.
 */
#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "foundation/RowRange.h"

namespace {

TEST(FileGridSearch, FindCellModes) {
    FileGrid table(
        WriteTestFile("h.txt", "Name,Max,Easting\r\nEastings = 500000\r\nNorthings = 7000000\r\n"));
    std::string found;
    int column = 0;
    int row = 0;
    // Without exact, "X" is found inside "Max".
    ASSERT_TRUE(table.FindCell("X", found, column, row, false, -1, -1, -1, 0, 0, false));
    EXPECT_EQ(found, "Max");
    EXPECT_EQ(column, 1);
    // Exact mode compares the whole cell, so "X" no longer matches "Max".
    EXPECT_FALSE(table.FindCell("X", found, column, row, true, -1, -1, -1, 0, 0, false));
    EXPECT_EQ(found, "");
    EXPECT_EQ(column, -1);
    EXPECT_EQ(row, -1);
    // Exact matching ignores case here, since "max" matches "Max".
    ASSERT_TRUE(table.FindCell("max", found, column, row, true, -1, -1, -1, 0, 0, false));
    // startsWith: "east" starts "Easting" but "ting" does not.
    EXPECT_TRUE(table.FindCell("east", found, column, row, false, -1, -1, -1, 0, 0, true));
    EXPECT_FALSE(table.FindCell("ting", found, column, row, false, -1, -1, -1, 0, 0, true));
    // Key = value lines: the key in column 0, the value two columns on.
    ASSERT_TRUE(table.FindCell("Northings", found, column, row, false, 0, -1, 2, 0, 0, false));
    EXPECT_EQ(found, "7000000");
    EXPECT_EQ(row, 2);
    // A start row skips earlier matches.
    ASSERT_TRUE(table.FindCell("ings", found, column, row, false, -1, -1, -1, 0, 2, false));
    EXPECT_EQ(found, "Northings");

    int header = -1;
    EXPECT_TRUE(table.FindColumn("easting", header, table.headerRow, false));
    EXPECT_EQ(header, 2);
    // FindColumn searches only the given header row, so "Northings" in row 2 is not found.
    EXPECT_FALSE(table.FindColumn("Northings", header, table.headerRow, false));
}

TEST(FileGridSearch, LinesByFourModes) {
    FileGrid table(WriteTestFile("l.txt", "Alpha beta\r\nalpha\r\nGamma\r\n"));
    struct Case {
        const char* text;
        bool exact, caseSensitive;
        int index;
    };
    const Case cases[] = {{"alpha", true, true, 1},   {"ALPHA", true, false, 1},
                          {"beta", false, true, 0},   {"GAMMA", false, false, 2},
                          {"GAMMA", false, true, -1}, {"Alpha beta", true, true, 0}};
    for (const Case& c : cases) {
        // Starting at 99 shows that a failed search resets the index to -1.
        int index = 99;
        EXPECT_EQ(table.FindLine(c.text, index, c.exact, c.caseSensitive), c.index >= 0) << c.text;
        EXPECT_EQ(index, c.index) << c.text;
    }
    std::string line;
    int index = -1;
    ASSERT_TRUE(table.GetLineAfter("alpha", index, line, 1, true, true));
    EXPECT_EQ(line, "Gamma");
    // Past the last line reads as empty.
    ASSERT_TRUE(table.GetLineAfter("Gamma", index, line, 5, true, true));
    EXPECT_EQ(line, "");
}

TEST(FileGridSearch, DistinctValues) {
    FileGrid table(WriteTestFile("u.txt", "k\r\nb\r\na\r\nb\r\n\"\"\r\nB\r\n10\r\n9\r\n"));
    // Reads column 0 from row 1 on, skipping the header "k".
    auto values = table.UniqueValues(0, 1);
    // Of b, a, b, "", B, 10 and 9, the empty cell is dropped and the duplicate "b" merged, which
    // leaves 5.
    ASSERT_EQ(values->Count(), 5);
    // The order is by byte value, not number or case: "10" < "9" < "B" < "a" < "b".
    EXPECT_EQ((*values)[0], "10");
    EXPECT_EQ((*values)[1], "9");
    EXPECT_EQ((*values)[2], "B");
    EXPECT_EQ((*values)[3], "a");
    EXPECT_EQ((*values)[4], "b");
    const auto* b = dynamic_cast<const RowRange*>(values->Objects(4));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Count, 2);
    EXPECT_EQ(b->First, 1);
    EXPECT_EQ(b->Last, 3);

    TStringList strings;
    for (const char* s : {"head", "b", "a", "", "b"})
        strings.Add(s);
    // The texts keep first-seen order and skip the empty string; "b" at rows 1 and 4 gives First
    // 1, Last 4, Count 2.
    const DistinctTexts met = UniqueGridValues(strings, 1);
    EXPECT_EQ(met.texts, (std::vector<std::string>{"b", "a"}));
    ASSERT_EQ(met.rows.size(), 2u);
    EXPECT_EQ(met.rows[0].First, 1);
    EXPECT_EQ(met.rows[0].Last, 4);
    EXPECT_EQ(met.rows[0].Count, 2);
    EXPECT_EQ(met.rows[1].First, 2);
}

// Row numbers past 2^24, where a float rounds 16,777,217 to 16,777,216: a filtered plot
// would start one record early.
TEST(FileGridSearch, RowRangesStayWholeRowNumbers) {
    RowRange rows;
    // Rows are added out of order, so First must be kept as the smallest row, not the first added.
    for (int row : {16777219, 16777217, 2000000001})
        rows.Add(row);
    EXPECT_EQ(rows.First, 16777217);
    EXPECT_EQ(rows.Last, 2000000001);
    EXPECT_EQ(rows.Count, 3);
}

}  // namespace

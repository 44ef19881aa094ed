// Range classes of a column: the checks in their order, the classes and where values go.

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "tableviewer/tools/RangeClasses.h"

namespace {

// Options for a two-column grid with its header in row 0: classes are made of column 1 from row 1
// down, with the bounds and increment given as typed texts.
RangeClassOptions Classes(const char* min, const char* max, const char* inc) {
    RangeClassOptions options;
    options.hasTable = true;
    options.tableColumns = 2;
    options.column = 1;
    options.minText = min;
    options.maxText = max;
    options.incText = inc;
    options.firstRow = 1;
    return options;
}

}  // namespace

TEST(RangeClasses, ChecksFailInOrderWithTheirTexts) {
    struct Case {
        RangeClassOptions options;
        const char* message;
    } cases[] = {
        {[] {
             auto o = Classes("0", "10", "5");
             o.hasTable = false;
             return o;
         }(),
         "Error!"},
        {[] {
             // Column 2 lies past the two table columns, and min, max and increment are unreadable
             // too, yet only the field message shows: the field is checked before the bounds.
             auto o = Classes("x", "y", "z");
             o.column = 2;
             return o;
         }(),
         "Field choice Error!"},
        {Classes("x", "y", "z"), "Min Error!"},
        {Classes("0", "y", "z"), "Max Error!"},
        {Classes("0", "10", "z"), "Inc Error!"},
        {Classes("20", "10", "z"), "Inc Error!"},
        // An increment below 1 never ended the class loop; millions of classes are a slip.
        {Classes("0", "10", "0.5"), "Inc Error!"},
        {Classes("0", "2000000", "1"), "Inc Error!"},
        {Classes("20", "10", "5"), "Min > Max Error!"},
    };
    // Each case fails at its first broken check: min 20, max 10 with increment "z" reports the
    // increment, so it is read before min and max are compared.
    for (const Case& c : cases) {
        TStringGrid grid;
        FillGrid(grid, {{"id", "v"}, {"a", "1"}});
        TStringGrid result;
        // The result grid is filled beforehand so that a failed check is seen to leave it as it
        // was.
        FillGrid(result, {{"earlier"}});
        const Status status = MakeRangeClasses(grid, c.options, result);
        EXPECT_FALSE(status.ok()) << c.message;
        EXPECT_EQ(status.message(), c.message);
        EXPECT_EQ(ColumnText(result, 0), "earlier") << c.message;
    }
}

TEST(RangeClasses, ValuesGoToTheirClassesCommonBoundsToTheLowerOne) {
    TStringGrid grid;
    FillGrid(grid, {{"id", "v"},
                    {"a", "5"},
                    {"b", "10"},
                    {"c", "12.25"},
                    {"d", "-1"},
                    {"e", "text"},
                    {"f", "0"}});
    TStringGrid result;
    ASSERT_TRUE(MakeRangeClasses(grid, Classes("0", "10", "5"), result).ok());
    // The grid's two columns come first, then Row, a copy of the column, Val, and each class's
    // Min, Max and RangeIDX (its midpoint).
    ASSERT_EQ(result.ColCount(), 8);
    // 10 goes to 5..10, not 10..15, and 12.25 above the max still gets 10..15. A value below min
    // or a text fills only the copied column.
    const char* expected[] = {
        "id|v|Row|v|Val|Min|Max|RangeIDX",
        "a|5|1|5|5|0|5|2.5",
        "b|10|2|10|10|5|10|7.5",
        "c|12.25|3|12.25|12.25|10|15|12.5",
        "d|-1||-1||||",  // below min: nothing
        "e|text||text||||",
        "f|0|6|0|0|0|5|2.5",
    };
    for (int r = 0; r < result.RowCount(); ++r) {
        std::string row;
        for (int c = 0; c < result.ColCount(); ++c)
            row += (c ? "|" : "") + result.Cell(c, r);
        EXPECT_EQ(row, expected[r]) << "row " << r;
    }
}

TEST(RangeClasses, FractionalMinStartsAtItsWholePart) {
    TStringGrid grid;
    FillGrid(grid, {{"id", "v"}, {"a", "0.2"}, {"b", "2.5"}});
    TStringGrid result;
    // A min of 0.7 gives classes from 0 in steps of 2: 0.2 falls in 0..2 (midpoint 1), 2.5 in 2..4
    // (midpoint 3).
    ASSERT_TRUE(MakeRangeClasses(grid, Classes("0.7", "3", "2"), result).ok());
    EXPECT_EQ(ColumnText(result, 5, 1), "0|2");
    EXPECT_EQ(ColumnText(result, 6, 1), "2|4");
    EXPECT_EQ(ColumnText(result, 7, 1), "1|3");
}

TEST(RangeClasses, NorthingsKeepTheirDecimals) {
    TStringGrid grid;
    FillGrid(grid, {{"id", "north"}, {"a", "6700250.4"}});
    TStringGrid result;
    // Val keeps the decimal, while the class 6700200..6700300 and its midpoint print whole.
    ASSERT_TRUE(MakeRangeClasses(grid, Classes("6700000", "6701000", "100"), result).ok());
    EXPECT_EQ(result.Cell(4, 1), "6700250.4");
    EXPECT_EQ(result.Cell(5, 1), "6700200");
    EXPECT_EQ(result.Cell(6, 1), "6700300");
    EXPECT_EQ(result.Cell(7, 1), "6700250");
}

// Class bounds below zero print with their sign; a bound truncated from -0.5 prints "0".
TEST(RangeClasses, BoundsBelowZero) {
    struct Case {
        const char* min;
        const char* value;
        const char* bounds;  // Min|Max|RangeIDX
    } cases[] = {
        {"-7.5", "-3", "-5|-3|-4"},
        {"-7.5", "-1", "-3|-1|-2"},
        {"-0.5", "0.2", "0|2|1"},
        {"-0.5", "-0.2", "||"},  // below the first class
    };
    // With increment 2, min -7.5 truncates to -7, giving -7..-5, -5..-3, -3..-1: -3 is a common
    // bound and goes to the lower class, midpoint -4.
    for (const Case& c : cases) {
        TStringGrid grid;
        FillGrid(grid, {{"id", "v"}, {"a", c.value}});
        TStringGrid result;
        ASSERT_TRUE(MakeRangeClasses(grid, Classes(c.min, "1", "2"), result).ok());
        EXPECT_EQ(result.Cell(5, 1) + "|" + result.Cell(6, 1) + "|" + result.Cell(7, 1), c.bounds)
            << c.min << " " << c.value;
    }
}

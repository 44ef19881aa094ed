#include <gtest/gtest.h>

#include "foundation/TableLines.h"
#include "foundation/TableRows.h"

namespace {

// Lines that exercise every branch of the delimited-text rule.
const char* const kTrickyLines[] = {
    "",
    "   \t ",
    "a b,c",
    "  a ,  b  ",
    "a,,b",
    "a,b,",
    "a,b, ",
    ",",
    ",,",
    "\"a b, c\",d",
    "\"say \"\"hi\"\"\",x",
    "\"\"\"\"",
    "\"\"",
    "\"abc,def",
    "\"ab\"\"",
    "\"ab\"cd,e",
    " a , b ",
    "a\t\tb",
    "a\tb\t",
    "Sample ID\tValue",
    "a;b c;",
    "caf\xE9 \xA0x",
    "1.5,2.25,-99999.99,,abc",
    "x\"y,z",
    "\t\"q\"\t,\t",
};

struct Setting {
    char delimiter;
    bool strict;
};

TEST(TableRows, SplitGivesExactlyTheCellsOfTheRule) {
    const Setting settings[] = {
        {',', false}, {',', true}, {'\t', true}, {';', true}, {'\t', false}};
    TableLines lines;
    for (const char* line : kTrickyLines)
        lines.Add(line);
    for (const Setting& s : settings) {
        TableRows rows;
        rows.KeepAlive(lines.Pool());
        for (int i = 0; i < lines.Count(); ++i)
            rows.AddSplit(lines[i], s.delimiter, s.strict);
        ASSERT_EQ(rows.Count(), lines.Count());
        for (int i = 0; i < lines.Count(); ++i) {
            std::vector<std::string> expected;
            SplitDelimited(lines[i], s.delimiter, '"', s.strict, expected);
            EXPECT_EQ(rows[i].Cells(), expected)
                << "line " << i << " delimiter " << int(s.delimiter) << " strict " << s.strict;
        }
    }
}

TEST(TableRows, EditsKeepOtherRowsIntact) {
    TableLines lines;
    lines.Add("a,b");
    lines.Add("c,d");
    TableRows rows;
    rows.KeepAlive(lines.Pool());
    rows.AddSplit(lines[0], ',', false);
    rows.AddSplit(lines[1], ',', false);
    rows.AppendCell(0, "e f");  // not the last row: its cells move
    rows.SetCell(1, 0, "C");
    rows.SetCell(1, 5, "ignored");
    EXPECT_EQ(rows[0].CommaText(), "a,b,\"e f\"");
    EXPECT_EQ(rows[1].CommaText(), "C,d");
    rows.Delete(0);
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows[0][1], "d");
    EXPECT_EQ(rows[0][7], "");
}

TEST(TableRows, RowsOutliveTheLinesTheyCameFrom) {
    TableRows rows;
    {
        TableLines lines;
        lines.SetText("x,y\r\nz");
        rows.KeepAlive(lines.Pool());
        rows.AddSplit(lines[0], ',', false);
        lines.Clear();
        lines.Add("other");
    }
    EXPECT_EQ(rows[0][1], "y");
}

TEST(TableLines, ListOperationsAndText) {
    TableLines lines;
    lines.AdoptFileText("\xEF\xBB\xBFone\r\ntwo\rthree\n\n");
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[3], "");
    lines.Insert(1, "x");
    lines.SetString(0, "ONE");
    lines.Delete(4);
    lines.DeleteRange(2, 1);
    EXPECT_EQ(lines.Text(), "ONE\r\nx\r\nthree\r\n");
}

}  // namespace

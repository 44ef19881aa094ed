#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <random>

#include "foundation/FileGrid.h"
#include "foundation/TableLines.h"
#include "foundation/TableRows.h"
#include "platform/graphics/TStringGrid.h"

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

// Cells are counted eight bytes at a time, and lines without quotes or blanks split at their
// delimiters alone: every byte the rule treats apart (delimiters, quotes, blanks and other
// codes up to 32, NUL, bytes above 127) at every place in a word, the counts and the cells
// those of the rule.
TEST(TableRows, CellCountsAndPlainLinesAreThoseOfTheRule) {
    const char alphabet[] = {'a',    '7',    ',', ';',    '\t',   ' ',  '"',  '\0',
                             '\x01', '\x1f', '!', '\x80', '\xff', '\r', '\n', '\xa0'};
    const Setting settings[] = {{',', false}, {',', true}, {'\t', true}, {';', false}};
    std::mt19937 random(62);
    TableLines lines;
    for (int n = 0; n < 20000; ++n) {
        std::string line(random() % 40, 'x');
        // Half the lines hold nothing but cells and delimiters.
        const std::size_t kinds = n % 2 == 0 ? 4 : sizeof alphabet;
        for (char& c : line)
            c = random() % 3 == 0 ? alphabet[random() % kinds] : 'x';
        lines.Add(line);
    }
    for (const Setting& s : settings) {
        TableRows rows;
        rows.KeepAlive(lines.Pool());
        rows.AddSplitLines(lines, 0, lines.Count(), s.delimiter, s.strict, 1000);
        ASSERT_EQ(rows.Count(), lines.Count());
        for (int i = 0; i < lines.Count(); ++i) {
            std::vector<std::string> cells;
            SplitDelimited(lines[i], s.delimiter, '"', s.strict, cells);
            ASSERT_EQ(TableRows::CountSplitCells(lines[i], s.delimiter, s.strict), cells.size())
                << "line " << i << " delimiter " << int(s.delimiter) << " strict " << s.strict;
            ASSERT_EQ(rows[i].Cells(), cells)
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

// A grid sharing a snapshot of "a,b" / "c,d" / "e" sees none of the table's later changes,
// and the grid's own edits never reach the table.
struct SnapshotCase {
    const char* what;
    void (*change)(TableRows& rows);
    std::vector<std::string> tableRow0;
};

const SnapshotCase kSnapshotCases[] = {
    {"a cell set", [](TableRows& t) { t.SetCell(0, 0, "A"); }, {"A", "b"}},
    {"a cell appended", [](TableRows& t) { t.AppendCell(0, "x"); }, {"a", "b", "x"}},
    {"a row deleted", [](TableRows& t) { t.Delete(0); }, {"c", "d"}},
    {"rows deleted by mark",
     [](TableRows& t) {
         t.DeleteMarked({1, 1});
     },
     {"e"}},
    {"a row added",
     [](TableRows& t) {
         t.AddCells({"f", "g"}, false);
     },
     {"a", "b"}},
    {"cleared", [](TableRows& t) { t.Clear(); }, {}},
};

TEST(TableRows, ASnapshotKeepsWhatTheGridWasGiven) {
    for (const SnapshotCase& test : kSnapshotCases) {
        SCOPED_TRACE(test.what);
        TableLines lines;
        lines.SetText("a,b\r\nc,d\r\ne");
        TableRows rows;
        rows.KeepAlive(lines.Pool());
        for (int i = 0; i < lines.Count(); ++i)
            rows.AddSplit(lines[i], ',', false);
        TableRows copy = rows;  // copies share until one changes
        TStringGrid grid;
        grid.ShareRows(rows.Snapshot(), {0, 1, 2}, {0, 1});
        test.change(rows);
        EXPECT_EQ(grid.Rows[0].CommaText(), "a,b");
        EXPECT_EQ(grid.Rows[2].CommaText(), "e,");
        EXPECT_EQ(copy[0].Cells(), (std::vector<std::string>{"a", "b"}));
        std::vector<std::string> row0;
        if (rows.Count() > 0)
            row0 = rows[0].Cells();
        EXPECT_EQ(row0, test.tableRow0);
        // Editing the grid leaves the table alone.
        grid.SetCell(1, 1, "D");
        EXPECT_EQ(copy[1][1], "d");
        EXPECT_EQ(grid.SourceRow(1), -1);
        EXPECT_EQ(grid.SourceRow(2), 2);
    }
}

TEST(TableRows, ATableShownInAGridSharesItsRows) {
    FileGrid table;
    TStringGrid source;
    source.SetColCount(2);
    source.SetRowCount(3);
    source.Rows[0].SetCommaText("X,Y");
    source.Rows[1].SetCommaText("1,2");
    source.Rows[2].SetCommaText("3,4");
    table.LoadFromGrid(source);
    TStringGrid grid;
    table.ToStringGrid(grid);
    EXPECT_EQ(grid.SourceRow(2), 2);
    table.rows.SetCell(2, 0, "30");
    EXPECT_EQ(grid.Cell(0, 2), "3");  // shown as given until shown again
    table.ToStringGrid(grid);
    EXPECT_EQ(grid.Cell(0, 2), "30");
    // A table with fewer parsed rows than rowCount shows empty rows for the rest.
    table.rowCount = 4;
    table.ToStringGrid(grid);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.SourceRow(3), -1);
    EXPECT_EQ(grid.Rows[3].CommaText(), ",");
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

// Split in parts of any size (one line each, odd sizes, all at once), the rows are those of
// one line after another, quoted cells with doubled quotes and the widest row included.
TEST(TableRows, LinesSplitInPartsGiveTheRowsOfOneByOne) {
    const Setting settings[] = {{',', false}, {',', true}, {'\t', true}};
    TableLines lines;
    for (int copy = 0; copy < 3; ++copy)
        for (const char* line : kTrickyLines)
            lines.Add(line);
    lines.Add("1,2,3,4,5,6,7,8,9");
    for (const Setting& s : settings) {
        TableRows oneByOne;
        oneByOne.KeepAlive(lines.Pool());
        int widest = 0;
        for (int i = 0; i < lines.Count(); ++i)
            widest = std::max(widest, oneByOne.AddSplit(lines[i], s.delimiter, s.strict));
        for (std::size_t part :
             {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{1000}}) {
            TableRows rows;
            rows.KeepAlive(lines.Pool());
            rows.AddSplit("first,row", ',', false);  // parts add after the rows there are
            EXPECT_EQ(rows.AddSplitLines(lines, 0, lines.Count(), s.delimiter, s.strict, part),
                      widest);
            ASSERT_EQ(rows.Count(), lines.Count() + 1);
            EXPECT_EQ(rows[0].Cells(), (std::vector<std::string>{"first", "row"}));
            for (int i = 0; i < lines.Count(); ++i) {
                EXPECT_EQ(rows[i + 1].Cells(), oneByOne[i].Cells())
                    << "line " << i << " part " << part << " delimiter " << int(s.delimiter);
                EXPECT_EQ(rows.Strict(i + 1), s.strict);
            }
        }
    }
}

// Pieces of a file's text end at line starts: never between the CR and the LF of one break,
// wherever the cut falls. A quoted cell over several lines is split at its breaks like any
// other text; the table joins it again afterwards.
TEST(TableLines, TextSplitInPiecesGivesTheLinesOfTheWhole) {
    const std::string texts[] = {
        "a,b\r\n1,2\r\n3,4\r\n", "a\rb\r\r\nc\n\nd",
        "\r\n\r\n\n\r",          "id,note\r\n1,\"first\r\nsecond\r\n\"\r\n2,\"x\ny\"\r\n3,plain",
        "no break at all",       "",
    };
    for (const std::string& text : texts) {
        std::vector<std::string_view> whole;
        ForEachLine(text, [&](std::string_view line) { whole.push_back(line); });
        for (std::size_t piece = 1; piece <= text.size() + 1; ++piece) {
            std::vector<std::string_view> lines = {"kept"};
            SplitLinesInPieces(text, piece, lines);
            ASSERT_EQ(lines.size(), whole.size() + 1) << text << " piece " << piece;
            EXPECT_EQ(lines[0], "kept");
            for (std::size_t i = 0; i < whole.size(); ++i) {
                EXPECT_EQ(lines[i + 1], whole[i]) << "piece " << piece;
                EXPECT_EQ(lines[i + 1].data(), whole[i].data()) << "piece " << piece;
            }
        }
    }
}

// Rows up to kMaxNarrowLine bytes keep their cells in four bytes, longer rows in eight: a
// table mixing both, each with a quoted cell of doubled quotes, reads the same whichever
// way it was added and keeps each row's own texts through edits that move its cells.
TEST(TableRows, ShortAndLongRowsKeepTheirCellsThroughEdits) {
    const auto lineOf = [](std::size_t length) {
        std::string line = "\"a \"\"q\"\"\",b,";
        line.append(length - line.size(), 'x');
        return line;
    };
    TableLines lines;
    for (const std::size_t length :
         {std::size_t{20}, TableRows::kMaxNarrowLine, TableRows::kMaxNarrowLine + 1,
          std::size_t{40}, TableRows::kMaxNarrowLine + 2, std::size_t{12}})
        lines.Add(lineOf(length));
    std::vector<std::vector<std::string>> expected;
    for (int i = 0; i < lines.Count(); ++i) {
        expected.emplace_back();
        SplitDelimited(lines[i], ',', '"', false, expected.back());
        ASSERT_EQ(expected.back()[0], "a \"q\"");
        ASSERT_EQ(expected.back()[2].size(), lines[i].size() - 12);
    }
    for (const std::size_t part : {std::size_t{0}, std::size_t{1}, std::size_t{4}}) {
        SCOPED_TRACE(part == 0 ? "one by one" : "in parts of " + std::to_string(part));
        TableRows rows;
        rows.KeepAlive(lines.Pool());
        if (part == 0) {
            for (int i = 0; i < lines.Count(); ++i)
                rows.AddSplit(lines[i], ',', false);
        } else {
            rows.AddSplitLines(lines, 0, lines.Count(), ',', false, part);
        }
        for (int i = 0; i < lines.Count(); ++i)
            EXPECT_EQ(rows[i].Cells(), expected[i]) << "row " << i;

        // Rows given as cells or as pieces of a line, on each side of the limit.
        const std::string longCell(TableRows::kMaxNarrowLine, 'y');
        rows.AddCells({"p", longCell.substr(1)}, true);
        rows.AddCells({"p", longCell}, true);
        const std::string_view longLine = lines[2];
        const std::string_view pieces[] = {longLine.substr(0, 3), "not of the line"};
        rows.AddPieces(longLine, pieces, false);
        EXPECT_EQ(rows[6][1], longCell.substr(1));
        EXPECT_EQ(rows[7][1], longCell);
        EXPECT_TRUE(rows.Strict(7));
        EXPECT_EQ(rows[8].Cells(), (std::vector<std::string>{"\"a ", "not of the line"}));

        const std::shared_ptr<const GridRowSource> before = rows.Snapshot();
        for (const int row : {0, 2}) {
            rows.AppendCell(row, "end");  // not the last row: its cells move, owned ones too
            EXPECT_EQ(rows[row][0], "a \"q\"") << "row " << row;
            rows.SetCell(row, 0, "first");
            rows.SetCell(row, 1, "B");
        }
        rows.SetCell(5, 0, "last row");
        for (const int row : {0, 2}) {
            std::vector<std::string> edited = expected[row];
            edited[0] = "first";
            edited[1] = "B";
            edited.push_back("end");
            EXPECT_EQ(rows[row].Cells(), edited) << "row " << row;
        }
        EXPECT_EQ(rows[5][0], "last row");
        for (const int row : {1, 3, 4})
            EXPECT_EQ(rows[row].Cells(), expected[row]) << "row " << row;
        for (int i = 0; i < lines.Count(); ++i)
            EXPECT_EQ(before->Cell(i, 0), "a \"q\"") << "snapshot row " << i;

        // A row read at once gives what its cells read one by one give, past either end too.
        const std::shared_ptr<const GridRowSource> after = rows.Snapshot();
        for (int row = -1; row <= after->RowCount(); ++row) {
            for (const int first : {-1, 0, 2}) {
                std::string_view cells[4];
                after->RowCells(row, first, cells);
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(cells[k], after->Cell(row, first + k)) << row << ", " << first + k;
            }
        }
    }
}

// Lines that keep their break character split as the whole line does under the rule, the
// break dropped from a last cell that ran into it, in parts of any size: a part that
// miscounted its cells would spill into the next part's rows.
TEST(TableRows, LinesWithBreaksSplitAsTheWholeLine) {
    TableLines lines;
    for (const char* line : kTrickyLines) {
        for (const char* end : {"", "\n", "\r"})
            lines.Add(std::string(line) + end);
    }
    lines.Add("p,q,,\n");
    lines.Add(",\r");
    for (const Setting& s : {Setting{',', false}, Setting{',', true}, Setting{'\t', true}}) {
        std::vector<std::vector<std::string>> expected;
        for (int i = 0; i < lines.Count(); ++i) {
            const std::string_view line = lines[i];
            expected.emplace_back();
            SplitDelimited(line, s.delimiter, '"', s.strict, expected.back());
            std::vector<std::string>& cells = expected.back();
            const bool broken = !line.empty() && (line.back() == '\n' || line.back() == '\r');
            if (broken && !cells.empty() && !cells.back().empty() &&
                cells.back().back() == line.back())
                cells.back().pop_back();
        }
        for (const std::size_t part :
             {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{1000}}) {
            TableRows rows;
            rows.KeepAlive(lines.Pool());
            std::vector<std::string_view> views;
            for (int i = 0; i < lines.Count(); ++i)
                views.push_back(lines[i]);
            rows.AddSplitLinesWithBreaks(views, s.delimiter, s.strict, part);
            ASSERT_EQ(rows.Count(), lines.Count());
            for (int i = 0; i < lines.Count(); ++i)
                EXPECT_EQ(rows[i].Cells(), expected[i])
                    << "line " << i << " part " << part << " delimiter " << int(s.delimiter)
                    << " strict " << s.strict;
        }
    }
}

namespace {

// The rows as one list of cell lists, to compare two stores.
std::vector<std::vector<std::string>> AllCells(const TableRows& rows) {
    std::vector<std::vector<std::string>> cells;
    for (int r = 0; r < rows.Count(); ++r)
        cells.push_back(rows[r].Cells());
    return cells;
}

}  // namespace

// Lines that all make as many cells are stored without a record per row. Whatever comes
// after (more such lines, lines of another width, every kind of edit), the rows read as
// rows added one by one would, and a snapshot taken before an edit keeps what it saw.
TEST(TableRows, AlikeRowsReadAndEditAsAnyOthers) {
    TableLines lines;
    for (int i = 0; i < 50; ++i)
        lines.Add(std::to_string(i) + ",\"q\"\"" + std::to_string(i) + "\"");
    lines.Add("1,2,3");
    lines.Add("1,2");
    struct Edit {
        const char* name;
        void (*apply)(TableRows&);
    };
    const Edit edits[] = {
        {"none", [](TableRows&) {}},
        {"set a cell", [](TableRows& rows) { rows.SetCell(7, 1, "new"); }},
        {"append a cell", [](TableRows& rows) { rows.AppendCell(3, "more"); }},
        {"delete a row", [](TableRows& rows) { rows.Delete(0); }},
        {"delete marked rows",
         [](TableRows& rows) {
             rows.DeleteMarked(std::vector<char>{1, 0, 1, 0, 1});
         }},
        {"add a row",
         [](TableRows& rows) {
             rows.AddCells({"a", "b", "c"}, true);
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        TableRows expected;
        expected.KeepAlive(lines.Pool());
        for (int i = 0; i < 50; ++i)
            expected.AddSplit(lines[i], ',', false);
        edit.apply(expected);
        expected.AddSplit(lines[50], ',', false);
        expected.AddSplit(lines[51], ',', false);
        for (const std::size_t part : {std::size_t{1}, std::size_t{7}, std::size_t{1000}}) {
            TableRows rows;
            rows.KeepAlive(lines.Pool());
            // Alike lines in two goes, the edit, then the two lines of other widths.
            EXPECT_EQ(rows.AddSplitLines(lines, 0, 30, ',', false, part), 2);
            EXPECT_EQ(rows.AddSplitLines(lines, 30, 20, ',', false, part), 2);
            const auto before = rows.Snapshot();
            const auto seen = AllCells(rows);
            edit.apply(rows);
            EXPECT_EQ(rows.AddSplitLines(lines, 50, 2, ',', false, part), 3);
            EXPECT_EQ(AllCells(rows), AllCells(expected)) << "part " << part;
            ASSERT_EQ(before->RowCount(), 50);
            for (int r = 0; r < 50; ++r)
                EXPECT_EQ(before->Cell(r, 1), seen[r][1]);
        }
    }
}

// A line too long for a line entry's length field is kept whole, between ordinary lines,
// through the edits of the lines around it.
TEST(TableLines, LinesBeyondTheEntryLengthStayWhole) {
    const std::string longLine((std::size_t{1} << 24) + 3, 'x');
    TableLines lines;
    lines.AdoptFileText("a,b\r\n" + longLine + "\r\nc\rd");
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines[0], "a,b");
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "c");
    EXPECT_EQ(lines[3], "d");
    lines.Insert(1, "new");
    lines.SetString(3, "set");
    lines.Delete(0);
    EXPECT_EQ(lines[0], "new");
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "set");
    EXPECT_EQ(lines.Count(), 4);
}

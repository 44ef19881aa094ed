// Fixed-width text, log resistivity and line files cut at large point separations.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "RealData.h"
#include "RealTables.h"
#include "TestEnvironment.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextLines.h"
#include "tableviewer/tools/FixedWidth.h"

namespace {

// Line splitting of `path` at 50 m, x and y in its first two fields.
LineSplitOptions SplitOptions(const std::string& path, int headerLines) {
    LineSplitOptions options;
    options.path = path;
    options.xColumn = 0;
    options.yColumn = 1;
    options.headerLines = headerLines;
    options.minDistance = 50.0f;
    return options;
}

std::string Fixed(const std::vector<std::string>& fileLines, const TStringGrid& grid, int labelRow,
                  int width) {
    std::string text;
    const Status made = FixedWidthText(fileLines, grid, labelRow, width, text);
    EXPECT_TRUE(made) << made.message();
    return text;
}

}  // namespace

TEST(FixedWidth, CellsRightAlignedBelowTheFileLinesAboveTheLabels) {
    TStringGrid grid;
    FillGrid(grid, {{"# survey", ""}, {"x", "name"}, {"12.5", "abc"}, {"123456789012", "b"}});
    EXPECT_EQ(
        Fixed({"# survey  as in the file", "x,name", "stale 1", "stale 2", "stale 3"}, grid, 1, 11),
        "# survey  as in the file\r\n"
        // A column whose widest cell fills the field or more is widened on every line to
        // that cell and one blank; the other keeps the width asked for.
        "            x       name\r\n"
        "         12.5        abc\r\n"
        " 123456789012          b\r\n");
    // A grid longer than the file: every row still gets its line.
    EXPECT_EQ(Fixed({}, grid, 3, 4), " 123456789012   b\r\n");
    // A cell exactly as wide as the field still gets its blank.
    FillGrid(grid, {{"abcd", "ab"}, {"1", "2"}});
    EXPECT_EQ(Fixed({}, grid, 0, 4), " abcd  ab\r\n    1   2\r\n");
}

// A field that would not read back as itself stops the save before any text is made: the
// loader parts a line at blanks and commas, reads quotes as quoting, and a blank field
// vanishes between two others.
TEST(FixedWidth, CellsThatWouldNotReadBackAreRefusedByColumnAndValue) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> rows;
        int labelRow;
        const char* message;  // empty: written
    };
    const Case cases[] = {
        {"text with a blank",
         {{"id", "rock"}, {"1", "fine sand"}},
         0,
         "Not saved in fixed width: column \"rock\" holds \"fine sand\" in row 2: a blank, "
         "comma or quote would part it from its field."},
        {"a comma",
         {{"id", "rock"}, {"1", "sand,brown"}},
         0,
         "Not saved in fixed width: column \"rock\" holds \"sand,brown\" in row 2: a blank, "
         "comma or quote would part it from its field."},
        {"a quote",
         {{"id", "rock"}, {"1", "\"angular\""}},
         0,
         "Not saved in fixed width: column \"rock\" holds \"\"angular\"\" in row 2: a blank, "
         "comma or quote would part it from its field."},
        {"an empty field between two",
         {{"a", "b", "c"}, {"1", "", "3"}},
         0,
         "Not saved in fixed width: column \"b\" is empty in row 2, and an empty field between "
         "two others does not read back."},
        {"unnamed columns are numbered",
         {{"1", "", "3"}},
         -1,
         "Not saved in fixed width: column 2 is empty in row 1, and an empty field between two "
         "others does not read back."},
        {"empty cells at the end of a row", {{"a", "b", "c"}, {"1", "", ""}, {"", "", ""}}, 0, ""},
        {"rows above the label row are the file's own", {{"a title", ""}, {"a", "b"}}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStringGrid grid;
        FillGrid(grid, c.rows);
        std::string text = "stale";
        const Status made = FixedWidthText({"a title"}, grid, c.labelRow, 11, text);
        EXPECT_EQ(made.message(), c.message);
        EXPECT_EQ(static_cast<bool>(made), std::string(c.message).empty());
        if (!made) {
            EXPECT_EQ(text, "");
        }
    }
}

TEST(FixedWidth, FieldWidthOptionKeptWithinOneToAThousand) {
    struct Case {
        const char* option;
        int width;
        bool told;
    };
    const Case cases[] = {
        {"11", 11, false},     {"1", 1, false},
        {"1000", 1000, false}, {"x", 11, false},
        {"", 11, false},       {"11.5", 11, false},
        {"0", 1, true},        {"-3", 1, true},
        {"1001", 1000, true},  {"2000000000", 1000, true},
        {"2e9", 1000, true},   {"99999999999999", 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        std::string note = "stale";
        EXPECT_EQ(FixedFieldWidth(c.option, note), c.width);
        EXPECT_EQ(!note.empty(), c.told);
    }
    std::string note;
    FixedFieldWidth("2e9", note);
    EXPECT_EQ(note, "The fixed-width field width \"2e9\" is outside 1 to 1000: 1000 is used.");
}

// Every real table, written in fixed width with the narrowest and the default field, loads
// again with the cells it was written from, or is refused and nothing is made.
TEST(FixedWidth, RealTablesReadBackFieldForField) {
    const std::set<std::string> refused = {
        "csv/header_with_line_break.csv",  // a name holding a line break
        "las/sample_2.0_wrapped.las",      // curves without a unit, between two with one
        "mitab/small.mif",                 // street names with blanks
        "mitab/utf8.mif",
        "mitab/polygon_without_index.tab",
    };
    for (const std::string& file : RealTableFiles()) {
        std::unique_ptr<TabGrid> table = LoadRealTable(file);
        TStringGrid grid;
        table->ToStringGrid(grid);
        for (int width : {1, kDefaultFixedWidth}) {
            SCOPED_TRACE(file + " in fields of " + std::to_string(width));
            std::string text;
            const Status made = FixedWidthText({}, grid, 0, width, text);
            ASSERT_EQ(static_cast<bool>(made), !refused.contains(file)) << made.message();
            if (!made) {
                EXPECT_EQ(text, "");
                continue;
            }
            std::unique_ptr<TabGrid> back = LoadAsTheViewer(WriteTestFile("fixed.txt", text));
            ASSERT_EQ(back->rowCount, grid.RowCount());
            for (int r = 0; r < grid.RowCount(); ++r)
                for (int c = 0; c < grid.ColCount(); ++c)
                    ASSERT_EQ(back->GetCell(c, r), grid.CellView(c, r))
                        << "row " << r << " column " << c;
        }
    }
}

TEST(FixedWidth, LogResistivityOfConductivities) {
    TStringGrid grid;
    FillGrid(grid, {{"0"}, {"-99999"}, {"east"}, {"0.1"}, {"100"}, {"-5"}});
    EXPECT_EQ(LogResistivityText(grid),
              " 1.00000E+05\r\n"
              " 1.00000E+05\r\n"
              " 1.00000E+05\r\n"
              " 1.00000E+00\r\n"
              " -2.00000E+00\r\n"
              " 1.00000E+05\r\n");
}

TEST(FixedWidth, LinesStartWherePointsLieFurtherApart) {
    LineSplitOptions options =
        SplitOptions(WriteTestFile("survey.csv",
                                   "Survey A\r\nx,y\r\n1000,5000\r\n1010,5000\r\n"
                                   "1100,5000\r\n1110,5000\r\n0,5000\r\n5000,5000\r\n"),
                     2);
    options.inputs = {options.path};
    std::vector<std::string> written;
    ASSERT_TRUE(SplitLinesByDistance(options, &written).ok());
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0], options.path + "_Line_10000.csv");
    EXPECT_EQ(ReadTestFile(written[0]),
              "Line Survey A\r\nLine x,y\r\n10000 1000,5000\r\n10000 1010,5000\r\n");
    EXPECT_EQ(ReadTestFile(written[1]),
              "Line Survey A\r\nLine x,y\r\n10010 1100,5000\r\n10010 1110,5000\r\n");
    // An x of exactly 0 is a position 1110 m on from the last: a line of its own.
    EXPECT_EQ(ReadTestFile(written[2]), "Line Survey A\r\nLine x,y\r\n10020 0,5000\r\n");
    EXPECT_EQ(ReadTestFile(written[3]), "Line Survey A\r\nLine x,y\r\n10030 5000,5000\r\n");

    options.path = options.path + "/missing";
    EXPECT_EQ(SplitLinesByDistance(options, nullptr).message(), "Unable to read input file!");
}

// A line file ends its lines as the input does, the header block as the file's first line.
TEST(FixedWidth, LineFilesKeepTheInputsLineEnds) {
    const LineSplitOptions options = SplitOptions(
        WriteTestFile("lf.csv", "Survey A\nx,y\n1000,5000\r\n1010,5000\n1100,5000"), 2);
    std::vector<std::string> written;
    ASSERT_TRUE(SplitLinesByDistance(options, &written).ok());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(ReadTestFile(written[0]),
              "Line Survey A\nLine x,y\n10000 1000,5000\r\n10000 1010,5000\n");
    EXPECT_EQ(ReadTestFile(written[1]), "Line Survey A\nLine x,y\n10010 1100,5000");
}

namespace {

// The records of each line file, without its header block of `headerLines` lines (a file
// without header lines has none).
std::vector<std::vector<std::string>> RecordsOf(const std::vector<std::string>& written,
                                                std::size_t headerLines = 1) {
    std::vector<std::vector<std::string>> files;
    for (const std::string& path : written) {
        std::vector<std::string> lines = SplitLines(ReadTestFile(path));
        lines.erase(lines.begin(), lines.begin() + std::min(headerLines, lines.size()));
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        files.push_back(lines);
    }
    return files;
}

// The records of each line file cut from `text` (one header line) at 50 m.
std::vector<std::vector<std::string>> SplitRecords(const std::string& name,
                                                   const std::string& text) {
    std::vector<std::string> written;
    EXPECT_TRUE(SplitLinesByDistance(SplitOptions(WriteTestFile(name, text), 1), &written).ok());
    return RecordsOf(written);
}

// "<number> x,y" for x and every y of `ys`.
std::vector<std::string> Stations(int number, int x, const std::vector<int>& ys) {
    std::vector<std::string> lines;
    for (int y : ys)
        lines.push_back(std::to_string(number) + " " + std::to_string(x) + "," + std::to_string(y));
    return lines;
}

}  // namespace

// A local grid: lines at X = -100, 0, 100 and 200, stations every 25 m from Y = 0 to 200,
// walked up and down. Every station on X = 0, and every one at Y = 0, once measured no step,
// so the lines ran together. (0, 0) lies 25 m from the stations beside it: a station of its
// own line, as any other is.
TEST(FixedWidth, ALocalGridSplitsIntoItsLines) {
    const std::vector<int> up = {0, 25, 50, 75, 100, 125, 150, 175, 200};
    const std::vector<int> down(up.rbegin(), up.rend());
    const int xs[] = {-100, 0, 100, 200};
    std::string text = "x,y\r\n";
    for (int k = 0; k < 4; ++k)
        for (int y : k % 2 == 0 ? up : down)
            text += std::to_string(xs[k]) + "," + std::to_string(y) + "\r\n";
    const auto files = SplitRecords("grid.csv", text);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0], Stations(10000, -100, up));
    EXPECT_EQ(files[1], Stations(10010, 0, down));
    EXPECT_EQ(files[2], Stations(10020, 100, up));
    EXPECT_EQ(files[3], Stations(10030, 200, down));

    // Walked up every time, (0, 0) is the first record of its line, 25 m from the station
    // after it: it starts its line. Taken for no fix, it joined the line before (files of
    // 10, 8, 9 and 9 records).
    text = "x,y\r\n";
    for (int x : xs)
        for (int y : up)
            text += std::to_string(x) + "," + std::to_string(y) + "\r\n";
    const auto oneWay = SplitRecords("oneway.csv", text);
    ASSERT_EQ(oneWay.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(oneWay[static_cast<std::size_t>(k)], Stations(10000 + 10 * k, xs[k], up));
}

// Records without a fix, (0, 0) from a logger or a blank coordinate, stay on their line, and
// a jump across them still starts the next: it is measured from the last fix. A (0, 0) near
// one fix beside it is a station, however far the other lies.
TEST(FixedWidth, RecordsWithoutAFixStayOnTheirLine) {
    const auto files = SplitRecords("gaps.csv",
                                    "x,y\r\n1000,5000\r\n0,0\r\n1020,5000\r\n,5000\r\n"
                                    "2000,5000\r\n2010,5000\r\n");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], (std::vector<std::string>{"10000 1000,5000", "10000 0,0", "10000 1020,5000",
                                                  "10000 ,5000"}));
    EXPECT_EQ(files[1], (std::vector<std::string>{"10010 2000,5000", "10010 2010,5000"}));

    struct Case {
        const char* name;
        const char* records;
        std::vector<std::size_t> sizes;  // records per line file
    };
    const Case cases[] = {
        {"near the fix before", "0,40\r\n0,0\r\n,\r\n900,900\r\n", {3, 1}},
        {"near the fix after, a blank between", "900,900\r\n0,0\r\n,\r\n30,0\r\n", {1, 3}},
        {"far from both", "900,900\r\n0,0\r\n910,900\r\n", {3}},
        {"the first record, far from the next", "0,0\r\n900,900\r\n910,900\r\n", {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> sizes;
        for (const auto& file : SplitRecords("zero.csv", std::string("x,y\r\n") + c.records))
            sizes.push_back(file.size());
        EXPECT_EQ(sizes, c.sizes);
    }
}

// The real 20 x 20 lattice, 60 m apart, row by row: at 100 m every row is a line of 20
// points (Python's math.hypot over the same records gives the same 20 runs of 20).
TEST(FixedWidth, ARealLatticeSplitsIntoItsRows) {
    LineSplitOptions options =
        SplitOptions(WriteTestFile("lattice.csv", ReadTestFile(RealDataPath("csv/grid.csv"))), 0);
    options.minDistance = 100.0f;
    std::vector<std::string> written;
    ASSERT_TRUE(SplitLinesByDistance(options, &written).ok());
    const auto files = RecordsOf(written, 0);
    ASSERT_EQ(files.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        const std::vector<std::string>& lines = files[static_cast<std::size_t>(k)];
        ASSERT_EQ(lines.size(), 20u);
        EXPECT_EQ(lines.front().substr(0, 24), std::to_string(10000 + 10 * k) + " 440750.000," +
                                                   std::to_string(3751290 - 60 * k));
    }
}

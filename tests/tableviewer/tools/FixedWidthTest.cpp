// Fixed-width text, log resistivity and line files cut at large point separations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridFixture.h"
#include "RealData.h"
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

}  // namespace

TEST(FixedWidth, CellsRightAlignedBelowTheFileLinesAboveTheLabels) {
    TStringGrid grid;
    FillGrid(grid, {{"# survey", ""}, {"x", "name"}, {"12.5", "abc"}, {"123456789012", "b"}});
    EXPECT_EQ(
        FixedWidthText({"# survey  as in the file", "x,name", "stale 1", "stale 2", "stale 3"},
                       grid, 1, 11),
        "# survey  as in the file\r\n"
        "          x       name\r\n"
        "       12.5        abc\r\n"
        // A cell as wide as the field or wider is written whole.
        "123456789012          b\r\n");
    // A grid longer than the file: every row still gets its line.
    EXPECT_EQ(FixedWidthText({}, grid, 3, 4), "123456789012   b\r\n");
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

// The records of each line file, without its header block.
// The records of each line file, without its one-line header block.
std::vector<std::vector<std::string>> RecordsOf(const std::vector<std::string>& written) {
    std::vector<std::vector<std::string>> files;
    for (const std::string& path : written) {
        std::vector<std::string> lines = SplitLines(ReadTestFile(path));
        lines.erase(lines.begin());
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
// so the lines ran together. (0, 0) itself is no fix and stays on its line; the next line's
// first station is measured from the last fix, (0, 25), 103.1 m away.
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

    // Walked up every time, (0, 0) is the first record of its line: being no fix, it is
    // measured from nothing and stays with the line before.
    text = "x,y\r\n";
    for (int x : xs)
        for (int y : up)
            text += std::to_string(x) + "," + std::to_string(y) + "\r\n";
    const auto oneWay = SplitRecords("oneway.csv", text);
    ASSERT_EQ(oneWay.size(), 4u);
    EXPECT_EQ(oneWay[0].size(), 10u);
    EXPECT_EQ(oneWay[0].back(), "10000 0,0");
    EXPECT_EQ(oneWay[1], Stations(10010, 0, {25, 50, 75, 100, 125, 150, 175, 200}));
    EXPECT_EQ(oneWay[2], Stations(10020, 100, up));
    EXPECT_EQ(oneWay[3], Stations(10030, 200, up));
}

// Records without a fix, (0, 0) from a logger or a blank coordinate, stay on their line, and
// a jump across them still starts the next: it is measured from the last fix.
TEST(FixedWidth, RecordsWithoutAFixStayOnTheirLine) {
    const auto files = SplitRecords("gaps.csv",
                                    "x,y\r\n1000,5000\r\n0,0\r\n1020,5000\r\n,5000\r\n"
                                    "2000,5000\r\n2010,5000\r\n");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], (std::vector<std::string>{"10000 1000,5000", "10000 0,0", "10000 1020,5000",
                                                  "10000 ,5000"}));
    EXPECT_EQ(files[1], (std::vector<std::string>{"10010 2000,5000", "10010 2010,5000"}));
}

// The real 20 x 20 lattice, 60 m apart, row by row: at 100 m every row is a line of 20
// points (Python's math.hypot over the same records gives the same 20 runs of 20).
TEST(FixedWidth, ARealLatticeSplitsIntoItsRows) {
    LineSplitOptions options =
        SplitOptions(WriteTestFile("lattice.csv", ReadTestFile(RealDataPath("csv/grid.csv"))), 0);
    options.minDistance = 100.0f;
    std::vector<std::string> written;
    ASSERT_TRUE(SplitLinesByDistance(options, &written).ok());
    const auto files = RecordsOf(written);
    ASSERT_EQ(files.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        const std::vector<std::string>& lines = files[static_cast<std::size_t>(k)];
        ASSERT_EQ(lines.size(), 20u);
        EXPECT_EQ(lines.front().substr(0, 24), std::to_string(10000 + 10 * k) + " 440750.000," +
                                                   std::to_string(3751290 - 60 * k));
    }
}

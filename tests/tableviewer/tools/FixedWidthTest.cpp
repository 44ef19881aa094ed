// Fixed-width text, log resistivity and line files cut at large point separations.

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "TestEnvironment.h"
#include "platform/core/FileSystem.h"
#include "tableviewer/tools/FixedWidth.h"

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
    LineSplitOptions options;
    options.path = WriteTestFile("survey.csv",
                                 "Survey A\r\nx,y\r\n1000,5000\r\n1010,5000\r\n1100,5000\r\n"
                                 "1110,5000\r\n0,5000\r\n5000,5000\r\n");
    options.xColumn = 0;
    options.yColumn = 1;
    options.headerLines = 2;
    options.minDistance = 50.0f;
    options.inputs = {options.path};
    std::vector<std::string> written;
    ASSERT_TRUE(SplitLinesByDistance(options, &written).ok());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], options.path + "_Line_10000.csv");
    EXPECT_EQ(ReadTestFile(written[0]),
              "Line Survey A\r\nLine x,y\r\n10000 1000,5000\r\n10000 1010,5000\r\n");
    // An x of exactly 0 is no position: no step is measured to it or from it.
    EXPECT_EQ(ReadTestFile(written[1]),
              "Line Survey A\r\nLine x,y\r\n10010 1100,5000\r\n10010 1110,5000\r\n"
              "10010 0,5000\r\n10010 5000,5000\r\n");

    options.path = options.path + "/missing";
    EXPECT_EQ(SplitLinesByDistance(options, nullptr).message(), "Unable to read input file!");
}

// A line file ends its lines as the input does, the header block as the file's first line.
TEST(FixedWidth, LineFilesKeepTheInputsLineEnds) {
    LineSplitOptions options;
    options.path = WriteTestFile("lf.csv", "Survey A\nx,y\n1000,5000\r\n1010,5000\n1100,5000");
    options.xColumn = 0;
    options.yColumn = 1;
    options.headerLines = 2;
    options.minDistance = 50.0f;
    std::vector<std::string> written;
    ASSERT_TRUE(SplitLinesByDistance(options, &written).ok());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(ReadTestFile(written[0]),
              "Line Survey A\nLine x,y\n10000 1000,5000\r\n10000 1010,5000\n");
    EXPECT_EQ(ReadTestFile(written[1]), "Line Survey A\nLine x,y\n10010 1100,5000");
}

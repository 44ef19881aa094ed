/*
 * These tests check how polygon regions are read from a table file, and how records of a text or
 * definition table are cut down to those whose X and Y fall inside a region. The records come
 * either from a file read line by line or from a loaded FileGrid. Only closed outlines become
 * regions. The file command writes an inside line once, while the table command writes a row once
 * for each region that holds it. Options give the X column, the Y column and the first data line,
 * and failed writes must leave no output, companion or temporary file behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PolygonTables.h"
#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "platform/core/FileSystem.h"
#include "tableviewer/tools/InsidePolygon.h"

namespace {

// Two overlapping squares, an open line round a third area and a point: only the squares
// are regions.
std::string WriteSquares() {
    // A and B overlap on x from 5 to 10, "open" does not end at its first vertex, and "point" has
    // one vertex.
    const std::string path = TestFolder() + "areas.tab";
    EXPECT_TRUE(WritePolygonTable(path, {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "A"},
                                         {{{5, 0}, {15, 0}, {15, 10}, {5, 10}, {5, 0}}, "B"},
                                         {{{20, 0}, {30, 0}, {30, 10}, {20, 10}}, "open"},
                                         {{{25, 5}}, "point"}}));
    return path;
}

// A header line, then records: in A only, in both, in B only, in the open line's area,
// a text X, an empty X, outside everything.
const std::string kRecords =
    "X,Y,Name\n"
    "2,2,a\n"
    "7,5,b\n"
    "12,5,c\n"
    "25,5,d\n"
    "x,5,e\n"
    ",5,f\n"
    "50,50,g\n";

// The widths 7, 7 and 2 give 16-character lines such as "    2.0    2.0 a".
const std::string kDefinition =
    "DEFN   ST=RECORD,RT=DATA;X:F7.1\nDEFN 1 ST=RECORD,RT=DATA;Y:F7.1\n"
    "DEFN 2 ST=RECORD,RT=DATA;Name:A2\nDEFN 3 ST=RECORD,RT=;END DEFN\n";

// On a failed load the test is marked failed but goes on with an empty list.
std::vector<PolygonIndex> Regions(const std::string& tab) {
    std::vector<PolygonIndex> regions;
    EXPECT_TRUE(LoadPolygonRegions(tab, regions).ok());
    return regions;
}

// Only the two closed squares count as regions, and a file that is no table fails with a message
// naming its path.
TEST(InsidePolygon, OnlyRegionsTakePart) {
    const std::vector<PolygonIndex> regions = Regions(WriteSquares());
    EXPECT_EQ(regions.size(), 2u);
    std::vector<PolygonIndex> none;
    const Status status = LoadPolygonRegions(WriteTestFile("plain.tab", "not a table"), none);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "Unable to read polygon file: " + TestFolder() + "plain.tab");
}

// Record b at (7,5) lies in both squares, so the table command writes it twice and the file
// command once. Record d lies in the open line's area but in no region. Records e and f have no
// numeric X, and g is outside everything. Output lines end in CRLF even though the input uses LF.
TEST(InsidePolygon, FileCommandWritesEachLineOnceAndTableCommandOncePerRegion) {
    const std::vector<PolygonIndex> regions = Regions(WriteSquares());
    const std::string input = WriteTestFile("points.csv", kRecords);
    FileGrid table(input);
    struct Case {
        int firstDataLine;
        std::string fromFile;
        std::string fromTable;
    };
    const Case cases[] = {
        {1, "X,Y,Name\r\n2,2,a\r\n7,5,b\r\n12,5,c\r\n",
         "X,Y,Name\r\n2,2,a\r\n7,5,b\r\n7,5,b\r\n12,5,c\r\n"},
        // No header lines when the data start at the first line; the label line is then a
        // record without numbers.
        {0, "2,2,a\r\n7,5,b\r\n12,5,c\r\n", "2,2,a\r\n7,5,b\r\n7,5,b\r\n12,5,c\r\n"},
    };
    for (const Case& c : cases) {
        const InsidePolygonOptions options{0, 1, c.firstDataLine};
        const std::string fromFile = TestFolder() + "file.csv";
        const std::string fromTable = TestFolder() + "table.csv";
        ASSERT_TRUE(SaveInsidePolygonFromFile(input, SplitRule{}, regions, options, fromFile).ok());
        ASSERT_TRUE(SaveInsidePolygonFromTable(table, regions, options, fromTable).ok());
        EXPECT_EQ(ReadTestFile(fromFile), c.fromFile) << c.firstDataLine;
        EXPECT_EQ(ReadTestFile(fromTable), c.fromTable) << c.firstDataLine;
    }
}

// The tab rule keeps "site one" in one cell, so X and Y are read from columns 1 and 2.
TEST(InsidePolygon, FileCommandSplitsByTheTablesRule) {
    const std::vector<PolygonIndex> regions = Regions(WriteSquares());
    // Tab-delimited with blanks inside the cells: the comma rule would shift the columns.
    const std::string input =
        WriteTestFile("tabs.txt", "Name\tX\tY\nsite one\t2\t2\nsite two\t50\t50\n");
    const std::string out = TestFolder() + "out.txt";
    ASSERT_TRUE(SaveInsidePolygonFromFile(input, SplitRule{'\t', true}, regions,
                                          InsidePolygonOptions{1, 2, 1}, out)
                    .ok());
    EXPECT_EQ(ReadTestFile(out), "Name\tX\tY\r\nsite one\t2\t2\r\n");
}

TEST(InsidePolygon, DefinitionTablesLoseTheirNamesLineAndKeepTheirCompanions) {
    const std::vector<PolygonIndex> regions = Regions(WriteSquares());
    const std::string data = "    2.0    2.0 a\n   50.0   50.0 g\n    7.0    5.0 b\n";
    struct Case {
        const char* name;
        bool dfn;
        std::string expected;
        std::vector<std::string> companions;
    };
    const Case cases[] = {
        {"with its definition",
         true,
         "    2.0    2.0 a\r\n    7.0    5.0 b\r\n    7.0    5.0 b\r\n",
         {".dfn", ".des", ".ddf"}},
        // Without a definition the first line is a header line as in any text table.
        {"without", false, "    2.0    2.0 a\r\n    7.0    5.0 b\r\n    7.0    5.0 b\r\n", {}},
    };
    for (const Case& c : cases) {
        const std::string folder = TestFolder() + (c.dfn ? "gdf/" : "plain/");
        // The assertion holds only if the folder is new, since create_directories returns false
        // for a folder that already exists.
        ASSERT_TRUE(std::filesystem::create_directories(folder));
        WriteTestFile(folder + "survey.dat", data);
        if (c.dfn) {
            WriteTestFile(folder + "survey.dfn", kDefinition);
            WriteTestFile(folder + "survey.des", "des");
            WriteTestFile(folder + "survey.ddf", "ddf");
        }
        FileGrid table(folder + "survey.dat");
        EXPECT_EQ(table.hasDefinition, c.dfn) << c.name;
        const std::string out = folder + "cut.dat";
        // With the names line the data start at the second line of the table.
        ASSERT_TRUE(SaveInsidePolygonFromTable(table, regions,
                                               InsidePolygonOptions{0, 1, c.dfn ? 1 : 0}, out)
                        .ok());
        EXPECT_EQ(ReadTestFile(out), c.expected) << c.name;
        // Each companion must exist exactly when it is listed, and must then match the source's
        // file of the same extension.
        for (const char* extension : {".dfn", ".des", ".ddf"}) {
            const bool wanted = std::find(c.companions.begin(), c.companions.end(), extension) !=
                                c.companions.end();
            EXPECT_EQ(FileExists(folder + "cut" + extension), wanted) << c.name << extension;
            if (wanted) {
                EXPECT_EQ(ReadTestFile(folder + "cut" + extension),
                          ReadTestFile(folder + "survey" + extension));
            }
        }
    }
}

// The "*.tmp*" check shows that no temporary file is left in the test folder after a failed write.
TEST(InsidePolygon, FailedWritesLeaveNothing) {
    const std::vector<PolygonIndex> regions = Regions(WriteSquares());
    const std::string input = WriteTestFile("points.csv", kRecords);
    FileGrid table(input);
    const InsidePolygonOptions options{0, 1, 1};
    const std::string missing = TestFolder() + "no/such/folder/out.csv";
    EXPECT_EQ(SaveInsidePolygonFromFile(input, SplitRule{}, regions, options, missing).message(),
              "Error!");
    EXPECT_EQ(SaveInsidePolygonFromTable(table, regions, options, missing).message(), "Error!");
    EXPECT_FALSE(PathExists(missing));
    EXPECT_TRUE(ListFolder(TestFolder(), "*.tmp*").empty());

    // A missing input gives its own message and no output file.
    EXPECT_EQ(SaveInsidePolygonFromFile(TestFolder() + "gone.csv", SplitRule{}, regions, options,
                                        TestFolder() + "out.csv")
                  .message(),
              "Unable to read input file!");
    EXPECT_FALSE(PathExists(TestFolder() + "out.csv"));

    // A companion that cannot be written takes the output with it.
    WriteTestFile("survey.dat", "    2.0    2.0 a\n");
    WriteTestFile("survey.dfn", kDefinition);
    WriteTestFile("survey.des", "des");
    // A folder in place of cut.des makes that companion's copy fail. The test expects the whole
    // save to fail then, with cut.dat and cut.dfn gone.
    ASSERT_TRUE(std::filesystem::create_directory(TestFolder() + "cut.des"));
    FileGrid gdf(TestFolder() + "survey.dat");
    ASSERT_TRUE(gdf.hasDefinition);
    EXPECT_EQ(SaveInsidePolygonFromTable(gdf, regions, InsidePolygonOptions{0, 1, 1},
                                         TestFolder() + "cut.dat")
                  .message(),
              "Error!");
    EXPECT_FALSE(PathExists(TestFolder() + "cut.dat"));
    EXPECT_FALSE(PathExists(TestFolder() + "cut.dfn"));
}

}  // namespace

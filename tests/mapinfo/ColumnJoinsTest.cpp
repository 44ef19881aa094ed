#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "mapinfo/JoinIndex.h"

namespace {

using Cells = std::vector<std::string>;

// The new cells of a row, from `first` on.
Cells CellsFrom(const FileGrid& table, int row, int first) {
    Cells cells = table.rows[row].Cells();
    if (static_cast<int>(cells.size()) <= first)
        return {};
    return Cells(cells.begin() + first, cells.end());
}

TEST(ColumnJoins, CoordinatesFromStations) {
    struct Case {
        const char* name;
        const char* stations;
        const char* station;  // of the one data row
        Cells expected;
    };
    const Case cases[] = {
        {"between two stations",
         "0,1000,5000,10\r\n100,1100,5000,10\r\n",
         "40",
         {"1040.0", "5000.0", "10.00"}},
        {"the difference is a distance, not a fraction",
         "0,0,0,0\r\n20,100,0,100\r\n",
         "10",
         {"10.0", "0.0", "7.07"}},
        {"bracketing stations at one place lie east",
         "0,500,500,1\r\n10,500,500,1\r\n",
         "4",
         {"504.0", "500.0", "1.00"}},
        {"elevation along a north-south segment",
         "0,0,0,0\r\n10,0,10,10\r\n",
         "5",
         {"0.0", "5.0", "3.54"}},
        {"an exact station copies its texts",
         "0,1,2,3\r\n50,1000.123456,2000.5,12\r\n",
         "50.0",
         {"1000.123456", "2000.5", "12"}},
        {"the first station", "0,1,2,3\r\n50,4,5,6\r\n", "0", {"1", "2", "3"}},
        {"northings near 7,000,000 keep their decimetres",
         "0,500000,7000000,0\r\n1000,500000,7001000,0\r\n",
         "0.3",
         {"500000.0", "7000000.3", "0.00"}},
        {"descending stations match only exactly",
         "100,1,1,1\r\n50,2,2,2\r\n0,3,3,3\r\n",
         "75",
         {"", "", ""}},
        {"descending, exact", "100,1,1,1\r\n50,2,2,2\r\n0,3,3,3\r\n", "50", {"2", "2", "2"}},
        {"one station matches nothing", "50,2,2,2\r\n", "50", {"", "", ""}},
        {"beyond the last station", "0,1,1,1\r\n10,2,2,2\r\n", "11", {"", "", ""}},
        {"an empty station meets no text header",
         "Stn,East,North,Elev\r\n0,1,1,1\r\n",
         "",
         {"", "", ""}},
        {"a header row takes no part in pairs",
         "Stn,East,North,Elev\r\n0,0,0,0\r\n10,10,0,0\r\n",
         "5",
         {"5.0", "0.0", "0.00"}},
        // A station without a position gives none: interpolated from -99999 it would put
        // the point far from both.
        {"an empty easting takes no part in interpolation",
         "0,,1000,0\r\n10,100,1000,0\r\n",
         "5",
         {"", "", ""}},
        {"a text northing of the next station",
         "0,100,1000,0\r\n10,100,x,0\r\n",
         "5",
         {"", "", ""}},
        {"a -99999 northing", "0,100,-99999,0\r\n10,100,1000,0\r\n", "5", {"", "", ""}},
        {"a table null easting", "0,-99999.99,1000,0\r\n10,100,1000,0\r\n", "5", {"", "", ""}},
        {"such a station still matches exactly",
         "0,,1000,0\r\n10,100,1000,0\r\n",
         "0",
         {"", "1000", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stations = WriteTestFile("stations.csv", c.stations);
        FileGrid table(
            WriteTestFile("data.csv", std::string("Stn,Other\r\n\"") + c.station + "\",x\r\n"));
        table.AddCoordinates(0, stations);
        EXPECT_EQ(CellsFrom(table, 0, 2), (Cells{"East", "North", "Elev"}));
        EXPECT_EQ(CellsFrom(table, 1, 2), c.expected);
        EXPECT_EQ(table.columnCount, 5);
    }
}

TEST(ColumnJoins, SampleColumnsByKey) {
    const std::string sample = WriteTestFile(
        "sample.csv",
        "id,Au,Cu\r\n1,0.5,7\r\nabc,0.7,8\r\n1,0.9,9\r\n\"\",0.1,1\r\nzz9,1\r\n2,,11\r\n");
    FileGrid table(WriteTestFile("data.csv",
                                 "Hole,ID,Depth\r\n"
                                 "h1,1.0,5\r\n"       // numbers: the first of two
                                 "h2,\"ABC \",5\r\n"  // texts: trimmed, any case
                                 "h3,,5\r\n"          // empty: nothing
                                 "h4,zzz,5\r\n"       // no such text
                                 "h5,2,5\r\n"
                                 "h6,zz9,5\r\n"  // a short sample row
                                 "h7,1\r\n"));   // a short data row
    table.AddSample(1, sample);
    EXPECT_EQ(CellsFrom(table, 0, 3), (Cells{"id", "Au", "Cu"}));
    EXPECT_EQ(CellsFrom(table, 1, 3), (Cells{"1", "0.5", "7"}));
    EXPECT_EQ(CellsFrom(table, 2, 3), (Cells{"abc", "0.7", "8"}));
    EXPECT_EQ(CellsFrom(table, 3, 3), (Cells{"", "", ""}));
    EXPECT_EQ(CellsFrom(table, 4, 3), (Cells{"", "", ""}));
    EXPECT_EQ(CellsFrom(table, 5, 3), (Cells{"2", "", "11"}));
    EXPECT_EQ(CellsFrom(table, 6, 3), (Cells{"zz9", "1", ""}));
    // A short row is filled up to the new columns, so its values stand under their names.
    EXPECT_EQ(table.rows[7].Cells(), (Cells{"h7", "1", "", "1", "0.5", "7"}));
    EXPECT_EQ(table.columnCount, 6);
}

// A second join starts after the columns the first one added, and a row that finds no
// partner gets empty cells: no value ever stands under another column's name, in the table
// nor in the file saved from it.
TEST(ColumnJoins, TwoJoinsInARowKeepEachColumnUnderItsName) {
    const std::string stations =
        WriteTestFile("stations.csv", "100,5000,7000,10\r\n200,5100,7000,12\r\n");
    const std::string sample =
        WriteTestFile("sample.csv", "Link,Au,Cu\r\n100,0.5,11.00\r\n5050,0.7\r\n");
    FileGrid table(WriteTestFile("link.csv",
                                 "Link,Mag\r\n"
                                 "100,7000.0\r\n"   // matched by both
                                 "150,7001.0\r\n"   // between stations, no sample
                                 "5050,7002.0\r\n"  // no station, a short sample row
                                 "9\r\n"));         // a short row matched by neither
    table.AddCoordinates(0, stations);
    table.AddSample(0, sample);
    const std::vector<Cells> expected = {
        {"Link", "Mag", "East", "North", "Elev", "Link", "Au", "Cu"},
        {"100", "7000.0", "5000", "7000", "10", "100", "0.5", "11.00"},
        {"150", "7001.0", "5050.0", "7000.0", "11.00", "", "", ""},
        {"5050", "7002.0", "", "", "", "5050", "0.7", ""},
        {"9", "", "", "", "", "", "", ""},
    };
    ASSERT_EQ(table.rowCount, 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(table.rows[r].Cells(), expected[static_cast<std::size_t>(r)]) << r;
    EXPECT_EQ(table.columnCount, 8);

    ASSERT_TRUE(table.SaveAsCsv(TestFolder() + "joined.csv", "", false));
    FileGrid saved(TestFolder() + "joined.csv");
    ASSERT_EQ(saved.rowCount, 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(saved.rows[r].Cells(), expected[static_cast<std::size_t>(r)]) << r;
}

TEST(ColumnJoins, SampleWithoutTheKeyNameAddsNothing) {
    const std::string sample = WriteTestFile("sample.csv", "Hole,Au\r\n1,0.5\r\n");
    FileGrid table(WriteTestFile("data.csv", "ID,Depth\r\n1,5\r\n"));
    table.AddSample(0, sample);
    EXPECT_EQ((*table.rawLines)[0], "ID,Depth");
    EXPECT_EQ((*table.rawLines)[1], "1,5");
}

TEST(ColumnJoins, RefusedArgumentsChangeNothing) {
    const std::string stations = WriteTestFile("stations.csv", "0,1,1,1\r\n10,2,2,2\r\n");
    const std::string sample = WriteTestFile("sample.csv", "Stn,Au\r\n0,1\r\n");
    struct Case {
        const char* name;
        int column;
        int headerRow;
        bool missingFile;
    };
    const Case cases[] = {
        {"negative column", -1, 0, false},
        {"column at the column count", 2, 0, false},
        {"no header row", 0, -1, false},
        {"missing file", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int join = 0; join < 3; ++join) {
            FileGrid table(WriteTestFile("data.csv", "Stn,x\r\n0,1\r\n"));
            table.headerRow = static_cast<short>(c.headerRow);
            const std::string missing = TestFolder() + "none.csv";
            if (join == 0)
                table.AddCoordinates(c.column, c.missingFile ? missing : stations);
            else if (join == 1)
                table.AddSample(c.column, c.missingFile ? missing : sample);
            else if (!c.missingFile)
                table.AddLatLong(53, c.column, 1);
            EXPECT_EQ(table.rawLines->Text(), "Stn,x\r\n0,1\r\n") << "join " << join;
        }
    }
}

// Values go into each raw line with the line's own delimiter, so the re-parse of AddLatLong
// gives them back as cells of their own.
TEST(ColumnJoins, LatLongOnATabTable) {
    FileGrid table;
    table.tabDelimited = true;
    table.LoadFile(WriteTestFile("mga.txt", "E\tN\r\n500000\t10000000\r\n500000\t7000000\r\n"));
    table.AddLatLong(53, 0, 1);
    EXPECT_EQ(table.columnCount, 4);
    EXPECT_EQ(table.rows[0].Cells(), (Cells{"E", "N", "Long", "Lat"}));
    EXPECT_EQ(table.rows[1].Cells(),
              (Cells{"500000", "10000000", "135.000000000000", "0.000000000000"}));
    // Double precision all through: twelve decimals that mean something.
    EXPECT_EQ(table.GetCell(2, 2), "135.000000000000");
    EXPECT_EQ(table.GetCell(3, 2).substr(0, 12), "-27.12246964");
}

// A row without an easting or a northing has no position: its Long and Lat stay empty
// rather than a point converted from -99999, some 700 km away.
TEST(ColumnJoins, LatLongOfAMissingCoordinateIsEmpty) {
    FileGrid table(WriteTestFile("mga.csv",
                                 "E,N\r\n"
                                 "500000,7000000\r\n"
                                 ",7000000\r\n"
                                 "500000,\r\n"
                                 "abc,7000000\r\n"
                                 "-99999,7000000\r\n"
                                 "500000,-99999.99\r\n"
                                 "-99999.0,-99999.0\r\n"
                                 "500000.5,7000000.25\r\n"));
    table.AddLatLong(53, 0, 1);
    ASSERT_EQ(table.rowCount, 9);
    EXPECT_EQ(table.columnCount, 4);
    EXPECT_EQ(table.GetCell(2, 1), "135.000000000000");
    for (int row = 2; row <= 7; ++row) {
        EXPECT_EQ(table.rows[row].Count(), 4) << row;
        EXPECT_EQ(table.GetCell(2, row), "") << row;
        EXPECT_EQ(table.GetCell(3, row), "") << row;
    }
    EXPECT_EQ(table.GetCell(2, 8).substr(0, 7), "135.000");
    EXPECT_NE(table.GetCell(3, 8), "");
}

// Stations written without a trailing comment are shorter than the one row that has it: each
// row, the header too, gets its Long and Lat in the same two columns after the widest row.
TEST(ColumnJoins, LatLongFillsShortRows) {
    FileGrid table(WriteTestFile("stations.csv",
                                 "E,N\r\n"
                                 "500000,10000000\r\n"
                                 "500000,10000000,moved_after_survey\r\n"
                                 "500000,10000000\r\n"));
    table.AddLatLong(53, 0, 1);
    EXPECT_EQ(table.columnCount, 5);
    EXPECT_EQ(table.rows[0].Cells(), (Cells{"E", "N", "", "Long", "Lat"}));
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(table.GetCell(3, row), "135.000000000000") << row;
        EXPECT_EQ(table.GetCell(4, row), "0.000000000000") << row;
    }
    EXPECT_EQ(table.GetCell(2, 2), "moved_after_survey");
    EXPECT_EQ(table.GetCell(2, 1), "");
}

// The indexes must answer as the plain walks do, ties, gaps and descending files included.
TEST(ColumnJoins, IndexesAnswerAsThePlainWalks) {
    std::mt19937 random(20261210);
    const double missing = -99999.0;
    for (int round = 0; round < 300; ++round) {
        std::vector<double> stations;
        const int count = static_cast<int>(random() % 12);
        double value = static_cast<double>(random() % 5);
        const bool descending = round % 4 == 3;
        for (int i = 0; i < count; ++i) {
            if (random() % 6 == 0) {
                stations.push_back(missing);  // a text row
                continue;
            }
            value += descending ? -static_cast<double>(random() % 3)
                                : static_cast<double>(random() % 3);  // steps of 0 are ties
            stations.push_back(value);
        }
        const StationIndex index(stations, missing);
        for (double s = -3.0; s <= 30.0; s += 0.5) {
            const StationMatch fast = index.Find(s);
            const StationMatch walk = index.FindByWalk(s);
            ASSERT_EQ(fast.kind, walk.kind) << "round " << round << " station " << s;
            ASSERT_EQ(fast.row, walk.row) << "round " << round << " station " << s;
            ASSERT_EQ(fast.nextRow, walk.nextRow) << "round " << round << " station " << s;
        }
    }

    const std::vector<std::string> pieces = {"1",   "1.0", "01",  " 1",    "2", "-0",
                                             "0",   "abc", "ABC", "abc ",  "",  " ",
                                             "\t1", "1e0", "x",   "-99999"};
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> keys;
        const int count = static_cast<int>(random() % 10);
        for (int i = 0; i < count; ++i)
            keys.push_back(pieces[random() % pieces.size()]);
        const KeyIndex index(keys);
        for (const std::string& key : pieces)
            ASSERT_EQ(index.Find(key), index.FindByWalk(key))
                << "round " << round << " key [" << key << "]";
    }
}

}  // namespace

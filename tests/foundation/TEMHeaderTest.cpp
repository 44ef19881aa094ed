#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "foundation/RowRange.h"
#include "foundation/TEMHeader.h"

namespace {

// A channel file with a title, a gate without width, a negative first value (an on-time gate,
// once skipped) and a negative width: four gates.
const char* const kChannels = "Gate times (ms)\r\n0.1 0.05\r\n0.2\r\n-1 5\r\n0.4,-2\r\n";

std::string Folder(const std::string& name) {
    const std::string folder = TestFolder() + name + "/";
    ::mkdir(folder.c_str(), 0755);
    return folder;
}

std::string Write(const std::string& folder, const std::string& name, const std::string& text) {
    return WriteTestFile(folder.substr(TestFolder().size()) + name, text);
}

TEST(TEMHeader, HeaderOnALaterRowWithChannelFileCell) {
    const std::string folder = Folder("survey");
    Write(folder, "gates.chn", kChannels);
    const std::string path = Write(folder, "line100.tem",
                                   "/ exported profile\r\n"
                                   "Survey title here\r\n"
                                   "ChannelFile: gates.chn\r\n"
                                   "LINE,STATION,EASTING,NORTHING,DEM,CURRENT,C,CH01,CH02,CH03,"
                                   "CH04\r\n"
                                   "100,1,500000,7000000,300,5.2,Z,1.1,0.5,0.2,0.1\r\n"
                                   "100,2,500010,7000000,301,5.1,X,1.2,0.6,0.3,0.2\r\n"
                                   "x\r\n"
                                   "100,3,500020,7000000,302,5.0,Z,1.0,0.4,0.1,0.0\r\n"
                                   "/ end\r\n");
    FileGrid table(path);
    ASSERT_TRUE(table.isTem);
    const TEMHeader& tem = *table.tem;
    EXPECT_EQ(tem.channelCount, 4);
    EXPECT_EQ(tem.gateCentres, (std::vector<float>{0.1f, 0.2f, -1.0f, 0.4f}));
    EXPECT_EQ(tem.gateWidths, (std::vector<float>{0.05f, 0.1f, 5.0f, 0.1f}));
    EXPECT_EQ(tem.lineColumn, 0);
    EXPECT_EQ(tem.stationColumn, 1);
    EXPECT_EQ(tem.eastColumn, 2);
    EXPECT_EQ(tem.northColumn, 3);
    EXPECT_EQ(tem.elevationColumn, 4);
    EXPECT_EQ(tem.currentColumn, 5);
    EXPECT_EQ(tem.componentColumn, 6);
    EXPECT_TRUE(tem.hasCurrent);
    EXPECT_TRUE(tem.hasComponent);
    EXPECT_EQ(tem.channelColumns, (std::vector<short>{7, 8, 9, 10}));
    EXPECT_EQ(tem.firstChannelColumn, 7);
    EXPECT_EQ(tem.lastChannelColumn, 10);
    // The lines above the header, comments and short lines are gone.
    EXPECT_EQ(table.headerRow, 0);
    EXPECT_EQ(table.firstDataRow, 1);
    EXPECT_EQ(table.rowCount, 4);
    EXPECT_EQ(table.GetCell(0, 0), "LINE");
    // Component rows count over the final table.
    ASSERT_EQ(tem.NumComponents(), 2);
    EXPECT_EQ((*tem.components)[0], "X");
    const auto* z = dynamic_cast<const RowRange*>(tem.components->Objects(1));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Count, 2);
    EXPECT_EQ(z->First, 1);
    EXPECT_EQ(z->Last, 3);

    // A second parse finds the same header and does not pile up gates or channels.
    table.Parse();
    EXPECT_TRUE(table.isTem);
    EXPECT_EQ(table.tem->gateCentres.size(), 4u);
    EXPECT_EQ(table.tem->channelColumns.size(), 4u);
    EXPECT_EQ(table.rowCount, 4);
}

// A modelling export's time file: a count line, then one line of delay and width per gate, the
// on-time gates (negative delays) first. They once were skipped, so CH1 took the first
// off-time gate, the last channels found no gate and the header was refused for lacking them.
TEST(TEMHeader, OnTimeGatesKeepTheirChannels) {
    const std::string folder = Folder("ontime");
    Write(folder, "model.chn",
          "NUMTIMES=5\r\n-0.5 0.2\r\n-0.1 0.2\r\n0.0255 0.01\r\n0.1 0.05\r\n12.66 1.2\r\n");
    FileGrid table(Write(folder, "model.tem",
                         "LINE STATION X Y DEM CH1 CH2 CH3 CH4 CH5\r\n"
                         "1 10 500000 7000000 300 9.1 8.2 7.3 6.4 5.5\r\n"));
    ASSERT_TRUE(table.isTem);
    const TEMHeader& tem = *table.tem;
    EXPECT_EQ(tem.channelCount, 5);
    EXPECT_EQ(tem.gateCentres, (std::vector<float>{-0.5f, -0.1f, 0.0255f, 0.1f, 12.66f}));
    EXPECT_EQ(tem.gateWidths, (std::vector<float>{0.2f, 0.2f, 0.01f, 0.05f, 1.2f}));
    // CHn is the n-th gate.
    ASSERT_EQ(tem.channelColumns, (std::vector<short>{5, 6, 7, 8, 9}));
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(table.GetCell(tem.channelColumns[static_cast<std::size_t>(n - 1)], 0),
                  "CH" + std::to_string(n));
}

TEST(TEMHeader, ChannelFileChoiceAndPlainChannelNames) {
    // Without a ChannelFile cell the first .chn of the folder is taken; CH1.. names work;
    // a file without LINE takes its NORTHING column as the line.
    const std::string folder = Folder("plain");
    Write(folder, "b.chn", kChannels);
    Write(folder, "A.CHN", "1 0.5\r\n2 0.5\r\n");
    FileGrid table(Write(folder, "p.tem",
                         "STN EASTING NORTHING RL CH1 CH2\r\n1 500000 7000000 10 4.5 2.5\r\n"));
    ASSERT_TRUE(table.isTem);
    EXPECT_EQ(table.tem->gateCentres, (std::vector<float>{1, 2}));
    EXPECT_EQ(table.tem->lineColumn, table.tem->northColumn);
    EXPECT_EQ(table.tem->NumComponents(), 0);
    EXPECT_FALSE(table.tem->hasCurrent);

    // An absolute channel-file path is kept as written.
    const std::string elsewhere = Folder("elsewhere");
    const std::string chn = Write(elsewhere, "abs.chn", "1 0.5\r\n");
    FileGrid absolute(Write(
        folder, "q.tem", "ChannelFile:" + chn + "\r\nLINE STATION X Y DEM CH1\r\n1 2 3 4 5 6\r\n"));
    ASSERT_TRUE(absolute.isTem);
    EXPECT_EQ(absolute.tem->channelCount, 1);
    EXPECT_EQ(absolute.tem->eastColumn, 2);
}

// A file opened by its bare name (as "colvane model.tem" in its folder opens it) takes the
// .chn of the current folder, as the same file by its full path does. Before, the folder
// listing of an empty folder text found nothing and the header was refused.
TEST(TEMHeader, FileByBareNameFindsTheChannelFileOfItsFolder) {
    WriteTestFile("gates.chn", "1 0.5\r\n2 0.5\r\n");
    WriteTestFile("model.tem", "LINE STATION X Y DEM CH1 CH2\r\n1 10 500000 7000000 300 9 8\r\n");
    FileGrid table("model.tem");
    TestUi().VerifyAndReset();
    ASSERT_TRUE(table.isTem);
    EXPECT_EQ(table.tem->gateCentres, (std::vector<float>{1, 2}));
}

TEST(TEMHeader, ErrorsAreReportedAndTheFileStillLoads) {
    struct Case {
        const char* name;
        const char* chn;  // nullptr: no channel file in the folder
        const char* tem;
        const char* message;
    };
    const Case cases[] = {
        {"no channel file", nullptr, "LINE STATION X Y DEM CH1\r\n1 2 3 4 5 6\r\n",
         "ERR# My Utils TC01 - No Channel file specified in TEM file!"},
        {"nothing found", "1 0.5\r\n", "alpha beta gamma\r\n1 2 3\r\n",
         "ERR# 0046 - column indexes cannot be determined!"},
        {"fewer channels than gates", "1 0.5\r\n2 0.5\r\n",
         "LINE STATION X Y DEM CH1\r\n1 2 3 4 5 6\r\n",
         "ERR# My Utils TC02 - Time count is different; times in .TEM dont match times in .chn"},
        {"no elevation", "1 0.5\r\n", "LINE STATION X Y CH1\r\n1 2 3 4 6\r\n",
         "ERR# My Utils TF01 - Haven't found enough data columns - need Line, Station, East/x, "
         "North/y, DEM[DTM/RL], [Current], [C], Ch1 to Ch1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string folder = Folder("case" + std::to_string(n++));
        if (c.chn)
            Write(folder, "t.chn", c.chn);
        TestUi().Expect(UiKind::Message, c.message);
        FileGrid table(Write(folder, "t.tem", c.tem));
        EXPECT_FALSE(table.isTem) << c.name;
        EXPECT_EQ(table.rowCount, 2) << c.name;
        ASSERT_EQ(TestUi().Texts(UiKind::Message).size(), 1u) << c.name;
        EXPECT_EQ(TestUi().Texts(UiKind::Message)[0], c.message) << c.name;
        TestUi().VerifyAndReset();
    }
}

TEST(TEMHeader, HeadersOverTwoRowsAreSearchedAgainInTheLower) {
    const std::string folder = Folder("split");
    Write(folder, "t.chn", "1 0.5\r\n");
    TestUi().Expect(UiKind::Message, "TF01");
    FileGrid table(Write(folder, "t.tem", "STATION 00000\r\nLINE X Y DEM CH1\r\n1 2 3 4 5\r\n"));
    // The second pass looks at the lower row only; the station stays as first found.
    EXPECT_EQ(table.tem->stationColumn, 0);
    EXPECT_EQ(table.tem->lineColumn, 0);
    EXPECT_EQ(table.tem->eastColumn, 1);
    EXPECT_FALSE(table.isTem);
}

TEST(TEMHeader, RealInstrumentExportWithoutChannelFile) {
    TestUi().Expect(UiKind::Message, "TC01");
    FileGrid table(RealDataPath("tem/met1_txt.tem"));
    EXPECT_FALSE(table.isTem);
    EXPECT_GT(table.rowCount, 32);
}

// A TEM table without gates is no TEM table: a channel file without gate times, or data
// without CH columns (a count of times that differs from the channel file's), is reported
// and the file loads as a plain table.
TEST(TEMHeader, NoChannelsAreReported) {
    TestUi().Expect(UiKind::Message, "holds no gate times");
    FileGrid fixture(FixturePath("fuzz/tem/empty_channel_file/t.tem"));
    EXPECT_FALSE(fixture.isTem);
    EXPECT_EQ(fixture.rowCount, 2);
    ASSERT_EQ(TestUi().Texts(UiKind::Message).size(), 1u);
    EXPECT_NE(TestUi().Texts(UiKind::Message)[0].find("t.chn\""), std::string::npos);
    TestUi().VerifyAndReset();

    const std::string folder = Folder("nochannels");
    Write(folder, "t.chn", "1 0.5\r\n2 0.5\r\n");
    TestUi().Expect(
        UiKind::Message,
        "ERR# My Utils TC02 - Time count is different; times in .TEM dont match times in .chn");
    FileGrid noColumns(Write(folder, "t.tem", "LINE,STATION,X,Y,DEM\r\n1,2,3,4,5\r\n"));
    EXPECT_FALSE(noColumns.isTem);
    EXPECT_EQ(noColumns.rowCount, 2);
    TestUi().VerifyAndReset();
}

std::string HeaderWithChannels(const std::string& before, int channels) {
    std::string header = before;
    for (int n = 1; n <= channels; ++n)
        header += ",CH" + std::to_string(n);
    return header;
}

std::string GateLines(int gates) {
    std::string text;
    for (int n = 1; n <= gates; ++n)
        text += std::to_string(n) + " 0.5\r\n";
    return text;
}

// Thousands of channels, as many as a table may have columns, load whole: each gate column
// is found once, not by a search of the row per gate.
TEST(TEMHeader, ThousandsOfChannels) {
    constexpr int kChannels = static_cast<int>(FileGrid::kMaxColumns) - 5;
    const std::string folder = Folder("wide");
    Write(folder, "t.chn", GateLines(kChannels));
    std::string data = "100,1,500000,7000000,300";
    for (int n = 1; n <= kChannels; ++n)
        data += "," + std::to_string(n % 97);
    FileGrid table(
        Write(folder, "t.tem",
              HeaderWithChannels("LINE,STATION,X,Y,DEM", kChannels) + "\r\n" + data + "\r\n"));
    ASSERT_TRUE(table.isTem);
    const TEMHeader& tem = *table.tem;
    EXPECT_EQ(tem.channelCount, kChannels);
    ASSERT_EQ(tem.channelColumns.size(), static_cast<std::size_t>(kChannels));
    EXPECT_EQ(tem.firstChannelColumn, 5);
    EXPECT_EQ(tem.lastChannelColumn, kChannels + 4);
    EXPECT_EQ(tem.channelColumns[12344], 12349);
    EXPECT_EQ(table.GetCell(tem.lastChannelColumn, 1), std::to_string(kChannels % 97));
}

// Channel counts and column numbers are 16-bit: past that the file is refused, never
// clamped onto the wrong column. Columns that far out make a table wider than any table
// may be, which is refused first.
TEST(TEMHeader, PastTheSixteenBitLimitsIsRefused) {
    constexpr int kFirstTooFar = 32768;  // one past the largest short
    std::string filler;
    for (int n = 1; n <= kFirstTooFar; ++n)
        filler += (n > 1 ? ",F" : "F") + std::to_string(n);
    struct Case {
        const char* name;
        int gates;
        std::string header;
        std::string message;
        int rows;
    };
    const Case cases[] = {
        {"gate count", kFirstTooFar, HeaderWithChannels("LINE,STATION,X,Y,DEM", 1),
         "holds 32768 gate times, more than the 32767 a TEM table can hold", 2},
        {"channel column", 1, HeaderWithChannels("LINE,STATION,X,Y,DEM," + filler, 1),
         "it has 32774 columns, more than the 16384 a table may have", 0},
        {"role column", 1, HeaderWithChannels(filler + ",LINE,STATION,X,Y,DEM", 1),
         "it has 32774 columns, more than the 16384 a table may have", 0},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string folder = Folder("limit" + std::to_string(k++));
        Write(folder, "t.chn", GateLines(c.gates));
        TestUi().Expect(UiKind::Message, c.message);
        FileGrid table(Write(folder, "t.tem", c.header + "\r\n1,2,3\r\n"));
        EXPECT_FALSE(table.isTem) << c.name;
        EXPECT_EQ(table.rowCount, c.rows) << c.name;
        TestUi().VerifyAndReset();
    }
}

}  // namespace

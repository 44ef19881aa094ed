// The IP tools of the TESTING page (header rewrite, northing fix, formatted save) and the
// gravity file fixer, driven through the viewer's handlers.

#include <filesystem>

#include "ViewerFixture.h"
#include "platform/core/FileSystem.h"

namespace {

// Loaded at commas only, so cells keep their blanks.
std::unique_ptr<TCSVMainForm> Viewer(const std::string& name, const std::string& text) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->MenuLoadusingStrictComma->SetChecked(true);
    viewer->LoadFile(WriteTestFile(name, text), false);
    return viewer;
}

// A cell right-aligned in the formatted save's 11 characters.
std::string Field(const std::string& cell) {
    constexpr std::size_t kWidth = 11;
    return std::string(kWidth - cell.size(), ' ') + cell;
}

// A title line above the labels, as the IP processing writes it; P1Y holds no number.
constexpr const char* kIpData =
    "IP survey 7\r\n"
    "C1X,C2Y,P1Y,a,b,PltPt\r\n"
    "1,250.4,x,2,3,7.126\r\n"
    "1,,100,2,3,8\r\n";

}  // namespace

TEST(ViewerIpTools, NorthingFixThenFormattedSaveFromTheLabelRow) {
    auto viewer = Viewer("ip.csv", kIpData);
    viewer->CSpinEditLabels->SetValue(2);
    viewer->Button14Click(viewer->Button14);
    TStringGrid& grid = GridOf(*viewer);
    EXPECT_EQ(RowText(grid, 0), "IP survey 7|||||");
    EXPECT_EQ(RowText(grid, 1), "C1X|C2Y|P1Y|a|b|PltPt");
    // Columns 0 to 4 print one decimal, later ones two; a cell without a number counts 0.
    EXPECT_EQ(RowText(grid, 2), "1|6700250.4|6700000.0|2|3|6700007.13");
    EXPECT_EQ(RowText(grid, 3), "1|6700000.0|6700100.0|2|3|6700008.00");
    EXPECT_EQ(ReadTestFile(TestFolder() + "ip.csv"), kIpData);

    viewer->Button15Click(viewer->Button15);
    EXPECT_EQ(ReadTestFile(TestFolder() + "ip_coord_fixed.dat"),
              "IP survey 7\r\n" + Field("C1X") + Field("C2Y") + Field("P1Y") + Field("a") +
                  Field("b") + Field("PltPt") + "\r\n" + Field("1") + Field("6700250.4") +
                  Field("6700000.0") + Field("2") + Field("3") + Field("6700007.13") + "\r\n" +
                  Field("1") + Field("6700000.0") + Field("6700100.0") + Field("2") + Field("3") +
                  Field("6700008.00") + "\r\n");
}

// A northing of 12 characters ran into the next field; its column now takes it and a blank
// on every line, and the other columns keep their 11.
TEST(ViewerIpTools, FormattedSaveWidensAColumnForACellOfElevenOrMore) {
    auto viewer = Viewer("wide.csv", "P1Y,a\r\n6700250.1234,2\r\n1,3\r\n");
    viewer->Button15Click(viewer->Button15);
    EXPECT_EQ(ReadTestFile(TestFolder() + "wide_coord_fixed.dat"),
              "          P1Y" + Field("a") + "\r\n" + " 6700250.1234" + Field("2") + "\r\n" +
                  "            1" + Field("3") + "\r\n");
}

TEST(ViewerIpTools, FormattedSaveReportsAFailedWrite) {
    auto viewer = Viewer("ip.csv", kIpData);
    // The title line stays as it is, and the northing fix fills the empty northing.
    viewer->CSpinEditLabels->SetValue(2);
    viewer->Button14Click(viewer->Button14);
    const std::string out = TestFolder() + "ip_coord_fixed.dat";
    std::filesystem::create_directory(out);  // a file cannot replace it
    TestUi().Expect(UiKind::Message, "Error Saving File: " + out + "\n");
    viewer->Button15Click(viewer->Button15);
    EXPECT_TRUE(std::filesystem::is_directory(out));
}

TEST(ViewerIpTools, HeaderRewriteRunsOnceAndLeavesTheGrid) {
    const std::string original =
        "[Array Type]\r\nPole-Dipole\r\n"
        "[Tx Dipole]\r\n400  600\r\n"
        "[Rx Electrodes]\r\n1\r\n"
        "ID  Line      Station   Depth   Gain Channel\r\n"
        "1  5560E  700  0  1 1\r\n";
    const std::string rewritten =
        "[Array Type]\r\nDipole-Pole\r\n"
        "[Tx Dipole]\r\n6700400  6700600 555800    0             0\r\n"
        "[Rx Electrodes]\r\n1\r\n"
        "ID  Line      Station   Depth   Gain Channel\r\n"
        "1  5560E  6700700  0  1 1\r\n";
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Button12Click(viewer->Button12);  // no table: nothing, no box

    viewer->Show();
    const std::string header = WriteTestFile("L7.bi^", original);
    viewer->LoadFile(header, false);
    const std::string txLine = RowText(GridOf(*viewer), 3);
    viewer->Button12Click(viewer->Button12);
    EXPECT_EQ(ReadTestFile(header), rewritten);
    const std::string backup = TestFolder() + "L7_backup_bin_hat.bak";
    EXPECT_EQ(ReadTestFile(backup), original);
    EXPECT_EQ(RowText(GridOf(*viewer), 3), txLine);

    // A second click would add the offset again and replace the only backup.
    TestUi().Expect(UiKind::Message, "Header already rewritten, backup exists: " + backup);
    viewer->Button12Click(viewer->Button12);
    EXPECT_EQ(ReadTestFile(header), rewritten);
    EXPECT_EQ(ReadTestFile(backup), original);
}

// A station typed into the grid is the one rewritten: before, the rewrite read the lines as
// loaded and wrote 6700700 over the edit.
TEST(ViewerIpTools, HeaderRewriteTakesAStationTypedInTheGrid) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    const std::string header = WriteTestFile("L8.bi^",
                                             "[Array Type]\r\nPole-Dipole\r\n"
                                             "[Tx Dipole]\r\n400  600\r\n"
                                             "[Rx Electrodes]\r\n1\r\n"
                                             "ID  Line      Station   Depth   Gain Channel\r\n"
                                             "1  5560E  700  0  1 1\r\n");
    viewer->LoadFile(header, false);
    TStringGrid& grid = GridOf(*viewer);
    int row = -1;
    for (int r = 0; r < grid.RowCount(); ++r)
        row = grid.Cell(1, r) == "5560E" ? r : row;
    ASSERT_GE(row, 0);
    ASSERT_EQ(grid.Cell(2, row), "700");
    viewer->MenuAllowEditing->Click();
    grid.SetEditText(2, row, "750");
    viewer->Button12Click(viewer->Button12);
    const std::string text = ReadTestFile(header);
    EXPECT_NE(text.find("6700750"), std::string::npos) << text;
    EXPECT_EQ(text.find("6700700"), std::string::npos) << text;
}

TEST(ViewerGravity, FixedCopyBesideTheTableWhichStaysAsLoaded) {
    const std::string station =
        "1,10,100,2012-05-03,124,10:22,-33 25 10.50,138 35 20.10,120.5,250000,6300000,119.2,"
        "S123,2500.1,0.01,0,  0.02,2500.2,0.5,979000.1,-12.3,20.1,2.67,5.4";
    auto viewer = Viewer("grav.csv", station + "\r\n");
    const std::string before = RowText(GridOf(*viewer), 0);
    const std::string out = TestFolder() + "grav.csv_DecimalLatLong.csv";
    viewer->FixTorvelGravitycsvFile1Click(viewer->FixTorvelGravitycsvFile1);
    const std::string fixed = ReadTestFile(out);
    EXPECT_EQ(fixed.substr(0, fixed.find("\r\n")),
              "Pt,Line,Stn,Date,Day,Time,Lat,Long,WGS84_Ht,East,North,AHD_Ht,Meter_Ser_No,"
              "Meter_Rdg,Meter_Error,ETC,\"  Drift\",Corr_Meter,dg,Obs_g,Anom,Freeair,"
              "Bouguer_dens,Bouguer_Anom,DecLat,DecLong,StrLatDMS,StrLongDMS");
    EXPECT_NE(fixed.find(",-33:25:10.50,138:35:20.10,"), std::string::npos) << fixed;
    EXPECT_NE(fixed.find(",-33.4195833,138.5889167,-33:25:10.50000,138:35:20.10000\r\n"),
              std::string::npos)
        << fixed;
    // No box on success; the table and the grid keep the file as it was loaded.
    EXPECT_TRUE(TestUi().Texts(UiKind::Message).empty());
    EXPECT_EQ(RowText(GridOf(*viewer), 0), before);
    EXPECT_EQ(viewer->Table->GetCell(6, 0), "-33 25 10.50");

    // A failed write is reported, not passed over in silence.
    std::filesystem::remove(out);
    std::filesystem::create_directory(out);
    TestUi().Expect(UiKind::Message);
    viewer->FixTorvelGravitycsvFile1Click(viewer->FixTorvelGravitycsvFile1);
}

// The MapInfo exports and the latitude/longitude column of the viewer, driven through their
// menus with the dialogs and the projection chooser scripted.

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../mapinfo/OgrTable.h"
#include "RealTables.h"
#include "ScopedTestHook.h"
#include "TestProjections.h"
#include "ViewerFixture.h"
#include "foundation/Conversions.h"
#include "foundation/Registry.h"
#include "mapinfo_ui/TProjectionChooser.h"
#include "mitab/mitab_c.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TComboBox.h"
#include "platform/graphics/TBitmap.h"

namespace {

// The clause of the test zone as the table gives it back.
const std::string kZone54 =
    "CoordSys Earth Projection 8, 116, \"m\", 141, 0, 0.9996, 500000, 10000000";

const std::string kSurvey =
    "Line,X,Y,Link\r\n"
    "L100,0,0,first\r\n"
    "l100,3,4,second\r\n"
    "L200,10,10,alone\r\n"
    ",5,5,blank\r\n";

std::string CoordSysOf(const std::string& tab) {
    MitabTable* table = mitab_c_open(tab.c_str());
    if (!table)
        return "";
    std::string clause = mitab_c_get_extended_mif_coordsys(table);
    mitab_c_close(table);
    return clause;
}

std::unique_ptr<RecordingViewer> SurveyViewer(const std::string& name = "survey.csv",
                                              const std::string& text = kSurvey) {
    UseTestProjections();
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->LoadFile(WriteTestFile(name, text), false);
    viewer->ComboBoxLine->SetItemIndex(0);
    viewer->ComboBoxX->SetItemIndex(1);
    viewer->ComboBoxY->SetItemIndex(2);
    viewer->ComboBoxLinkCol->SetItemIndex(-1);
    viewer->ComboBoxColourBy->SetItemIndex(-1);
    return viewer;
}

void Export(TMenuItem* item, const std::string& output, const std::string& done) {
    TestUi().Expect(UiKind::SaveFile, "Save MapInfo Table", UiAnswer::Text(output));
    ExpectChooserOk();
    TestUi().Expect(UiKind::Message, done);
    item->Click();
    TestUi().VerifyAndReset();
}

}  // namespace

TEST(ViewerMapInfoExports, FlightPathsFromTheFileAndFromTheGrid) {
    auto viewer = SurveyViewer();
    const std::string fromFile = TestFolder() + "file.tab";
    const std::string fromGrid = TestFolder() + "grid.tab";
    Export(viewer->MenuSaveFlightPath, fromFile, "Completed OK");
    Export(viewer->SaveFlightPathFromTableGrid1, fromGrid, "Completed OK");
    const OgrTable file = ReadWithOgr(fromFile);
    const OgrTable grid = ReadWithOgr(fromGrid);
    ASSERT_TRUE(file.opened && grid.opened);
    EXPECT_EQ(file.names.size(), 5u);
    ASSERT_EQ(file.values.size(), 3u);  // the blank line value is a run of its own
    ASSERT_EQ(grid.values.size(), 2u);  // and skipped in the grid
    EXPECT_EQ(file.values[0][0], "L100");
    EXPECT_EQ(file.values[0][1], "0.01");
    EXPECT_EQ(file.geometries[1], wkbPoint);
    EXPECT_EQ(CoordSysOf(fromFile).rfind(kZone54, 0), 0u) << CoordSysOf(fromFile);
    EXPECT_EQ(CoordSysOf(fromGrid).rfind(kZone54, 0), 0u);
}

// The grid keeps the name row a definition gave, which the data file lacks: the grid's
// export counts rows and the file's export lines, and both start at the first data row.
TEST(ViewerMapInfoExports, FlightPathsOfADataFileNamedByItsDefinition) {
    WriteTestFile("survey.dfn",
                  "DEFN 1 ST=RECD,RT=;Line:A4\r\nDEFN 2 ST=RECD,RT=;X:F3.0\r\n"
                  "DEFN 3 ST=RECD,RT=;Y:F3.0\r\n");
    auto viewer = SurveyViewer("survey.dat", "L100  0  0\r\nL100  3  4\r\nL200 10 10\r\n");
    // The first record left out; the box fills the column lists again.
    viewer->CSpinEditFirstData->SetValue(3);
    viewer->ComboBoxLine->SetItemIndex(0);
    viewer->ComboBoxX->SetItemIndex(1);
    viewer->ComboBoxY->SetItemIndex(2);
    const std::vector<std::vector<std::pair<double, double>>> kept = {{{3, 4}}, {{10, 10}}};
    for (TMenuItem* item : {viewer->MenuSaveFlightPath, viewer->SaveFlightPathFromTableGrid1}) {
        SCOPED_TRACE(item->Name());
        const std::string output = TestFolder() + item->Name() + ".tab";
        Export(item, output, "Completed OK");
        EXPECT_EQ(ReadWithOgr(output).vertices, kept);
    }
}

// A data file named by its definition has no line of names: the all-column points take the
// names the table shows. Before, the table had one empty "Link" field and no column.
TEST(ViewerMapInfoExports, AllColumnPointsOfADataFileNamedByItsDefinition) {
    WriteTestFile("survey.dfn",
                  "DEFN 1 ST=RECD,RT=;Line:A4\r\nDEFN 2 ST=RECD,RT=;X:F3.0\r\n"
                  "DEFN 3 ST=RECD,RT=;Y:F3.0\r\n");
    auto viewer = SurveyViewer("survey.dat", "L100  0  0\r\nL100  3  4\r\nL200 10 10\r\n");
    const std::string output = TestFolder() + "all.tab";
    Export(viewer->SaveMapInfoPointsALLCols1, output, "All Fields - OK : # Points : 3");
    const OgrTable table = ReadWithOgr(output);
    ASSERT_TRUE(table.opened);
    // The link field, then every column under the definition's name.
    EXPECT_EQ(table.names, (std::vector<std::string>{"Link", "Line", "X", "Y"}));
    ASSERT_EQ(table.values.size(), 3u);
    EXPECT_EQ(table.values[2], (std::vector<std::string>{"L200", "L200", "10", "10"}));
}

// A GDF definition's declared nulls, in both forms (NULL= and our own save's third part), go
// out of every point export as empty values, as an empty cell does, and a record whose X or
// Y is its column's null is no point. Before, -9999.99 went out as a conductivity reading and
// -999.9 as an easting.
TEST(ViewerMapInfoExports, DeclaredNullsGoOutAsNulls) {
    WriteTestFile("nulls.dfn",
                  "DEFN 1 ST=RECD,RT=;Line:A5\r\nDEFN 2 ST=RECD,RT=;X:F7.1:NULL=-999.9\r\n"
                  "DEFN 3 ST=RECD,RT=;Y:F7.1:-99.9,NAME=Y\r\n"
                  "DEFN 4 ST=RECD,RT=;Con:F10.2:UNIT=mS/m,NULL=-9999.99\r\n");
    auto viewer = SurveyViewer("nulls.dat",
                               "L100     0.0     0.0     12.50\r\n"
                               "L100     3.0     4.0  -9999.99\r\n"
                               "L200  -999.9    10.0      1.25\r\n"
                               "L300     5.0   -99.9      2.50\r\n"
                               "L400     6.0     7.0 -9999.990\r\n");
    viewer->CheckBoxNoPromptsMIPoints->SetChecked(true);
    viewer->ComboBoxLinkCol->SetItemIndex(3);
    const std::string points = TestFolder() + "points.tab";
    Export(viewer->MenuSaveMITabpoints, points, "Completed OK");
    viewer->SaveMITabALLPoints1->Click();
    TestUi().VerifyAndReset();
    const std::string job = TestFolder() + "job.tab";
    Export(viewer->SaveMapInfoPointsALLCols1, job, "All Fields - OK : # Points : 3");
    // A text field holds the null as an empty text; a MapInfo number field, which has no null,
    // holds what an empty cell gives it, 0.
    struct Case {
        std::string tab;
        int conField;  // the field of Con
        const char* null;
    };
    const Case cases[] = {
        {points, 2, ""}, {TestFolder() + "nulls_POINTS_ALL.tab", 5, "0.000"}, {job, 4, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        const OgrTable table = ReadWithOgr(c.tab);
        ASSERT_TRUE(table.opened);
        ASSERT_EQ(table.values.size(), 3u);
        const std::vector<std::string> con = {
            table.values[0][c.conField], table.values[1][c.conField], table.values[2][c.conField]};
        EXPECT_EQ(TextToDouble(con[0], 0), 12.5);
        EXPECT_EQ(con[1], c.null);
        EXPECT_EQ(con[2], c.null) << "both written forms of the null alike";
        EXPECT_EQ(table.geometries.size(), 3u);
    }
    // The flight paths leave out L200 and L300, whose only records have no position.
    for (TMenuItem* item : {viewer->MenuSaveFlightPath, viewer->SaveFlightPathFromTableGrid1}) {
        SCOPED_TRACE(item->Name());
        const std::string output = TestFolder() + item->Name() + ".tab";
        Export(item, output, "Completed OK");
        const OgrTable paths = ReadWithOgr(output);
        ASSERT_TRUE(paths.opened);
        ASSERT_EQ(paths.values.size(), 2u);
        EXPECT_EQ(paths.values[0][0], "L100");
        EXPECT_EQ(paths.values[1][0], "L400");
    }
}

TEST(ViewerMapInfoExports, MissingRolesAndCancelledDialogsWriteNothing) {
    auto viewer = SurveyViewer();
    viewer->ComboBoxLine->SetItemIndex(-1);
    TestUi().Expect(UiKind::Message, "Error! make sure the Line, X and Y are selected correctly!");
    viewer->MenuSaveFlightPath->Click();
    TestUi().VerifyAndReset();
    viewer->ComboBoxLine->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(-1);
    TestUi().Expect(UiKind::Message, "Error! make sure the X and Y are selected correctly!");
    viewer->MenuSaveMITabpoints->Click();
    TestUi().VerifyAndReset();
    viewer->ComboBoxY->SetItemIndex(2);
    // Cancel at the chooser: nothing written, nothing said.
    TestUi().Expect(UiKind::SaveFile, "Save MapInfo Table", UiAnswer::Text(TestFolder() + "x.tab"));
    TestUi().Expect(UiKind::Modal, "Choose Projection/Datum", UiAnswer::Form([](TForm& form) {
                        dynamic_cast<TProjectionChooser&>(form).ButtonCancel->Click();
                    }));
    viewer->SaveFlightPathFromTableGrid1->Click();
    TestUi().VerifyAndReset();
    EXPECT_FALSE(PathExists(TestFolder() + "x.tab"));
}

TEST(ViewerMapInfoExports, TablesOverTheLoadedFileAreRefused) {
    auto viewer = SurveyViewer("survey.dat", kSurvey);
    const std::string input = TestFolder() + "survey.dat";
    for (TMenuItem* item : {viewer->MenuSaveFlightPath, viewer->MenuSaveMITabpoints,
                            viewer->SaveFlightPathFromTableGrid1}) {
        Export(item, TestFolder() + "survey.tab", "Can't overwrite the loaded file: " + input);
        EXPECT_EQ(ReadTestFile(input), kSurvey);
        EXPECT_FALSE(PathExists(TestFolder() + "survey.tab"));
    }
    TestUi().Expect(UiKind::SaveFile, "Save MapInfo Table",
                    UiAnswer::Text(TestFolder() + "survey.tab"));
    TestUi().Expect(UiKind::Message, "Can't overwrite the loaded file: ");
    viewer->ExtractHoleIDs1->Click();
    TestUi().VerifyAndReset();
}

TEST(ViewerMapInfoExports, MakeTabCommandsShowTheirLog) {
    auto viewer = SurveyViewer();
    for (TMenuItem* item : {viewer->SaveMapInfoLinesPoints1, viewer->SaveMapInfoPointsALLCols1}) {
        const std::string out = TestFolder() + item->Name() + ".tab";
        TestUi().Expect(UiKind::SaveFile, "Save MapInfo Table", UiAnswer::Text(out));
        ExpectChooserOk();
        TestUi().Expect(UiKind::Message);
        item->Click();
        ASSERT_EQ(TestUi().Texts(UiKind::Message).size(), 1u);
        EXPECT_FALSE(TestUi().Texts(UiKind::Message)[0].empty());
        TestUi().VerifyAndReset();
        const OgrTable table = ReadWithOgr(out);
        ASSERT_TRUE(table.opened) << item->Name();
        EXPECT_EQ(CoordSysOf(out).rfind(kZone54, 0), 0u) << CoordSysOf(out);
        // Lines for the lines command (the blank line value included), a point per record
        // for the points command.
        EXPECT_EQ(table.values.size(), item == viewer->SaveMapInfoLinesPoints1 ? 3u : 4u);
    }
}

TEST(ViewerMapInfoExports, PointsAndAllColumnPoints) {
    auto viewer = SurveyViewer();
    viewer->CheckBoxNoPromptsMIPoints->SetChecked(false);
    viewer->ComboBoxLinkCol->SetItemIndex(3);
    const std::string points = TestFolder() + "points.tab";
    Export(viewer->MenuSaveMITabpoints, points, "Completed OK");
    const OgrTable table = ReadWithOgr(points);
    ASSERT_TRUE(table.opened);
    EXPECT_EQ(table.names, (std::vector<std::string>{"East", "North", "Link"}));
    EXPECT_EQ(table.widths[2], 254);  // no statistics yet
    EXPECT_EQ(table.values.size(), 4u);

    // All columns: the statistics are asked for first; No stops.
    TestUi().Expect(UiKind::MessageBox, "Calculate stats and continue?",
                    UiAnswer::Button(MsgResult::No));
    viewer->SaveMITabALLPoints1->Click();
    TestUi().VerifyAndReset();
    const std::string all = TestFolder() + "all.tab";
    TestUi().Expect(UiKind::MessageBox, "Calculate stats and continue?",
                    UiAnswer::Button(MsgResult::Yes));
    Export(viewer->SaveMITabALLPoints1, all, "Completed OK");
    const OgrTable allTable = ReadWithOgr(all);
    ASSERT_TRUE(allTable.opened);
    EXPECT_EQ(allTable.names,
              (std::vector<std::string>{"East", "North", "Line", "X", "Y", "Link"}));
    EXPECT_EQ(allTable.values.size(), 4u);

    // With statistics the link field is as wide as the longest link.
    Export(viewer->MenuSaveMITabpoints, points, "Completed OK");
    EXPECT_EQ(ReadWithOgr(points).widths[2], 6);

    // No prompts: the proposed name and the chooser's restored clause, no message.
    viewer->CheckBoxNoPromptsMIPoints->SetChecked(true);
    viewer->SaveMITabALLPoints1->Click();
    EXPECT_TRUE(TestUi().Log().empty());
    const std::string quiet = TestFolder() + "survey_POINTS_ALL.tab";
    ASSERT_TRUE(ReadWithOgr(quiet).opened);
    EXPECT_EQ(CoordSysOf(quiet).rfind(kZone54, 0), 0u) << CoordSysOf(quiet);
}

TEST(ViewerMapInfoExports, NoPromptPointsAskForTheListWhenTheSearchFindsNone) {
    auto viewer = SurveyViewer();
    viewer->CheckBoxNoPromptsMIPoints->SetChecked(true);
    // The remembered list moved away, and no other list where the search looks.
    const std::string moved = TestFolder() + "moved/MAPINFOW.PRJ";
    std::filesystem::create_directories(TestFolder() + "moved");
    std::filesystem::rename(RegReadString(ProjectionList::kFileValue, ProjectionList::kSection),
                            moved);
    ::setenv("XDG_DATA_HOME", (TestFolder() + "xdg-data").c_str(), 1);
    std::filesystem::create_directories(TestFolder() + "program");
    {
        ScopedTestHook noList(SetProgramFilesFolderForTests, TestFolder() + "program/");
        TestUi().Expect(UiKind::OpenFile, "Select MapInfo Projection File",
                        UiAnswer::Files({moved}));
        viewer->SaveMITabALLPoints1->Click();
        TestUi().VerifyAndReset();
    }
    ::unsetenv("XDG_DATA_HOME");
    const std::string quiet = TestFolder() + "survey_POINTS_ALL.tab";
    ASSERT_TRUE(ReadWithOgr(quiet).opened);
    EXPECT_EQ(CoordSysOf(quiet).rfind(kZone54, 0), 0u) << CoordSysOf(quiet);
}

TEST(ViewerMapInfoExports, HoleIdsOfAListOfPaths) {
    UseTestProjections();
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("holes.txt",
                                   "C:\\data\\DH123\\DH123_las_v2.las\r\n"
                                   "\"/my data/DH7.las\"\r\n"),
                     false);
    const std::string out = TestFolder() + "holes.tab";
    TestUi().Expect(UiKind::SaveFile, "Save MapInfo Table", UiAnswer::Text(out));
    TestUi().Expect(UiKind::Message, "Completed OK");
    viewer->ExtractHoleIDs1->Click();
    TestUi().VerifyAndReset();
    const OgrTable table = ReadWithOgr(out);
    ASSERT_EQ(table.values.size(), 2u);
    EXPECT_EQ(table.values[1], (std::vector<std::string>{"/my data/DH7.las", "DH7", "my data"}));
}

TEST(ViewerLatLong, ZoneAnswers) {
    struct Case {
        const char* name;
        UiAnswer answer;
        int newColumns;
        const char* longitude;  // the start of the first longitude: the zone's meridian
    };
    const Case cases[] = {
        {"54", UiAnswer::Text("54"), 2, "141."},
        {"x", UiAnswer::Text("x"), 0, ""},
        {"0", UiAnswer::Text("0"), 0, ""},
        {"61", UiAnswer::Text("61"), 0, ""},
        {"Cancel: zone 53", UiAnswer::Refuse(), 2, "135."},
    };
    for (const Case& c : cases) {
        auto viewer = MakeViewer();
        viewer->Show();
        viewer->LoadFile(WriteTestFile("mga.csv", "E,N\r\n500000,7000000\r\n"), false);
        viewer->ComboBoxX->SetItemIndex(0);
        viewer->ComboBoxY->SetItemIndex(1);
        TestUi().Expect(UiKind::InputQuery, "Enter MGA Zone:", c.answer);
        viewer->AddLatLong1->Click();
        TestUi().VerifyAndReset();
        TStringGrid& grid = GridOf(*viewer);
        EXPECT_EQ(grid.ColCount(), 2 + c.newColumns) << c.name;
        if (c.newColumns == 0)
            continue;
        EXPECT_EQ(grid.Cell(2, 0), "Long");
        EXPECT_EQ(grid.Cell(3, 0), "Lat");
        // The zone's central meridian (53: 135 degrees, 54: 141), 12 decimals.
        EXPECT_EQ(grid.Cell(2, 1).substr(0, 4), c.longitude) << c.name;
        EXPECT_EQ(grid.Cell(2, 1).size() - grid.Cell(2, 1).find('.') - 1, 12u);
        // A second run appends a second pair.
        TestUi().Expect(UiKind::InputQuery, "Enter MGA Zone:", c.answer);
        viewer->AddLatLong1->Click();
        TestUi().VerifyAndReset();
        EXPECT_EQ(grid.ColCount(), 6);
        EXPECT_EQ(grid.Cell(4, 1), grid.Cell(2, 1));
    }
}

TEST(ViewerLatLong, KmlOfATableThatIsNoMapInfoTableWritesNothing) {
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("mga.csv", "E,N\r\n500000,7000000\r\n"), false);
    // Not a MapInfo table: nothing to overlay, nothing said, whatever the answer.
    for (const UiAnswer& answer : {UiAnswer::Refuse(), UiAnswer::Text("54")}) {
        TestUi().Expect(UiKind::InputQuery, "Enter MGA Zone:", answer);
        viewer->MIImageSaveKML1->Click();
        TestUi().VerifyAndReset();
    }
    EXPECT_TRUE(ListFolder(TestFolder(), "*.kml").empty());
}

TEST(ViewerLatLong, KmlBesideARasterTable) {
    TBitmap picture(20, 10);
    ASSERT_TRUE(picture.SaveToFile(TestFolder() + "map.png"));
    const std::string table = WriteTestFile(
        "map.tab",
        "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n \r\nDefinition Table\r\n"
        "  File \"map.png\"\r\n  Type \"RASTER\"\r\n"
        "  (400000,7000000) (0,0) Label \"Pt 1\",\r\n"
        "  (600000,7100000) (19,9) Label \"Pt 2\",\r\n"
        "  (400000,7100000) (0,9) Label \"Pt 3\"\r\n"
        "  CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000\r\n"
        "  Units \"m\"\r\n");
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->LoadFile(table, false);
    // The table names its zone (central meridian 135: zone 53): nothing to ask.
    viewer->MIImageSaveKML1->Click();
    TestUi().VerifyAndReset();
    const std::string kml = ReadTestFile(TestFolder() + "map.kml");
    EXPECT_NE(kml.find("<href>map.png</href>"), std::string::npos) << kml;
    EXPECT_NE(kml.find("<name>map</name>"), std::string::npos) << kml;

    // A table whose CoordSys names no central meridian is placed in the zone typed.
    std::string text = ReadTestFile(table);
    text.replace(text.find(", \"m\", 135"),
                 std::string(", \"m\", 135, 0, 0.9996, 500000, 10000000").size(), "");
    WriteTestFile("map.tab", text);
    viewer->LoadFile(table, false);
    TestUi().Expect(UiKind::InputQuery, "Enter MGA Zone:", UiAnswer::Text("54"));
    viewer->MIImageSaveKML1->Click();
    TestUi().VerifyAndReset();
    EXPECT_NE(ReadTestFile(TestFolder() + "map.kml").find("\t\t\t139.99"), std::string::npos);
}

TEST(ViewerMapInfoExports, VectorsFromTheGrid) {
    auto viewer = SurveyViewer("vectors.csv", "Name,X1,Y1,X2,Y2\r\na,0,0,3,4\r\nsame,5,5,5,5\r\n");
    viewer->PageControl1->SetActivePage(viewer->TabSheetOutputTools);
    // Y2 follows Y1 into the next column; X2 takes X1's.
    viewer->ComboBoxPX1->SetItemIndex(1);
    viewer->ComboBoxPX1Change(viewer->ComboBoxPX1);
    EXPECT_EQ(viewer->ComboBoxPX2->ItemIndex(), 1);
    viewer->ComboBoxPY1->SetItemIndex(4);
    viewer->ComboBoxPY1Change(viewer->ComboBoxPY1);
    EXPECT_EQ(viewer->ComboBoxPY2->ItemIndex(), -1);
    TestUi().Expect(UiKind::Message, "Error! make sure the X and Y are selected correctly!");
    viewer->Button7->Click();
    TestUi().VerifyAndReset();

    viewer->ComboBoxPY1->SetItemIndex(2);
    viewer->ComboBoxPX2->SetItemIndex(3);
    viewer->ComboBoxPY2->SetItemIndex(4);
    viewer->CheckBoxSaveAllFields->SetChecked(true);
    const std::string out = TestFolder() + "vectors_MapInfo.tab";
    TestUi().Expect(UiKind::SaveFile, "Save MapInfo Table", UiAnswer::Text(out));
    ExpectChooserOk();
    TestUi().Expect(UiKind::Message, "Saving MI table - Completed OK");
    viewer->Button7->Click();
    TestUi().VerifyAndReset();
    const OgrTable table = ReadWithOgr(out);
    ASSERT_TRUE(table.opened);
    EXPECT_EQ(table.names, (std::vector<std::string>{"Name", "X1", "Y1", "X2", "Y2", "Length_m"}));
    ASSERT_EQ(table.values.size(), 2u);
    EXPECT_EQ(table.values[0][5], "5");
    EXPECT_EQ(table.geometries[1], wkbPoint);
    const std::string log = viewer->MemoMIOutput->Text();
    EXPECT_NE(log.find("Save File: " + out), std::string::npos);
    EXPECT_NE(log.find("Projection : " + std::string("CoordSys")), std::string::npos);
    EXPECT_NE(log.find("Adding all field data"), std::string::npos);
    EXPECT_NE(log.find("Saving MI table - Completed OK"), std::string::npos);
}

// Real tables with eastings and northings exported as points (with every column, too) and,
// where they have a line column, as flight paths and MakeTab lines: OGR reads back every
// record whose x and y are numbers, in the order of the file, within a millimetre, and every
// cell of it in the all-columns table. A GDF table's names come from its
// definition and stand in no line of the data file, whose first line is a record.
TEST(ViewerMapInfoExports, RealTablesKeepEveryVertex) {
    struct Case {
        const char* file;
        int x, y, line;  // columns; no line column: points only
    };
    const Case cases[] = {
        {"csv/sample_point_gravity.csv", 0, 1, -1},  // comment lines before the data
        {"csv/grid.csv", 0, 1, -1},
        {"csv/MET_TEM_coordinates.txt", 2, 1, -1},  // tab-separated, degrees
        {"gdf/Example_Gravity_Springfield_1989.dat", 2, 1, -1},
        {"gdf/Example_Mag_Gondwana_200Ma.dat", 12, 13, 0},
        {"gdf/Example_GroundMag_Bedrock_6000BC.dat", 2, 3, 0},
        {"gdf/AusAEM_02_NT&WA_AEM_Tranche1_GA_vsum_inversion.dat", 6, 7, 4},
    };
    UseTestProjections();
    auto viewer = MakeViewer();
    viewer->Show();
    // Without prompts the all-columns table would go beside the real file.
    viewer->CheckBoxNoPromptsMIPoints->SetChecked(false);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        viewer->LoadFile(RealDataPath(c.file), false);
        viewer->ComboBoxX->SetItemIndex(c.x);
        viewer->ComboBoxY->SetItemIndex(c.y);
        viewer->ComboBoxLine->SetItemIndex(c.line);
        viewer->ComboBoxLinkCol->SetItemIndex(-1);
        viewer->ComboBoxColourBy->SetItemIndex(-1);
        const FileGrid& table = *viewer->Table;
        std::vector<std::pair<double, double>> expected;
        std::vector<int> records;
        for (int r = viewer->CSpinEditFirstData->Value() - 1; r < table.rowCount; ++r) {
            const std::string x = table.GetCell(c.x, r);
            const std::string y = table.GetCell(c.y, r);
            if (IsNumberText(x) && IsNumberText(y)) {
                expected.emplace_back(TextToDouble(x, 0), TextToDouble(y, 0));
                records.push_back(r);
            }
        }
        ASSERT_GT(expected.size(), 1u);
        // With every column's statistics made, the all-columns export asks nothing.
        viewer->Table->CalculateStats(-1);

        std::vector<std::pair<TMenuItem*, std::string>> exports = {
            {viewer->MenuSaveMITabpoints, "Completed OK"},
            {viewer->SaveMITabALLPoints1, "Completed OK"}};
        if (c.line >= 0) {
            exports.emplace_back(viewer->MenuSaveFlightPath, "Completed OK");
            exports.emplace_back(viewer->SaveMapInfoLinesPoints1, "Completed");
        }
        for (const auto& [item, done] : exports) {
            SCOPED_TRACE(item->Name());
            const std::string out = TestFolder() + "export" + std::to_string(++n) + ".tab";
            Export(item, out, done);
            const OgrTable written = ReadWithOgr(out);
            std::vector<std::pair<double, double>> read;
            for (const auto& feature : written.vertices)
                read.insert(read.end(), feature.begin(), feature.end());
            ASSERT_EQ(read.size(), expected.size());
            int differing = 0;
            // The all-columns table holds every cell of each record after East and North: a
            // number as the same value, a text as it is.
            for (std::size_t i = 0; item == viewer->SaveMITabALLPoints1 && i < read.size(); ++i) {
                ASSERT_EQ(written.values[i].size(),
                          static_cast<std::size_t>(table.columnCount) + 2);
                for (int col = 0; col < table.columnCount; ++col) {
                    const std::string cell = std::string(Trim(table.GetCell(col, records[i])));
                    const std::string& value = written.values[i][static_cast<std::size_t>(col) + 2];
                    const bool same = written.types[static_cast<std::size_t>(col) + 2] == OFTString
                                          ? value == cell
                                          : TextToDouble(value, 0.5) == TextToDouble(cell, 1.5);
                    if (!same && differing++ < 5)
                        ADD_FAILURE() << "record " << i << " column " << col << ": [" << cell
                                      << "] read back as [" << value << "]";
                }
            }
            for (std::size_t i = 0; i < read.size(); ++i) {
                if ((std::fabs(read[i].first - expected[i].first) > 1e-3 ||
                     std::fabs(read[i].second - expected[i].second) > 1e-3) &&
                    differing++ < 5)
                    ADD_FAILURE() << "vertex " << i << ": " << expected[i].first << ", "
                                  << expected[i].second << " read back as " << read[i].first << ", "
                                  << read[i].second;
            }
        }
    }
}

// Table tools of the Tools, File, MapInfo and grid menus and of the TESTING page, driven
// through their handlers.

#include <filesystem>

#include "RealTables.h"
#include "ViewerFixture.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextLines.h"
#include "platform/forms/DateTime.h"
#include "platform/forms/TDateTimePicker.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TMonthCalendar.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TStatusBar.h"
#include "tableviewer/tools/SpreadsheetExport.h"

namespace {

// Loaded at commas only, so cells keep their blanks.
std::unique_ptr<TCSVMainForm> Viewer(const std::string& name, const std::string& text) {
    // Each call makes its own main form, so no state carries from one test to the next.
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    // The strict-comma flag is set before LoadFile because the load is what reads and splits the
    // file. Cells therefore keep their blanks, and a quoted cell such as "fine sand, brown" stays
    // one field.
    viewer->MenuLoadusingStrictComma->SetChecked(true);
    viewer->LoadFile(WriteTestFile(name, text), false);
    return viewer;
}

}  // namespace

TEST(ViewerTools, JoinsOfferTheirFileEvenAfterACancelledStationDialog) {
    auto viewer = Viewer("stations.csv", "stn,v\r\n100,1\r\n200,2\r\n");
    // Column 0 ("stn") becomes the link column that the join commands match on.
    viewer->ComboBoxLinkCol->SetItemIndex(0);
    const std::string table = TestFolder() + "stations.csv";
    // The station dialog is refused and so is the save dialog. The save dialog's FileName is
    // checked afterwards, so it must have been proposed before the dialog opened, whatever the
    // first answer was.
    TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Refuse());
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Refuse());
    viewer->AddCoordinates1Click(viewer->AddCoordinates1);
    // The proposal is the table's full path with "_COORDS.csv" appended, e.g.
    // ".../stations.csv_COORDS.csv", not a name with the extension replaced.
    EXPECT_EQ(viewer->SaveDialogFromTo->FileName, table + "_COORDS.csv");

    // The table's own file is refused as the output.
    TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Refuse());
    // Answering with the loaded table's own path must bring the refusal message. The unchanged
    // file content below shows nothing was written.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(table));
    TestUi().Expect(UiKind::Message, "Can't overwrite the loaded file: " + table);
    viewer->AddSample1Click(viewer->AddSample1);
    EXPECT_EQ(ReadTestFile(table), "stn,v\r\n100,1\r\n200,2\r\n");
}

TEST(ViewerTools, ListingOfSelectedPathsOpensInANewViewer) {
    // The viewer is owned by a component so the new listing form can be found among the owner's
    // components.
    TComponent owner(nullptr);
    auto* viewer = MakeForm<TCSVMainForm>(&owner, false);
    viewer->Show();
    const std::string file = WriteTestFile("a.txt", "abc");
    viewer->LoadFile(WriteTestFile("paths.csv", "path\r\n" + file + "\r\n" + TestFolder() + "\r\n"),
                     false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    // The selection covers column 0 of the two data rows: the file path and the folder path.
    GridOf(*viewer).SetSelection({0, 1, 0, 2});
    viewer->SplitFiletoDrivePathNameExt1Click(viewer->SplitFiletoDrivePathNameExt1);
    // Component 0 is the viewer itself, and component 1 must be the listing it opened.
    ASSERT_EQ(owner.ComponentCount(), 2);
    auto* listing = dynamic_cast<TCSVMainForm*>(owner.Components(1));
    ASSERT_NE(listing, nullptr);
    TStringGrid& grid = GridOf(*listing);
    // One header row plus one row per selected path.
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(0, 0), "Link");
    EXPECT_EQ(grid.Cell(0, 1), file);
    // The listing's first column holds the paths and is made its link column, as for a file table
    // from the clipboard.
    EXPECT_EQ(listing->ComboBoxLinkCol->ItemIndex(), 0);
    EXPECT_EQ(listing->PageControl1->ActivePage(), listing->TabSheetCSVData);
}

TEST(ViewerTools, GridSamplingReportsInTheStatusBar) {
    auto viewer = Viewer("p.csv", "x,y\r\n1,2\r\n");
    viewer->ComboBoxX->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(1);
    // A refused open dialog must end the command with a status text, not a message box.
    TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Refuse());
    viewer->Samplegridvalues1Click(viewer->Samplegridvalues1);
    EXPECT_EQ(viewer->StatusBar1->SimpleText(), "No grid selected - Nothing done!");
    const std::string broken = WriteTestFile("broken.grd", "not a grid");
    // A file that is not a grid ends with a different status. The column count check shows no
    // sampled column was added.
    TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Files({broken}));
    // Allow lets a message box appear without requiring one, so the test does not depend on
    // whether the grid reader shows one.
    TestUi().Allow(UiKind::MessageBox);
    viewer->Samplegridvalues1Click(viewer->Samplegridvalues1);
    EXPECT_EQ(viewer->StatusBar1->SimpleText(), "Problem with grid file - Nothing done!");
    EXPECT_EQ(GridOf(*viewer).ColCount(), 2);
    // No open-dialog answer is queued here, so the index check must end the command before it asks
    // for a grid.
    viewer->ComboBoxY->SetItemIndex(-1);
    viewer->Samplegridvalues1Click(viewer->Samplegridvalues1);
    EXPECT_EQ(viewer->StatusBar1->SimpleText(), "Incorrect X and Y Index set!");
}

TEST(ViewerTools, RecordIndexPivotAndLastNonEmptyCell) {
    auto viewer = Viewer("r.csv", "a,b\r\n1,2\r\n3,4\r\n");
    // Two columns before the call, so the index lands in column 2, with "RowNo" in the name row
    // and 1 and 2 in the records.
    viewer->AddRecordIndexField1Click(viewer->AddRecordIndexField1);
    EXPECT_EQ(ColumnOf(GridOf(*viewer), 2), "RowNo|1|2");
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    // The pivot turns columns into rows, so the index column comes back as row 2.
    viewer->PivotTable1Click(viewer->PivotTable1);
    EXPECT_EQ(RowText(GridOf(*viewer), 2), "RowNo|1|2");
    // The output name is the loaded path with "fixed.txt" appended, not a replaced extension.
    const std::string out = TestFolder() + "r.csvfixed.txt";
    TestUi().Expect(UiKind::Message, "Completed Fix, Save To File: " + out);
    viewer->LastNonEmptyCell1Click(viewer->LastNonEmptyCell1);
    // On a table with no empty cells the written text equals the loaded file.
    EXPECT_EQ(ReadTestFile(out), "a,b\r\n1,2\r\n3,4\r\n");
}

// Before, a LAS log's units row took the number 1 and its first depth step 2: every saved
// index stood one above its record's.
TEST(ViewerTools, RecordIndexNumbersTheRecordsFromOne) {
    // The CSV numbers its records 1 and 2. In the LAS log the units row must get an empty index,
    // so the depth steps still take 1 and 2.
    const struct {
        const char* name;
        const char* text;
        const char* column;
    } cases[] = {
        {"i.csv", "a,b\r\n1,2\r\n3,4\r\n", "RowNo|1|2"},
        {"i.las",
         "~V\r\nVERS. 2.0 :\r\nWRAP. NO :\r\n~C\r\nD.M :\r\nV.CPS :\r\n~A\r\n1 2\r\n3 4\r\n",
         "RowNo||1|2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto viewer = Viewer(c.name, c.text);
        viewer->AddRecordIndexField1Click(viewer->AddRecordIndexField1);
        const TStringGrid& grid = GridOf(*viewer);
        // The index is the last column, whatever the number of columns the format loads.
        EXPECT_EQ(ColumnOf(grid, grid.ColCount() - 1), c.column);
    }
}

TEST(ViewerTools, SaveGdfWritesDefinitionAndData) {
    // The name holds '-', ' ', '(' and ')'. In the expected definition the dash and brackets
    // become '_' and the blank stays, giving "Mag_TMI _nT_".
    auto viewer = Viewer("mag.csv", "Mag-TMI (nT),count\r\n-1234.56,1234\r\n12.5,7\r\n");
    // The definition is expected beside the data as "mag.dfn", so its name comes from the chosen
    // ".DAT" path with the extension replaced.
    const std::string dat = TestFolder() + "mag.DAT";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(dat));
    TestUi().Expect(UiKind::Message, "Completed OK!");
    viewer->MenuSaveGDFClick(viewer->MenuSaveGDF);
    EXPECT_EQ(ReadTestFile(TestFolder() + "mag.dfn"),
              "DEFN 1 ST=RECD,RT=;Mag_TMI _nT_:F10.2:NULL=-99999.99,NAME=Mag_TMI _nT_\r\n"
              "DEFN 2 ST=RECD,RT=;count:I6:NULL=-9999,NAME=count\r\n");
    // F10.2 pads "-1234.56" to ten characters and writes "12.5" as "12.50". I6 right-aligns the
    // integers in six characters.
    EXPECT_EQ(ReadTestFile(dat), "  -1234.56  1234\r\n     12.50     7\r\n");

    // The loaded file is never an output.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(TestFolder() + "mag.csv"));
    // Choosing the loaded CSV as output must be refused, and the file must keep its bytes.
    TestUi().Expect(UiKind::Message,
                    "Can't overwrite the loaded file: " + TestFolder() + "mag.csv");
    viewer->MenuSaveGDFClick(viewer->MenuSaveGDF);
    EXPECT_EQ(ReadTestFile(TestFolder() + "mag.csv"),
              "Mag-TMI (nT),count\r\n-1234.56,1234\r\n12.5,7\r\n");
}

TEST(ViewerTools, TryDfnLoadNamesATextCopyOfRealData) {
    // The data is copied under a ".txt" name, so the load alone does not pick up the definition:
    // the MapInfo header menu stays disabled until the DFN command runs.
    std::filesystem::copy_file(RealDataPath("gdf/Example_Gravity_Springfield_1989.dat"),
                               TestFolder() + "spring.txt");
    std::filesystem::copy_file(RealDataPath("gdf/Example_Gravity_Springfield_1989.dfn"),
                               TestFolder() + "spring.dfn");
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(TestFolder() + "spring.txt", false);
    EXPECT_FALSE(viewer->MenuSaveMapInfoTabHeader->Enabled());
    viewer->MenuTryDFNLoadClick(viewer->MenuTryDFNLoad);
    EXPECT_TRUE(viewer->MenuSaveMapInfoTabHeader->Enabled());
    // Row 0 now holds the definition's names, and the X column list offers all 13 of them, "Den"
    // being the last at index 12.
    EXPECT_EQ(GridOf(*viewer).Cell(1, 0), "LAT_GDA94");
    EXPECT_EQ(viewer->ComboBoxX->Items()->Strings(12), "Den");
    // The first data row is kept so a second run can show the names were not inserted again as a
    // further row.
    const std::string firstData = RowText(GridOf(*viewer), 1);
    // Again, and on the data file named by its definition at load: the names stay one row.
    viewer->MenuTryDFNLoadClick(viewer->MenuTryDFNLoad);
    EXPECT_EQ(RowText(GridOf(*viewer), 1), firstData);
    // Under the ".dat" name the same data must give the same names and the same first row, whether
    // named at load or by the DFN command.
    std::filesystem::copy_file(RealDataPath("gdf/Example_Gravity_Springfield_1989.dat"),
                               TestFolder() + "spring.dat");
    auto named = MakeViewer<TCSVMainForm>();
    named->Show();
    named->LoadFile(TestFolder() + "spring.dat", false);
    named->MenuTryDFNLoadClick(named->MenuTryDFNLoad);
    EXPECT_TRUE(named->MenuSaveMapInfoTabHeader->Enabled());
    EXPECT_EQ(GridOf(*named).Cell(1, 0), "LAT_GDA94");
    EXPECT_EQ(RowText(GridOf(*named), 1), firstData);
    // The header is written as the table path plus "_.tab". Its File line names only the data
    // file, and it declares 13 fields.
    named->MenuSaveMapInfoTabHeaderClick(named->MenuSaveMapInfoTabHeader);
    const std::string tab = ReadTestFile(TestFolder() + "spring.dat_.tab");
    EXPECT_NE(tab.find("  File \"spring.dat\"\r\n"), std::string::npos) << tab;
    EXPECT_NE(tab.find("  Fields 13\r\n"), std::string::npos) << tab;
    // The viewer that named its ".txt" copy by command also writes all 13 fields.
    viewer->MenuSaveMapInfoTabHeaderClick(viewer->MenuSaveMapInfoTabHeader);
    EXPECT_NE(ReadTestFile(TestFolder() + "spring.txt_.tab").find("  Fields 13\r\n"),
              std::string::npos);
}

TEST(ViewerTools, NameFileBesideTheTableNeverOverItsOwnDefinition) {
    // The expected names, one per line, are the definition's 13 field names in order.
    const std::string springNames =
        "STATION\r\nLAT_GDA94\r\nLONG_GDA94\r\nGRAV_AAGD07\r\nNormal_Grav\r\nAEffectCorr\r\n"
        "Normal_Arav_A_cor\r\nEll_HGT\r\nFAir_Cor\r\nF_A_Anom\r\nBouguer_Corr\r\nBA\r\nDen\r\n";
    std::filesystem::copy_file(RealDataPath("gdf/Example_Gravity_Springfield_1989.dat"),
                               TestFolder() + "spring.dat");
    std::filesystem::copy_file(RealDataPath("gdf/Example_Gravity_Springfield_1989.dfn"),
                               TestFolder() + "spring.dfn");
    // An old name list the definition took precedence over: the save replaces it.
    WriteTestFile("spring.nam", "old\r\n");
    WriteTestFile("pts.dat", "1 2\r\n3 4\r\n");
    WriteTestFile("pts.nam", "E\r\nN\r\n");
    const struct {
        const char* table;
        const char* nam;
        std::string written;  // empty: refused
    } cases[] = {
        {"spring.dat", "spring.nam", springNames},
        {"pts.dat", "pts.nam", ""},
    };
    // An empty "written" means the save must be refused and the name file keep its old text.
    for (const auto& c : cases) {
        auto viewer = MakeViewer<TCSVMainForm>();
        viewer->Show();
        viewer->LoadFile(TestFolder() + c.table, false);
        // DFN tools are enabled whether the names came from a definition or from a name file.
        EXPECT_TRUE(viewer->DFNtools1->Enabled()) << c.table;
        const std::string nam = TestFolder() + c.nam;
        if (c.written.empty())
            TestUi().Expect(UiKind::Message, "Can't overwrite the loaded file: " + nam);
        viewer->Savenamfile1Click(viewer->Savenamfile1);
        EXPECT_EQ(ReadTestFile(nam), c.written.empty() ? "E\r\nN\r\n" : c.written) << c.table;
    }
}

TEST(ViewerTools, ImportArchiveFromTheRealDefinitionText) {
    const std::string dfn = TestFolder() + "spring.dfn";
    std::filesystem::copy_file(RealDataPath("gdf/Example_Gravity_Springfield_1989.dfn"), dfn);
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    // The command sits on the Tools menu.
    EXPECT_EQ(viewer->Savei3files1->Parent(), viewer->ToolsMenu);
    viewer->LoadFile(dfn, false);
    const std::string out = TestFolder() + "spring.i3";
    // The Text page was never opened before this save, so the command has to fill it from the file
    // itself.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(out));
    // The Text page was never opened: the command reads the file into it first.
    viewer->Savei3files1Click(viewer->Savei3files1);
    // Only the first three fields are written "name:format:NAME=..."; the others have two
    // parts, and the two-digit ones start their name before the 20th character.
    EXPECT_EQ(ReadTestFile(out),
              "[IMPORT ARCHIVE]\r\nFILEHEADER\t1\r\n"
              "RECORDFORM\tDELIM,\"\t\",\"\",\"\",\"\\\"\"\"\r\n"
              "SKIPSTRING \"/\"\"\r\n"
              "DATA\t0,,NORMAL,,,,,\nCHAN\tSTATION,LONG,NORMAL,,0,LABEL=\"STATION\"\r\n"
              "DATA\t1,10,NORMAL,,,,,\nCHAN\tLAT_GDA94,DOUBLE,NORMAL,10,0,LABEL=\"LAT_GDA94\"\r\n"
              "DATA\t2,10,NORMAL,,,,,\nCHAN\tLONG_GDA94,DOUBLE,NORMAL,10,0,"
              "LABEL=\"LONG_GDA94\"\r\n");

    // Choosing the loaded definition as output must be refused.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(dfn));
    TestUi().Expect(UiKind::Message, "Can't overwrite the loaded file: " + dfn);
    viewer->Savei3files1Click(viewer->Savei3files1);
    // The earlier archive is removed first, so the existence check shows that a cancelled dialog
    // writes nothing at all.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Refuse());
    std::filesystem::remove(out);
    viewer->Savei3files1Click(viewer->Savei3files1);
    EXPECT_FALSE(FileExists(out));
}

// The file's lines above the label row come first, then the grid's rows from it: a data file
// named by its definition has no line for its name row, so a label row under the names took
// the first record from the file and again from the grid.
TEST(ViewerTools, FixedWidthOfADataFileNamedByItsDefinition) {
    // The definition names the two columns X and Y, and the data file has no name line of its own.
    WriteTestFile("g.dfn", "DEFN 1 ST=RECD,RT=;X:F3.0\r\nDEFN 2 ST=RECD,RT=;Y:F3.0\r\n");
    auto viewer = Viewer("g.dat", "1,2\r\n3,4\r\n");
    const std::string out = TestFolder() + "g.txt";
    // Each save queues the file answer and the timed message naming the output path, then returns
    // what was written.
    const auto save = [&] {
        TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(out));
        TestUi().Expect(UiKind::TimedMessage, out);
        viewer->SavetoFileFixedWidth1Click(viewer->SavetoFileFixedWidth1);
        return ReadTestFile(out);
    };
    // The default width is 11 and values are right-aligned, e.g. ten blanks then "X".
    EXPECT_EQ(save(),
              "          X          Y\r\n          1          2\r\n          3          4\r\n");
    // With the label row at 2 the expected text holds each record once and no name line. The first
    // record is not repeated from both the file and the grid.
    viewer->CSpinEditLabels->SetValue(2);
    EXPECT_EQ(save(), "          1          2\r\n          3          4\r\n");
}

// A GDF survey's values run to 17 characters: in fields of 11 (or of a width clamped to 1)
// each column takes its widest value and a blank, and the file loads again field for field.
TEST(ViewerTools, FixedWidthOfAGdfSurveyReadsBackFieldForField) {
    const std::string data = "gdf/Example_Gravity_Springfield_1989.dat";
    // Both files are copied under their own names, so the data loads already named by its
    // definition.
    for (const std::string& file : {data, std::string("gdf/Example_Gravity_Springfield_1989.dfn")})
        std::filesystem::copy_file(RealDataPath(file),
                                   TestFolder() + std::filesystem::path(file).filename().string());
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(TestFolder() + std::filesystem::path(data).filename().string(), false);
    const TStringGrid& grid = GridOf(*viewer);
    ASSERT_EQ(grid.ColCount(), 13);
    const std::string out = TestFolder() + "survey.txt";
    struct Case {
        const char* option;
        const char* note;  // empty: none
    };
    // "0" and "2000000000" lie outside 1 to 1000. The expected notes say the nearest bound is used
    // instead, and the save still goes ahead.
    for (const Case& c : {Case{"11", ""},
                          Case{"0",
                               "The fixed-width field width \"0\" is outside 1 to 1000: 1 is "
                               "used."},
                          Case{"2000000000",
                               "The fixed-width field width \"2000000000\" is "
                               "outside 1 to 1000: 1000 is used."}}) {
        SCOPED_TRACE(c.option);
        viewer->LabeledEditFixedWidth->SetText(c.option);
        TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(out));
        if (*c.note)
            TestUi().Expect(UiKind::Message, c.note);
        TestUi().Expect(UiKind::TimedMessage, out);
        viewer->SavetoFileFixedWidth1Click(viewer->SavetoFileFixedWidth1);
        TestUi().VerifyAndReset();
        const std::vector<std::string> lines = SplitLines(ReadTestFile(out));
        // One line per grid row, the name row included.
        ASSERT_EQ(static_cast<int>(lines.size()), grid.RowCount());
        // Fixed width: every line as long as the first.
        for (const std::string& line : lines)
            EXPECT_EQ(line.size(), lines[0].size());
        // The file is read back as the viewer reads it, so every cell must match the grid exactly,
        // whatever width was used.
        std::unique_ptr<TabGrid> back = LoadAsTheViewer(out);
        ASSERT_EQ(back->rowCount, grid.RowCount());
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int col = 0; col < grid.ColCount(); ++col)
                ASSERT_EQ(back->GetCell(col, r), grid.CellView(col, r)) << r << "," << col;
    }
    // The option keeps the width used.
    EXPECT_EQ(viewer->LabeledEditFixedWidth->Text(), "1000");
}

// A cell that would not come back as its own field stops the save, naming its column, and no
// file is made.
TEST(ViewerTools, FixedWidthRefusesTextThatWouldSplitAndWritesNothing) {
    // The rock cell holds both a comma and blanks, so in fixed width it would not come back as one
    // field.
    auto viewer = Viewer("bore.csv", "id,rock\r\n007,\"fine sand, brown\"\r\n");
    const std::string out = TestFolder() + "bore.txt";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(out));
    TestUi().Expect(
        UiKind::Message,
        "Not saved in fixed width: column \"rock\" holds \"fine sand, brown\" in row 2: "
        "a blank, comma or quote would part it from its field.");
    viewer->SavetoFileFixedWidth1Click(viewer->SavetoFileFixedWidth1);
    TestUi().VerifyAndReset();
    EXPECT_FALSE(FileExists(out));

    // "Save Formatted" keeps the same rule.
    TestUi().Expect(UiKind::Message, "Not saved in fixed width: column \"rock\"");
    viewer->Button15Click(viewer->Button15);
    TestUi().VerifyAndReset();
    EXPECT_FALSE(FileExists(TestFolder() + "bore_coord_fixed.dat"));
}

TEST(ViewerTools, FixedWidthLeavesNoStaleLinesAndCancelWritesNothing) {
    // Without a table there is nothing to write: no dialog asks for a file.
    auto empty = MakeViewer<TCSVMainForm>();
    empty->SavetoFileFixedWidth1Click(empty->SavetoFileFixedWidth1);
    EXPECT_TRUE(TestUi().Texts(UiKind::SaveFile).empty());

    auto viewer = Viewer("w.csv", "a,b\r\n1,2\r\n3,4\r\n5,6\r\n");
    // Lowering the row count stands for a filter. Only the header and first record may be written,
    // with no trace of the rows beyond the count.
    GridOf(*viewer).SetRowCount(2);  // as after a filter
    const std::string out = TestFolder() + "w.txt";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(out));
    TestUi().Expect(UiKind::TimedMessage, out);
    viewer->SavetoFileFixedWidth1Click(viewer->SavetoFileFixedWidth1);
    EXPECT_EQ(ReadTestFile(out), "          a          b\r\n          1          2\r\n");

    // The distance prompt is refused, so no line file may appear under the name the command would
    // use.
    TestUi().Expect(UiKind::InputQuery, "Min Distance (m):", UiAnswer::Refuse());
    viewer->ComboBoxX->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(1);
    viewer->MakeLinefrompointsepdistance1Click(viewer->MakeLinefrompointsepdistance1);
    EXPECT_FALSE(FileExists(TestFolder() + "w.csv_Line_10000.csv"));

    // The ".mod" file is named by appending to the loaded path, and two lines are expected in
    // exponent form.
    viewer->ContoLogRes1Click(viewer->ContoLogRes1);
    EXPECT_EQ(ReadTestFile(TestFolder() + "w.csv.mod"), " 1.00000E+05\r\n 0.00000E+00\r\n");
}

TEST(ViewerTools, BlockShreddingSavesAndReportsFailures) {
    auto viewer = Viewer("b.txt", "x\r\n");
    // "b.txt" is a file, so no path under "b.txt/" can be created. Both saves must fail, and each
    // must report its own message.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(TestFolder() + "b.txt/out.csv"));
    TestUi().Expect(UiKind::Message, "Unable To Save Block Fixed data file!");
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(TestFolder() + "b.txt/out.des"));
    TestUi().Expect(UiKind::Message, "Unable To Save Block Fixed data Comments File!");
    viewer->Button1Click(viewer->Button1);
    // The second proposal came even after the first save failed.
    EXPECT_EQ(viewer->SaveDialogFromTo->FileName, TestFolder() + "b.txt/out.des");
}

TEST(ViewerTools, TestingPageSummaryAndBits) {
    auto viewer = Viewer("n.txt", "plain\r\n");
    // The summary for one loaded file is one line, starting with its column names "File,ULine".
    viewer->Memo1DblClick(viewer->Memo1);
    ASSERT_EQ(viewer->Memo1->Lines()->Count(), 1);
    EXPECT_EQ(viewer->Memo1->Lines()->Strings(0).substr(0, 10), "File,ULine");
    viewer->Memo3->Clear();
    viewer->Memo3DblClick(viewer->Memo3);
    EXPECT_EQ(viewer->Memo3->Lines()->Strings(8), "34: 1 0 0 0 1 ");
}

TEST(ViewerTools, SpreadsheetOpensTheExportedWorkbook) {
    auto viewer = Viewer("sheet.csv", "a,b\r\n1,x\r\n");
    // Copying to the clipboard is allowed but not required. Opening the document is expected once.
    TestUi().Allow(UiKind::SetClipboard);
    TestUi().Expect(UiKind::OpenDocument);
    viewer->Excel1Click(viewer->Excel1);
    const std::vector<std::string> opened = TestUi().Texts(UiKind::OpenDocument);
    ASSERT_EQ(opened.size(), 1u);
    // Workbooks go to a fixed export folder with a running number: the first is "sheet-1.xlsx" and
    // the next "sheet-2.xlsx".
    EXPECT_NE(opened[0].find("/Zandrel/exports/sheet-1.xlsx"), std::string::npos) << opened[0];
    EXPECT_TRUE(FileExists(opened[0]));
    // Where it went is said in any case: the workbook sits in a folder the user never chose.
    EXPECT_EQ(viewer->StatusBar1->SimpleText(), "Spreadsheet written to: " + opened[0]);

    // With no program to open it, the user is told where the workbook was written.
    TestUi().Expect(UiKind::OpenDocument, "", UiAnswer::Refuse());
    TestUi().Expect(UiKind::Message, "/Zandrel/exports/sheet-2.xlsx");
    viewer->Excel1Click(viewer->Excel1);
}

TEST(ViewerTools, SpreadsheetRefusesATableWiderThanASheet) {
    // A file as wide as a sheet, then one column more from a tool (no file that wide
    // loads).
    auto viewer = Viewer("wide.csv", std::string(kMaxSheetColumns - 1, ',') + "\r\n");
    ASSERT_EQ(viewer->Table->columnCount, kMaxSheetColumns);
    // A column added in the grid, as the record index adds one, is the table's too.
    GridOf(*viewer).SetColCount(kMaxSheetColumns + 1);
    GridOf(*viewer).SetCell(kMaxSheetColumns, 0, "added");
    TestUi().Allow(UiKind::SetClipboard);
    TestUi().Expect(UiKind::Message,
                    "Table too large for a spreadsheet (at most 1048576 rows and 16384 columns)");
    viewer->Excel1Click(viewer->Excel1);
    // The refusal must leave the export folder absent or empty: no partial workbook.
    EXPECT_FALSE(FolderExists(SpreadsheetExportFolder()) &&
                 !std::filesystem::is_empty(SpreadsheetExportFolder()));
}

TEST(ViewerTools, ExecProgramPassesTheCellAsOneArgument) {
    // The cell has blanks around it and one inside. The started program must get it trimmed, as a
    // single argument with the inner blank kept.
    auto viewer = Viewer("cmd.csv", "path\r\n  /data/my survey.csv  \r\n");
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    GridOf(*viewer).SetSelection({0, 1, 0, 1});
    // A program path that does not exist starts nothing, and no start is logged.
    viewer->LabeledEditExecProgram1->SetText(TestFolder() + "missing program");
    viewer->ExecProgram11Click(viewer->ExecProgram11);
    EXPECT_TRUE(TestUi().Texts(UiKind::StartProgram).empty());

    // An existing file, even an empty one, is enough for a start to be attempted.
    const std::string program = WriteTestFile("my viewer", "");
    viewer->LabeledEditExecProgram1->SetText(program);
    TestUi().Expect(UiKind::StartProgram, program);
    viewer->ExecProgram11Click(viewer->ExecProgram11);
    const UiInteraction& started = TestUi().Log().back();
    ASSERT_FALSE(started.args.empty());
    EXPECT_EQ(started.args[0], "/data/my survey.csv");

    // A refused start must report the whole command line that was tried.
    TestUi().Expect(UiKind::StartProgram, program, UiAnswer::Refuse());
    TestUi().Expect(UiKind::Message, "Unable to run '" + program + " /data/my survey.csv'");
    viewer->ExecProgram11Click(viewer->ExecProgram11);

    // A cell that starts with '-' or '+' reaches the program as a file name, never as an
    // option or a command (vi runs "+!touch pwned").
    for (const std::string cell : {"--output=/home/me/.bashrc", "+!touch pwned"}) {
        // The leading blank is trimmed first, then "./" is put in front. "--output=..." and
        // "+!touch pwned" thus reach the program as relative file names.
        GridOf(*viewer).SetCell(0, 1, " " + cell);
        TestUi().Expect(UiKind::StartProgram, program);
        viewer->ExecProgram11Click(viewer->ExecProgram11);
        ASSERT_FALSE(TestUi().Log().back().args.empty());
        EXPECT_EQ(TestUi().Log().back().args[0], "./" + cell);
    }
}

TEST(ViewerTools, DatesFollowTheCalendarAndTheJulianField) {
    auto viewer = MakeViewer<TCSVMainForm>();
    // The first click sets the first date. The click whose second argument is true sets the second
    // date.
    viewer->MonthCalendar1->ClickDay(EncodeDate(2000, 1, 1), false);
    viewer->MonthCalendar1->ClickDay(EncodeDate(2000, 1, 11), true);
    EXPECT_EQ(viewer->DateTimePicker1->Date(), EncodeDate(2000, 1, 1));
    EXPECT_EQ(viewer->DateTimePicker2->Date(), EncodeDate(2000, 1, 11));
    // 2000-01-01 is Julian day 2451545, so 2000-01-11 is 2451555. The day count is their
    // difference, 10, and January 1 is day 1 of its year.
    EXPECT_EQ(viewer->EditJulian1->Text(), "2451545");
    EXPECT_EQ(viewer->EditJulian2->Text(), "2451555");
    EXPECT_EQ(viewer->EditDayCount->Text(), "10");
    EXPECT_EQ(viewer->EditDayInYear->Text(), "1");

    // Julian day 2299160 is expected to give 4 October 1582, and the field keeps the number as
    // typed.
    viewer->EditJulian1->SetText("2299160");
    viewer->EditJulian1DblClick(viewer->EditJulian1);
    EXPECT_EQ(viewer->DateTimePicker1->Date(), EncodeDate(1582, 10, 4));
    EXPECT_EQ(viewer->EditJulian1->Text(), "2299160");
    // Text, a day too early and a day too far all bring the message. The first date stays at
    // 1582-10-04.
    for (const char* text : {"abc", "1", "9999999"}) {
        viewer->EditJulian1->SetText(text);
        TestUi().Expect(UiKind::Message, "No date for Julian day ");
        viewer->EditJulian1DblClick(viewer->EditJulian1);
        EXPECT_EQ(viewer->DateTimePicker1->Date(), EncodeDate(1582, 10, 4)) << text;
    }
    // Setting the picker updates the Julian field: 1 January of year 1 gives 1721424.
    viewer->DateTimePicker1->SetDate(EncodeDate(1, 1, 1));
    EXPECT_EQ(viewer->DateTimePicker1->Date(), EncodeDate(1, 1, 1));
    EXPECT_EQ(viewer->EditJulian1->Text(), "1721424");
}

// "Save to File" of every real table the viewer opens, loaded again: the grid comes back
// cell for cell, byte for byte (names, units rows, comments, empty cells, line breaks and
// blanks inside cells, nulls as the file wrote them) and at the same size.
TEST(ViewerTools, SaveToFileOfEveryRealTableLoadsBackTheSameGrid) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    int n = 0;
    for (const std::string& file : RealTableFiles()) {
        SCOPED_TRACE(file);
        // Each real file's load may show its own notices. They are queued before the load and
        // checked right after it.
        ExpectLoadNotices(file);
        viewer->LoadFile(RealDataPath(file), false);
        TestUi().VerifyAndReset();
        const TStringGrid& grid = GridOf(*viewer);
        ASSERT_GT(grid.RowCount(), 1);
        // The cells are copied out before the save, because reloading the output replaces the grid
        // they came from.
        std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(grid.RowCount()));
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c)
                cells[static_cast<std::size_t>(r)].push_back(grid.Cell(c, r));
        const int columns = grid.ColCount();

        const std::string out = TestFolder() + "saved" + std::to_string(++n) + ".csv";
        TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(out));
        viewer->SaveToFile1Click(viewer->SaveToFile1);
        TestUi().VerifyAndReset();
        viewer->LoadFile(out, false);
        const TStringGrid& back = GridOf(*viewer);
        ASSERT_EQ(back.RowCount(), static_cast<int>(cells.size()));
        ASSERT_EQ(back.ColCount(), columns);
        int differing = 0;
        for (int r = 0; r < back.RowCount(); ++r) {
            for (int c = 0; c < columns; ++c) {
                const std::string& cell =
                    cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                // Only the first five differences are printed per file, but "differing" counts
                // every one for the final check.
                if (back.Cell(c, r) != cell && differing++ < 5)
                    ADD_FAILURE() << "row " << r << " column " << c << ": [" << cell
                                  << "] read back as [" << back.Cell(c, r) << "]";
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

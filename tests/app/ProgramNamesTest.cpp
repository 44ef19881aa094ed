// The files the program names itself beside the user's data (or in the user's cache), with
// a link planted at each name by whoever prepared the folder: the file the link names stays
// as it was, whatever the command writes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../mainwindow/CommandsFixture.h"
#include "RasterTabText.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "app/ProgramLinks.h"
#include "grid/GridDataDB.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/TFormXYPlot.h"

namespace {

namespace fs = std::filesystem;

// What a shell runs when it starts: a text written into it would be run too.
const std::string kStartupFile = "export PATH=/usr/bin\n";

// The one square written into the overlay table that the clip case uses.
const Square kBlock{996, 1996, 28, "N1", 12};

// symlink_status examines the link itself rather than its target, so a link whose target exists
// still counts as a link.
bool IsLink(const std::string& path) {
    return fs::is_symlink(fs::symlink_status(path));
}

// The grid browser and the table viewer linked as the program links them: the names either
// window makes are written in one program.
class ProgramNames : public CommandsTest {
  protected:
    // The program's links are installed after the base fixture's set-up, so the form and viewer
    // the test makes are linked as the program links them.
    void SetUp() override {
        CommandsTest::SetUp();
        InstallProgramLinks();
    }
};

// For each case, a symbolic link to a shell startup file is planted at the name a command writes,
// and the command is run. The startup file must stay unchanged, and the case's replaced flag says
// whether the link may be replaced.
TEST_F(ProgramNames, ALinkAtANameTheProgramMakesNeverReachesTheFileItNames) {
    struct Case {
        const char* name;
        std::string at;  // the name the program writes, where the link is planted
        std::function<void()> write;
        // The program's file takes the link's place; else the link stays and nothing is
        // written there.
        bool replaced;
    };
    Make();
    // All cases share this form and the viewer below, and they run in order, so these settings
    // hold for every case.
    form->UseAutoClipNames1->SetChecked(false);
    form->CheckBoxGreyScale->SetChecked(false);
    form->CheckBoxHistogram->SetChecked(false);
    // Several viewer cases call no load and work on the table an earlier case loaded, so the order
    // of the cases matters.
    std::unique_ptr<TCSVMainForm> viewer(MakeForm<TCSVMainForm>(nullptr, false));
    viewer->Show();
    // Two columns, a and b, and one record, written with CR LF; the backup and .nam checks compare
    // against this exact text.
    const std::string table = WriteTestFile("data/edit.csv", "a,b\r\n1,2\r\n");
    // The raster table names a picture path from another system, with survey.png beside it. The
    // first case expects loading to keep the text as it was in survey.tab_bak.
    const std::string raster = WriteTestFile("data/survey.tab", RasterTab("C:\\maps\\old.jpg"));
    WriteTestFile("data/survey.png", "picture");
    // Loads a table into the viewer, with its first two columns as X and Y.
    const auto load = [&](const std::string& path) {
        // The tools run before may have changed the table; those edits are let go.
        if (viewer->TableEditsUnsaved())
            TestUi().Expect(UiKind::MessageBox,
                            "The table has edits that are not saved. Discard them?",
                            UiAnswer::Button(MsgResult::Yes));
        // The second argument is passed as false, and the X and Y columns are then chosen by
        // index, 0 and 1.
        viewer->LoadFile(path, false);
        viewer->ComboBoxX->SetItemIndex(0);
        viewer->ComboBoxY->SetItemIndex(1);
    };
    // Cases lean on each other: the clip and trim cases work on a.grd shown by the log case, and
    // the viewer cases work on the table loaded before them.
    const Case cases[] = {
        {"backup of a raster table repaired on loading", Data() + "survey.tab_bak",
         [&] {
             // Loading is the write in this case: the backup must hold the table's text from
             // before loading.
             TabGrid repaired(raster, false, false, false, false, true, false);
             EXPECT_TRUE(repaired.loaded);
             EXPECT_EQ(ReadTestFile(Data() + "survey.tab_bak"), RasterTab("C:\\maps\\old.jpg"));
         },
         true},
        {"log of a clip", Data() + "GridOpperation.log",
         [&] {
             // The clip itself writes a_CLIP.grd, but the log name is a link, so the log is
             // skipped with a message and the link stays.
             form->OverlayFileName = WriteSquaresTable(TestFolder() + "overlay.tab", {kBlock});
             ShowGrids({"a.grd"});
             TestUi().Expect(UiKind::Message, "The operation was not logged: " + Data() +
                                                  "GridOpperation.log is a link, and the log "
                                                  "is never written through one.");
             form->Clip1Click(form->Clip1);
             EXPECT_TRUE(FileExists(Data() + "a_CLIP.grd"));
         },
         false},
        {"grid of a clip", Data() + "a_CLIP.grd",
         [&] {
             // The link the previous case left at the log name is removed so this clip logs
             // normally. The link planted at a_CLIP.grd makes that name exist, so the program asks
             // before overwriting, and Ok lets it write.
             std::remove((Data() + "GridOpperation.log").c_str());
             TestUi().Expect(UiKind::MessageBox, "Output Clipped file Exists!",
                             UiAnswer::Button(MsgResult::Ok));
             form->Clip1Click(form->Clip1);
             EXPECT_TRUE(ReadGridFile(Data() + "a_CLIP.grd")->CellsLoaded);
         },
         true},
        {"grid with its origin moved", Data() + "a.grd_ORI_MOVED.grd",
         [&] {
             // As in the clip case, the planted link makes the output name exist, so the program
             // asks first; after Ok the grid must read back with its cells.
             TestUi().Expect(UiKind::MessageBox, "Output file Exists!",
                             UiAnswer::Button(MsgResult::Ok));
             form->ShiftGridOrigin1Click(nullptr);
             EXPECT_TRUE(ReadGridFile(Data() + "a.grd_ORI_MOVED.grd")->CellsLoaded);
         },
         true},
        {"grid with its edge cells trimmed", Data() + "a_LRTrim_2.grd",
         [&] {
             // The margin of 2 shows up in the output name a_LRTrim_2.grd.
             form->EditTrimMargin->SetText("2");
             TestUi().Expect(UiKind::MessageBox, "Output file Exists!",
                             UiAnswer::Button(MsgResult::Ok));
             form->MenuTrimLeftRightCells1Click(nullptr);
             EXPECT_TRUE(ReadGridFile(Data() + "a_LRTrim_2.grd")->CellsLoaded);
         },
         true},
        {"histogram as text", Data() + "a.grd_histogram..xyz",
         [&] {
             form->SaveHistogram1Click(nullptr);
             // The program's name for this file has two dots before xyz; the text it writes begins
             // with "Index".
             EXPECT_EQ(ReadTestFile(Data() + "a.grd_histogram..xyz").substr(0, 5), "Index");
         },
         true},
        {"histogram picture", Data() + "a.grd_histogram.bmp",
         [&] { form->SaveHistogramImage1Click(nullptr); }, true},
        {"grid as XYZ", Data() + "a.grd.xyz", [&] { form->SaveGridsasXYZ1Click(nullptr); }, true},
        {"picture of \"Save Image(s)\"", Data() + "a_L.bmp",
         [&] {
             // The chooser that Save Image(s) opens is answered yes.
             AnswerChooser(true);
             form->Save1Click(nullptr);
         },
         true},
        {"raster table beside that picture", Data() + "a_L.tab",
         [&] {
             // The same command is run again for the raster table it writes beside the picture,
             // and that table must name a_L.bmp.
             AnswerChooser(true);
             form->Save1Click(nullptr);
             EXPECT_NE(ReadTestFile(Data() + "a_L.tab").find("a_L.bmp"), std::string::npos);
         },
         true},
        {"backup of \"Save (overwrite current file)\"", table + ".bak",
         [&] {
             // Editing is allowed and one cell changed before the overwrite; the .bak must hold
             // the text from before that edit.
             load(table);
             viewer->MenuAllowEditing->Click();
             viewer->MenuLoggingFileAutoReload->Click();
             viewer->StringGrid->Grid()->SetCell(1, 1, "3");
             viewer->Saveoverwritecurrentfile1Click(viewer->Saveoverwritecurrentfile1);
             EXPECT_EQ(ReadTestFile(table + ".bak"), "a,b\r\n1,2\r\n");
         },
         true},
        {"backup of an edited record", table + "_EDITING_BACKUP.csv",
         [&] {
             load(table);
             viewer->PageControl1->SetActivePage(viewer->TabSheetXYPlot);
             viewer->ButtonGoClick(nullptr);
             viewer->ShowPointRecord(0);
             // The edited cell carries text a shell would expand; finding it in the backup shows
             // the record was written to a new file.
             viewer->StringGridItem->Grid()->SetCell(1, 1, "$(touch pwned)");
             viewer->ButtonUpdateCSVDataPointClick(nullptr);
             EXPECT_NE(ReadTestFile(table + "_EDITING_BACKUP.csv").find("pwned"),
                       std::string::npos);
         },
         true},
        {"position of the XY plot window", Data() + "edit_XY_window.pos.ini",
         [&] {
             // The position file is pointed at the data folder so that the save lands on the
             // linked name; what is written begins with "Top=".
             viewer->XYWindowIniFile = Data() + "edit_XY_window.pos.ini";
             viewer->ShowChartInXYPlotWindow(viewer->Chart1->Chart());
             auto* window = dynamic_cast<TFormXYPlot*>(viewer->XYPlotWindow);
             ASSERT_NE(window, nullptr);
             window->ButtonSavePositionClick(nullptr);
             EXPECT_EQ(ReadTestFile(Data() + "edit_XY_window.pos.ini").substr(0, 4), "Top=");
         },
         true},
        {"field names of \"Save .nam file\"", Data() + "edit.nam",
         [&] {
             load(table);
             viewer->Savenamfile1Click(viewer->Savenamfile1);
             EXPECT_EQ(ReadTestFile(Data() + "edit.nam"), "a\r\nb\r\n");
         },
         true},
        {"file of one line of a split, taken already", Data() + "1_edit.csv",
         [&] {
             // The split names each output after the line value plus the table name. With
             // 1_edit.csv taken by the link, the program writes 1_1_edit.csv instead and leaves
             // the link.
             viewer->ComboBoxLine->SetItemIndex(0);
             TestUi().Expect(UiKind::Message, "Split of file is complete");
             viewer->SplitFileByLineField1Click(nullptr);
             EXPECT_EQ(ReadTestFile(Data() + "1_1_edit.csv").substr(0, 5), "a,b\r\n");
         },
         false},
        {"file of at most 100 records per line", Data() + "edit_100recPerLine.csv",
         [&] {
             TestUi().Expect(UiKind::Message, "Save file is complete");
             viewer->Saveonly100recordsperline1Click(nullptr);
         },
         true},
        {"model with its floor replaced", Data() + "edit_5.csv",
         [&] {
             viewer->LabeledEditFloorValue->SetText("5");
             TestUi().Expect(UiKind::Message, "Completed");
             viewer->ButtonFloorModelClick(nullptr);
         },
         true},
        {"definition beside the data file chosen", Data() + "mag.dfn",
         [&] {
             // The save dialog chooses mag.dat, and the definition file is written beside it as
             // mag.dfn, beginning with "DEFN".
             TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "mag.dat"));
             TestUi().Expect(UiKind::Message, "Completed OK!");
             viewer->MenuSaveGDFClick(viewer->MenuSaveGDF);
             EXPECT_EQ(ReadTestFile(Data() + "mag.dfn").substr(0, 4), "DEFN");
         },
         true},
        {"last non-empty cells", table + "fixed.txt",
         [&] {
             // This name is the table path with "fixed.txt" appended directly, as
             // edit.csvfixed.txt.
             TestUi().Expect(UiKind::Message,
                             "Completed Fix, Save To File: " + table + "fixed.txt");
             viewer->LastNonEmptyCell1Click(viewer->LastNonEmptyCell1);
         },
         true},
        {"log resistivity model", table + ".mod",
         [&] { viewer->ContoLogRes1Click(viewer->ContoLogRes1); }, true},
        {"fixed-width copy of the records", Data() + "edit_coord_fixed.dat",
         [&] { viewer->Button15Click(viewer->Button15); }, true},
        {"gravity file with decimal latitudes", table + "_DecimalLatLong.csv",
         [&] { viewer->FixTorvelGravitycsvFile1Click(viewer->FixTorvelGravitycsvFile1); }, true},
        {"colour-bar picture", Data() + "edit_CBar_b.png",
         [&] {
             // Colouring by the item at index 1 gives the picture name that ends in _b.
             viewer->ComboBoxColourBy->SetItemIndex(1);
             viewer->ButtonSaveColourBarClick(nullptr);
         },
         true},
        {"points of every column, without prompts", Data() + "edit_POINTS_ALL.tab",
         [&] {
             // With prompts off, the points table is written straight to edit_POINTS_ALL.tab.
             viewer->CheckBoxNoPromptsMIPoints->SetChecked(true);
             viewer->SaveMITabALLPoints1Click(viewer->SaveMITabALLPoints1);
             EXPECT_TRUE(FileExists(Data() + "edit_POINTS_ALL.tab"));
         },
         true},
        {"file of a MapInfo table beside the .tab chosen", Data() + "edit_POINTS_ALL.dat",
         [&] {
             // With prompts on, the .tab is chosen in the save dialog and the companion .dat
             // beside it is the linked name.
             viewer->CheckBoxNoPromptsMIPoints->SetChecked(false);
             TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "edit_POINTS_ALL.tab"));
             AnswerChooser(true);
             TestUi().Expect(UiKind::Message, "Completed OK");
             viewer->SaveMITabALLPoints1Click(viewer->SaveMITabALLPoints1);
         },
         true},
        {"backup of an IP receiver header", Data() + "L7_backup_bin_hat.bak",
         [&] {
             // Because the backup name exists as the link, the program reports the header as
             // rewritten already and leaves the .bi^ file exactly as it was.
             load(WriteTestFile("data/L7.bi^", "[Array Type]\r\nPole-Dipole\r\n"));
             TestUi().Expect(UiKind::Message, "Header already rewritten, backup exists: " + Data() +
                                                  "L7_backup_bin_hat.bak");
             viewer->Button12Click(viewer->Button12);
             EXPECT_EQ(ReadTestFile(Data() + "L7.bi^"), "[Array Type]\r\nPole-Dipole\r\n");
         },
         false},
        {"copy script of a checked workspace", Data() + "fixed.wor_copy.sh",
         [&] {
             // The workspace opens Data\Roads.tab, a path with a backslash and a lower-case
             // extension, while the file on disk is Data/Roads.TAB. Saving the checked workspace
             // as fixed.wor writes the copy script beside it.
             std::filesystem::create_directories(Data() + "Data");
             WriteTestFile("data/Data/Roads.TAB", "");
             load(WriteTestFile("data/maps.wor",
                                "!Workspace\r\n!Version 600\r\n"
                                "Open Table \"Data\\Roads.tab\" As Roads\r\n"));
             TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "fixed.wor"));
             viewer->Button2->Click();
             EXPECT_EQ(ReadTestFile(Data() + "fixed.wor_copy.sh").substr(0, 9), "#!/bin/sh");
         },
         true},
        {"colour table dump", UserCacheFolder() + "testing_pseudo.csv",
         [&] {
             // The dump goes to the user's cache folder rather than beside the data, and it begins
             // with "Red".
             form->DumpPseudoColourTable();
             EXPECT_EQ(ReadTestFile(UserCacheFolder() + "testing_pseudo.csv").substr(0, 3), "Red");
         },
         true},
    };
    // The cache folder must exist before the link for the last case can be planted in it.
    fs::create_directories(UserCacheFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The startup file is written again for each case, so each check compares against fresh
        // text.
        const std::string victim = WriteTestFile("home/.bashrc", kStartupFile);
        // symlink refuses a name that already exists, so whatever the previous case left at the
        // name is removed first.
        fs::remove(c.at);
        ASSERT_EQ(::symlink(victim.c_str(), c.at.c_str()), 0) << c.at;
        c.write();
        // Every prompt the case expected must have been shown; the expectations are then cleared
        // before the next case.
        TestUi().VerifyAndReset();
        EXPECT_EQ(ReadTestFile(victim), kStartupFile);
        // Replaced means the program's own file took the link's place, so the name is no longer a
        // link; otherwise the link must still be there.
        EXPECT_EQ(IsLink(c.at), !c.replaced);
    }
}

}  // namespace

// Edits not saved are never dropped without a question, the logging file's re-load waits for
// them, and the status bar's selection figures follow every edit.

#include <sys/time.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <functional>

#include "ViewerFixture.h"
#include "foundation/Conversions.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TTimer.h"

namespace {

constexpr const char* kQuestion = "The table has edits that are not saved. Discard them?";

struct Leaving {
    const char* what;
    std::function<void(TCSVMainForm&)> leave;
    // The viewer no longer shows the edited table.
    std::function<bool(TCSVMainForm&)> left;
};

// The folder's tables: a.csv is edited, b.csv is the next and the other one.
std::string TableFolder() {
    const std::string folder = TestFolder() + "leaving/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "a.csv", std::ios::binary) << "E,V\r\n1,10\r\n2,20\r\n";
    std::ofstream(folder + "b.csv", std::ios::binary) << "E,V\r\n7,70\r\n";
    return folder;
}

bool ShowsB(TCSVMainForm& v) {
    return v.Table && v.Table->fileName == "b.csv";
}

bool EditGone(TCSVMainForm& v) {
    return GridOf(v).Cell(1, 1) == "10";
}

const Leaving kWays[] = {
    {"Esc", [](TCSVMainForm& v) { v.Exit1->Click(); },
     [](TCSVMainForm& v) { return !v.Visible(); }},
    {"closing the window", [](TCSVMainForm& v) { v.Close(); },
     [](TCSVMainForm& v) { return !v.Visible(); }},
    {"Reload", [](TCSVMainForm& v) { v.MenuReload->Click(); }, EditGone},
    {"Load file direct to spreadsheet",
     [](TCSVMainForm& v) { v.MenuLoadfiledirecttogrid->Click(); }, EditGone},
    {"Next File", [](TCSVMainForm& v) { v.NextFileinDirectorysameext1->Click(); }, ShowsB},
    {"Previous File",
     [](TCSVMainForm& v) {
         // From the first file of the folder it wraps round to the last.
         TestUi().Allow(UiKind::Beep);
         v.PreviousFileinDirectorysameext1->Click();
     },
     ShowsB},
    {"opening another file",
     [](TCSVMainForm& v) {
         TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Files({TestFolder() + "leaving/b.csv"}));
         v.Open1->Click();
     },
     ShowsB},
};

std::unique_ptr<TCSVMainForm> EditedViewer() {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(TableFolder() + "a.csv", false);
    viewer->MenuAllowEditing->Click();
    GridOf(*viewer).SetEditText(1, 1, "-1");
    return viewer;
}

}  // namespace

// Before, each of these dropped the edited table at once.
TEST(ViewerUnsavedEdits, EveryWayOfLeavingAsksFirstAndOnlyWithEdits) {
    for (const Leaving& way : kWays) {
        SCOPED_TRACE(way.what);
        {
            auto viewer = EditedViewer();
            TestUi().Expect(UiKind::MessageBox, kQuestion, UiAnswer::Button(MsgResult::No));
            way.leave(*viewer);
            TestUi().VerifyAndReset();
            EXPECT_TRUE(viewer->Visible());
            EXPECT_EQ(GridOf(*viewer).Cell(1, 1), "-1");
            ASSERT_TRUE(viewer->Table);
            EXPECT_EQ(viewer->Table->fileName, "a.csv");
            // The table kept is still the one every save reads.
            viewer->RefreshTableFromGrid();
            EXPECT_EQ(viewer->Table->GetCell(1, 1), "-1");
        }
        {
            auto viewer = EditedViewer();
            TestUi().Expect(UiKind::MessageBox, kQuestion, UiAnswer::Button(MsgResult::Yes));
            way.leave(*viewer);
            TestUi().VerifyAndReset();
            EXPECT_TRUE(way.left(*viewer));
        }
    }
    // Without edits, or once they are saved, nothing is asked.
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "saved" : "not edited");
        auto viewer = MakeViewer<TCSVMainForm>();
        viewer->Show();
        viewer->LoadFile(TableFolder() + "a.csv", false);
        if (edited) {
            viewer->MenuAllowEditing->Click();
            GridOf(*viewer).SetEditText(1, 1, "-1");
            TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(TestFolder() + "copy.csv"));
            viewer->SaveToFile1->Click();
        }
        viewer->MenuReload->Click();
        viewer->NextFileinDirectorysameext1->Click();
        EXPECT_TRUE(ShowsB(*viewer));
        TestUi().VerifyAndReset();
    }
}

// The logging file's re-load never asks: while edits are not saved it waits, saying so.
TEST(ViewerUnsavedEdits, TheLoggingReloadWaitsForUnsavedEdits) {
    const std::string path = WriteTestFile("run_log.csv", "a,b\r\n1,2\r\n");
    timeval times[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(path, false);
    ASSERT_TRUE(viewer->MenuLoggingFileAutoReload->Checked());
    viewer->MenuAllowEditing->Click();
    GridOf(*viewer).SetEditText(1, 1, "9");

    std::ofstream(path, std::ios::binary | std::ios::app) << "3,4\r\n";
    times[0].tv_sec = times[1].tv_sec = 1700000005;
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
    viewer->Timer1Timer(viewer->Timer1);
    TestUi().VerifyAndReset();
    EXPECT_EQ(GridOf(*viewer).Cell(1, 1), "9");
    EXPECT_EQ(GridOf(*viewer).RowCount(), 2);
    EXPECT_NE(viewer->StatusBar1->SimpleText().find("not re-loaded"), std::string::npos)
        << viewer->StatusBar1->SimpleText();

    // Saved over the file, the table is the file's again, and the next change re-loads.
    viewer->Saveoverwritecurrentfile1->Click();
    std::ofstream(path, std::ios::binary | std::ios::app) << "5,6\r\n";
    times[0].tv_sec = times[1].tv_sec = 1700000009;
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
    viewer->Timer1Timer(viewer->Timer1);
    TestUi().VerifyAndReset();
    EXPECT_EQ(GridOf(*viewer).RowCount(), 3);
    EXPECT_EQ(GridOf(*viewer).Cell(1, 1), "9");
}

// Before, the figures stayed those of the old cells until the user clicked again.
TEST(ViewerUnsavedEdits, SelectionFiguresFollowATypedEditAndASort) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("figures.csv", "E,V\r\n1,10\r\n2,20\r\n3,30\r\n"), false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    TStringGrid& grid = GridOf(*viewer);
    grid.SetSelection({1, 1, 1, 2});
    viewer->ShowSelectionStats();
    ASSERT_EQ(StatusFigure(viewer->StatusBar1->SimpleText(), "Sum"), "30");

    viewer->MenuAllowEditing->Click();
    grid.SetEditText(1, 1, "50");
    QApplication::processEvents();
    EXPECT_EQ(StatusFigure(viewer->StatusBar1->SimpleText(), "Sum"), "70");
    EXPECT_EQ(StatusFigure(viewer->StatusBar1->SimpleText(), "Mean"), "35.000");

    // Sorted by V, largest first, the two selected cells hold 50 and 30.
    const TRect cell = grid.CellRect(1, 1);
    bool handled = false;
    viewer->StringGridContextPopup(&grid, {cell.Left + 2, cell.Top + 2}, handled);
    viewer->GridMousePoint = {cell.Left + 2, cell.Top + 2};
    viewer->SortDescending1->Click();
    grid.SetSelection({1, 1, 1, 2});
    QApplication::processEvents();
    EXPECT_EQ(StatusFigure(viewer->StatusBar1->SimpleText(), "Sum"), "80");

    // A tool's report in the status bar stays there after the tool's edit.
    viewer->ComboBoxX->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(1);
    TestUi().Expect(
        UiKind::OpenFile, "",
        UiAnswer::Files({std::string(TARVEX_SOURCE_DIR) + "/samples/Magnetics_TMI.grd"}));
    viewer->Samplegridvalues1Click(viewer->Samplegridvalues1);
    TestUi().VerifyAndReset();
    QApplication::processEvents();
    EXPECT_EQ(viewer->StatusBar1->SimpleText(),
              "Completed grid sample - save file to keep changes");
}

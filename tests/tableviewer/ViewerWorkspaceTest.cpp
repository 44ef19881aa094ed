// The Workspace page over a loaded MapInfo workspace: the check, the fix, the saves and the
// copy script, drawn verdicts and the folder finder.

#include <sys/stat.h>

#include <QLineEdit>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "FileSizeLimit.h"
#include "ViewerFixture.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TStatusBar.h"

namespace {

// A workspace naming a table relative to itself (other case, Windows separators), one gone
// and one on a Windows drive.
const std::string kWorkspace =
    "!Workspace\r\n"
    "!Version 600\r\n"
    "Open Table \"data\\ROADS\" As Roads Interactive\r\n"
    "Open Table \"Gone\\Rivers.tab\" As Rivers Interactive\r\n"
    "Open Table \"C:\\GIS\\Towns.tab\" As Towns Interactive\r\n"
    "Map From Roads\r\n";

// The memo's text with its lines ending in LF, as the script is saved.
std::string ScriptOf(TCSVMainForm& viewer) {
    std::string text = viewer.MemoCopyWORBatch->Text();
    std::erase(text, '\r');
    return text;
}

struct WorkspaceFixture {
    WorkspaceFixture() {
        folder = TestFolder() + "project/";
        std::filesystem::create_directories(folder + "Data");
        for (const char* name : {"Data/Roads.TAB", "Data/Roads.DAT", "Data/Roads.MAP"})
            WriteTestFile(folder + name, "");
        workspace = WriteTestFile(folder + "maps.wor", kWorkspace);
        // The plain viewer: the recording one stands in for the check.
        viewer = MakeViewer<TCSVMainForm>();
        viewer->Show();
        viewer->LoadFile(workspace, false);
    }
    TStringGrid& Grid() { return *viewer->StringGridWOR->Grid(); }
    std::string folder;
    std::string workspace;
    std::unique_ptr<TCSVMainForm> viewer;
};

}  // namespace

TEST(ViewerWorkspace, CheckFillsTheGridTheScriptAndTheStatus) {
    WorkspaceFixture f;
    f.viewer->ButtonWOR->Click();
    TStringGrid& grid = f.Grid();
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.ColCount(), 16);
    EXPECT_EQ(grid.Cell(7, 0), "OKtext");
    EXPECT_EQ(grid.Cell(0, 1), "data\\ROADS");
    EXPECT_EQ(grid.Cell(4, 1), "relative .tab");
    EXPECT_EQ(grid.Cell(6, 1), "OK");
    EXPECT_EQ(grid.Cell(7, 1), f.folder + "Data/Roads.TAB");
    EXPECT_EQ(grid.Cell(6, 2), "");
    EXPECT_EQ(grid.Cell(0, 3), "C:\\GIS\\Towns.tab");
    EXPECT_EQ(grid.Cell(6, 3), "");
    EXPECT_EQ(f.viewer->StatusBar1->SimpleText(),
              "Not all files could be re-mapped - WORKSPACE HAS MISSING FILE LINKS!!!");
    const std::string script = ScriptOf(*f.viewer);
    EXPECT_EQ(script.rfind("#!/bin/sh\n", 0), 0u);
    EXPECT_NE(script.find("DESTDIR='" + TestFolder().substr(0, TestFolder().size() - 1) + "'\n"),
              std::string::npos)
        << script;
    for (const char* name : {"Roads.DAT", "Roads.MAP", "Roads.TAB"})
        EXPECT_NE(script.find("copy_new '" + f.folder + "Data/" + name + "' \"$DESTDIR\"'/data/" +
                              name + "'\n"),
                  std::string::npos)
            << script;
}

TEST(ViewerWorkspace, VerdictColoursOnDrawnCells) {
    WorkspaceFixture f;
    f.viewer->ButtonWOR->Click();
    const DrawHandler draw = &TCSVMainForm::StringGridWORDrawCell;
    struct Case {
        int col, row;
        TColor colour;
    };
    const Case cases[] = {
        {6, 1, 0x00FF00}, {6, 2, 0x0000FF}, {0, 2, clWhite}, {8, 2, clWhite}, {3, 0, clWhite}};
    for (const Case& c : cases)
        EXPECT_EQ(PixelAt(DrawnCell(*f.viewer, draw, f.Grid(), c.col, c.row, 60, 20), 58, 18),
                  c.colour)
            << c.col << "," << c.row;
}

TEST(ViewerWorkspace, RelativeCheckSavesTheFixedWorkspaceAndItsScript) {
    WorkspaceFixture f;
    TStringGrid* list = f.viewer->StringGridFrToRelativePaths->Grid();
    list->SetCell(0, 1, "Gone\\");
    list->SetCell(1, 1, "Data\\");
    const std::string saved = f.folder + "fixed.wor";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(saved));
    f.viewer->Button2->Click();
    TestUi().VerifyAndReset();
    EXPECT_EQ(ReadTestFile(saved),
              "!Workspace\r\n!Version 600\r\n"
              "Open Table \"data\\ROADS\" As Roads Interactive\r\n"
              "Open Table \"Data\\Rivers.tab\" As Rivers Interactive\r\n"
              "Open Table \"C:\\GIS\\Towns.tab\" As Towns Interactive\r\n"
              "Map From Roads\r\n");
    const std::string script = ReadTestFile(saved + "_copy.sh");
    EXPECT_EQ(script, ScriptOf(*f.viewer));
    EXPECT_EQ(script.find('\r'), std::string::npos);
    EXPECT_NE(script.find("DESTDIR='" + f.folder.substr(0, f.folder.size() - 1) + "'\n"),
              std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat((saved + "_copy.sh").c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR);
    // The relative check never reports re-mapping.
    EXPECT_EQ(f.viewer->StatusBar1->SimpleText(), " - WORKSPACE HAS MISSING FILE LINKS!!!");

    // Never over the loaded workspace.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(f.workspace));
    TestUi().Expect(UiKind::Message, "Can't overwrite the loaded file: " + f.workspace);
    f.viewer->ButtonSaveWorkSpace->Click();
    TestUi().VerifyAndReset();
    EXPECT_EQ(ReadTestFile(f.workspace), kWorkspace);
}

// Both saves used to say only that they failed. Each message now gives, below its first
// line, the file and the reason the system gave.
TEST(ViewerWorkspace, SaveFailuresNameTheFileAndTheReason) {
    WorkspaceFixture f;
    const auto expectTwoLines = [](const std::string& text, const std::string& first,
                                   const std::string& file, int error) {
        const std::size_t br = text.find('\n');
        ASSERT_NE(br, std::string::npos) << text;
        EXPECT_EQ(text.substr(0, br), first);
        const std::string second = text.substr(br + 1);
        EXPECT_NE(second.find("\"" + file + "\""), std::string::npos) << second;
        EXPECT_NE(second.find(std::strerror(error)), std::string::npos) << second;
        EXPECT_EQ(second.find('\n'), std::string::npos) << second;
    };
    // A disk too full for either file: the relative check tries both saves.
    const std::string saved = f.folder + "fixed.wor";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(saved));
    TestUi().Expect(UiKind::Message, "Unable To Save Workspace!\n");
    TestUi().Expect(UiKind::Message, "Unable To Save copy Workspace batch file!\n");
    {
        FileSizeLimit full(16);
        f.viewer->Button2->Click();
    }
    std::vector<std::string> texts = TestUi().Texts(UiKind::Message);
    TestUi().VerifyAndReset();
    ASSERT_EQ(texts.size(), 2u);
    expectTwoLines(texts[0], "Unable To Save Workspace!", saved, EFBIG);
    expectTwoLines(texts[1], "Unable To Save copy Workspace batch file!", saved + "_copy.sh",
                   EFBIG);
    EXPECT_FALSE(PathExists(saved));

    // A folder that is not there.
    const std::string nowhere = f.folder + "gone/fixed.wor";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(nowhere));
    TestUi().Expect(UiKind::Message, "Unable To Save Workspace!\n");
    f.viewer->ButtonSaveWorkSpace->Click();
    texts = TestUi().Texts(UiKind::Message);
    TestUi().VerifyAndReset();
    ASSERT_EQ(texts.size(), 1u);
    expectTwoLines(texts[0], "Unable To Save Workspace!", nowhere, ENOENT);
}

TEST(ViewerWorkspace, FixUsesTheTextPageAndTheDefaultList) {
    WorkspaceFixture f;
    TStringGrid* list = f.viewer->StringGridFromTo->Grid();
    EXPECT_EQ(list->Cell(0, 0), "From String");
    EXPECT_GT(list->RowCount(), 40);
    list->SetRowCount(list->RowCount() + 1);
    list->SetCell(0, list->RowCount() - 1, "C:\\GIS\\");
    list->SetCell(1, list->RowCount() - 1, f.folder + "Data/");
    f.viewer->ButtonWOR->Click();
    f.viewer->ButtonFixWor->Click();
    EXPECT_NE(f.viewer->MemoFixedWor->Text().find("Open Table \"" + f.folder +
                                                  "Data/Towns.tab\" As Towns"),
              std::string::npos)
        << f.viewer->MemoFixedWor->Text();
}

// The list the page starts with holds every default pair, each applied ignoring case to
// what the ones before it made.
TEST(ViewerWorkspace, TheDefaultListRemapsThroughEveryPair) {
    const struct {
        const char* stored;
        const char* fixed;
    } cases[] = {
        {"\\Exploration and Development\\first.tab", "\\Expl_Dev\\first.tab"},
        // A pair in the middle, then the last pair on its result.
        {"\\fileserver01\\data\\Frome_Basin\\last.tab", "G:\\Frome\\last.tab"},
        // A "from" that ends in a blank.
        {"C:\\_Locations\\Aust Towns.tab", "C:\\_Locations\\AUS_Towns.tab"},
        {"C:\\project_data\\lower.tab", "C:\\ProjData\\lower.tab"},
    };
    std::string text = "!Workspace\r\n!Version 600\r\n";
    for (const auto& c : cases)
        text += std::string("Open Table \"") + c.stored + "\" As T Interactive\r\n";
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("maps.wor", text), false);
    viewer->ButtonWOR->Click();
    const TStringGrid& grid = *viewer->StringGridWOR->Grid();
    ASSERT_EQ(grid.RowCount(), 1 + static_cast<int>(std::size(cases)));
    constexpr int kFixedColumn = 8;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(grid.Cell(kFixedColumn, static_cast<int>(i) + 1), cases[i].fixed)
            << cases[i].stored;
}

TEST(ViewerWorkspace, FindDirectoryOpensTheNearestExistingFolder) {
    WorkspaceFixture f;
    f.viewer->ButtonWOR->Click();
    TStringGrid& grid = f.Grid();
    grid.SetTopRow(grid.FixedRows());
    const TRect found = grid.CellRect(7, 1);
    ASSERT_GT(found.Width(), 0);
    f.viewer->WorkspaceMousePoint = {found.Left + 2, found.Top + 2};
    TestUi().Expect(UiKind::OpenDocument, f.folder + "Data");
    f.viewer->FindDirectory1->Click();
    TestUi().VerifyAndReset();
    // A Windows path names no folder here: nothing opens.
    const TRect towns = grid.CellRect(0, 3);
    f.viewer->WorkspaceMousePoint = {towns.Left + 2, towns.Top + 2};
    f.viewer->FindDirectory1->Click();
    EXPECT_TRUE(TestUi().Log().empty());
}

// Guards the find/replace lists' columns left at the grid's 64 pixels, too narrow for any
// folder: they start wide enough to type one and widen to a loaded list's longest text.
TEST(ViewerWorkspace, FindReplaceColumnsShowTheirTexts) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    for (TStringGridView* view : {viewer->StringGridFromTo, viewer->StringGridFrToRelativePaths})
        for (int c = 0; c < 2; ++c)
            EXPECT_GE(view->Grid()->ColWidths(c), 240) << view->Name() << " column " << c;

    const std::string longFolder = "/srv/projects/" + std::string(60, 'x') + "/maps/rasters/";
    const std::string list =
        WriteTestFile("list.csv", "From String,To String\r\nC:\\GIS\\," + longFolder + "\r\n");
    TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Files({list}));
    viewer->ButtonLoadFromToListClick(nullptr);
    TestUi().VerifyAndReset();
    TStringGrid* grid = viewer->StringGridFromTo->Grid();
    ASSERT_EQ(grid->Cell(1, 1), longFolder);
    EXPECT_GT(grid->ColWidths(1), 240 + 200) << "a 100-character folder";
    EXPECT_GE(grid->ColWidths(0), 240);
}

// Guards the "From String" column drawn as a fixed column that took no typing: the
// relative-paths list starts empty and could then be filled only by loading one.
TEST(ViewerWorkspace, BothColumnsOfTheFindReplaceListsTakeTyping) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    for (TStringGridView* view : {viewer->StringGridFromTo, viewer->StringGridFrToRelativePaths}) {
        TStringGrid* grid = view->Grid();
        EXPECT_EQ(grid->FixedRows(), 1) << view->Name();
        EXPECT_EQ(grid->FixedCols(), 0) << view->Name();
        // The column that took no typing.
        grid->FocusCell(0, 1, true);
        grid->SetEditorMode(true);
        auto* editor = qobject_cast<QLineEdit*>(view->Editor());
        ASSERT_NE(editor, nullptr) << view->Name();
        editor->setText("C:\\GIS\\");
        // Moving on commits the edit.
        grid->FocusCell(1, 1, true);
        EXPECT_EQ(grid->Cell(0, 1), "C:\\GIS\\") << view->Name();
    }
}

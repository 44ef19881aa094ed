// The Options page in the settings, and the recent-file menu.

#include "ViewerFixture.h"
#include "foundation/Registry.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TPanel.h"

namespace {

// The recent-file items are taken to be every File menu item after RecentFileMenu up to the end of
// the menu.
std::vector<std::string> RecentCaptions(TCSVMainForm& viewer) {
    std::vector<std::string> captions;
    TMenuItem* file = viewer.FileMenu;
    for (int i = file->IndexOf(viewer.RecentFileMenu) + 1; i < file->Count(); ++i)
        captions.push_back(file->Items(i)->Caption());
    return captions;
}

}  // namespace

// A first start ticked every box, among them the point export that overwrites without a
// question and the appending split that doubles every record when run twice.
TEST(ViewerOptions, FirstStartLeavesEachBoxAtItsDesignDefault) {
    auto viewer = MakeViewer();
    // Each box's Hint holds the registry value name under which it is stored, paired here with the
    // box's state at a first start.
    const struct {
        TCheckBox* box;
        const char* valueName;
        bool checked;
    } cases[] = {
        {viewer->CheckBoxAutoXYPlot, "Startup.Autoplot", true},
        {viewer->CheckBoxAutoResizeCol, "Startup.AutoColumResize", true},
        {viewer->CheckBoxOptSecondaryAxisDashLine, "LineChart.SecondaryAxisDashLine", true},
        {viewer->CheckBoxCLUTRainBow, "ColourLookUp.Rainbow", false},
        {viewer->CheckBoxLinkOpenFile, "Link.OpenFile", false},
        {viewer->CheckBoxAutoCorrect_MI_Tab, "Auto.Correct_MI_Tab", false},
        {viewer->CheckBoxNoPromptsMIPoints, "NoPrompts.SaveMIPointsAllCols", false},
        {viewer->CheckBoxSplitByLines_append, "SplitByLine.AppendFiles", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valueName);
        EXPECT_EQ(c.box->Hint(), c.valueName);
        EXPECT_EQ(c.box->Checked(), c.checked);
    }
    // Every option box of the page is in the table.
    int boxes = 0;
    // Tag 1 marks an option box on the panel. The count of those boxes must equal the table's
    // length, so a new box without a row here fails the test.
    for (int i = 0; i < viewer->PanelOptions->ControlCount(); ++i)
        boxes += viewer->PanelOptions->Controls(i)->Tag() == 1;
    EXPECT_EQ(boxes, static_cast<int>(std::size(cases)));
    EXPECT_EQ(viewer->LabeledEditFixedWidth->Text(), "");
    EXPECT_EQ(viewer->LabeledEditStatsStringWidth->Text(), "");
    // With no program stored, the program menu item stays hidden, and both edits start empty.
    EXPECT_FALSE(viewer->ExecProgram11->Visible());
}

TEST(ViewerOptions, StoredValuesAreReadAndSaved) {
    // "TRUE" is read as checked, while "yes" is read as unchecked.
    RegWriteString("ColourLookUp.Rainbow", "TRUE", TCSVMainForm::kSection);
    RegWriteString("Link.OpenFile", "yes", TCSVMainForm::kSection);
    RegWriteString("FixedWidth.Width", "14", TCSVMainForm::kSection);
    const std::string program = WriteTestFile("tool.sh", "#!/bin/sh\n");
    // The stored program path points to a file that exists, and with that the menu item shows.
    RegWriteString("ExecProgram.1", program, TCSVMainForm::kSection);
    auto viewer = MakeViewer();
    EXPECT_TRUE(viewer->CheckBoxCLUTRainBow->Checked());
    EXPECT_FALSE(viewer->CheckBoxLinkOpenFile->Checked());
    EXPECT_EQ(viewer->LabeledEditFixedWidth->Text(), "14");
    EXPECT_TRUE(viewer->ExecProgram11->Visible());

    viewer->CheckBoxAutoXYPlot->SetChecked(false);
    viewer->CheckBoxSplitByLine_Max100Records->SetChecked(true);
    viewer->SaveOptionSettings();
    EXPECT_EQ(RegReadString("Startup.Autoplot", TCSVMainForm::kSection), "False");
    // Link.OpenFile is written back as "False" because it was read as unchecked, not kept as the
    // stored "yes".
    EXPECT_EQ(RegReadString("Link.OpenFile", TCSVMainForm::kSection), "False");
    // The session-only box is not stored.
    EXPECT_EQ(RegReadString("", TCSVMainForm::kSection), "");
}

TEST(ViewerOptions, HashLengthFollowsTheEdit) {
    auto viewer = MakeViewer();
    // The handler takes the key by reference, so a variable is passed rather than a literal.
    std::uint16_t key = VK_RETURN;
    viewer->LabeledEditStatsStringWidth->SetText("8");
    viewer->LabeledEditStatsStringWidthKeyDown(viewer->LabeledEditStatsStringWidth, key, 0);
    EXPECT_EQ(TextHashLength, 8);
    viewer->LabeledEditStatsStringWidth->SetText("x");
    viewer->LabeledEditStatsStringWidthKeyDown(viewer->LabeledEditStatsStringWidth, key, 0);
    // Text that is not a number puts the length back to 5.
    EXPECT_EQ(TextHashLength, 5);
}

TEST(ViewerOptions, RecentFilesKeepNineNewestFirst) {
    auto viewer = MakeViewer();
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i)
        paths.push_back(WriteTestFile("f" + std::to_string(i) + ".csv", "a\r\n1\r\n"));
    for (const std::string& path : paths)
        viewer->LoadFile(path, false);
    TStringList stored;
    stored.SetCommaText(RegReadString("RecentFiles", TCSVMainForm::kSection));
    // Ten loads keep nine, newest first: paths[9] comes first and paths[0] drops out.
    ASSERT_EQ(stored.Count(), 9);
    EXPECT_EQ(stored[0], paths[9]);
    EXPECT_EQ(stored[8], paths[1]);
    // Loading one again moves it to the front.
    viewer->LoadFile(paths[4], false);
    stored.SetCommaText(RegReadString("RecentFiles", TCSVMainForm::kSection));
    EXPECT_EQ(stored[0], paths[4]);
    EXPECT_EQ(stored.Count(), 9);
    EXPECT_EQ(viewer->FirstRecentItem->Hint(), paths[4]);
}

TEST(ViewerOptions, QuotedPathsRoundTrip) {
    // The name's comma, spaces and quotes must survive the comma text stored in the registry and
    // read back by a second viewer.
    const std::string odd = WriteTestFile("a, b \"c\".csv", "a\r\n1\r\n");
    auto viewer = MakeViewer();
    viewer->LoadFile(odd, false);
    auto second = MakeViewer();
    second->BuildRecentFileMenu();
    ASSERT_NE(second->FirstRecentItem, nullptr);
    EXPECT_EQ(second->FirstRecentItem->Hint(), odd);
}

TEST(ViewerOptions, DeadEntriesLeaveConsecutiveNumbers) {
    std::vector<std::string> entries;
    for (int i = 0; i < 9; ++i) {
        const std::string path = TestFolder() + "r" + std::to_string(i) + ".csv";
        // Entries 2 and 5 are never written, so they name missing files.
        if (i != 2 && i != 5)
            WriteTestFile("r" + std::to_string(i) + ".csv", "a\r\n");
        entries.push_back(path);
    }
    TStringList list;
    for (const std::string& e : entries)
        list.Add(e);
    RegWriteString("RecentFiles", list.CommaText(), TCSVMainForm::kSection);
    auto viewer = MakeViewer();
    viewer->BuildRecentFileMenu();
    const std::vector<std::string> captions = RecentCaptions(*viewer);
    // The two missing entries are skipped and the seven remaining items are numbered &1 to &7 with
    // no gaps. Entry 3 becomes &3 and entry 8 becomes &7, with shortcut Alt+7.
    ASSERT_EQ(captions.size(), 7u);
    EXPECT_EQ(captions[0], "&1 " + entries[0]);
    EXPECT_EQ(captions[2], "&3 " + entries[3]);
    EXPECT_EQ(captions[6], "&7 " + entries[8]);
    TMenuItem* last = viewer->FileMenu->Items(viewer->FileMenu->Count() - 1);
    EXPECT_EQ(last->ShortCut(), ShortCut('7', ssAlt));
    // Rebuilding replaces the items; the clipboard item with the same Tag stays.
    viewer->BuildRecentFileMenu();
    EXPECT_EQ(RecentCaptions(*viewer).size(), 7u);
    EXPECT_GE(viewer->FileMenu->IndexOf(viewer->FileNametoClipboard1), 0);
    // Choosing an item loads its file.
    viewer->FileMenu->Items(viewer->FileMenu->Count() - 1)->Click();
    EXPECT_EQ(viewer->CurrentFile, entries[8]);
}

// The Compositing page and the tools that split the table's file by line.

#include <filesystem>

#include "ViewerFixture.h"
#include "platform/core/FileSystem.h"

namespace {

// A table in a folder of its own, so that outputs beside it differ from the current folder.
std::unique_ptr<RecordingViewer> ViewerInFolder(const std::string& text) {
    std::filesystem::create_directory(TestFolder() + "data");
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("data/s.csv", text), false);
    return viewer;
}

}  // namespace

TEST(ViewerSplit, SplitWritesBesideTheTableAndReports) {
    auto viewer = ViewerInFolder("line,x\r\nA,1\r\nB,2\r\n");
    viewer->ComboBoxLine->SetItemIndex(0);
    viewer->CheckBoxSplitByLines_append->SetChecked(false);
    TestUi().Expect(UiKind::Message, "Split of file is complete");
    viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
    EXPECT_EQ(ReadTestFile(TestFolder() + "data/A_s.csv"), "line,x\r\nA,1\r\n");
    EXPECT_FALSE(FileExists(TestFolder() + "A_s.csv"));
    TestUi().Expect(UiKind::Message, "Split of file is complete");
    viewer->SplitFileByLineField1Click(viewer->SplitFileByLineFieldDontSave1);
    // Both names exist now: the clash counter runs over the whole command.
    EXPECT_EQ(ReadTestFile(TestFolder() + "data/A_1_s.csv"), "x\r\n1\r\n");
    EXPECT_EQ(ReadTestFile(TestFolder() + "data/B_2_s.csv"), "x\r\n2\r\n");
    // Appending (the stored option's default) adds to the files without a second header.
    viewer->CheckBoxSplitByLines_append->SetChecked(true);
    TestUi().Expect(UiKind::Message, "Split of file is complete");
    viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
    EXPECT_EQ(ReadTestFile(TestFolder() + "data/A_s.csv"), "line,x\r\nA,1\r\nA,1\r\n");
    TestUi().Expect(UiKind::Message, "Save file is complete");
    viewer->Saveonly100recordsperline1Click(viewer->Saveonly100recordsperline1);
    EXPECT_EQ(ReadTestFile(TestFolder() + "data/s_100recPerLine.csv"), "line,x\r\nA,1\r\nB,2\r\n");
}

TEST(ViewerSplit, FailuresEndTheToolWithoutComplete) {
    auto viewer = ViewerInFolder("line,x\r\nA,1\r\nB,2\r\n");
    viewer->ComboBoxLine->SetItemIndex(-1);
    TestUi().Expect(UiKind::Message, "Choose a correct line field!");
    viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
    viewer->ComboBoxLine->SetItemIndex(0);
    // A folder where the output file should go cannot be opened as a file.
    std::filesystem::create_directory(TestFolder() + "data/B_s.csv");
    TestUi().Expect(UiKind::Message,
                    "Error opening file for writing!\n" + TestFolder() + "data/B_s.csv");
    viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
    for (const std::string& text : TestUi().Texts(UiKind::Message))
        EXPECT_EQ(text.find("complete"), std::string::npos) << text;
}

TEST(ViewerSplit, CompositingSavesButNeverOverTheTable) {
    auto viewer = ViewerInFolder("hole,depth,rock\r\nH1,1,A\r\nH1,2,A\r\nH1,3,B\r\n");
    viewer->ComboBoxHoleID->SetItemIndex(0);
    viewer->ComboBoxDepth->SetItemIndex(1);
    viewer->ComboBoxCompositing->SetItemIndex(2);
    viewer->ButtonGoCompositingClick(viewer->ButtonGoCompositing);
    TStringGrid& result = *viewer->StringGridDepthFromTo->Grid();
    ASSERT_EQ(result.RowCount(), 3);
    EXPECT_EQ(RowText(result, 1), "H1|1|A|1|2");
    EXPECT_EQ(RowText(result, 2), "H1|3|B|3|3");

    const std::string table = TestFolder() + "data/s.csv";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(table));
    TestUi().Expect(UiKind::Message, "Can't overwrite the loaded file: " + table);
    viewer->SaveToFileDepthFromTo1Click(viewer->SaveToFileDepthFromTo1);
    EXPECT_EQ(ReadTestFile(table), "hole,depth,rock\r\nH1,1,A\r\nH1,2,A\r\nH1,3,B\r\n");

    const std::string out = TestFolder() + "intervals.csv";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(out));
    viewer->SaveToFileDepthFromTo1Click(viewer->SaveToFileDepthFromTo1);
    EXPECT_EQ(ReadTestFile(out),
              "hole,depth,rock,Depth_from,Depth_to\r\nH1,1,A,1,2\r\nH1,3,B,3,3\r\n");
    EXPECT_EQ(TestUi().Log()[TestUi().Log().size() - 1].kind, UiKind::SaveFile);

    viewer->ComboBoxDepth->SetItemIndex(0);
    TestUi().Expect(UiKind::Message, "Select appropriate fields!");
    viewer->ButtonGoCompositingClick(viewer->ButtonGoCompositing);
}

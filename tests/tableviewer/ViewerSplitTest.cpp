// The Compositing page and the tools that split the table's file by line, or read it again
// line by line.

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "FileSizeLimit.h"
#include "ViewerFixture.h"
#include "platform/core/FileSystem.h"
#include "tools/PolygonTables.h"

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
    // A folder where the output file should go cannot be opened as a file to append to
    // (without appending, a name in use gives way to a numbered one).
    viewer->CheckBoxSplitByLines_append->SetChecked(true);
    std::filesystem::create_directory(TestFolder() + "data/B_s.csv");
    TestUi().Expect(UiKind::Message, "Error opening file for writing!\n" + TestFolder() +
                                         "data/B_s.csv\nit is not a regular file");
    viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
    for (const std::string& text : TestUi().Texts(UiKind::Message))
        EXPECT_EQ(text.find("complete"), std::string::npos) << text;
}

// An append on a full disk ends the split in one message naming the file, never "complete",
// and the file appended to is left as it was.
TEST(ViewerSplit, AnAppendOnAFullDiskSaysSoAndKeepsTheFile) {
    auto viewer = ViewerInFolder("line,x\r\nA,1\r\nB,2\r\n");
    viewer->ComboBoxLine->SetItemIndex(0);
    viewer->CheckBoxSplitByLines_append->SetChecked(true);
    const std::string old = "line,x\r\n" + std::string(64, 'A') + ",1\r\n";
    const std::string path = WriteTestFile("data/A_s.csv", old);
    TestUi().Expect(UiKind::Message, path);
    {
        FileSizeLimit full(old.size() / 2);
        viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
    }
    const std::vector<std::string> texts = TestUi().Texts(UiKind::Message);
    TestUi().VerifyAndReset();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].find("complete"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find(std::strerror(EFBIG)), std::string::npos) << texts[0];
    EXPECT_EQ(ReadTestFile(path), old);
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

// The tools that read the table's file again skip the file's own header lines, not the rows
// above the first data row: a data file named by its definition has no line for its name
// row, so skipping a line per row took its first record for the header. A table whose labels
// stand on its second line and a LAS table keep their header lines. Each table's first
// record lies outside the square and its other records inside.
TEST(ViewerSplit, FileToolsTakeTheFileHeaderNotTheNameRow) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;  // the loaded one first
        int labels;                  // "Data Labels:" set by the user; 0: as loaded
        int x, y;                    // columns
        const char* firstLineFile;   // split by the line column (0); "" for no check
        const char* firstLineSplit;  // its first output
        const char* lineFile;        // cut by distance; "" for no check
        const char* lineFileText;
        const char* inside;  // records inside the square, after the header lines
    };
    const char* dfn =
        "DEFN 1 ST=RECD,RT=;LINE:A1\r\nDEFN 2 ST=RECD,RT=;X:F3.0\r\n"
        "DEFN 3 ST=RECD,RT=;Y:F3.0\r\nDEFN 4 ST=RECD,RT=;END DEFN\r\n";
    const Case cases[] = {
        // No header lines: no header block, not even an empty line, which would read as a
        // record.
        {"definition",
         {{"g.dat", "A 20 2\r\nA 1 3\r\nB 9 9\r\n"}, {"g.dfn", dfn}},
         0,
         1,
         2,
         "A_g.dat",
         "A 20 2\r\nA 1 3\r\n",
         "g.dat_Line_10000.dat",
         "10000 A 20 2\r\n10000 A 1 3\r\n10000 B 9 9\r\n",
         "A 1 3\r\nB 9 9\r\n"},
        {"labels on the second line",
         {{"c.csv", "# survey\r\nline,x,y\r\nA,20,2\r\nA,1,3\r\nB,9,9\r\n"}},
         2,
         1,
         2,
         "A_c.csv",
         "# survey\r\nline,x,y\r\nA,20,2\r\nA,1,3\r\n",
         "c.csv_Line_10000.csv",
         "Line # survey\r\nLine line,x,y\r\n10000 A,20,2\r\n10000 A,1,3\r\n10000 B,9,9\r\n",
         "# survey\r\nline,x,y\r\nA,1,3\r\nB,9,9\r\n"},
        // The LAS file's header has more lines than the table has rows above its data: the
        // whole header is kept above the records, so the output is a LAS file again.
        {"LAS",
         {{"l.las", "~V\r\nVERS. 2.0 :\r\n~C\r\nX.M :\r\nY.M :\r\n~A\r\n20 2\r\n1 3\r\n9 9\r\n"}},
         0,
         0,
         1,
         "",
         "",
         "",
         "",
         "~V\r\nVERS. 2.0 :\r\n~C\r\nX.M :\r\nY.M :\r\n~A\r\n1 3\r\n9 9\r\n"},
    };
    const std::string square = TestFolder() + "square.tab";
    ASSERT_TRUE(WritePolygonTable(square, {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "S"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, text] : c.files)
            WriteTestFile(name, text);
        auto viewer = MakeViewer();
        viewer->Show();
        viewer->LoadFile(TestFolder() + c.files.front().first, false);
        if (c.labels > 0)
            viewer->CSpinEditLabels->SetValue(c.labels);
        viewer->ComboBoxLine->SetItemIndex(0);
        viewer->ComboBoxX->SetItemIndex(c.x);
        viewer->ComboBoxY->SetItemIndex(c.y);
        viewer->CheckBoxSplitByLines_append->SetChecked(false);

        if (*c.firstLineFile) {
            TestUi().Expect(UiKind::Message, "Split of file is complete");
            viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
            EXPECT_EQ(ReadTestFile(TestFolder() + c.firstLineFile), c.firstLineSplit);
        }
        if (*c.lineFile) {
            TestUi().Expect(UiKind::InputQuery, "Enter Minimum Separation distance",
                            UiAnswer::Text("50"));
            TestUi().Expect(UiKind::Message, "Split of file is complete");
            viewer->MakeLinefrompointsepdistance1Click(viewer->MakeLinefrompointsepdistance1);
            EXPECT_EQ(ReadTestFile(TestFolder() + c.lineFile), c.lineFileText);
        }
        const std::string inside = TestFolder() + "inside.txt";
        TestUi().Expect(UiKind::OpenFile, "Open Tab file", UiAnswer::Files({square}));
        TestUi().Expect(UiKind::SaveFile, "Save To...", UiAnswer::Text(inside));
        TestUi().Expect(UiKind::Message, "Completed OK");
        viewer->SaveInsidepolygonfromASCII1->Click();
        EXPECT_EQ(ReadTestFile(inside), c.inside);
        TestUi().VerifyAndReset();
    }
}

// The clipboard, the memo and the Text page.

#include <sys/stat.h>

#include <filesystem>

#include "ViewerFixture.h"

TEST(ViewerText, ClipboardTextLoadsAndEmptiesTheClipboard) {
    auto viewer = MakeViewer();
    TestUi().SetClipboardText("name\tvalue\r\nA\t1\r\nB\t2\r\n");
    viewer->LoadClipboardMenuClick(viewer->LoadClipboardMenu);
    EXPECT_EQ(RowText(GridOf(*viewer), 2), "B|2");
    EXPECT_EQ(TestUi().ClipboardText(), "");
    EXPECT_EQ(viewer->CurrentFile, "");
    EXPECT_EQ(viewer->Caption(), "Colvane: v2.0.0.0 - CLIPBOARD");
}

TEST(ViewerText, CopiedFilesBecomeAFileTableEvenWithTheirTextForm) {
    std::vector<std::string> files = {WriteTestFile("a.csv", "1"), WriteTestFile("b b.txt", "22"),
                                      WriteTestFile("c.tab", "333")};
    for (bool withText : {false, true}) {
        SCOPED_TRACE(withText ? "files and text" : "files only");
        auto viewer = MakeViewer();
        TestUi().ClearClipboard();
        if (withText)
            TestUi().SetClipboardText(files[0] + "\n" + files[1] + "\n" + files[2]);
        TestUi().PutClipboardFiles(files);
        viewer->LoadFromClipboard();
        TStringGrid& grid = GridOf(*viewer);
        ASSERT_EQ(grid.RowCount(), 4);
        EXPECT_EQ(RowText(grid, 0), "Link|Drive|Path|File|FileNoExt|Ext|Date|Size");
        EXPECT_EQ(grid.Cell(0, 2), files[1]);
        EXPECT_EQ(grid.Cell(3, 3), "c.tab");
        EXPECT_EQ(viewer->ComboBoxLinkCol->ItemIndex(), 0);
        EXPECT_EQ(viewer->PageControl1->ActivePage(), viewer->TabSheetCSVData);
        const std::string caption = viewer->Caption();
        EXPECT_EQ(caption.substr(caption.size() - 12), " - CLIPBOARD");
    }
}

TEST(ViewerText, MemoTabDetectionDoesNotStick) {
    auto viewer = MakeViewer();
    // No comma in the first 100 characters: tab-separated.
    viewer->Memo->SetText(std::string(110, 'x') + "\tb\r\n1\t2,5\r\n");
    viewer->MemoDblClick(viewer->Memo);
    EXPECT_TRUE(viewer->Table->tabDelimited);
    EXPECT_EQ(GridOf(*viewer).Cell(1, 1), "2,5");
    // Comma text afterwards is split at its commas again.
    viewer->Memo->SetText("a,b,c\r\n1,2,3\r\n");
    viewer->MemoDblClick(viewer->Memo);
    EXPECT_FALSE(viewer->Table->tabDelimited);
    EXPECT_EQ(RowText(GridOf(*viewer), 1), "1|2|3");
}

// Text without commas or tabs came in as one column ("512000 7123000 1.5"): the Text page
// and the clipboard split it as a loaded file splits, at blanks, and tab text keeps the
// blanks inside its cells.
TEST(ViewerText, SpaceSeparatedTextSplitsAtItsBlanks) {
    const struct {
        const char* what;
        const char* text;
        const char* row1;
        bool tab;
    } cases[] = {
        {"blanks", "X Y Z\r\n512000 7123000 1.5\r\n512010 7123000 1.7\r\n", "512000|7123000|1.5",
         false},
        {"runs of blanks", "X   Y   Z\r\n  512000   7123000  1.5\r\n", "512000|7123000|1.5", false},
        {"tabs with blanks in cells", "Hole ID\tDepth m\r\nRC 001\t12.5\r\n", "RC 001|12.5", true},
    };
    for (const bool clipboard : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (clipboard ? " from the clipboard" : ""));
            auto viewer = MakeViewer();
            if (clipboard) {
                TestUi().SetClipboardText(c.text);
                viewer->LoadClipboardMenuClick(viewer->LoadClipboardMenu);
            } else {
                viewer->Memo->SetText(c.text);
                viewer->MemoDblClick(viewer->Memo);
            }
            EXPECT_EQ(viewer->Table->tabDelimited, c.tab);
            EXPECT_EQ(RowText(GridOf(*viewer), 1), c.row1);
        }
    }
}

TEST(ViewerText, TabFlagFromTheLoadMenuIsLeftAlone) {
    const std::string path = WriteTestFile("t.txt", "a\tb\r\n1\t2\r\n");
    auto viewer = MakeViewer();
    viewer->MenuLoadusingTabDelimitedValues->SetChecked(true);
    viewer->LoadFile(path, false);
    viewer->Memo->SetText("a,b\r\n1,2\r\n");
    viewer->MemoDblClick(viewer->Memo);
    EXPECT_TRUE(viewer->Table->tabDelimited);
}

// A separator past ASCII ("¦", "§") is split at whole: once every cell after the first
// started with the stray second byte of "¦".
TEST(ViewerText, CustomSeparatorSplitsAtIt) {
    const struct {
        const char* separator;
        const char* text;
    } cases[] = {
        {";", "a;b;c\r\n1;2;3\r\n"},
        {"\xC2\xA6",
         "a\xC2\xA6"
         "b\xC2\xA6"
         "c\r\n1\xC2\xA6"
         "2\xC2\xA6"
         "3\r\n"},
        {"\xC2\xA7",
         "a\xC2\xA7"
         "b\xC2\xA7"
         "c\r\n1\xC2\xA7"
         "2\xC2\xA7"
         "3\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.separator);
        auto viewer = MakeViewer();
        viewer->Memo->SetText(c.text);
        viewer->EditMemoLoadChar->SetText(c.separator);
        viewer->ButtonMemoLoadClick(viewer->ButtonMemoLoadCustom);
        EXPECT_EQ(RowText(GridOf(*viewer), 0), "a|b|c");
        EXPECT_EQ(RowText(GridOf(*viewer), 1), "1|2|3");
        EXPECT_EQ(viewer->PageControl1->ActivePage(), viewer->TabSheetCSVData);
    }
}

TEST(ViewerText, TextPageReadsTheFileOncePerLoad) {
    const std::string path = WriteTestFile("a.csv", "a,b\r\n1,2\r\n");
    auto viewer = MakeViewer();
    viewer->LoadFile(path, false);
    EXPECT_EQ(viewer->Memo->Tag(), 0);
    viewer->PageControl1->SetActivePage(viewer->TabSheetText);
    viewer->PageControl1Change(viewer->PageControl1);
    EXPECT_EQ(viewer->Memo->Lines()->Strings(1), "1,2");
    WriteTestFile("a.csv", "changed\r\n");
    viewer->PageControl1Change(viewer->PageControl1);
    EXPECT_EQ(viewer->Memo->Lines()->Strings(0), "a,b");
    viewer->LoadFile(path, false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetText);
    viewer->PageControl1Change(viewer->PageControl1);
    EXPECT_EQ(viewer->Memo->Lines()->Strings(0), "changed");
}

// A file that cannot be read any more is reported, not shown as an empty page, fixed as an
// empty workspace or written out as an empty import archive; once readable, the next visit
// reads it.
TEST(ViewerText, UnreadableFileIsReportedAndReadAtTheNextVisit) {
    const std::string path = WriteTestFile("a.csv", "a,b\r\n1,2\r\n");
    auto viewer = MakeViewer();
    viewer->LoadFile(path, false);
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const std::string message =
        "Unable to read file!\nCannot read \"" + path + "\": it is not a regular file";
    const std::string archive = TestFolder() + "a.i3";
    TestUi()
        .Expect(UiKind::Message, message)
        .Expect(UiKind::Message, message)
        .Expect(UiKind::SaveFile, "", UiAnswer::Text(archive))
        .Expect(UiKind::Message, message);
    viewer->PageControl1->SetActivePage(viewer->TabSheetText);
    viewer->PageControl1Change(viewer->PageControl1);
    EXPECT_EQ(viewer->Memo->Lines()->Count(), 0);
    viewer->ButtonFixWor->Click();
    EXPECT_EQ(viewer->MemoFixedWor->Text(), "");
    viewer->Savei3files1Click(viewer->Savei3files1);
    EXPECT_FALSE(std::filesystem::exists(archive));
    EXPECT_EQ(TestUi().Texts(UiKind::Message), std::vector<std::string>(3, message));
    TestUi().VerifyAndReset();

    std::filesystem::remove(path);
    WriteTestFile("a.csv", "a,b\r\n1,2\r\n");
    viewer->PageControl1Change(viewer->PageControl1);
    EXPECT_EQ(viewer->Memo->Lines()->Strings(1), "1,2");
}

TEST(ViewerText, Windows1252BytesSurviveFromMemoToTable) {
    auto viewer = MakeViewer();
    const std::string latin =
        "Caf\xE9,Stra\xDF"
        "e\r\n1,2\r\n";
    viewer->Memo->SetText(latin);
    viewer->MemoDblClick(viewer->Memo);
    EXPECT_EQ(GridOf(*viewer).Cell(0, 0), "Caf\xE9");
    EXPECT_EQ(GridOf(*viewer).Cell(1, 0),
              "Stra\xDF"
              "e");
}

// The Text page read the whole file into the memo, after "Load first 10 lines only" too: a
// 40 MB line took 1.73 GB and 55 s, a 1 GB line grew past 4 GB. It shows at most the first
// 16 MB, cut at a line end, and a note that the rest is not shown; while it does, the
// commands that take the memo for the file refuse, so a table is never replaced by a part.
TEST(ViewerText, TheTextPageShowsTheStartOfALargeFileAndKeepsTheTable) {
    constexpr std::size_t kShown = FileGrid::kMaxHeaderOnlyBytes;
    const std::string oneLine(40 << 20, 'x');
    std::string lines;
    const std::string line = std::string(90, 'y') + ",1\r\n";
    while (lines.size() <= kShown)
        lines += line;
    struct Case {
        const char* name;
        std::string text;
        std::string lastShown;
    };
    const Case cases[] = {
        {"one line of 40 MB", oneLine, oneLine.substr(0, kShown)},
        {"lines just beyond the limit", lines, line.substr(0, line.size() - 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string table = WriteTestFile("small.csv", "a,b\r\n1,2\r\n");
        auto viewer = MakeViewer();
        viewer->LoadFile(table, false);
        // The large file is the one loaded (its table does not matter here).
        const std::string path = WriteTestFile("large.txt", c.text);
        viewer->CurrentFile = path;
        viewer->PageControl1->SetActivePage(viewer->TabSheetText);
        viewer->PageControl1Change(viewer->PageControl1);
        const std::string shown = viewer->Memo->Text();
        EXPECT_LE(shown.size(), kShown + 200);
        const TStrings& memo = *viewer->Memo->Lines();
        ASSERT_GE(memo.Count(), 2);
        EXPECT_EQ(memo.Strings(memo.Count() - 1).substr(0, 16), "[Only the first ");
        const int lastText = memo.Count() - (c.text == oneLine ? 2 : 3);
        EXPECT_EQ(memo.Strings(lastText), c.lastShown);

        const std::string refusal = "The Text page shows only the start of \"" + path + "\"";
        TestUi().Expect(UiKind::Message, refusal).Expect(UiKind::Message, refusal);
        viewer->MemoDblClick(viewer->Memo);
        viewer->ButtonMemoLoadClick(viewer->ButtonMemoLoadComma);
        TestUi().VerifyAndReset();
        EXPECT_EQ(RowText(GridOf(*viewer), 1), "1|2");
        EXPECT_EQ(viewer->CurrentFile, path);

        // The next load shows its whole text, which parses again.
        viewer->LoadFile(table, false);
        viewer->PageControl1->SetActivePage(viewer->TabSheetText);
        viewer->PageControl1Change(viewer->PageControl1);
        EXPECT_EQ(viewer->Memo->Lines()->Count(), 2);
        viewer->MemoDblClick(viewer->Memo);
        EXPECT_TRUE(TestUi().Log().empty());
    }
}

// Loading files: the large-file prompt, column labels and role detection, the views of
// particular file types, real files and the label spin edits.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "NotAFile.h"
#include "ScopedTestHook.h"
#include "ViewerFixture.h"
#include "foundation/FileGrid.h"
#include "foundation/TableRows.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MemoryInfo.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TTimer.h"

namespace {

// A file of exactly `size` bytes that takes no room on disk past `start`.
std::string SparseFile(const std::string& name, off_t size, const std::string& start = "") {
    const std::string path = TestFolder() + name;
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    EXPECT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    return path;
}

// A header and 25 records: more than the first lines a header-only load keeps.
std::string TwentyFiveRows() {
    std::string text = "h1,h2\r\n";
    for (int i = 0; i < 25; ++i)
        text += std::to_string(i) + "," + std::to_string(i * 2) + "\r\n";
    return WriteTestFile("rows.csv", text);
}

std::string Items(const TStrings* items) {
    return items->CommaText();
}

}  // namespace

TEST(ViewerLoad, LargeFilePromptCancelKeepsEverything) {
    const std::string small = WriteTestFile("small.csv", "a,b\r\n1,2\r\n");
    const std::string large = SparseFile("large.csv", TCSVMainForm::kLargeFileBytes + 1);
    auto viewer = MakeViewer();
    viewer->LoadFile(small, false);
    viewer->Memo->SetText("the text of small.csv");
    viewer->Memo->SetTag(1);
    TestUi().Expect(UiKind::MessageBox, "Do you want to load Large File?",
                    UiAnswer::Button(MsgResult::Cancel));
    viewer->LoadFile(large, false);
    EXPECT_EQ(viewer->CurrentFile, small);
    EXPECT_EQ(viewer->Table->filePath, small);
    EXPECT_EQ(viewer->Memo->Tag(), 1);
    EXPECT_EQ(viewer->Memo->Lines()->Strings(0), "the text of small.csv");
    EXPECT_EQ(RowText(GridOf(*viewer), 1), "1|2");
    const auto& log = TestUi().Log();
    const UiInteraction& box = log.back();
    EXPECT_EQ(box.caption, "Large File Warning!");
    EXPECT_EQ(box.text.find("File size is: "), 0u);
    EXPECT_NE(box.text.find("\t'No'  - Load first 10 lines only\n\t'Cancel' - Do not load"),
              std::string::npos);
    EXPECT_EQ(box.text.find("direct"), std::string::npos);
}

TEST(ViewerLoad, LargeFilePromptStartsAboveTheLimitAndNoPersists) {
    std::string start;
    for (int i = 0; i < 12; ++i)
        start += "a,b\r\n";
    const std::string atLimit = SparseFile("limit.csv", TCSVMainForm::kLargeFileBytes, start);
    const std::string over = SparseFile("over.csv", TCSVMainForm::kLargeFileBytes + 1, start);
    auto viewer = MakeViewer();
    // Header-only keeps the load of the limit file short; no box may show for it.
    viewer->MenuLoadHeaderOnly->SetChecked(true);
    viewer->LoadFile(atLimit, false);
    EXPECT_EQ(viewer->CurrentFile, atLimit);
    viewer->MenuLoadHeaderOnly->SetChecked(false);

    TestUi().Expect(UiKind::MessageBox, "Large File", UiAnswer::Button(MsgResult::No));
    viewer->LoadFile(over, false);
    EXPECT_EQ(viewer->CurrentFile, over);
    EXPECT_TRUE(viewer->MenuLoadHeaderOnly->Checked());
    EXPECT_TRUE(viewer->Table->headerOnly);
    // Header-only stays for the next load.
    const std::string small = WriteTestFile("small.csv", "a,b\r\n1,2\r\n");
    viewer->LoadFile(small, false);
    EXPECT_TRUE(viewer->Table->headerOnly);
}

TEST(ViewerLoad, DirectLoadWarnsAboveTheSecondLimit) {
    const std::string huge = SparseFile("huge.csv", TCSVMainForm::kDirectLoadBytes + 1);
    auto viewer = MakeViewer();
    TestUi().Expect(UiKind::MessageBox,
                    "(on 'Yes' loading will be direct! Some functions may not work)",
                    UiAnswer::Button(MsgResult::Cancel));
    viewer->LoadFile(huge, false);
    EXPECT_EQ(viewer->Table, nullptr);
    EXPECT_EQ(viewer->CurrentFile, "");
}

TEST(ViewerLoad, DirectLoadPutsEveryLineInTheGridAndLeavesTheTable) {
    const std::string path = TwentyFiveRows();
    auto viewer = MakeViewer();
    viewer->MenuLoadHeaderOnly->SetChecked(true);
    viewer->LoadFile(path, false);
    EXPECT_EQ(viewer->Table->rowCount, 10);
    viewer->MenuLoadfiledirecttogridClick(viewer->MenuLoadfiledirecttogrid);
    EXPECT_EQ(GridOf(*viewer).RowCount(), 26);
    EXPECT_EQ(RowText(GridOf(*viewer), 25), "24|48");
    EXPECT_EQ(viewer->Table->rowCount, 10);
}

// Answering Yes to the large-file prompt read the whole file into the grid unchecked: line
// breaks beyond the memory ended the viewer, raw 16-bit cells showed as garbage. The direct
// load is refused as a table load is, naming the file, and the first lines stay on show.
TEST(ViewerLoad, DirectLoadRefusesWhatATableLoadRefuses) {
    // Text lines first, so that the first lines a header look takes are a table.
    std::string cells = "east,north\r\n";
    for (int i = 0; i < 12; ++i)
        cells += "1,2\r\n";
    for (int i = 0; i < 20000; ++i) {
        // Decimetre elevations, big-endian, with no NUL byte among them.
        const int value = 20000 + (i * 37) % 9000;
        cells += static_cast<char>(value >> 8);
        cells += static_cast<char>(std::max(value & 0xFF, 1));
    }
    // Line breaks whose rows fit only if the file's bytes are not held too: the whole file
    // was read before the check, and "Yes" on 2 GiB of them in a 2 GiB group was killed.
    constexpr std::uint64_t kBreaks = 200000;
    const std::uint64_t rowBytes =
        kBreaks * (sizeof(std::string_view) + TableRows::LeastBytesPerRow());
    // A one-line file the table load refuses, past the lines a header look takes.
    std::string wide;
    for (int i = 0; i < 12; ++i)
        wide += "a,b\r\n";
    wide += std::string(FileGrid::kMaxColumns + 10, ',') + "\r\n";
    struct Case {
        const char* name;
        std::string path;
        std::uint64_t memory;
        std::string refusal;
    };
    const Case cases[] = {
        {"rows beyond the memory", TwentyFiveRows(), 100, "is not loaded: its 26 rows need"},
        {"raw 16-bit cells after a text line", WriteTestFile("cells.csv", cells),
         std::uint64_t{1} << 40, "cannot be read: its first bytes are mostly control"},
        {"bytes and rows together beyond the memory",
         WriteTestFile("breaks.csv", "a,b\r\n" + std::string(kBreaks - 1, '\n')),
         rowBytes + kBreaks / 2, "is not loaded: its 200000 rows need at least"},
        {"more columns than a table may have", WriteTestFile("wide.csv", wide),
         std::uint64_t{1} << 40, "is not loaded: it has 16394 columns, more than the 16384"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto viewer = MakeViewer();
        viewer->MenuLoadHeaderOnly->SetChecked(true);
        viewer->LoadFile(c.path, false);
        const int preview = GridOf(*viewer).RowCount();
        const std::string first = RowText(GridOf(*viewer), 0);
        ScopedTestHook memory(SetAvailableMemoryForTests, c.memory);
        TestUi().Expect(UiKind::Message, "The file \"" + c.path + "\" " + c.refusal);
        viewer->MenuLoadfiledirecttogridClick(viewer->MenuLoadfiledirecttogrid);
        TestUi().VerifyAndReset();
        EXPECT_EQ(GridOf(*viewer).RowCount(), preview);
        EXPECT_EQ(RowText(GridOf(*viewer), 0), first);
    }
}

// A data file named by its definition keeps its name row above the file's lines, so that
// its first record is no label.
TEST(ViewerLoad, DirectLoadKeepsTheNamesOfADefinition) {
    WriteTestFile("g.dfn", "DEFN 1 ST=RECD,RT=;N:I2\r\nDEFN 2 ST=RECD,RT=;V:I2\r\n");
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += std::to_string(i) + "," + std::to_string(2 * i) + "\r\n";
    auto viewer = MakeViewer();
    viewer->MenuLoadHeaderOnly->SetChecked(true);
    viewer->LoadFile(WriteTestFile("g.dat", text), false);
    viewer->MenuLoadfiledirecttogridClick(viewer->MenuLoadfiledirecttogrid);
    const TStringGrid& grid = GridOf(*viewer);
    ASSERT_EQ(grid.RowCount(), 13);
    EXPECT_EQ(RowText(grid, 0), "N|V");
    EXPECT_EQ(RowText(grid, 1), "0|0");
    EXPECT_EQ(RowText(grid, 12), "11|22");
}

// A save killed between its two moves into place left a new definition beside the old
// records, its kept old definition and the new records under temporary names; the next open
// said nothing and read the mixed pair. It now names the leftovers and which pair is whole,
// and on Yes opens the old pair with nothing left beside it; on No the files stay as found.
TEST(ViewerLoad, OpeningBesideAStoppedSaveOffersTheOldPairBack) {
    const std::string oldDfn = "DEFN 1 ST=RECD,RT=;N:I3\r\nDEFN 2 ST=RECD,RT=;V:I3\r\n";
    const std::string oldDat = "  1  2\r\n  3  4\r\n";
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        WriteTestFile("g.dfn", "DEFN 1 ST=RECD,RT=;Other:A20\r\n");
        WriteTestFile("g.dfn.oldAbCdEf123456", oldDfn);
        WriteTestFile("g.dat.tmpXyZ987654321", "new records\r\n");
        const std::string dat = WriteTestFile("g.dat", oldDat);
        auto viewer = MakeViewer();
        TestUi().Expect(UiKind::MessageBox, "stopped part-way", UiAnswer::Button(answer));
        viewer->LoadFile(dat, false);
        const UiInteraction& box = TestUi().Log().front();
        EXPECT_EQ(box.caption, "Save stopped part-way");
        for (const char* part :
             {"g.dat.tmpXyZ987654321: a new g.dat, never put in place",
              "g.dfn.oldAbCdEf123456: the old g.dfn, kept aside",
              "The files in place do not belong together (new: g.dfn)", "Put the old files back"})
            EXPECT_NE(box.text.find(part), std::string::npos) << part << "\n" << box.text;
        const bool back = answer == MsgResult::Yes;
        EXPECT_EQ(std::filesystem::exists(TestFolder() + "g.dfn.oldAbCdEf123456"), !back);
        EXPECT_EQ(std::filesystem::exists(TestFolder() + "g.dat.tmpXyZ987654321"), !back);
        EXPECT_EQ(ReadTestFile(TestFolder() + "g.dfn") == oldDfn, back);
        if (back) {
            EXPECT_EQ(RowText(GridOf(*viewer), 0), "N|V");
            EXPECT_EQ(RowText(GridOf(*viewer), 2), "3|4");
        }
        TestUi().VerifyAndReset();
    }
}

// Where files cannot have two names, a save killed right after it moved the old definition
// aside leaves no file at its name: the question said it held a new one.
TEST(ViewerLoad, AStoppedSaveThatLeftANameEmptySaysSo) {
    std::filesystem::create_directory(TestFolder() + "moved");
    WriteTestFile("moved/g.dfn.oldAbCdEf123456", "DEFN 1 ST=RECD,RT=;N:I3\r\n");
    WriteTestFile("moved/g.dfn.tmpXyZ987654321", "DEFN 1 ST=RECD,RT=;Other:A20\r\n");
    const std::string dat = WriteTestFile("moved/g.dat", "  1\r\n  3\r\n");
    auto viewer = MakeViewer();
    TestUi().Expect(UiKind::MessageBox, "stopped part-way", UiAnswer::Button(MsgResult::No));
    viewer->LoadFile(dat, false);
    const std::string text = TestUi().Log().front().text;
    EXPECT_NE(text.find("do not belong together (missing: g.dfn)"), std::string::npos) << text;
    TestUi().VerifyAndReset();
}

// The lines a direct load adds can be wider than the first ones: the columns are fitted
// again, so that a value near 1e12 beyond the first lines shows whole.
TEST(ViewerLoad, DirectLoadFitsTheColumnsToEveryLine) {
    std::string text = "id,big\r\n";
    for (int i = 0; i < 12; ++i)
        text += std::to_string(i) + "," + (i < 11 ? "1" : "1000000000000.25") + "\r\n";
    auto viewer = MakeViewer();
    viewer->MenuLoadHeaderOnly->SetChecked(true);
    viewer->LoadFile(WriteTestFile("wide_at_end.csv", text), false);
    viewer->MenuLoadfiledirecttogridClick(viewer->MenuLoadfiledirecttogrid);
    TStringGrid& grid = GridOf(*viewer);
    ASSERT_EQ(grid.Cell(1, 12), "1000000000000.25");
    TCanvas& canvas = *grid.Canvas();
    canvas.Font = grid.Font();
    EXPECT_LT(canvas.TextWidth(grid.Cell(1, 12)), grid.ColWidths(1));
}

// A file too large for a table had every cell measured: minutes with no window. The first
// thousand lines decide the widths, as they show the kind of values each column holds.
TEST(ViewerLoad, DirectLoadFitsTheColumnsToTheFirstThousandLines) {
    std::string text = "id,value\r\n";
    for (int i = 0; i < 1200; ++i)
        text += std::to_string(i) + "," + (i == 1100 ? "1000000000000.25" : "1") + "\r\n";
    auto viewer = MakeViewer();
    viewer->MenuLoadHeaderOnly->SetChecked(true);
    viewer->LoadFile(WriteTestFile("late_wide.csv", text), false);
    viewer->MenuLoadfiledirecttogridClick(viewer->MenuLoadfiledirecttogrid);
    TStringGrid& grid = GridOf(*viewer);
    ASSERT_EQ(grid.Cell(1, 1101), "1000000000000.25");
    TCanvas& canvas = *grid.Canvas();
    canvas.Font = grid.Font();
    EXPECT_GT(canvas.TextWidth(grid.Cell(1, 1101)), grid.ColWidths(1));
    EXPECT_LT(canvas.TextWidth(grid.Cell(0, 999)), grid.ColWidths(0));
}

// The Stats page of a direct load says that it covers only the rows the table holds; the
// next load takes the note away.
TEST(ViewerLoad, StatsOfADirectLoadSayWhatTheyCover) {
    const std::string path = TwentyFiveRows();
    auto viewer = MakeViewer();
    viewer->MenuLoadHeaderOnly->SetChecked(true);
    viewer->LoadFile(path, false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetStats);
    viewer->PageControl1Change(viewer->PageControl1);
    EXPECT_FALSE(viewer->LabelStatsCoverage->Visible()) << "table and grid hold the same rows";

    viewer->MenuLoadfiledirecttogridClick(viewer->MenuLoadfiledirecttogrid);
    viewer->PageControl1Change(viewer->PageControl1);
    EXPECT_TRUE(viewer->LabelStatsCoverage->Visible());
    EXPECT_EQ(viewer->LabelStatsCoverage->Caption(),
              "These statistics cover only the first 9 rows: the file was loaded direct, and "
              "only its first lines are in the table.");
    EXPECT_EQ(viewer->StringGridStats->Grid()->Cell(1, 10), "9") << "the count row";

    viewer->MenuLoadHeaderOnly->SetChecked(false);
    viewer->LoadFile(path, false);
    viewer->PageControl1Change(viewer->PageControl1);
    EXPECT_FALSE(viewer->LabelStatsCoverage->Visible());
}

// What is typed into a file read straight into the grid is no part of the table: the tools
// that read the table refuse, where before they wrote the table without the edit and said
// "complete". Before an edit they run as ever.
TEST(ViewerLoad, AnEditOfADirectLoadIsRefusedByTheToolsThatReadTheTable) {
    const std::string path = TwentyFiveRows();
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->MenuLoadHeaderOnly->SetChecked(true);
    viewer->LoadFile(path, false);
    viewer->MenuLoadfiledirecttogridClick(viewer->MenuLoadfiledirecttogrid);
    viewer->ComboBoxLine->SetItemIndex(0);
    viewer->CheckBoxSplitByLines_append->SetChecked(false);
    TestUi().Expect(UiKind::Message, "Save file is complete");
    viewer->Saveonly100recordsperline1Click(viewer->Saveonly100recordsperline1);
    TestUi().VerifyAndReset();
    const std::string written = TestFolder() + "rows_100recPerLine.csv";
    ASSERT_TRUE(FileExists(written));
    std::remove(written.c_str());

    viewer->MenuAllowEditing->Click();
    GridOf(*viewer).SetEditText(1, 1, "-9");
    TestUi().Expect(UiKind::Message, "the grid shows the file read straight into it");
    viewer->Saveonly100recordsperline1Click(viewer->Saveonly100recordsperline1);
    TestUi().VerifyAndReset();
    EXPECT_FALSE(FileExists(written));
}

TEST(ViewerLoad, RolesAreFoundByTheirNames) {
    struct Case {
        const char* header;
        int x;
        int y;
        int line;
        int link;
        int command;
        bool plotted;
    };
    const Case cases[] = {
        {"Easting,Northing,Value", 0, 1, -1, -1, -1, true},
        {"UTM_east,UTM_north,Value", 0, 1, -1, -1, -1, true},
        {"X,Y,Z", 0, 1, -1, -1, -1, true},
        {"Northing,X,Y", -1, -1, -1, -1, -1, false},
        {"Line_No,Easting,Northing", 1, 2, 0, -1, -1, true},
        {"hyperlink,value", -1, -1, -1, 0, -1, false},
        {"cmd_line,value", -1, -1, 0, -1, 0, false},
        {"Station,Longitude,Latitude", 1, 2, -1, -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const std::string path =
            WriteTestFile("roles.csv", std::string(c.header) + "\r\n1,2,3\r\n");
        auto viewer = MakeViewer();
        viewer->LoadFile(path, false);
        EXPECT_EQ(viewer->ComboBoxX->ItemIndex(), c.x);
        EXPECT_EQ(viewer->ComboBoxY->ItemIndex(), c.y);
        EXPECT_EQ(viewer->ComboBoxLine->ItemIndex(), c.line);
        EXPECT_EQ(viewer->ComboBoxLinkCol->ItemIndex(), c.link);
        EXPECT_EQ(viewer->CommandColumn, c.command);
        EXPECT_EQ(viewer->Called("ButtonGoClick"), c.plotted);
        EXPECT_EQ(viewer->PageControl1->ActivePage(),
                  c.plotted ? viewer->TabSheetXYPlot : viewer->TabSheetCSVData);
    }
}

TEST(ViewerLoad, NoLabelRowGivesNumberedNames) {
    struct Case {
        int columns;
        const char* first;
        const char* last;
    };
    for (const Case& c :
         {Case{9, "Column: 01", "Column: 09"}, Case{10, "Column: 001", "Column: 010"},
          Case{12, "Column: 001", "Column: 012"}}) {
        SCOPED_TRACE(c.columns);
        std::string line;
        for (int i = 0; i < c.columns; ++i)
            line += (i ? "," : "") + std::to_string(i);
        const std::string path = WriteTestFile("plain.csv", line + "\r\n" + line + "\r\n");
        auto viewer = MakeViewer();
        viewer->CSpinEditLabels->SetValue(0);
        viewer->LoadFile(path, false);
        const TStrings* names = viewer->ComboBoxX->Items();
        ASSERT_EQ(names->Count(), c.columns);
        EXPECT_EQ((*names)[0], c.first);
        EXPECT_EQ((*names)[c.columns - 1], c.last);
        EXPECT_EQ(Items(viewer->ListBoxHistogram->Items()), Items(names));
        // The lists that only take real names stay as they were.
        EXPECT_EQ(viewer->ComboBoxLinkCol->Items()->Count(), 0);
    }
}

TEST(ViewerLoad, FileTypesOpenTheirViews) {
    struct Case {
        const char* name;
        const char* text;
        const char* page;
        const char* hook;
    };
    const Case cases[] = {
        {"layers.wor", "a,b,c\r\n1,2,3\r\n", "Workspace", "ButtonWORClick"},
        {"probe.bi^", "a,b\r\n1,2\r\n", "TESTING", "Memo1DblClick"},
        {"run.fullwave_SHRED.csv", "a,b\r\n1,2\r\n", "LINE PLOT", "RadioGroupMultiLineClick"},
        {"model.out", "pltpt,depth,phz\r\n1,2,3\r\n", "Multi XY Plot", "SelectMultiXYItems phz"},
        {"notes.des", "a,b\r\n1,2\r\n", "Text", ""},
        {"survey_catalog.csv", "a,b\r\n1,2\r\n", "CSV DATA", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTestFile(c.name, c.text);
        auto viewer = MakeViewer();
        viewer->LoadFile(path, false);
        EXPECT_EQ(viewer->PageControl1->ActivePage()->Caption(), c.page);
        if (*c.hook) {
            EXPECT_TRUE(viewer->Called(c.hook));
        }
    }
}

TEST(ViewerLoad, FileTypeDetailsOfWorkspacesOutputsTextAndLogs) {
    auto viewer = MakeViewer();
    viewer->LoadFile(WriteTestFile("layers.WOR", "a,b,c\r\n1,2,3\r\n"), false);
    EXPECT_EQ(viewer->ComboBoxLinkCol->ItemIndex(), 2);
    EXPECT_TRUE(viewer->Called("ButtonWORClick"));

    // An output file without a depth column takes its Y from column 5.
    viewer->LoadFile(WriteTestFile("model.out", "pltpt,a,b,c,d,e,f\r\n1,2,3,4,5,6,7\r\n"), false);
    EXPECT_EQ(viewer->ComboBoxX->ItemIndex(), 0);
    EXPECT_EQ(viewer->ComboBoxY->ItemIndex(), 5);
    EXPECT_EQ(viewer->ComboBoxSymbolStyle->ItemIndex(), 12);
    EXPECT_TRUE(viewer->CheckBoxInvertY->Checked());
    EXPECT_FLOAT_EQ(viewer->Table->cellNull, -99999.0f);

    viewer->LoadFile(WriteTestFile("notes.des", "first line\r\nsecond line\r\n"), false);
    EXPECT_EQ(viewer->Memo->Tag(), 1);
    EXPECT_EQ(viewer->Memo->Lines()->Strings(1), "second line");

    // Any "log" in the name turns the re-load on.
    viewer->LoadFile(WriteTestFile("blog_export.csv", "a,b\r\n1,2\r\n"), false);
    EXPECT_TRUE(viewer->MenuLoggingFileAutoReload->Checked());
    EXPECT_TRUE(viewer->Timer1->Enabled());
}

TEST(ViewerLoad, FileListShowsOneRowPerListedFile) {
    const std::string a = WriteTestFile("data/a.csv", "x\r\n");
    const std::string b = WriteTestFile("data/b.txt", "y\r\n");
    const std::string list = WriteTestFile("files.lst", a + "\r\n  " + b + "  \r\n");
    auto viewer = MakeViewer();
    viewer->LoadFile(list, false);
    TStringGrid& grid = GridOf(*viewer);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(RowText(grid, 0), "Link|Drive|Path|File|FileNoExt|Ext|Date|Size");
    EXPECT_EQ(grid.Cell(0, 1), a);
    EXPECT_EQ(grid.Cell(1, 1), "");
    EXPECT_EQ(grid.Cell(3, 2), "b.txt");
    EXPECT_EQ(viewer->PageControl1->ActivePage(), viewer->TabSheetCSVData);
}

TEST(ViewerLoad, RealFilesOpenTheirPages) {
    {
        SCOPED_TRACE("LAS");
        auto viewer = MakeViewer();
        viewer->LoadFile(RealDataPath("las/sample_2.0.las"), false);
        EXPECT_EQ(viewer->PageControl1->ActivePage(), viewer->TabSheetLASPlots);
        EXPECT_TRUE(viewer->Called("ButtonGO_LASPlotsClick"));
        ASSERT_EQ(viewer->ListBoxLASLogs->Count(), 8);
        EXPECT_FALSE(viewer->ListBoxLASLogs->Selected(0));
        for (int i = 1; i < 8; ++i)
            EXPECT_TRUE(viewer->ListBoxLASLogs->Selected(i));
    }
    {
        SCOPED_TRACE("GDF with its definitions");
        auto viewer = MakeViewer();
        viewer->LoadFile(RealDataPath("gdf/Example_Gravity_Springfield_1989.dat"), false);
        EXPECT_EQ(GridOf(*viewer).ColCount(), 13);
        EXPECT_TRUE(viewer->DFNtools1->Enabled());
    }
    {
        SCOPED_TRACE("tab-separated coordinates");
        auto viewer = MakeViewer();
        viewer->MenuLoadusingTabDelimitedValues->SetChecked(true);
        viewer->LoadFile(RealDataPath("csv/MET_TEM_coordinates.txt"), false);
        // One record carries a sixth field.
        EXPECT_EQ(GridOf(*viewer).ColCount(), 6);
        EXPECT_EQ(GridOf(*viewer).RowCount(), 26);
        EXPECT_EQ(GridOf(*viewer).Cell(4, 0), "Water depth (m)");
        EXPECT_EQ(viewer->ComboBoxX->ItemIndex(), 2);
        EXPECT_EQ(viewer->ComboBoxY->ItemIndex(), 1);
        EXPECT_FALSE(viewer->DFNtools1->Enabled());
    }
    {
        SCOPED_TRACE("MapInfo");
        auto viewer = MakeViewer();
        viewer->Show();
        viewer->LoadFile(RealDataPath("mitab/small.mif"), false);
        EXPECT_EQ(viewer->PageControl1->ActivePage(), viewer->TabSheetMap);
        const TStringGrid& grid = GridOf(*viewer);
        EXPECT_EQ(grid.Cell(viewer->ComboBoxX->ItemIndex(), 0), "MI_X");
        EXPECT_EQ(grid.Cell(viewer->ComboBoxY->ItemIndex(), 0), "MI_Y");
        ASSERT_NE(viewer->MapImage, nullptr);
        EXPECT_TRUE(viewer->MapImage->Visible);
        EXPECT_GT(viewer->MapImage->Picture.Width(), 0);
    }
}

// Records without geometry were left out of the grid; a table the MapInfo library refuses
// showed as lines of its own text.
TEST(ViewerLoad, MapInfoRecordsWithoutGeometryShowAndAnUnreadableTableSaysWhy) {
    WriteTestFile("ids.mid", "1,\"a\"\n2,\"b\"\n3,\"c\"\n");
    const std::string ids =
        WriteTestFile("ids.mif",
                      "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\nColumns 2\n"
                      "  ID Integer\n  NAME Char(5)\nData\nNONE\nNONE\nNONE\n");
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->LoadFile(ids, false);
    const TStringGrid& grid = GridOf(*viewer);
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cell(0, 3), "3");
    EXPECT_EQ(grid.Cell(1, 2), "b");
    EXPECT_EQ(grid.Cell(viewer->ComboBoxX->ItemIndex(), 1), "");

    WriteTestFile("big.mid", "12345678901\n");
    const std::string big =
        WriteTestFile("big.mif", "Version 300\nColumns 1\n  COUNT LargeInt\nData\nPoint 1 2\n");
    TestUi().Expect(UiKind::Message, "big.mif\" cannot be read: ");
    viewer->LoadFile(big, false);
    TestUi().VerifyAndReset();
    EXPECT_LE(GridOf(*viewer).RowCount(), 1);
    EXPECT_EQ(GridOf(*viewer).Cell(0, 0), "");
}

TEST(ViewerLoad, LabelSpinEditsKeepTheirOrder) {
    const std::string path = WriteTestFile("rows.csv", "title\r\nE,N\r\n1,2\r\n3,4\r\n5,6\r\n");
    auto viewer = MakeViewer();
    viewer->LoadFile(path, false);
    viewer->CSpinEditLabels->SetValue(2);
    EXPECT_EQ(GridOf(*viewer).FixedRows(), 2);
    EXPECT_EQ(viewer->CSpinEditFirstData->Value(), 3);
    EXPECT_EQ(viewer->Table->headerRow, 1);
    EXPECT_EQ(viewer->Table->firstDataRow, 2);
    EXPECT_EQ(viewer->ComboBoxX->Items()->Strings(0), "E");
    // At or above the row count nothing changes and no error shows.
    viewer->CSpinEditLabels->SetValue(5);
    EXPECT_EQ(GridOf(*viewer).FixedRows(), 2);
    viewer->CSpinEditLabels->SetValue(9);
    EXPECT_EQ(GridOf(*viewer).FixedRows(), 2);
    EXPECT_EQ(viewer->Table->headerRow, 1);
}

// Every load sets "First Data:" from the table it loaded, whatever the table before and
// whether or not the load plots: after a LAS file (names, units, then data) a plain table's
// first records must not be taken for header. A load also drops the selection statistics
// of the table before.
TEST(ViewerLoad, FirstDataFollowsEveryLoad) {
    const std::string las = RealDataPath("las/sample_2.0.las");
    const std::string csv = WriteTestFile("plain.csv", "Line,Station\r\n100,1\r\n100,2\r\n");
    const std::string tab = WriteTestFile("plain.txt", "Line\tStation\r\n100\t1\r\n");
    auto load = [&](RecordingViewer& viewer, const std::string& kind) {
        if (kind == "las") {
            viewer.LoadFile(las, false);
        } else if (kind == "csv") {
            viewer.LoadFile(csv, false);
        } else if (kind == "tab") {
            viewer.MenuLoadusingTabDelimitedValues->SetChecked(true);
            viewer.LoadFile(tab, false);
            viewer.MenuLoadusingTabDelimitedValues->SetChecked(false);
        } else {
            TestUi().SetClipboardText("Line,Station\r\n100,1\r\n");
            viewer.LoadClipboardMenuClick(viewer.LoadClipboardMenu);
        }
    };
    struct Case {
        const char* name;
        std::vector<std::string> loads;
        std::vector<int> firstData;  // after each load
    };
    const Case cases[] = {
        {"LAS then CSV", {"las", "csv"}, {3, 2}},
        {"CSV then LAS", {"csv", "las"}, {2, 3}},
        {"LAS then tab-delimited", {"las", "tab"}, {3, 2}},
        {"LAS then clipboard", {"las", "clipboard"}, {3, 2}},
    };
    for (bool autoPlot : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (autoPlot ? ", auto plot" : ", no auto plot"));
            auto viewer = MakeViewer();
            viewer->MenuAutoPlotOnLoad->SetChecked(autoPlot);
            for (std::size_t i = 0; i < c.loads.size(); ++i) {
                viewer->StatusBar1->SetSimpleText("Mean: 1,    Median: 1");
                load(*viewer, c.loads[i]);
                EXPECT_EQ(viewer->CSpinEditFirstData->Value(), c.firstData[i]) << c.loads[i];
                EXPECT_EQ(viewer->Table->firstDataRow, c.firstData[i] - 1) << c.loads[i];
                EXPECT_EQ(viewer->StatusBar1->SimpleText(), "") << c.loads[i];
            }
        }
    }
}

// Plain text keeps the label row the user chose; a table whose reader fixes its own label
// row (LAS names above units, a definition file's names, TEM, MapInfo) sets both boxes from
// the table, whatever the table before had, so its columns carry their names and every
// tool starts at its first record.
TEST(ViewerLoad, TablesThatFixTheirLabelRowSetBothBoxes) {
    const std::string titled =
        WriteTestFile("titled.csv", "Survey 7\r\nEast,North,Mag\r\n1,2,3\r\n4,5,6\r\n");
    const std::string plain = WriteTestFile("plain.csv", "X,Y,Z\r\n1,2,3\r\n4,5,6\r\n");
    std::filesystem::create_directory(TestFolder() + "tem");
    WriteTestFile("tem/gates.chn", "0.1 0.05\r\n0.2 0.05\r\n");
    const std::string tem = WriteTestFile("tem/line7.tem",
                                          "LINE,STATION,EASTING,NORTHING,DEM,C,CH1,CH2\r\n"
                                          "7,300,500000,7000000,120,Z,700,50\r\n"
                                          "7,310,500010,7000000,121,Z,690,60\r\n");
    struct Step {
        const char* name;
        std::string path;
        int userLabels;  // "Data Labels:" the user sets after the load; 0 for none
        int labels;
        int firstData;
        const char* firstName;
    };
    const Step steps[] = {
        {"titled CSV, label row 2 chosen", titled, 2, 2, 3, "East"},
        {"plain CSV keeps the chosen row", plain, 0, 2, 3, "1"},
        {"LAS: names, units, data", RealDataPath("las/sample_2.0.las"), 0, 1, 3, "DEPT"},
        {"plain CSV after LAS", plain, 0, 1, 2, "X"},
        {"titled CSV, label row 2 again", titled, 2, 2, 3, "East"},
        {"GDF with its definition", RealDataPath("gdf/Example_Gravity_Springfield_1989.dat"), 0, 1,
         2, "STATION"},
        {"titled CSV, label row 2 again", titled, 2, 2, 3, "East"},
        {"TEM survey", tem, 0, 1, 2, "LINE"},
        {"titled CSV, label row 2 again", titled, 2, 2, 3, "East"},
        {"MapInfo table", RealDataPath("mitab/small.mif"), 0, 1, 2, "NAME"},
    };
    for (bool autoPlot : {true, false}) {
        auto viewer = MakeViewer();
        viewer->MenuAutoPlotOnLoad->SetChecked(autoPlot);
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.name) + (autoPlot ? ", auto plot" : ", no auto plot"));
            viewer->LoadFile(step.path, false);
            ASSERT_NE(viewer->Table, nullptr);
            if (step.userLabels > 0)
                viewer->CSpinEditLabels->SetValue(step.userLabels);
            EXPECT_EQ(viewer->CSpinEditLabels->Value(), step.labels);
            EXPECT_EQ(viewer->CSpinEditFirstData->Value(), step.firstData);
            EXPECT_EQ(viewer->Table->headerRow, step.labels - 1);
            EXPECT_EQ(viewer->Table->firstDataRow, step.firstData - 1);
            ASSERT_GT(viewer->ComboBoxX->Items()->Count(), 0);
            EXPECT_EQ(viewer->ComboBoxX->Items()->Strings(0), step.firstName);
        }
    }
}

// The tools that read "First Data:" see a plain table loaded after a LAS file from its
// first record: the XY plot shows station 1 and Split by Line writes it as data.
TEST(ViewerLoad, AfterALasFileToolsStartAtTheFirstRecord) {
    std::filesystem::create_directory(TestFolder() + "lines");
    const std::string csv = WriteTestFile("lines/stations.csv",
                                          "Line,Station,East,North\r\n"
                                          "100,1,5000,7000\r\n"
                                          "100,2,5010,7000\r\n"
                                          "200,1,5000,7100\r\n");
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(RealDataPath("las/sample_2.0.las"), false);
    ASSERT_EQ(viewer->CSpinEditFirstData->Value(), 3);
    viewer->LoadFile(csv, false);

    ASSERT_EQ(viewer->PageControl1->ActivePage(), viewer->TabSheetXYPlot);
    ASSERT_EQ(viewer->Series1->Count(), 3);
    EXPECT_EQ(viewer->Series1->XValue(0), 5000.0);
    EXPECT_EQ(viewer->Series1->YValue(0), 7000.0);

    viewer->ComboBoxLine->SetItemIndex(0);
    viewer->CheckBoxSplitByLines_append->SetChecked(false);
    TestUi().Expect(UiKind::Message, "Split of file is complete");
    viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
    EXPECT_EQ(ReadTestFile(TestFolder() + "lines/100_stations.csv"),
              "Line,Station,East,North\r\n100,1,5000,7000\r\n100,2,5010,7000\r\n");
    EXPECT_EQ(ReadTestFile(TestFolder() + "lines/200_stations.csv"),
              "Line,Station,East,North\r\n200,1,5000,7100\r\n");
}

// Raw float cells named .csv loaded as garbled text that could be plotted, and a line of
// millions of commas grew the viewer past 13 GB. Both are refused with a message naming the
// file, and the viewer loads the next file as ever.
TEST(ViewerLoad, BinaryAndTooWideFilesAreRefusedAndTheViewerGoesOn) {
    std::string floats;
    for (int i = 0; i < 4096; ++i) {
        const float value = static_cast<float>(i) - 100.5f;
        floats.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    std::string commas = "x";
    for (int i = 0; i < 200000; ++i)
        commas += ",x";
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    std::string utf32("\0\0\xFE\xFF", 4);
    for (const char c : std::string("E,N\r\n1,2\r\n"))
        utf32 += std::string(3, '\0') + c;
    const Case cases[] = {
        {"x.csv", floats, "\" cannot be read: its text holds NUL bytes"},
        {"x.dat", floats, "\" cannot be read: its text holds NUL bytes"},
        {"layers.wor", floats, "\" cannot be read: its text holds NUL bytes"},
        {"commas.csv", commas, "\" is not loaded: it has 200001 columns, more than the 16384"},
        {"utf32.csv", utf32, "\" cannot be read: its text is UTF-32, which is not read."},
        {"v3.las",
         "~Version\r\n VERS. 3.0 :\r\n~Log_Definition\r\n DEPT .M :\r\n~Log_Data\r\n1\r\n",
         "\" cannot be read: its curve section is a LAS 3.0 ~Log_Definition section, which is "
         "not read."},
    };
    auto viewer = MakeViewer();
    viewer->Show();
    const std::string good = WriteTestFile("good.csv", "E,N\r\n1,2\r\n3,4\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTestFile(c.name, c.bytes);
        TestUi().Expect(UiKind::Message, path + c.message);
        viewer->LoadFile(path, false);
        TestUi().VerifyAndReset();
        EXPECT_LE(GridOf(*viewer).RowCount(), 1);
        EXPECT_LE(GridOf(*viewer).ColCount(), 1);
        EXPECT_EQ(GridOf(*viewer).Cell(0, 0), "");
        viewer->LoadFile(good, false);
        ASSERT_EQ(GridOf(*viewer).RowCount(), 3);
        EXPECT_EQ(GridOf(*viewer).Cell(1, 2), "4");
        TestUi().VerifyAndReset();
    }
}

// A folder named like a table loaded as an empty table without a word, and a pipe would have
// blocked the viewer until some program wrote to it: each is refused in one message that
// names it and says why, and the next file loads.
TEST(ViewerLoad, WhatIsNoRegularFileIsRefusedOnceAndTheViewerGoesOn) {
    auto viewer = MakeViewer();
    viewer->Show();
    const std::string good = WriteTestFile("good.csv", "E,N\r\n1,2\r\n3,4\r\n");
    for (const char* name : {"dir.csv", "dir.las", "dir.txt", "dir.wor", "pipe.csv", "pipe.las"}) {
        SCOPED_TRACE(name);
        const std::string path = MakeNotAFile(name);
        TestUi().Expect(UiKind::TimedMessage, "Exception: Cannot read \"" + path +
                                                  "\": it is not a regular file\r\n" + path);
        viewer->LoadFile(path, false);
        TestUi().VerifyAndReset();
        EXPECT_LE(GridOf(*viewer).RowCount(), 1);
        EXPECT_EQ(GridOf(*viewer).Cell(0, 0), "");
        viewer->LoadFile(good, false);
        ASSERT_EQ(GridOf(*viewer).RowCount(), 3);
        TestUi().VerifyAndReset();
    }
}

namespace {

// The label row the user keeps ("Data Labels:") decides where a comma file's names stand for
// the comma rule: a title line above it takes no part, and "grey clay" stays one cell.
TEST(ViewerLoad, TheLabelRowLeadsTheCommaRule) {
    const std::string path =
        WriteTestFile("log.csv", "Drill log of 2019\r\nid,note,ppm\r\n1,grey clay,6\r\n");
    auto viewer = MakeViewer();
    viewer->CSpinEditLabels->SetValue(2);
    viewer->LoadFile(path, false);
    EXPECT_EQ(RowText(GridOf(*viewer), 2), "1|grey clay|6");
}

}  // namespace

// An edit reaches the table wherever the grid shows it, and only what the grid shows of the
// table is taken for the table: edits out of view, the field list in the table's place, the
// readers that took the table as loaded, previews, joins and MapInfo tables.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "RealTables.h"
#include "ViewerFixture.h"
#include "foundation/Conversions.h"
#include "foundation/StatsCalculator.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TLabeledEdit.h"

namespace {

constexpr int kRecords = 500;
// A record the grid of a shown viewer has scrolled far out of view.
constexpr int kFarId = 400;

struct Format {
    const char* what;
    // Writes the table of records ID 1..kRecords, V = ID * 10, and returns its path.
    std::function<std::string()> write;
};

const Format kFormats[] = {
    {"CSV",
     [] {
         std::string text = "ID,V\r\n";
         for (int id = 1; id <= kRecords; ++id)
             text += std::to_string(id) + "," + std::to_string(id * 10) + "\r\n";
         return WriteTestFile("far.csv", text);
     }},
    {"LAS",
     [] {
         std::string text =
             "~VERSION INFORMATION\r\n VERS.   2.0 : CWLS LOG ASCII STANDARD\r\n"
             " WRAP.   NO : ONE LINE PER DEPTH STEP\r\n"
             "~CURVE INFORMATION\r\n ID.M : DEPTH\r\n V.CPS : COUNT\r\n~A\r\n";
         for (int id = 1; id <= kRecords; ++id)
             text += std::to_string(id) + " " + std::to_string(id * 10) + "\r\n";
         return WriteTestFile("far.las", text);
     }},
    {"GDF",
     [] {
         WriteTestFile("far.dfn", "DEFN 1 ST=RECD,RT=;ID:I5\r\nDEFN 2 ST=RECD,RT=;V:F8.1\r\n");
         std::string text;
         char line[32];
         for (int id = 1; id <= kRecords; ++id) {
             std::snprintf(line, sizeof line, "%5d%8.1f\r\n", id, id * 10.0);
             text += line;
         }
         return WriteTestFile("far.dat", text);
     }},
};

// The value of column `name` in the record of ID `id`; "<none>" without it.
std::string ValueOf(const TabGrid& table, const std::string& name, int id) {
    int column = -1;
    for (int c = 0; c < table.columnCount; ++c)
        if (table.GetCell(c, table.headerRow) == name)
            column = c;
    for (int r = std::max<int>(table.firstDataRow, 0); column >= 0 && r < table.rowCount; ++r)
        if (TextToDouble(table.GetCell(0, r), 0) == id)
            return table.GetCell(column, r);
    return "<none>";
}

// The grid row of the record of ID `id`; -1 without it.
int GridRowOf(const TStringGrid& grid, int id) {
    for (int r = 1; r < grid.RowCount(); ++r)
        if (TextToDouble(grid.Cell(0, r), 0) == id)
            return r;
    return -1;
}

bool SameNumber(const std::string& text, double value) {
    return TextToDouble(text, std::nan("")) == value;
}

std::unique_ptr<TCSVMainForm> ShownViewer(const std::string& path) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->SetBounds(0, 0, 1200, 800);
    viewer->Show();
    viewer->LoadFile(path, false);
    TestUi().VerifyAndReset();
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    return viewer;
}

// The record of `id` put in the XY plot's record editor, V plotted against ID.
void ShowRecordOf(TCSVMainForm& v, int id) {
    v.PageControl1->SetActivePage(v.TabSheetXYPlot);
    v.ComboBoxX->SetItemIndex(0);
    v.ComboBoxY->SetItemIndex(1);
    v.ButtonGoClick(nullptr);
    v.ShowPointRecord(id - 1);
    ASSERT_EQ(v.RecordGridRow, GridRowOf(GridOf(v), id));
}

void UpdateRecordV(TCSVMainForm& v, const std::string& value) {
    v.StringGridItem->Grid()->SetCell(1, 1, value);
    v.ButtonUpdateCSVDataPointClick(nullptr);
}

struct Edit {
    const char* what;
    int id;  // the record it changes
    std::function<void(TCSVMainForm&)> apply;
    double shown;  // V of the record afterwards
};

const Edit kEdits[] = {
    {"record editor, out of view", kFarId,
     [](TCSVMainForm& v) {
         ShowRecordOf(v, kFarId);
         UpdateRecordV(v, "-1");
     },
     -1},
    {"record editor's Undo, out of view", kFarId,
     [](TCSVMainForm& v) {
         ShowRecordOf(v, kFarId);
         UpdateRecordV(v, "-1");
         // A reader took the edit before the Undo.
         v.RefreshTableFromGrid();
         v.Button10Click(nullptr);
     },
     kFarId * 10},
    {"typed into a row out of view, after a save took the table", kFarId,
     [](TCSVMainForm& v) {
         v.MenuAllowEditing->Click();
         v.RefreshTableFromGrid();
         TStringGrid& grid = GridOf(v);
         const int row = GridRowOf(grid, kFarId);
         ASSERT_GT(row, grid.TopRow() + grid.VisibleRowCount());
         grid.SetEditText(1, row, "-7");
     },
     -7},
    {"typed, in view", 2,
     [](TCSVMainForm& v) {
         v.MenuAllowEditing->Click();
         GridOf(v).SetEditText(1, GridRowOf(GridOf(v), 2), "-2");
     },
     -2},
};

struct Reader {
    const char* what;
    // Runs the save (or the page) and gives the table it wrote (or read).
    std::function<std::unique_ptr<TabGrid>(TCSVMainForm&)> run;
};

const Reader kReaders[] = {
    {"Save GDF format",
     [](TCSVMainForm& v) {
         const std::string dat = TestFolder() + "saved.dat";
         TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(dat));
         TestUi().Expect(UiKind::Message, "Completed OK!");
         v.MenuSaveGDFClick(v.MenuSaveGDF);
         return LoadAsTheViewer(dat);
     }},
    {"Save LAS...",
     [](TCSVMainForm& v) {
         const std::string las = TestFolder() + "saved.las";
         std::remove(las.c_str());
         TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(las));
         TestUi().Expect(UiKind::Message, "Output complete");
         v.Button4Click(v.Button4);
         return LoadAsTheViewer(las);
     }},
};

}  // namespace

// Before, the table was marked behind the grid only by the grid's repaint notice, which no
// cell out of view sends: an edit saved or not depending on where the user had scrolled.
TEST(ViewerEditsAnywhere, EveryEditReachesTheSavesInViewOrNot) {
    for (const Format& format : kFormats) {
        const std::string path = format.write();
        for (const Edit& edit : kEdits) {
            for (const Reader& reader : kReaders) {
                SCOPED_TRACE(std::string(format.what) + ": " + edit.what + ", then " + reader.what);
                auto viewer = ShownViewer(path);
                edit.apply(*viewer);
                TestUi().VerifyAndReset();
                ASSERT_TRUE(SameNumber(GridOf(*viewer).Cell(1, GridRowOf(GridOf(*viewer), edit.id)),
                                       edit.shown));
                const std::unique_ptr<TabGrid> back = reader.run(*viewer);
                TestUi().VerifyAndReset();
                const std::string value = ValueOf(*back, "V", edit.id);
                EXPECT_TRUE(SameNumber(value, edit.shown)) << value << " for " << edit.shown;
                // The rest of the table is there too.
                EXPECT_TRUE(SameNumber(ValueOf(*back, "V", kRecords), kRecords * 10.0));
            }
        }
    }
}

// An outlier set through its record, out of view: the Stats page's maximum follows.
TEST(ViewerEditsAnywhere, TheStatisticsPageFollowsARecordEditOutOfView) {
    std::string text = "ID,V\r\n";
    for (int id = 1; id <= kRecords; ++id)
        text += std::to_string(id) + "," + (id == kFarId ? "9000" : "10") + "\r\n";
    auto viewer = ShownViewer(WriteTestFile("outlier.csv", text));
    ShowRecordOf(*viewer, kFarId);
    UpdateRecordV(*viewer, "4000");
    viewer->PageControl1->SetActivePage(viewer->TabSheetStats);
    viewer->PageControl1Change(viewer->PageControl1);
    const TStringGrid& stats = *viewer->StringGridStats->Grid();
    EXPECT_EQ(Trim(stats.Cell(2, 1 + StatsCalculator::StatMax)), "4000");
}

// Before, the field list shown in the table's place was taken for the table's data once a
// column was dragged wider or moved: "Save GDF format" wrote the list, and the table in
// memory became the list too.
TEST(ViewerEditsAnywhere, TheFieldListIsNeverTakenForTheTable) {
    auto viewer = ShownViewer(kFormats[2].write());
    const int rows = viewer->Table->rowCount;
    viewer->MenuDFNfiledShowClick(viewer->MenuDFNfiledShow);
    TStringGrid& grid = GridOf(*viewer);
    grid.SetColWidth(1, grid.ColWidths(1) + 40);
    grid.MoveColumn(0, 1);
    grid.Invalidate();
    const std::unique_ptr<TabGrid> back = kReaders[0].run(*viewer);
    TestUi().VerifyAndReset();
    EXPECT_TRUE(SameNumber(ValueOf(*back, "V", kFarId), kFarId * 10.0));
    EXPECT_EQ(viewer->Table->rowCount, rows);
}

// Before, these took the table as loaded: a typed count 300 -> 1000 came back as 300 with
// the eU3O8 of 300; a typed line was shredded as it was in the file; a typed table of a
// workspace was checked as loaded; a definition was applied to the loaded lines over a
// typed value.
TEST(ViewerEditsAnywhere, ReadersOfTheTableTakeTheGridFirst) {
    {
        SCOPED_TRACE("Add eU3O8");
        auto viewer = ShownViewer(WriteTestFile("gamma.csv", "DEPTH,GR\r\n1,300\r\n2,500\r\n"));
        viewer->PageControl1->SetActivePage(viewer->TabSheeteU3O8);
        viewer->PageControl1Change(viewer->PageControl1);
        viewer->MenuAllowEditing->Click();
        GridOf(*viewer).SetEditText(1, 1, "1000");
        viewer->ComboBoxGammaCPS->SetItemIndex(1);
        viewer->ButtonAddeU3O8Click(viewer->ButtonAddeU3O8);
        const TStringGrid& grid = GridOf(*viewer);
        EXPECT_EQ(grid.Cell(1, 1), "1000");
        ASSERT_EQ(grid.ColCount(), 3);
        // The grade rises with the count: that of 1000 lies above that of 500 below it, that
        // of 300 would lie under it.
        EXPECT_GT(TextToDouble(grid.Cell(2, 1), 0), TextToDouble(grid.Cell(2, 2), 0))
            << grid.Cell(2, 1) << " " << grid.Cell(2, 2);
    }
    {
        SCOPED_TRACE("Block Shredding");
        auto viewer = ShownViewer(
            WriteTestFile("blocks.csv", "$MEM: 12\r\nStn,X,Y\r\n100,1,2\r\n110,3,4\r\n"));
        viewer->MenuAllowEditing->Click();
        GridOf(*viewer).SetEditText(0, 2, "111");
        viewer->EditBlockStarter->SetText("$MEM:");
        viewer->EditBlockHeaderChar->SetText("$");
        viewer->BitBtn1Click(viewer->BitBtn1);
        const std::string block = viewer->MemoBlock->Text();
        EXPECT_NE(block.find("111,1,2"), std::string::npos) << block;
        EXPECT_EQ(block.find("100,1,2"), std::string::npos) << block;
    }
    {
        SCOPED_TRACE("workspace entries");
        const std::string folder = TestFolder() + "project/";
        std::filesystem::create_directories(folder + "Data");
        for (const char* name : {"Data/Roads.TAB", "Data/Roads.DAT", "Data/Roads.MAP"})
            WriteTestFile(folder + name, "");
        auto viewer = ShownViewer(WriteTestFile(folder + "maps.wor",
                                                "!Workspace\r\n!Version 600\r\n"
                                                "Open Table \"Gone\\Rivers.tab\" As Rivers\r\n"));
        TStringGrid& grid = GridOf(*viewer);
        int row = -1;
        for (int r = 0; r < grid.RowCount(); ++r)
            if (grid.Cell(2, r).find("Rivers") != std::string::npos)
                row = r;
        ASSERT_GE(row, 0);
        viewer->MenuAllowEditing->Click();
        grid.SetEditText(2, row, "Data\\Roads.TAB");
        viewer->ButtonWOR->Click();
        EXPECT_EQ(viewer->StringGridWOR->Grid()->Cell(6, 1), "OK");
    }
    {
        SCOPED_TRACE("Try DFN Load");
        WriteTestFile("plain.dfn", "DEFN 1 ST=RECD,RT=;ID:I2\r\nDEFN 2 ST=RECD,RT=;V:F6.2\r\n");
        auto viewer = ShownViewer(WriteTestFile("plain.csv", "1,30.00\r\n2,40.00\r\n3,50.00\r\n"));
        viewer->MenuAllowEditing->Click();
        // The first line stands in the label row until the definition names the columns.
        ASSERT_EQ(GridOf(*viewer).Cell(1, 1), "40.00");
        GridOf(*viewer).SetEditText(1, 1, "99.99");
        viewer->MenuTryDFNLoadClick(viewer->MenuTryDFNLoad);
        EXPECT_TRUE(SameNumber(ValueOf(*viewer->Table, "V", 2), 99.99))
            << ValueOf(*viewer->Table, "V", 2);
        EXPECT_TRUE(SameNumber(ValueOf(*viewer->Table, "V", 1), 30));
    }
}

// A preview holds the file's first lines only. Its line tools read the whole file; after
// an edit they refuse, where before they split the loaded lines alone and said "complete".
TEST(ViewerEditsAnywhere, APreviewsLineToolsReadTheWholeFileAndRefuseAnEdit) {
    std::string text = "line,x\r\n";
    constexpr int kLines = 30;
    for (int i = 0; i < kLines; ++i)
        text += std::string(i < kLines / 2 ? "A" : "B") + "," + std::to_string(i) + "\r\n";
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->MenuLoadHeaderOnly->SetChecked(true);
    viewer->LoadFile(WriteTestFile("long.csv", text), false);
    ASSERT_LT(GridOf(*viewer).RowCount(), kLines);
    viewer->ComboBoxLine->SetItemIndex(0);
    viewer->CheckBoxSplitByLines_append->SetChecked(false);
    TestUi().Expect(UiKind::Message, "Split of file is complete");
    viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
    TestUi().VerifyAndReset();
    const std::string split = TestFolder() + "A_long.csv";
    const std::string written = ReadTestFile(split);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1 + kLines / 2) << written;
    std::remove(split.c_str());

    viewer->MenuAllowEditing->Click();
    GridOf(*viewer).SetEditText(1, 1, "-5");
    TestUi().Expect(UiKind::Message, "holds only the first lines of its file");
    viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
    TestUi().VerifyAndReset();
    EXPECT_FALSE(FileExists(split));
}

// Before, the line tools split a MapInfo table's own .tab or .mif text and said "complete".
TEST(ViewerEditsAnywhere, LineToolsRefuseAMapInfoTable) {
    for (const char* ext : {".tab", ".dat", ".id", ".map"})
        std::filesystem::copy_file(std::string(TARVEX_SOURCE_DIR) + "/samples/Survey_Blocks" + ext,
                                   TestFolder() + "Survey_Blocks" + ext,
                                   std::filesystem::copy_options::overwrite_existing);
    WriteTestFile("road.mid", "\"road\"\n");
    WriteTestFile("road.mif",
                  "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
                  "CoordSys NonEarth Units \"m\" Bounds (0, 0) (10000, 10000)\n"
                  "Columns 1\n  Name Char(10)\nData\nLine 1045 1995 1045 2095\n");
    for (const char* table : {"Survey_Blocks.tab", "road.mif"}) {
        SCOPED_TRACE(table);
        auto viewer = ShownViewer(TestFolder() + table);
        viewer->ComboBoxLine->SetItemIndex(0);
        TestUi().Expect(UiKind::Message, "a MapInfo table has no lines of text");
        viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
        TestUi().Expect(UiKind::Message, "a MapInfo table has no lines of text");
        viewer->Saveonly100recordsperline1Click(viewer->Saveonly100recordsperline1);
        TestUi().VerifyAndReset();
        const std::string base = std::filesystem::path(table).stem().string();
        const std::string ext = std::filesystem::path(table).extension().string();
        EXPECT_FALSE(FileExists(TestFolder() + base + "_100recPerLine" + ext));
    }
}

// A file of tab-separated text named .tab is no MapInfo table: its lines are split.
TEST(ViewerEditsAnywhere, LineToolsSplitTabSeparatedTextNamedTab) {
    auto viewer = ShownViewer(WriteTestFile("lines.tab", "Line\tV\r\n1\t5\r\n2\t6\r\n"));
    ASSERT_EQ(GridOf(*viewer).RowCount(), 3);
    viewer->ComboBoxLine->SetItemIndex(0);
    viewer->CheckBoxSplitByLines_append->SetChecked(false);
    TestUi().Expect(UiKind::Message, "Split of file is complete");
    viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
    TestUi().VerifyAndReset();
    EXPECT_EQ(ReadTestFile(TestFolder() + "1_lines.tab"), "Line\tV\r\n1\t5\r\n");
}

// Before, the grid never showed the joined columns, and after any later edit every save
// refused: "The grid shows 2 of the 5 columns...".
TEST(ViewerEditsAnywhere, JoinedColumnsShowAndLaterEditsSave) {
    const std::string stations = WriteTestFile("stations.txt", "0,100,1000,5\r\n10,200,2000,6\r\n");
    auto viewer = ShownViewer(WriteTestFile("joined.csv", "ID,V\r\n0,1\r\n10,2\r\n"));
    viewer->ComboBoxLinkCol->SetItemIndex(0);
    TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Files({stations}));
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Refuse());
    viewer->AddCoordinates1Click(viewer->AddCoordinates1);
    TestUi().VerifyAndReset();
    const TStringGrid& grid = GridOf(*viewer);
    EXPECT_EQ(RowText(grid, 0), "ID|V|East|North|Elev");
    EXPECT_EQ(RowText(grid, 2), "10|2|200|2000|6");

    viewer->MenuAllowEditing->Click();
    GridOf(*viewer).SetEditText(1, 2, "9");
    const std::unique_ptr<TabGrid> back = kReaders[0].run(*viewer);
    TestUi().VerifyAndReset();
    EXPECT_TRUE(SameNumber(ValueOf(*back, "V", 10), 9));
    EXPECT_TRUE(SameNumber(ValueOf(*back, "North", 10), 2000));
}

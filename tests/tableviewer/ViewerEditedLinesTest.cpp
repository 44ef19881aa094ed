// The tools that read a table again line by line, after the edits that change, drop or move
// its rows, on a CSV, a LAS and a GDF table: each output, read back with our own reader,
// holds the rows the grid shows, in its order.

#include <filesystem>

#include "RealTables.h"
#include "ViewerFixture.h"
#include "platform/core/FileSystem.h"
#include "tools/PolygonTables.h"

namespace {

struct Format {
    const char* name;
    const char* ext;
    std::vector<std::pair<std::string, std::string>> files;  // the table's file first
};

const char* const kDfn =
    "DEFN 1 ST=RECD,RT=;ID:I4\r\nDEFN 2 ST=RECD,RT=;X:F6.1\r\nDEFN 3 ST=RECD,RT=;Y:F6.1\r\n"
    "DEFN 4 ST=RECD,RT=;END DEFN\r\n";

// IDs 1 and 2 lie inside the square of the polygon table, 3 to 5 outside.
const Format kFormats[] = {
    {"CSV",
     ".csv",
     {{"t.csv",
       "ID,X,Y\r\n1,1.0,1.0\r\n2,2.0,2.0\r\n3,30.0,30.0\r\n"
       "4,40.0,40.0\r\n5,50.0,50.0\r\n"}}},
    {"GDF",
     ".dat",
     {{"t.dat",
       "   1   1.0   1.0\r\n   2   2.0   2.0\r\n   3  30.0  30.0\r\n"
       "   4  40.0  40.0\r\n   5  50.0  50.0\r\n"},
      {"t.dfn", kDfn}}},
    {"LAS",
     ".las",
     {{"t.las",
       "~V\r\nVERS. 2.0 :\r\nWRAP. NO :\r\n~C\r\nID.M :\r\nX.M :\r\n"
       "Y.M :\r\n~A\r\n1 1.0 1.0\r\n2 2.0 2.0\r\n3 30.0 30.0\r\n"
       "4 40.0 40.0\r\n5 50.0 50.0\r\n"}}},
    // A depth step over two lines: the records the tools read hold the whole step.
    {"wrapped LAS",
     ".las",
     {{"t.las",
       "~V\r\nVERS. 2.0 :\r\nWRAP. YES :\r\n~C\r\nID.M :\r\n"
       "X.M :\r\nY.M :\r\n~A\r\n1\r\n1.0 1.0\r\n2\r\n2.0 2.0\r\n"
       "3\r\n30.0 30.0\r\n4\r\n40.0 40.0\r\n5\r\n50.0 50.0\r\n"}}},
};

// A record as read back: its ID and Y.
using Record = std::pair<std::string, std::string>;

// The grid row that holds ID `id`.
int RowOf(TStringGrid& grid, const std::string& id) {
    for (int r = 0; r < grid.RowCount(); ++r)
        if (grid.Cell(0, r) == id)
            return r;
    return -1;
}

struct EditCase {
    const char* what;
    std::function<void(TCSVMainForm&)> apply;
    std::vector<Record> shown;  // the records as the grid then shows them
};

const EditCase kEditCases[] = {
    {"typed",
     [](TCSVMainForm& v) {
         v.MenuAllowEditing->Click();
         GridOf(v).SetEditText(2, RowOf(GridOf(v), "1"), "7.5");
     },
     {{"1", "7.5"}, {"2", "2.0"}, {"3", "30.0"}, {"4", "40.0"}, {"5", "50.0"}}},
    {"deleted row",
     [](TCSVMainForm& v) {
         v.PageControl1->SetActivePage(v.TabSheetCSVData);
         const int row = RowOf(GridOf(v), "2");
         GridOf(v).SetSelection({0, row, 2, row});
         v.DeleteRows1->Click();
     },
     {{"1", "1.0"}, {"3", "30.0"}, {"4", "40.0"}, {"5", "50.0"}}},
    {"sort",
     [](TCSVMainForm& v) {
         v.PageControl1->SetActivePage(v.TabSheetCSVData);
         TStringGrid& grid = GridOf(v);
         grid.SetTopRow(grid.FixedRows());
         const TRect cell = grid.CellRect(0, RowOf(grid, "1"));
         bool handled = false;
         v.StringGridContextPopup(&grid, {cell.Left + 2, cell.Top + 2}, handled);
         v.GridMousePoint = {cell.Left + 2, cell.Top + 2};
         v.SortDescending1->Click();
     },
     {{"5", "50.0"}, {"4", "40.0"}, {"3", "30.0"}, {"2", "2.0"}, {"1", "1.0"}}},
};

// The records of a file as our reader loads it; none when it does not exist.
std::vector<Record> ReadRecords(const std::string& path) {
    std::vector<Record> records;
    if (!FileExists(path))
        return records;
    const std::unique_ptr<TabGrid> table = LoadAsTheViewer(path);
    int id = -1, y = -1;
    for (int c = 0; c < table->columnCount; ++c) {
        const std::string name = table->GetCell(c, table->headerRow);
        id = name == "ID" ? c : id;
        y = name == "Y" ? c : y;
    }
    for (int r = std::max<int>(table->firstDataRow, 0); r < table->rowCount; ++r)
        records.emplace_back(table->GetCell(id, r), table->GetCell(y, r));
    return records;
}

// A log's depth steps go out one line each, and its header says so: a wrapped log's header
// said "WRAP. YES" above them.
bool HeaderSaysOneLinePerStep(const std::string& path) {
    return !path.ends_with(".las") || ReadTestFile(path).find("WRAP. YES") == std::string::npos;
}

// The same records, the numbers compared as numbers (a fixed-width record pads them).
bool SameRecords(const std::vector<Record>& a, const std::vector<Record>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].first != b[k].first || std::stod(a[k].second) != std::stod(b[k].second))
            return false;
    return true;
}

std::string Show(const std::vector<Record>& records) {
    std::string text;
    for (const Record& record : records)
        text += "[" + record.first + " " + record.second + "]";
    return text;
}

}  // namespace

// Before, a GDF table's lines kept the text they were loaded with and were cut from the end
// when a row went, and a LAS table's tools read its file as loaded: the outputs held the
// records that stood at those places before a sort, a deleted record and not the last, and
// no typed value; the split GDF files had no definition and began with an empty line.
TEST(ViewerEditedLines, LineToolsWriteTheRowsTheGridShowsInEveryFormat) {
    const std::string square = TestFolder() + "square.tab";
    ASSERT_TRUE(WritePolygonTable(square, {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "S"}}));
    for (const Format& format : kFormats) {
        for (const EditCase& edit : kEditCases) {
            SCOPED_TRACE(std::string(format.name) + ", " + edit.what);
            const std::string folder = TestFolder() + std::to_string(&format - kFormats) + "_" +
                                       std::to_string(&edit - kEditCases) + "/";
            std::filesystem::create_directory(folder);
            for (const auto& [name, text] : format.files)
                WriteTestFile(folder.substr(TestFolder().size()) + name, text);
            auto viewer = MakeViewer();
            viewer->Show();
            viewer->LoadFile(folder + format.files.front().first, false);
            viewer->ComboBoxLine->SetItemIndex(0);
            viewer->ComboBoxX->SetItemIndex(1);
            viewer->ComboBoxY->SetItemIndex(2);
            viewer->CheckBoxSplitByLines_append->SetChecked(false);
            edit.apply(*viewer);
            TestUi().VerifyAndReset();

            const std::string inside = folder + "inside" + format.ext;
            TestUi().Expect(UiKind::OpenFile, "Open Tab file", UiAnswer::Files({square}));
            TestUi().Expect(UiKind::SaveFile, "Save To...", UiAnswer::Text(inside));
            TestUi().Expect(UiKind::Message, "Completed OK");
            viewer->MenuSaveInsidePolygon->Click();
            std::vector<Record> inSquare;
            for (const Record& record : edit.shown)
                if (record.first == "1" || record.first == "2")
                    inSquare.push_back(record);
            const std::vector<Record> insideBack = ReadRecords(inside);
            EXPECT_TRUE(SameRecords(insideBack, inSquare)) << Show(insideBack);
            EXPECT_TRUE(HeaderSaysOneLinePerStep(inside));

            TestUi().Expect(UiKind::Message, "Split of file is complete");
            viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
            for (const char* id : {"1", "2", "3", "4", "5"}) {
                const std::string file = folder + id + "_t" + format.ext;
                std::vector<Record> expected;
                for (const Record& record : edit.shown)
                    if (record.first == id)
                        expected.push_back(record);
                const std::vector<Record> back = ReadRecords(file);
                EXPECT_TRUE(SameRecords(back, expected)) << id << ": " << Show(back);
                if (FileExists(file)) {
                    EXPECT_NE(ReadTestFile(file).substr(0, 1), "\r") << id;
                    EXPECT_TRUE(HeaderSaysOneLinePerStep(file)) << id;
                }
            }

            TestUi().Expect(UiKind::Message, "Save file is complete");
            viewer->Saveonly100recordsperline1Click(viewer->Saveonly100recordsperline1);
            const std::vector<Record> limited =
                ReadRecords(folder + "t_100recPerLine" + format.ext);
            EXPECT_TRUE(SameRecords(limited, edit.shown)) << Show(limited);
            EXPECT_TRUE(HeaderSaysOneLinePerStep(folder + "t_100recPerLine" + format.ext));
            TestUi().VerifyAndReset();
        }
    }
}

// A typed value wider than its fixed-width field cannot stand in the table's records: the
// tools that read them refuse, naming the value and the column, and write nothing.
TEST(ViewerEditedLines, AValueTooWideForItsFieldIsRefused) {
    std::filesystem::create_directory(TestFolder() + "wide");
    WriteTestFile("wide/t.dfn", kDfn);
    const std::string dat = WriteTestFile("wide/t.dat", "   1   1.0   1.0\r\n   2   2.0   2.0\r\n");
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->LoadFile(dat, false);
    viewer->ComboBoxLine->SetItemIndex(0);
    viewer->MenuAllowEditing->Click();
    GridOf(*viewer).SetEditText(2, 1, "123456.5");
    TestUi().Expect(UiKind::Message, "Value 123456.5 of column Y does not fit format F6.1");
    viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
    TestUi().VerifyAndReset();
    EXPECT_FALSE(FileExists(TestFolder() + "wide/1_t.dat"));
}

// The log's header goes out as it was read: a column added since would stand in the data
// lines under no curve, and a LAS reader drops its values.
TEST(ViewerEditedLines, AColumnALogsHeaderLacksIsRefused) {
    std::filesystem::create_directory(TestFolder() + "added");
    const std::string las = WriteTestFile("added/t.las", kFormats[2].files[0].second);
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->LoadFile(las, false);
    viewer->ComboBoxLine->SetItemIndex(0);
    viewer->AddRecordIndexField1Click(viewer->AddRecordIndexField1);
    TestUi().Expect(UiKind::Message, "Column RowNo has no curve in the log's header");
    viewer->SplitFileByLineField1Click(viewer->SplitFileByLineField1);
    TestUi().VerifyAndReset();
    EXPECT_FALSE(FileExists(TestFolder() + "added/1_t.las"));

    // Save Inside Polygon wrote the column under the old header and said "Completed OK".
    const std::string square = TestFolder() + "added/square.tab";
    ASSERT_TRUE(WritePolygonTable(square, {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "S"}}));
    viewer->ComboBoxX->SetItemIndex(1);
    viewer->ComboBoxY->SetItemIndex(2);
    const std::string inside = TestFolder() + "added/inside.las";
    TestUi().Expect(UiKind::OpenFile, "Open Tab file", UiAnswer::Files({square}));
    TestUi().Expect(UiKind::SaveFile, "Save To...", UiAnswer::Text(inside));
    TestUi().Expect(UiKind::Message, "Column RowNo has no curve in the log's header");
    viewer->MenuSaveInsidePolygon->Click();
    TestUi().VerifyAndReset();
    EXPECT_FALSE(FileExists(inside));
}

// What the grid shows is what every save, export and statistic reads: each kind of edit of
// the grid, then each save and export that writes the table, read back from the written file.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "../mapinfo/OgrTable.h"
#include "RealTables.h"
#include "TestProjections.h"
#include "ViewerFixture.h"
#include "foundation/Conversions.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TStatusBar.h"
#include "tableviewer/tools/MeshExports.h"
#include "tools/WorkbookCells.h"

namespace {

const char* const kSurvey = "E,N,GR\r\n100,200,47.5\r\n101,201,-12.5 mV\r\n102,202,48.5\r\n";

// A cell read back that its table takes for no value.
const std::string kNoValue = "<no value>";

// A table read back: its column names and its data rows, each as its cells.
struct ReadBack {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows;

    // The cell of column `name` in data row `row` (1 for the first); "<none>" without it.
    std::string Cell(const std::string& name, int row) const {
        for (std::size_t c = 0; c < names.size(); ++c) {
            if (names[c] == name && row >= 1 && static_cast<std::size_t>(row) <= rows.size())
                return c < rows[row - 1].size() ? rows[row - 1][c] : std::string();
        }
        return "<none>";
    }
};

ReadBack ReadTable(const TabGrid& table) {
    ReadBack back;
    for (int c = 0; c < table.columnCount; ++c)
        back.names.push_back(table.GetCell(c, table.headerRow));
    for (int r = std::max<int>(table.firstDataRow, 0); r < table.rowCount; ++r) {
        back.rows.emplace_back();
        for (int c = 0; c < table.columnCount; ++c) {
            // A writer puts its own null where the table has none (GDF: the column's).
            const std::string cell = table.GetCell(c, r);
            back.rows.back().push_back(table.IsNullText(c, cell) ? kNoValue : cell);
        }
    }
    return back;
}

ReadBack ReadFile(const std::string& path) {
    return ReadTable(*LoadAsTheViewer(path));
}

// The first sheet of a workbook: row 1 the names.
ReadBack ReadWorkbook(const std::string& book) {
    std::map<std::string, SheetCell> cells = SheetCells(book);
    ReadBack back;
    for (char column = 'A'; cells.count(std::string(1, column) + "1"); ++column)
        back.names.push_back(cells[std::string(1, column) + "1"].text);
    for (int row = 2; cells.count("A" + std::to_string(row)); ++row) {
        back.rows.emplace_back();
        for (std::size_t c = 0; c < back.names.size(); ++c)
            back.rows.back().push_back(
                cells[std::string(1, static_cast<char>('A' + c)) + std::to_string(row)].text);
    }
    return back;
}

ReadBack ReadMapInfo(const std::string& tab) {
    const OgrTable table = ReadWithOgr(tab);
    return {table.names, table.values};
}

// The same value: the same text, the same number however it is written, or no value.
bool SameValue(const std::string& back, const std::string& shown) {
    if (back == kNoValue)
        return TextToDouble(shown, 0) == NullValue;
    const double a = TextToDouble(back, std::nan(""));
    const double b = TextToDouble(shown, std::nan(""));
    return back == shown || (!std::isnan(a) && a == b);
}

struct Edit {
    const char* what;
    std::function<void(TCSVMainForm&)> apply;
    const char* column;  // the column the edit shows
    int row;             // its data row, from 1
    const char* shown;
};

const Edit kEdits[] = {
    {"Apply Update",
     [](TCSVMainForm& v) {
         v.ComboBoxUPDField->SetItemIndex(2);
         v.ComboBoxUPDWhere1->SetItemIndex(0);
         v.ComboBoxUPDOperator1->SetItemIndex(4);  // <
         v.EditUPDVal1->SetText("101");
         v.RadioGroupUpdateOption->SetItemIndex(0);
         v.EditUPDValue->SetText("0");
         TestUi().Expect(UiKind::Message, "Changed Total: 1 item(s)");
         v.Button11Click(v.Button11);
     },
     "GR", 1, "0"},
    {"Strip to Numeric",
     [](TCSVMainForm& v) {
         v.PageControl1->SetActivePage(v.TabSheetCSVData);
         GridOf(v).SetSelection({2, 2, 2, 2});
         v.StriptoNumeric1Click(v.StriptoNumeric1);
     },
     "GR", 2, "-12.5"},
    {"record edit",
     [](TCSVMainForm& v) {
         v.PageControl1->SetActivePage(v.TabSheetXYPlot);
         v.ButtonGoClick(nullptr);
         v.ShowPointRecord(2);
         // The record grid holds a row per column, the value in its second cell.
         v.StringGridItem->Grid()->SetCell(1, 2, "55.5");
         v.ButtonUpdateCSVDataPointClick(nullptr);
     },
     "GR", 3, "55.5"},
    {"cell typed with Allow Editing",
     [](TCSVMainForm& v) {
         v.MenuAllowEditing->Click();
         GridOf(v).SetEditText(1, 1, "250");
     },
     "N", 1, "250"},
    {"Add Record Index",
     [](TCSVMainForm& v) { v.AddRecordIndexField1Click(v.AddRecordIndexField1); }, "RowNo", 2, "2"},
    {"Sample grid values",
     [](TCSVMainForm& v) {
         TestUi().Expect(
             UiKind::OpenFile, "",
             UiAnswer::Files({std::string(TARVEX_SOURCE_DIR) + "/samples/Magnetics_TMI.grd"}));
         v.Samplegridvalues1Click(v.Samplegridvalues1);
     },
     "Magnetics_TMI", 1, "-99999.00"},
};

// The survey in a viewer, X and Y chosen, after `edit`.
std::unique_ptr<TCSVMainForm> EditedSurvey(const Edit& edit) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("survey.csv", kSurvey), false);
    viewer->ComboBoxX->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(1);
    edit.apply(*viewer);
    TestUi().VerifyAndReset();
    return viewer;
}

// The edit read back where the grid shows it, and the rest of the table there too.
void ExpectShown(const ReadBack& back, const Edit& edit) {
    const std::string cell = back.Cell(edit.column, edit.row);
    EXPECT_TRUE(SameValue(cell, edit.shown)) << "[" << cell << "], shown " << edit.shown;
    EXPECT_TRUE(SameValue(back.Cell("E", 3), "102"));
}

struct Save {
    const char* what;
    // Runs the save or export of the viewer into the test folder and reads the file back.
    std::function<ReadBack(TCSVMainForm&)> saveAndRead;
};

const Save kSaves[] = {
    {"Save GDF format",
     [](TCSVMainForm& v) {
         const std::string dat = TestFolder() + "edited.dat";
         TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(dat));
         TestUi().Expect(UiKind::Message, "Completed OK!");
         v.MenuSaveGDFClick(v.MenuSaveGDF);
         return ReadFile(dat);
     }},
    {"Save LAS...",
     [](TCSVMainForm& v) {
         const std::string las = TestFolder() + "edited.las";
         TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(las));
         TestUi().Expect(UiKind::Message, "Output complete");
         v.Button4Click(v.Button4);
         return ReadFile(las);
     }},
    {"spreadsheet export",
     [](TCSVMainForm& v) {
         TestUi().Allow(UiKind::SetClipboard);
         TestUi().Expect(UiKind::OpenDocument);
         v.Excel1Click(v.Excel1);
         const std::vector<std::string> opened = TestUi().Texts(UiKind::OpenDocument);
         return opened.empty() ? ReadBack{} : ReadWorkbook(opened.back());
     }},
    {"Save MI Tab Points (all columns)",
     [](TCSVMainForm& v) {
         const std::string tab = TestFolder() + "points_all.tab";
         v.CheckBoxNoPromptsMIPoints->SetChecked(false);
         TestUi().Allow(UiKind::MessageBox, "Calculate stats and continue?",
                        UiAnswer::Button(MsgResult::Yes));
         TestUi().Expect(UiKind::SaveFile, "Save MapInfo Table", UiAnswer::Text(tab));
         ExpectChooserOk();
         TestUi().Expect(UiKind::Message, "Completed OK");
         v.SaveMITabALLPoints1->Click();
         ReadBack back = ReadMapInfo(tab);
         // East and North come first.
         if (back.names.size() >= 2)
             back.names.erase(back.names.begin(), back.names.begin() + 2);
         for (std::vector<std::string>& row : back.rows)
             if (row.size() >= 2)
                 row.erase(row.begin(), row.begin() + 2);
         return back;
     }},
    {"Statistics page",
     [](TCSVMainForm& v) {
         v.PageControl1->SetActivePage(v.TabSheetStats);
         v.PageControl1Change(v.PageControl1);
         return ReadTable(*v.Table);
     }},
};

// Before, the edits changed the grid only, and every one of these wrote the table as loaded
// ("Output complete" over GR 47.5 after Apply Update had set it to 0), or left out the
// columns the grid had added.
TEST(ViewerEdits, EverySaveAndExportWritesEachKindOfEdit) {
    UseTestProjections();
    for (const Edit& edit : kEdits) {
        for (const Save& save : kSaves) {
            SCOPED_TRACE(std::string(edit.what) + ", then " + save.what);
            auto viewer = EditedSurvey(edit);
            ASSERT_FALSE(SameValue(ReadTable(*LoadAsTheViewer(TestFolder() + "survey.csv"))
                                       .Cell(edit.column, edit.row),
                                   edit.shown));
            const ReadBack back = save.saveAndRead(*viewer);
            TestUi().VerifyAndReset();
            ExpectShown(back, edit);
        }
    }
}

// The tools that read the table's lines again, each run after an edit of the grid, with what
// it wrote read back as the table's columns.
struct LineTool {
    const char* what;
    bool writesAllColumns;  // so a column the grid added is in its output too
    // Runs the tool with `column` (the edited one) where it takes a column of its own.
    std::function<ReadBack(TCSVMainForm&, int column)> runAndRead;
};

// The file read back, then removed: the next run writes the same names.
ReadBack ReadAndRemove(const std::string& path) {
    ReadBack back = ReadFile(path);
    std::remove(path.c_str());
    return back;
}

// A MapInfo table of one record per line of the table, the line in its "Path" field.
ReadBack ReadHoleIdPaths(const std::string& tab) {
    const ReadBack table = ReadMapInfo(tab);
    ReadBack back;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::string path = table.Cell("Path", static_cast<int>(r) + 1);
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t comma; (comma = path.find(',', start)) != std::string::npos;
             start = comma + 1)
            cells.push_back(path.substr(start, comma - start));
        cells.push_back(path.substr(start));
        if (r == 0)
            back.names = cells;
        else
            back.rows.push_back(cells);
    }
    return back;
}

const LineTool kLineTools[] = {
    {"Save only 100 records per line", true,
     [](TCSVMainForm& v, int) {
         v.ComboBoxLine->SetItemIndex(0);
         TestUi().Expect(UiKind::Message, "Save file is complete");
         v.Saveonly100recordsperline1Click(nullptr);
         return ReadAndRemove(TestFolder() + "survey_100recPerLine.csv");
     }},
    {"Split File by Line Field", true,
     [](TCSVMainForm& v, int) {
         v.ComboBoxLine->SetItemIndex(0);
         TestUi().Expect(UiKind::Message, "Split of file is complete");
         v.SplitFileByLineField1Click(v.SplitFileByLineField1);
         // One file per easting, in the order of the rows.
         ReadBack back;
         for (const char* line : {"100", "101", "102"}) {
             const ReadBack file = ReadAndRemove(TestFolder() + line + "_survey.csv");
             back.names = file.names;
             back.rows.insert(back.rows.end(), file.rows.begin(), file.rows.end());
         }
         return back;
     }},
    {"Make Line Fields From Point Separation", true,
     [](TCSVMainForm& v, int) {
         TestUi().Expect(UiKind::InputQuery, "Enter Minimum Separation distance",
                         UiAnswer::Text("1000000"));
         TestUi().Expect(UiKind::Message, "Split of file is complete");
         v.MakeLinefrompointsepdistance1Click(nullptr);
         ReadBack back = ReadAndRemove(TestFolder() + "survey.csv_Line_10000.csv");
         // The header and each record start with the line, "Line " and "10000 ".
         auto unprefix = [](std::string& cell, const std::string& prefix) {
             if (cell.rfind(prefix, 0) == 0)
                 cell.erase(0, prefix.size());
         };
         if (!back.names.empty())
             unprefix(back.names[0], "Line ");
         for (std::vector<std::string>& row : back.rows)
             if (!row.empty())
                 unprefix(row[0], "10000 ");
         return back;
     }},
    {"Floor model", true,
     [](TCSVMainForm& v, int) {
         // No line is under the floor: the model is the table's lines.
         v.LabeledEditFloorValue->SetText("-1");
         TestUi().Expect(UiKind::Message, "Completed");
         v.ButtonFloorModel->Click();
         return ReadAndRemove(FloorModelPath(TestFolder() + "survey.csv", "-1"));
     }},
    {"Extract Hole ID's", true,
     [](TCSVMainForm& v, int) {
         const std::string tab = TestFolder() + "holes.tab";
         TestUi().Expect(UiKind::SaveFile, "Save MapInfo Table", UiAnswer::Text(tab));
         TestUi().Expect(UiKind::Message, "Completed OK");
         v.ExtractHoleIDs1->Click();
         return ReadHoleIdPaths(tab);
     }},
    {"Save Flight Path From ASCII", false,
     [](TCSVMainForm& v, int column) {
         const std::string tab = TestFolder() + "flight.tab";
         // A run per easting, linked to the edited column.
         v.ComboBoxLine->SetItemIndex(0);
         v.ComboBoxLinkCol->SetItemIndex(column);
         TestUi().Expect(UiKind::SaveFile, "Save MapInfo Table", UiAnswer::Text(tab));
         ExpectChooserOk();
         TestUi().Expect(UiKind::Message, "Completed OK");
         v.MenuSaveFlightPath->Click();
         const ReadBack runs = ReadMapInfo(tab);
         ReadBack back{{"E", GridOf(v).Cell(column, 0)}, {}};
         for (int r = 1; r <= static_cast<int>(runs.rows.size()); ++r)
             back.rows.push_back({runs.Cell("Line", r), runs.Cell("Link", r)});
         return back;
     }},
};

// Before, each of these read the table's file again, as it was loaded, whatever the grid
// showed.
TEST(ViewerEdits, EveryToolThatReadsTheLinesReadsTheGrid) {
    UseTestProjections();
    const std::vector<std::string> columns = {"E", "N", "GR", "RowNo"};
    for (const Edit& edit : kEdits) {
        const std::string what = edit.what;
        if (what != "Apply Update" && what != "cell typed with Allow Editing" &&
            what != "Add Record Index")
            continue;
        const int column = static_cast<int>(std::find(columns.begin(), columns.end(), edit.column) -
                                            columns.begin());
        for (const LineTool& tool : kLineTools) {
            if (column >= 3 && !tool.writesAllColumns)
                continue;
            SCOPED_TRACE(what + ", then " + tool.what);
            auto viewer = EditedSurvey(edit);
            const ReadBack back = tool.runAndRead(*viewer, column);
            TestUi().VerifyAndReset();
            ExpectShown(back, edit);
        }
    }
}

// "Undo Update" of a record the editor never updated gives back the cells as loaded, in the
// grid and in the table, now that the table takes every edit of the grid.
TEST(ViewerEdits, UndoOfARecordGivesBackTheLoadedCells) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("survey.csv", kSurvey), false);
    viewer->ComboBoxUPDField->SetItemIndex(2);
    viewer->ComboBoxUPDWhere1->SetItemIndex(0);
    viewer->ComboBoxUPDOperator1->SetItemIndex(4);  // <
    viewer->EditUPDVal1->SetText("101");
    viewer->EditUPDValue->SetText("0");
    TestUi().Expect(UiKind::Message, "Changed Total: 1 item(s)");
    viewer->Button11Click(viewer->Button11);
    viewer->PageControl1->SetActivePage(viewer->TabSheetXYPlot);
    viewer->ComboBoxX->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(1);
    viewer->ButtonGoClick(nullptr);
    ASSERT_EQ(viewer->Table->GetCell(2, 1), "0");
    viewer->ShowPointRecord(0);
    ASSERT_EQ(viewer->RecordGridRow, 1);
    viewer->Button10Click(nullptr);
    EXPECT_EQ(GridOf(*viewer).Cell(2, 1), "47.5");
    EXPECT_EQ(viewer->Table->GetCell(2, 1), "47.5");
}

// A column deleted from the grid leaves cells that no longer match the table's columns: the
// saves that write the table refuse, saying so, and write nothing.
TEST(ViewerEdits, AColumnDeletedFromTheGridIsRefused) {
    auto viewer = MakeViewer<TCSVMainForm>();
    const std::string path = WriteTestFile("survey.csv", kSurvey);
    viewer->LoadFile(path, false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    GridOf(*viewer).SetSelection({1, 0, 1, 3});
    viewer->DeleteColumns1->Click();
    TestUi().Expect(UiKind::Message, "The grid shows 2 of the 3 columns of \"" + path + "\"");
    viewer->MenuSaveGDFClick(viewer->MenuSaveGDF);
    TestUi().VerifyAndReset();
    EXPECT_TRUE(TestUi().Texts(UiKind::SaveFile).empty());
}

}  // namespace

// The two "inside polygon" commands of the Tools menu, driven as a user would.

#include "ViewerFixture.h"
#include "platform/core/FileSystem.h"
#include "tools/PolygonTables.h"

namespace {

// Two overlapping squares and an open line; a table with a header line, records in one,
// both and no square, a record in the open line's area and a text X.
struct InsideFixture {
    InsideFixture() {
        polygons = TestFolder() + "areas.tab";
        EXPECT_TRUE(
            WritePolygonTable(polygons, {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "A"},
                                         {{{5, 0}, {15, 0}, {15, 10}, {5, 10}, {5, 0}}, "B"},
                                         {{{20, 0}, {30, 0}, {30, 10}, {20, 10}}, "open"}}));
        input = WriteTestFile("points.csv",
                              "Name,X,Y\r\nc,12,5\r\nb,7,5\r\nd,25,5\r\ne,x,5\r\na,2,2\r\n");
        viewer = MakeViewer();
        viewer->Show();
        viewer->LoadFile(input, false);
        viewer->ComboBoxX->SetItemIndex(1);
        viewer->ComboBoxY->SetItemIndex(2);
    }
    void Run(TMenuItem* item, const std::string& output) {
        TestUi().Expect(UiKind::OpenFile, "Open Tab file", UiAnswer::Files({polygons}));
        TestUi().Expect(UiKind::SaveFile, "Save To...", UiAnswer::Text(output));
        TestUi().Expect(UiKind::Message, "Completed OK");
        item->Click();
        TestUi().VerifyAndReset();
    }
    std::string polygons;
    std::string input;
    std::unique_ptr<RecordingViewer> viewer;
};

}  // namespace

TEST(ViewerInsidePolygon, BothCommandsOnOneTable) {
    InsideFixture f;
    f.Run(f.viewer->MenuSaveInsidePolygon, TestFolder() + "table.csv");
    f.Run(f.viewer->SaveInsidepolygonfromASCII1, TestFolder() + "file.csv");
    EXPECT_EQ(ReadTestFile(TestFolder() + "table.csv"),
              "Name,X,Y\r\nc,12,5\r\nb,7,5\r\nb,7,5\r\na,2,2\r\n");
    EXPECT_EQ(ReadTestFile(TestFolder() + "file.csv"), "Name,X,Y\r\nc,12,5\r\nb,7,5\r\na,2,2\r\n");
}

// What the grid shows is the table: a sort of the grid orders the records written too.
TEST(ViewerInsidePolygon, TableCommandWritesTheRecordsInTheOrderTheGridShows) {
    InsideFixture f;
    f.viewer->PageControl1->SetActivePage(f.viewer->TabSheetCSVData);
    TStringGrid& grid = GridOf(*f.viewer);
    grid.SetTopRow(grid.FixedRows());
    const TRect cell = grid.CellRect(0, 1);
    bool handled = false;
    f.viewer->StringGridContextPopup(&grid, {cell.Left + 2, cell.Top + 2}, handled);
    f.viewer->GridMousePoint = {cell.Left + 2, cell.Top + 2};
    f.viewer->SortAZ1->Click();
    ASSERT_EQ(grid.Cell(0, 1), "a");
    f.Run(f.viewer->MenuSaveInsidePolygon, TestFolder() + "table.csv");
    EXPECT_EQ(ReadTestFile(TestFolder() + "table.csv"),
              "Name,X,Y\r\na,2,2\r\nb,7,5\r\nb,7,5\r\nc,12,5\r\n");
}

TEST(ViewerInsidePolygon, RefusesTheLoadedFileAndNeedsXAndY) {
    InsideFixture f;
    const std::string before = ReadTestFile(f.input);
    for (TMenuItem* item :
         {f.viewer->MenuSaveInsidePolygon, f.viewer->SaveInsidepolygonfromASCII1}) {
        TestUi().Expect(UiKind::OpenFile, "Open Tab file", UiAnswer::Files({f.polygons}));
        TestUi().Expect(UiKind::SaveFile, "Save To...", UiAnswer::Text(f.input));
        TestUi().Expect(UiKind::Message, "Can't overwrite the loaded file: " + f.input);
        item->Click();
        TestUi().VerifyAndReset();
        EXPECT_EQ(ReadTestFile(f.input), before);
    }
    // Without a Y column nothing is asked.
    f.viewer->ComboBoxY->SetItemIndex(-1);
    f.viewer->MenuSaveInsidePolygon->Click();
    f.viewer->SaveInsidepolygonfromASCII1->Click();
    EXPECT_TRUE(TestUi().Log().empty());
}

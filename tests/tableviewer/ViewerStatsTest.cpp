// Statistics of the selection and the distinct values of columns.

#include <QApplication>

#include "ViewerFixture.h"
#include "foundation/Conversions.h"
#include "foundation/StatsCalculator.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TStatusBar.h"

namespace {

// Every call overwrites stats.csv and shows the CSV DATA page, whose status bar shows the
// selection statistics.
std::unique_ptr<RecordingViewer> ViewerOf(const std::string& text) {
    auto viewer = MakeViewer();
    viewer->LoadFile(WriteTestFile("stats.csv", text), false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    return viewer;
}

}  // namespace

// Text that is no number counts as a null. A selection of such text alone has no smallest or
// largest value to show, and its other figures are the calculator's zeros beside a count of 0,
// never the calculator's sentinels or a NaN.
TEST(ViewerStats, SelectionStatisticsText) {
    // Column v holds 1, 2 and "abc". Column w holds only text.
    auto viewer = ViewerOf("v,w\r\n1,a\r\n2,b\r\nabc,c\r\n");
    const struct {
        const char* what;
        TGridRect selection;
        const char* text;
    } cases[] = {
        {"numbers and text",
         {0, 1, 0, 3},
         "Mean: 1.500,    Median: 1.5,     Count: 2,    Nulls: 1,    Min:   1,    Max:   2,    "
         "Sum:   3,    Col: 1,    Rows: 2, to: 4,   Selected Cells: 3"},
        {"text only",
         {1, 1, 1, 3},
         "Mean: 0,    Median: 0,     Count: 0,    Nulls: 3,    Min: ,    Max: ,    "
         "Sum: 0,    Col: 2,    Rows: 2, to: 4,   Selected Cells: 3"},
    };
    // Each case sets the selection and calls ShowSelectionStats itself. The status shows the
    // column and rows one higher than the grid indices: column 0 rows 1 to 3 reads "Col: 1" and
    // "Rows: 2, to: 4".
    for (const auto& c : cases) {
        GridOf(*viewer).SetSelection(c.selection);
        viewer->ShowSelectionStats();
        EXPECT_EQ(viewer->StatusBar1->SimpleText(), c.text) << c.what;
    }
}

// The values are -1E+32, -99999, 7 and -5, with cellNull set to -5 after the load. Three nulls and
// a count of 1 mean that -1E+32 and -99999 count as nulls too, leaving 7 as the only reading.
TEST(ViewerStats, NullMarksAreCountedAsNulls) {
    auto viewer = ViewerOf("v\r\n-1E+32\r\n-99999\r\n7\r\n-5\r\n");
    viewer->Table->cellNull = -5.0f;
    GridOf(*viewer).SetSelection({0, 1, 0, 4});
    viewer->ShowSelectionStats();
    const std::string text = viewer->StatusBar1->SimpleText();
    EXPECT_NE(text.find("Count: 1,"), std::string::npos) << text;
    EXPECT_NE(text.find("Nulls: 3,"), std::string::npos) << text;
}

// A GDF column's declared null is a null of the selection too, in either form a definition
// gives it; the other column's null is a reading there. Before, -9999.99 was the minimum.
TEST(ViewerStats, DeclaredNullsAreCountedAsNulls) {
    // Con declares NULL=-9999.99. RXRT gives -9999.9999 without the NULL= prefix.
    WriteTestFile("cond.dfn",
                  "DEFN 1 ST=RECD,RT=;Con:F10.2:NULL=-9999.99\r\n"
                  "DEFN 2 ST=RECD,RT=;RXRT:F11.4:-9999.9999,NAME=RXRT\r\n");
    auto viewer = MakeViewer();
    viewer->LoadFile(WriteTestFile("cond.dat",
                                   "  -9999.99     0.1982\r\n"
                                   "     12.50 -9999.9999\r\n"
                                   " -9999.990  -9999.99\r\n"),
                     false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    const struct {
        TGridRect selection;
        const char* count;
        const char* nulls;
        const char* min;
    } cases[] = {
        {{0, 1, 0, 3}, "1", "2", "12.5"},
        {{1, 1, 1, 3}, "2", "1", "-9999.99"},
        {{0, 1, 1, 3}, "3", "3", "-9999.99"},
    };
    for (const auto& c : cases) {
        GridOf(*viewer).SetSelection(c.selection);
        viewer->ShowSelectionStats();
        const std::string text = viewer->StatusBar1->SimpleText();
        EXPECT_EQ(StatusFigure(text, "Count"), c.count) << text;
        EXPECT_EQ(StatusFigure(text, "Nulls"), c.nulls) << text;
        // Min is compared as a number, so formatting such as "12.5" against "12.50" does not
        // matter.
        EXPECT_EQ(TextToDouble(StatusFigure(text, "Min"), 0), TextToDouble(c.min, 1)) << text;
    }
}

// Moving to cell (1,1) makes the status show column 2 and the single value 10.
TEST(ViewerStats, KeyboardMoveShowsTheNewCell) {
    auto viewer = ViewerOf("a,b\r\n1,10\r\n2,20\r\n");
    TStringGrid& grid = GridOf(*viewer);
    grid.FocusCell(0, 1, true);
    // The user's move to the right: the statistics describe the cell moved to.
    grid.FocusCell(1, 1, true);
    EXPECT_NE(viewer->StatusBar1->SimpleText().find("Col: 2,"), std::string::npos);
    EXPECT_NE(viewer->StatusBar1->SimpleText().find("Mean: 10"), std::string::npos);
    // After the queued events run, the status still names column 2, so nothing posted later puts
    // back the previous cell.
    QApplication::processEvents();
    EXPECT_NE(viewer->StatusBar1->SimpleText().find("Col: 2,"), std::string::npos);
}

// There are 200 rows. "few" repeats 0 to 4, while "many" is 1000 to 1199, all distinct.
TEST(ViewerStats, DistinctValuesOfAllColumns) {
    std::string text = "few,many\r\n";
    for (int i = 0; i < 200; ++i)
        text += std::to_string(i % 5) + "," + std::to_string(1000 + i) + "\r\n";
    auto viewer = ViewerOf(text);
    viewer->ButtonDistinctAllColsClick(viewer->ButtonDistinctAllCols);
    const TStringGrid& grid = *viewer->StringGridDistinct->Grid();
    // There is one title row plus 200 rows, the length of the longest distinct list. Each title is
    // the column name and its distinct count.
    EXPECT_EQ(grid.RowCount(), 201);
    EXPECT_EQ(grid.Cell(0, 0), "few (5)");
    EXPECT_EQ(grid.Cell(1, 0), "many (200)");
    // The five values of "few" fill rows 1 to 5, and the rows below them stay empty.
    EXPECT_EQ(grid.Cell(0, 5), "4");
    EXPECT_EQ(grid.Cell(0, 6), "");
    const TStrings* memo = viewer->MemoDistinct->Lines();
    ASSERT_EQ(memo->Count(), 4);
    EXPECT_EQ((*memo)[0], "few (5)");
    EXPECT_EQ((*memo)[2], "");
    EXPECT_EQ((*memo)[3], "ORIGINAL 200");
}

TEST(ViewerStats, StatsPageColoursHeadersByRoleAndTintsKeywordRows) {
    auto viewer = ViewerOf("Easting,Northing\r\n1,2\r\n3,4\r\n");
    viewer->PageControl1->SetActivePage(viewer->TabSheetStats);
    // PageControl1Change is called after the page switch; it fills the Stats grid.
    viewer->PageControl1Change(viewer->PageControl1);
    TStringGrid& stats = *viewer->StringGridStats->Grid();
    // There is one label column plus one column per table column.
    ASSERT_EQ(stats.ColCount(), 3);
    const DrawHandler draw = &TCSVMainForm::StringGridStatsDrawCell;
    // Column 1 shows table column 0, the X column.
    EXPECT_EQ(PixelAt(DrawnCell(*viewer, draw, stats, 1, 0, 40, 20), 38, 18), viewer->ColourX);
    EXPECT_EQ(PixelAt(DrawnCell(*viewer, draw, stats, 2, 0, 40, 20), 38, 18), viewer->ColourY);
    // The tint check draws column 2 of each row through the same handler.
    ExpectStatisticsTints(stats,
                          [&](int row) { return DrawnCell(*viewer, draw, stats, 2, row, 40, 20); });
}

// A record edited from the XY chart (V 10, 20, 30; the 30 made 200): the XY colour range, the
// Stats page, the selection statistics and the histogram page all show the figures of the
// values the grid holds, and after the undo those of the table as loaded.
TEST(ViewerStats, EveryPageShowsTheStatisticsOfAnEditedRecord) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("edited.csv", "E,V\r\n1,10\r\n2,20\r\n3,30\r\n"), false);
    // Puts E on X and V on Y, colours by V, and runs the plot. It is called before each round of
    // checks, because the checks leave other pages active.
    const auto plot = [&] {
        viewer->PageControl1->SetActivePage(viewer->TabSheetXYPlot);
        viewer->ComboBoxX->SetItemIndex(0);
        viewer->ComboBoxY->SetItemIndex(1);
        viewer->ComboBoxColourBy->SetItemIndex(1);
        viewer->ButtonGoClick(nullptr);
    };
    struct Figures {
        const char* max;
        const char* mean;
        const char* sum;
    };
    const auto expectEveryPage = [&](const Figures& f, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Trim(viewer->EditColMaxVal->Text()), f.max) << "XY colour range";

        viewer->PageControl1->SetActivePage(viewer->TabSheetStats);
        viewer->PageControl1Change(viewer->PageControl1);
        const TStringGrid& stats = *viewer->StringGridStats->Grid();
        // A statistic sits in row 1 plus its number, since row 0 holds the titles. Column 2 is V.
        const auto stat = [&](int number) { return std::string(Trim(stats.Cell(2, 1 + number))); };
        EXPECT_EQ(stat(StatsCalculator::StatMax), f.max) << "Stats page";
        EXPECT_EQ(stat(StatsCalculator::StatMean), f.mean) << "Stats page";
        EXPECT_EQ(stat(StatsCalculator::StatSum), f.sum) << "Stats page";

        viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
        // Column 1, rows 1 to 3, are the three V values.
        GridOf(*viewer).SetSelection({1, 1, 1, 3});
        viewer->ShowSelectionStats();
        const std::string status = viewer->StatusBar1->SimpleText();
        EXPECT_EQ(StatusFigure(status, "Max"), f.max) << status;
        EXPECT_EQ(StatusFigure(status, "Mean"), f.mean) << status;
        EXPECT_EQ(StatusFigure(status, "Sum"), f.sum) << status;

        viewer->PageControl1->SetActivePage(viewer->TabSheetHistogram);
        viewer->SpinEditHistBins->SetValue(10);
        viewer->ListBoxHistogram->SetSelected(1, true);
        viewer->ButtonHistGoClick(nullptr);
        const TStringGrid& histogram = *viewer->StringGridHistogramStats->Grid();
        EXPECT_EQ(Trim(histogram.Cell(1, 1 + StatsCalculator::StatMax)), f.max) << "Histogram";
        EXPECT_EQ(Trim(histogram.Cell(1, 1 + StatsCalculator::StatMean)), f.mean) << "Histogram";
    };
    plot();
    // V holds 10, 20 and 30, which gives max 30, mean 20.000 and sum 60.
    expectEveryPage({"30", "20.000", "60"}, "as loaded");

    plot();
    // Record 2 is grid row 3, the one below the header holding V 30. Item cell (1,1) is its V
    // field.
    viewer->ShowPointRecord(2);
    viewer->StringGridItem->Grid()->SetCell(1, 1, "200");
    viewer->ButtonUpdateCSVDataPointClick(nullptr);
    ASSERT_EQ(GridOf(*viewer).Cell(1, 3), "200");
    // V becomes 10, 20 and 200, which gives max 200, sum 230 and mean 230/3 = 76.667.
    expectEveryPage({"200", "76.667", "230"}, "edited");

    plot();
    // Button10 undoes the edit, and the row returns to 30.
    viewer->Button10Click(nullptr);
    ASSERT_EQ(GridOf(*viewer).Cell(1, 3), "30");
    expectEveryPage({"30", "20.000", "60"}, "undone");
}

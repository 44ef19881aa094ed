// The Multi XY page and the floating XY plot window through the viewer.

#include <cmath>
#include <filesystem>
#include <map>

#include "ViewerFixture.h"
#include "foundation/Registry.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStaticText.h"
#include "platform/forms/TTrackBar.h"
#include "tableviewer/TFormXYPlot.h"

namespace {

// Rows 1..6: X, Y from 0 to 50, line L (a a b b b c), values; row 3 has no X.
std::string MultiCsv() {
    // The columns are X (0), Y (1), line L (2) and v1 to v3 (3 to 5), so list items 3 to 5 are the
    // value columns. The line values give a filter on "b" three rows. The v2 values -8 to -3 let a
    // click show a negative number, and v3 is constant.
    return "X,Y,L,v1,v2,v3\r\n"
           "0,0,a,1,-8,3\r\n"
           "10,10,a,2,-7,3\r\n"
           ",20,b,3,-6,3\r\n"
           "30,30,b,4,-5,3\r\n"
           "40,40,b,5,-4,3\r\n"
           "50,50,c,6,-3,3\r\n";
}

// The order matters: the file is loaded before the combo indexes are set, because those indexes
// refer to the loaded table's columns. The default argument lets later tests load other text under
// the same name, ip.csv, which is also the stem of the position file.
std::unique_ptr<TCSVMainForm> MultiViewer(const std::string& text = MultiCsv()) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("ip.csv", text), false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetMultiXY);
    viewer->ComboBoxX->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(1);
    viewer->ComboBoxLine->SetItemIndex(2);
    return viewer;
}

// The selection is cleared first, so each call leaves exactly the given items selected, then the
// Go handler runs with no sender.
void Select(TCSVMainForm& viewer, std::initializer_list<int> items) {
    viewer.ListBoxMultiXY->ClearSelection();
    for (int i : items)
        viewer.ListBoxMultiXY->SetSelected(i, true);
    viewer.ButtonGoMultiXYClick(nullptr);
}

// The point's data values are mapped to pixels through the chart's own axes and truncated to int.
// Callers must have given the chart its size before this is called, as the window tests do with
// SetBounds.
void ClickPoint(TChart& chart, const TChartSeries& series, int index) {
    const int x = static_cast<int>(chart.BottomAxis.ValueToPixel(series.XValue(index)));
    const int y = static_cast<int>(chart.LeftAxis.ValueToPixel(series.YValue(index)));
    chart.Click(mbLeft, {}, x, y);
}

}  // namespace

// One chart exists per list item (six), selected or not. The three selected ones split the panel
// height in three, and each keeps the row without X as a NaN point.
TEST(ViewerMultiXY, ChartsShareThePanelAndHoldOnePointPerRow) {
    auto viewer = MultiViewer();
    Select(*viewer, {3, 4, 5});
    ASSERT_EQ(viewer->MultiXYCharts.size(), 6u);
    const int height = viewer->PanelMultiXY->ClientHeight() / 3;
    for (int i : {3, 4, 5}) {
        const XYChart& h = *viewer->MultiXYCharts[static_cast<std::size_t>(i)];
        EXPECT_TRUE(h.Chart->Visible());
        EXPECT_EQ(h.Chart->Height(), height);
        EXPECT_EQ(h.DataSeries->Count(), 6) << "one point per row";
        EXPECT_EQ(h.Chart->Chart()->Title.Caption, viewer->ListBoxMultiXY->Items()->Strings(i));
    }
    EXPECT_FALSE(viewer->MultiXYCharts[0]->Chart->Visible());
    const TChartSeries& v1 = *viewer->MultiXYCharts[3]->DataSeries;
    EXPECT_TRUE(std::isnan(v1.XValue(2))) << "the row without X";
    // The Y axis starts at the data minimum here, unlike the floating window, which widens the
    // range.
    EXPECT_DOUBLE_EQ(viewer->MultiXYCharts[3]->Chart->Chart()->LeftAxis.Minimum(), 0.0);

    // Selecting again rebuilds rather than appends, so the count stays 6. Chart 4, now hidden, is
    // refilled as well.
    Select(*viewer, {3});  // again: still one point per row; hidden charts keep following
    EXPECT_EQ(v1.Count(), 6);
    EXPECT_EQ(viewer->MultiXYCharts[4]->DataSeries->Count(), 6);
    // The position file is the table's name plus "_XY_window.pos.ini", in the table's folder, when
    // no filter is on.
    EXPECT_EQ(viewer->XYWindowIniFile, TestFolder() + "ip_XY_window.pos.ini");
}

TEST(ViewerMultiXY, FilterAndAutoSelection) {
    auto viewer = MultiViewer();
    // Checking the box fills the combo with the distinct line values in the order of first
    // appearance.
    viewer->CheckBoxFilterMultiXY->SetChecked(true);  // wired: fills the value list
    ASSERT_EQ(viewer->ComboBoxFilterMultiXY->Items()->CommaText(), "a,b,c");
    viewer->ComboBoxFilterMultiXY->SetItemIndex(1);
    // Index 1 is "b", which keeps the three rows whose L is b. The filter value is also appended
    // to the position file's name, giving "ipb".
    Select(*viewer, {3});
    EXPECT_EQ(viewer->MultiXYCharts[3]->DataSeries->Count(), 3) << "rows 3 to 5";
    EXPECT_EQ(viewer->XYWindowIniFile, TestFolder() + "ipb_XY_window.pos.ini");

    // Exactly items 3 to 5, named v1 to v3, become selected, even though the argument is upper
    // case.
    viewer->SelectMultiXYItems("V");
    for (int i = 0; i < viewer->ListBoxMultiXY->Count(); ++i)
        EXPECT_EQ(viewer->ListBoxMultiXY->Selected(i), i >= 3) << i;
}

TEST(ViewerMultiXY, AClickShowsTheRecordAndMarksEveryChart) {
    auto viewer = MultiViewer();
    Select(*viewer, {3, 4});
    XYChart& v2 = *viewer->MultiXYCharts[4];
    // Index 4 is the fifth data row: X 40, v2 -4. The record grid lists field names in column 0
    // and values in column 1, one row per field, so v2 is row 4 and L is row 2.
    ClickPoint(*v2.Chart->Chart(), *v2.DataSeries, 4);
    TStringGrid& record = *viewer->StringGridMultiXYItem->Grid();
    EXPECT_TRUE(viewer->PanelMultiXYPlotLeft->Visible());
    EXPECT_EQ(record.Cell(0, 4), "v2");
    EXPECT_EQ(record.Cell(1, 4), "-4") << "row 5, numbers as the shortest text";
    EXPECT_EQ(record.Cell(1, 2), "b");
    // Every selected chart gets a one-point marker at the clicked row's X, not only the chart that
    // was clicked.
    for (int i : {3, 4}) {
        const TChartSeries& marker =
            *viewer->MultiXYCharts[static_cast<std::size_t>(i)]->MarkerSeries;
        ASSERT_EQ(marker.Count(), 1);
        EXPECT_DOUBLE_EQ(marker.XValue(0), 40.0);
    }
    EXPECT_EQ(viewer->MultiXYItemRow, 4);
    EXPECT_TRUE(viewer->Chart3->Visible());
    ASSERT_EQ(viewer->Chart3->Chart()->SeriesCount(), 2);
    const TChartSeries& mark = *viewer->Chart3->Chart()->Series(1);
    ASSERT_EQ(mark.Count(), 1);
    // Chart3's second series holds the mark, and its Y is 4, the absolute value of the clicked -4.
    EXPECT_DOUBLE_EQ(mark.YValue(0), 4.0) << "absolute value colouring marks |-4|";
}

TEST(ViewerMultiXY, AWiderTableGetsChartsForItsNewColumns) {
    auto viewer = MultiViewer();
    Select(*viewer, {3});
    // Only X and Y are chosen again after the reload. The chart list then grows from 6 to 8, and
    // item 7 (v5) plots the single row.
    viewer->LoadFile(WriteTestFile("wide.csv", "X,Y,L,v1,v2,v3,v4,v5\r\n1,1,a,1,2,3,4,5\r\n"),
                     false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetMultiXY);
    viewer->ComboBoxX->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(1);
    Select(*viewer, {7});
    ASSERT_EQ(viewer->MultiXYCharts.size(), 8u);
    EXPECT_EQ(viewer->MultiXYCharts[7]->DataSeries->Count(), 1);
}

TEST(ViewerXYPlotWindow, ShowsAChartWidenedAndMovesByAPixel) {
    auto viewer = MultiViewer();
    Select(*viewer, {3});
    XYChart& v1 = *viewer->MultiXYCharts[3];
    // Calling the chart's double-click handler directly opens the floating window for that chart.
    v1.Chart->Chart()->OnDblClick(v1.Chart->Chart());
    auto* window = dynamic_cast<TFormXYPlot*>(viewer->XYPlotWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    TChart* chart = window->Chart1->Chart();
    // 0..50 widened by 5 % of its range, not by 20 units.
    EXPECT_DOUBLE_EQ(chart->LeftAxis.Minimum(), -2.5);
    EXPECT_DOUBLE_EQ(chart->LeftAxis.Maximum(), 52.5);
    EXPECT_EQ(window->Series1->Count(), 6);
    // Tag holds the source column index (3, v1), and the item combo lists all six columns.
    EXPECT_EQ(window->Series1->Tag, 3);
    EXPECT_EQ(window->ComboBoxItems->Items()->Count(), 6);

    struct Case {
        const char* caption;
        int dLeft, dTop, dWidth, dHeight;
    } cases[] = {{"R", 1, 0, 0, 0}, {"-W", 0, 0, -1, 0}, {"+H", 0, 0, 0, 1}, {"U", 0, -1, 0, 0}};
    for (const Case& c : cases) {
        TButton* button = nullptr;
        for (int i = 0; i < window->ComponentCount(); ++i) {
            auto* b = dynamic_cast<TButton*>(window->Components(i));
            if (b && b->Caption() == c.caption)
                button = b;
        }
        ASSERT_NE(button, nullptr) << c.caption;
        // The bounds are reset before each button, so each delta is measured from the same 100,
        // 100, 600, 300.
        window->SetBounds(100, 100, 600, 300);
        window->Button1Click(button);
        EXPECT_EQ(window->Left(), 100 + c.dLeft) << c.caption;
        EXPECT_EQ(window->Top(), 100 + c.dTop) << c.caption;
        EXPECT_EQ(window->Width(), 600 + c.dWidth) << c.caption;
        EXPECT_EQ(window->Height(), 300 + c.dHeight) << c.caption;
    }

    // Checking the box shows the fine-tune buttons, makes the window 100 of 255 opaque and
    // deactivates the data series. Unchecking it reverses all three.
    window->CheckBox3->SetChecked(true);
    EXPECT_TRUE(window->PanelFineTuneBtns->Visible());
    EXPECT_EQ(window->AlphaBlendValue, 100);
    EXPECT_FALSE(window->Series1->Active);
    window->CheckBox3->SetChecked(false);
    EXPECT_EQ(window->AlphaBlendValue, 255);
    EXPECT_TRUE(window->Series1->Active);
}

TEST(ViewerXYPlotWindow, PositionFromSettingsThenFile) {
    auto viewer = MultiViewer();
    Select(*viewer, {3});
    viewer->ShowChartInXYPlotWindow(viewer->MultiXYCharts[3]->Chart->Chart());
    auto* window = dynamic_cast<TFormXYPlot*>(viewer->XYPlotWindow);
    ASSERT_NE(window, nullptr);
    window->SetBounds(50, 60, 400, 200);
    window->ButtonSavePositionClick(nullptr);
    // Saving writes the settings under the section "Colvane" and writes the ini file with keys in
    // the order Top, Left, Width, Height, each line ending in CRLF.
    EXPECT_EQ(RegReadString("XYPlotWindow.Left", "Colvane"), "50");
    EXPECT_EQ(ReadTestFile(viewer->XYWindowIniFile),
              "Top=60\r\nLeft=50\r\nWidth=400\r\nHeight=200\r\n");

    // Settings now hold Left 70, a non-numeric Top and the saved Width 400 and Height 200. The
    // file holds Top 80, Width 420 and a bad Height.
    RegWriteString("XYPlotWindow.Left", "70", "Colvane");
    RegWriteString("XYPlotWindow.Top", "lots", "Colvane");
    WriteTestFile("ip_XY_window.pos.ini", "Top=80\nWidth=420\nHeight=x\n");
    window->SetBounds(1, 2, 300, 150);
    window->ButtonRestorePositionClick(nullptr);
    // Left comes from the settings because the file has none. Top and Width come from the file.
    // Height keeps the 200 from the settings because the file's "x" is not read as a number.
    EXPECT_EQ(window->Left(), 70) << "from the settings";
    EXPECT_EQ(window->Top(), 80) << "the file wins";
    EXPECT_EQ(window->Width(), 420);
    EXPECT_EQ(window->Height(), 200) << "a bad entry keeps the settings' value";

    // With the file off, the settings alone apply: Top "lots" leaves the window's own 2, and Width
    // comes back to 400.
    window->CheckBoxUseINI->SetChecked(false);
    window->SetBounds(1, 2, 300, 150);
    window->ButtonRestorePositionClick(nullptr);
    EXPECT_EQ(window->Top(), 2) << "settings only: its bad Top keeps the window's";
    EXPECT_EQ(window->Width(), 400);

    // A Left far off screen is pulled back; the test only asks for at least -10.
    RegWriteString("XYPlotWindow.Left", "-5000", "Colvane");
    window->ButtonRestorePositionClick(nullptr);
    EXPECT_GE(window->Left(), -10) << "kept on the desktop";
}

// The window's position file is named from a line value, which is data: whatever it holds,
// the file lands in the table's folder under one clean name.
TEST(ViewerXYPlotWindow, APositionFileNamedFromALineValueStaysInItsFolder) {
    // The line values hold a parent-folder path, a slash and, inside quotes, a newline.
    auto viewer = MultiViewer("X,Y,L,v1\r\n0,0,../x,1\r\n1,1,a/b,2\r\n2,2,\"n\nl\",3\r\n");
    viewer->CheckBoxFilterMultiXY->SetChecked(true);
    // Each character that cannot stand in a file name becomes "_": "../x" gives "___x", "a/b"
    // gives "a_b", and "n", newline, "l" gives "n_l". Each result is prefixed by the table's stem
    // "ip".
    const std::map<std::string, std::string> expected = {
        {"../x", "ip___x_XY_window.pos.ini"},
        {"a/b", "ipa_b_XY_window.pos.ini"},
        {"n\nl", "ipn_l_XY_window.pos.ini"},
    };
    ASSERT_EQ(viewer->ComboBoxFilterMultiXY->Items()->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const std::string value = viewer->ComboBoxFilterMultiXY->Items()->Strings(i);
        ASSERT_EQ(expected.count(value), 1u) << value;
        viewer->ComboBoxFilterMultiXY->SetItemIndex(i);
        Select(*viewer, {3});
        viewer->ShowChartInXYPlotWindow(viewer->MultiXYCharts[3]->Chart->Chart());
        auto* window = dynamic_cast<TFormXYPlot*>(viewer->XYPlotWindow);
        ASSERT_NE(window, nullptr);
        window->ButtonSavePositionClick(nullptr);
        EXPECT_EQ(viewer->XYWindowIniFile, TestFolder() + expected.at(value));
        EXPECT_TRUE(FileExists(TestFolder() + expected.at(value))) << value;
    }
    // Neither a file one folder up nor a subfolder "ipa" (from the "a/b" slash) may appear.
    EXPECT_FALSE(FileExists(TestFolder() + "../x_XY_window.pos.ini"));
    EXPECT_FALSE(FolderExists(TestFolder() + "ipa"));
}

// The position is saved on every close as well: a save that fails is told once, not on
// each close after it.
TEST(ViewerXYPlotWindow, AFailedPositionSaveIsToldOnce) {
    auto viewer = MultiViewer();
    Select(*viewer, {3});
    viewer->ShowChartInXYPlotWindow(viewer->MultiXYCharts[3]->Chart->Chart());
    auto* window = dynamic_cast<TFormXYPlot*>(viewer->XYPlotWindow);
    ASSERT_NE(window, nullptr);
    // A folder now stands at the position file's path, so no save can write the file.
    std::filesystem::create_directories(viewer->XYWindowIniFile);  // no file can go there
    // The message is expected once while the save runs twice.
    TestUi().Expect(UiKind::Message, "Unable to save the window position.");
    window->ButtonSavePositionClick(nullptr);
    window->ButtonSavePositionClick(nullptr);
    TestUi().VerifyAndReset();
}

TEST(ViewerXYPlotWindow, AClickInTheWindowShowsTheMultiXYRecord) {
    auto viewer = MultiViewer();
    // Items 3 (v1) and 5 (v3) are selected. The window shows v1, and the XY plot page is made
    // active before the click.
    Select(*viewer, {3, 5});
    viewer->ShowChartInXYPlotWindow(viewer->MultiXYCharts[3]->Chart->Chart());
    viewer->PageControl1->SetActivePage(viewer->TabSheetXYPlot);
    auto* window = dynamic_cast<TFormXYPlot*>(viewer->XYPlotWindow);
    window->SetBounds(0, 0, 600, 300);
    // Point 3 is the fourth data row, where v1 is 4. It fills the viewer's record grid and the
    // window's caption, which has two spaces after the colon, and it marks the other Multi XY
    // chart and the window's Series3.
    ClickPoint(*window->Chart1->Chart(), *window->Series1, 3);
    EXPECT_EQ(viewer->StringGridMultiXYItem->Grid()->Cell(1, 3), "4");
    EXPECT_EQ(window->StaticTextDataValue->Caption(), "v1:  4");
    EXPECT_EQ(viewer->MultiXYCharts[5]->MarkerSeries->Count(), 1);
    EXPECT_EQ(window->Series3->Count(), 1);

    viewer->ComboBoxX->SetItemIndex(0);
    // Choosing item 5 in the window selects only that list item in the viewer and retitles the
    // window's chart.
    window->ComboBoxItems->SetItemIndex(5);
    window->ComboBoxItemsChange(nullptr);
    EXPECT_EQ(viewer->ListBoxMultiXY->SelCount(), 1);
    EXPECT_TRUE(viewer->ListBoxMultiXY->Selected(5));
    EXPECT_EQ(window->Chart1->Chart()->Title.Caption, "v3");
}

// The marker of a clicked point is two pixels larger all round than the point and drawn
// under it: a ring that leaves the point visible (drawn over it, a solid square hid the point),
// and a click there still reaches the point.
TEST(ViewerXYPlotWindow, TheClickedPointIsRingedByTheMarker) {
    auto viewer = MultiViewer();
    Select(*viewer, {3});
    viewer->ShowChartInXYPlotWindow(viewer->MultiXYCharts[3]->Chart->Chart());
    auto* window = dynamic_cast<TFormXYPlot*>(viewer->XYPlotWindow);
    window->SetBounds(0, 0, 600, 300);
    TChart& chart = *window->Chart1->Chart();
    const int size = viewer->TrackBarMultiXYSize->Position();
    ASSERT_EQ(window->Series1->Pointer.HorizSize, size);
    // The marker is two units larger than the points in both directions and is the first series,
    // so the points are painted over it.
    EXPECT_EQ(window->Series3->Pointer.HorizSize, size + 2);
    EXPECT_EQ(chart.Series(0), window->Series3) << "drawn first, under the points";

    const int point = 3;
    const int x = static_cast<int>(chart.BottomAxis.ValueToPixel(window->Series1->XValue(point)));
    const int y = static_cast<int>(chart.LeftAxis.ValueToPixel(window->Series1->YValue(point)));
    // Off the black dot at the centre: one pixel inside the point (whose outline reaches
    // size + 1), one just outside it.
    const QPoint inside(x + size - 2, y);
    const QPoint beside(x + size + 2, y);
    const QImage before = chart.RenderImage();
    ASSERT_NE(before.pixelColor(inside), QColor(Qt::black)) << "the point's own colour";
    ASSERT_NE(before.pixelColor(beside), QColor(Qt::black));

    chart.Click(mbLeft, {}, x, y);
    const QImage marked = chart.RenderImage();
    EXPECT_EQ(marked.pixelColor(inside), before.pixelColor(inside)) << "the point stays visible";
    EXPECT_EQ(marked.pixelColor(beside), QColor(Qt::black)) << "ringed by the marker";

    // The caption is cleared so the second click has to set it again, through the marker lying
    // under the point.
    window->StaticTextDataValue->SetCaption("");
    chart.Click(mbLeft, {}, x, y);
    EXPECT_EQ(window->StaticTextDataValue->Caption(), "v1:  4") << "the marker passes clicks on";

    // Moving the track bar resizes both series and keeps the marker two units larger.
    viewer->TrackBarMultiXYSize->SetPosition(size + 3);
    EXPECT_EQ(window->Series1->Pointer.HorizSize, size + 3);
    EXPECT_EQ(window->Series3->Pointer.VertSize, size + 5);
}

// The XY plot page through the viewer: the plot, its options, the record of a clicked
// point with update and undo, the axis squeeze and the title and increment boxes.

#include <QLineEdit>
#include <algorithm>

#include "ViewerFixture.h"
#include "foundation/ChartHelpers.h"
#include "grid/COLOURS.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TTrackBar.h"

namespace {

// Grid row r (1..8) holds E = r, N = 10 r and the name "p<r>"; row 3's name holds a quote.
std::string RecordsCsv() {
    // The header becomes grid row 0, so the loop's r is also the grid row. Row 3's name is written
    // quoted with its inner quotes doubled, the same form the editing backup is compared against
    // later.
    std::string text = "E,N,Name\r\n";
    for (int r = 1; r <= 8; ++r)
        text += std::to_string(r) + "," + std::to_string(10 * r) + "," +
                (r == 3 ? std::string("\"say \"\"hi\"\"\"") : "p" + std::to_string(r)) + "\r\n";
    return text;
}

// Loads points.csv from the test folder, so the editing backup lands beside it. It plots E against
// N, with Name as the line column and no colour column.
std::unique_ptr<TCSVMainForm> XYViewer(const std::string& text) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("points.csv", text), false);
    // The XY page is made active before plotting because ButtonGoClick plots nothing from another
    // page, as SwapPlotsOnceAndOtherPagesDoNotPlot shows.
    viewer->PageControl1->SetActivePage(viewer->TabSheetXYPlot);
    viewer->ComboBoxX->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(1);
    viewer->ComboBoxLine->SetItemIndex(2);
    // Index -1 picks no colour column, so the plot log reports "COLOURING: Single".
    viewer->ComboBoxColourBy->SetItemIndex(-1);
    viewer->ButtonGoClick(nullptr);
    return viewer;
}

int Count(const TStrings& lines, const std::string& text) {
    // Counts lines equal to text in full, not lines that merely contain it.
    int n = 0;
    for (int i = 0; i < lines.Count(); ++i)
        n += lines[i] == text ? 1 : 0;
    return n;
}

// A left click on point `index` of Series1, as the chart view reports it.
void ClickPoint(TCSVMainForm& viewer, int index) {
    // Maps the point's data values to pixels through the chart's own axes, so the click lands
    // where the point is drawn; the viewer must already be shown and plotted.
    TChart* chart = viewer.Chart1->Chart();
    const int x = static_cast<int>(chart->BottomAxis.ValueToPixel(viewer.Series1->XValue(index)));
    const int y = static_cast<int>(chart->LeftAxis.ValueToPixel(viewer.Series1->YValue(index)));
    chart->Click(mbLeft, {}, x, y);
}

TStringGrid& Item(TCSVMainForm& viewer) {
    // The record grid: for the clicked point, each row holds a column's name in column 0 and its
    // value in column 1.
    return *viewer.StringGridItem->Grid();
}

}  // namespace

TEST(ViewerXYPlot, PlotsRowsAndLogsItsTime) {
    // With a skip of 3, every third row from row 1 is plotted: 1, 4, 7. The memo is cleared first
    // so that only this replot's three lines remain.
    auto viewer = XYViewer(RecordsCsv());
    viewer->Memo1->Clear();
    viewer->TrackBarSkip->SetPosition(3);  // wired: replots
    EXPECT_EQ(viewer->PlottedRows, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(viewer->Chart1->Chart()->Title.Caption, "E . N");
    const TStrings& memo = *viewer->Memo1->Lines();
    ASSERT_EQ(memo.Count(), 3);
    EXPECT_EQ(memo[0], "Starting,Plot XY");
    EXPECT_EQ(memo[1].rfind("EXEC_TIME(sec),     0.", 0), 0u) << memo[1];
    // ", COLOURING: Single" is 19 characters, so this checks how the time line ends.
    EXPECT_EQ(memo[1].substr(memo[1].size() - 19), ", COLOURING: Single");
    EXPECT_EQ(memo[2], "Ended,FormShow,,,,*****");
}

TEST(ViewerXYPlot, SwapPlotsOnceAndOtherPagesDoNotPlot) {
    auto viewer = XYViewer(RecordsCsv());
    viewer->Memo1->Clear();
    // A mouse-down on the swap label exchanges the X and Y indexes and replots once. The title
    // then follows the new order.
    viewer->LabelSwapXYMouseDown(viewer->LabelSwapXY, mbLeft, {}, 1, 1);
    EXPECT_EQ(viewer->ComboBoxX->ItemIndex(), 1);
    EXPECT_EQ(viewer->ComboBoxY->ItemIndex(), 0);
    EXPECT_EQ(Count(*viewer->Memo1->Lines(), "Starting,Plot XY"), 1);
    EXPECT_EQ(viewer->Chart1->Chart()->Title.Caption, "N . E");

    // Series1 is emptied so that a plot from the data page would show as points; none appear.
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    viewer->Series1->Clear();
    viewer->ButtonGoClick(nullptr);
    EXPECT_EQ(viewer->Series1->Count(), 0);
}

TEST(ViewerXYPlot, ColourColumnFillsLegendBarAndRange) {
    // Rock has three distinct values, so the legend header reads "Values: (3)". Its first row is
    // "a" although the first data row holds "b", and its swatch is the decimal text of point 1's
    // colour, whose row holds "a".
    auto viewer = XYViewer("E,N,Rock\r\n1,1,b\r\n2,2,a\r\n3,3,c\r\n4,4,a\r\n");
    viewer->ComboBoxColourBy->SetItemIndex(2);
    viewer->ComboBoxColourByChange(viewer->ComboBoxColourBy);
    EXPECT_TRUE(viewer->PanelXYPlotRight->Visible());
    TStringGrid& legend = *viewer->StringGridXYPlotLegend->Grid();
    ASSERT_EQ(legend.RowCount(), 4);
    EXPECT_EQ(legend.Cell(0, 0), "Values: (3)");
    EXPECT_EQ(legend.Cell(0, 1), "a");
    EXPECT_EQ(legend.Cell(1, 1), std::to_string(viewer->Series1->RawColor(1)));
    EXPECT_EQ(viewer->HorizBarSeries2->Count(), COLOURS::ColourBarBars);
    EXPECT_EQ(viewer->ColourRangeMode, 0);
    EXPECT_FALSE(viewer->EditColMinVal->Text().empty());

    // Typing a range makes it the user's; Reset gives the automatic range back.
    viewer->EditColMinVal->SetText("0");
    // Typing a bound switches the range mode from 0 to 2. Button24 sets it back to 0, and Button25
    // drops the colour column so points return to the single colour.
    EXPECT_EQ(viewer->ColourRangeMode, 2);
    viewer->Button24Click(nullptr);
    EXPECT_EQ(viewer->ColourRangeMode, 0);
    viewer->Button25Click(nullptr);
    EXPECT_EQ(viewer->ComboBoxColourBy->ItemIndex(), -1);
    EXPECT_EQ(viewer->Series1->RawColor(0), TColor(0x0000FF));
}

TEST(ViewerXYPlot, OptionsActWithoutReplotting) {
    // Each option acts on the series or the axes directly. The memo stays empty because any replot
    // would write its "Starting,Plot XY" line there.
    auto viewer = XYViewer(RecordsCsv());
    viewer->Memo1->Clear();
    // With the lock on, moving the X size bar also moves the Y bar, which sets the pointer's
    // vertical size.
    viewer->CheckBoxLockXYSize->SetChecked(true);
    viewer->TrackBarX->SetPosition(7);
    EXPECT_EQ(viewer->TrackBarY->Position(), 7);
    EXPECT_EQ(viewer->Series1->Pointer.VertSize, 7);
    viewer->CheckBoxTrans->SetChecked(true);
    viewer->TrackBarTrans->SetPosition(40);
    EXPECT_EQ(viewer->Series1->Pointer.Transparency, 40);
    viewer->CheckBoxTrans->SetChecked(false);
    EXPECT_EQ(viewer->Series1->Pointer.Transparency, 0);
    viewer->CheckBoxInvertX->SetChecked(true);
    viewer->CheckBoxYLog->SetChecked(true);
    EXPECT_TRUE(viewer->Chart1->Chart()->BottomAxis.Inverted);
    EXPECT_TRUE(viewer->Chart1->Chart()->LeftAxis.Logarithmic);
    EXPECT_EQ(viewer->Memo1->Lines()->Count(), 0);
}

TEST(ViewerXYPlot, TrendEquationStaysOnceAfterTwoFits) {
    // The second Go refits the line, yet the title keeps a single bracketed equation. Its slope is
    // 10 because N = 10 E in every row.
    auto viewer = XYViewer(RecordsCsv());
    viewer->CheckBoxTrendLine->SetChecked(true);  // wired: replots with the line
    viewer->ButtonGoClick(nullptr);
    const std::string title = viewer->Chart1->Chart()->Title.Caption;
    EXPECT_EQ(title.rfind("E . N  (y = 10.0000x", 0), 0u) << title;
    EXPECT_EQ(std::count(title.begin(), title.end(), '('), 1);
}

TEST(ViewerXYPlot, ClickedPointShowsAndUpdatesItsRow) {
    auto viewer = XYViewer(RecordsCsv());
    // A skip of 2 plots rows 1, 3, 5, 7, so point 2 is grid row 5, whose N is 50.
    viewer->TrackBarSkip->SetPosition(2);
    ASSERT_EQ(viewer->PlottedRows, (std::vector<int>{1, 3, 5, 7}));
    ClickPoint(*viewer, 2);
    EXPECT_TRUE(viewer->PanelXYPloLLeft->Visible());
    EXPECT_EQ(viewer->RecordRow, 2);
    EXPECT_EQ(Item(*viewer).Cell(0, 1), "N");
    EXPECT_EQ(Item(*viewer).Cell(1, 1), "50");

    // Enter in the record grid writes the row, the backup and replots.
    Item(*viewer).SetEditText(1, 1, "55");
    // The key is a variable because OnKeyPress takes it by reference.
    char16_t enter = u'\r';
    Item(*viewer).OnKeyPress(&Item(*viewer), enter);
    EXPECT_EQ(GridOf(*viewer).Cell(1, 5), "55");
    EXPECT_EQ(viewer->Series1->YValue(2), 55.0);
    EXPECT_EQ(viewer->EditedItemRow, 1);
    EXPECT_TRUE(Item(*viewer).EditorMode());
    // Enter also writes the whole grid, CSV-quoted, to the file's _EDITING_BACKUP.csv. The
    // expected text is the loaded text with the 7 characters of row 5 replaced.
    const std::string backup = ReadTestFile(TestFolder() + "points.csv_EDITING_BACKUP.csv");
    std::string expected = RecordsCsv();
    expected.replace(expected.find("5,50,p5"), 7, "5,55,p5");
    EXPECT_EQ(backup, expected) << "the grid's cells, a quote doubled inside its quotes";

    // A second update, then undo: the loaded text comes back.
    Item(*viewer).SetCell(1, 1, "57");
    viewer->ButtonUpdateCSVDataPointClick(nullptr);
    EXPECT_EQ(GridOf(*viewer).Cell(1, 5), "57");
    // Button10 undoes back to the loaded 50, not to the 55 of the first update, and refreshes both
    // the grid and the record.
    viewer->Button10Click(nullptr);
    EXPECT_EQ(GridOf(*viewer).Cell(1, 5), "50");
    EXPECT_EQ(Item(*viewer).Cell(1, 1), "50");
    // The editor, open on the value all along, shows the undone value ready to be typed over.
    auto* editor = qobject_cast<QLineEdit*>(viewer->StringGridItem->Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().toStdString(), "50");
    EXPECT_EQ(editor->selectedText().toStdString(), "50");
}

TEST(ViewerXYPlot, RecordFollowsItsRowAcrossReplotsAndIsDroppedBySorts) {
    // The record remembers grid row 5, not the point index. After the skip becomes 3, point 2
    // plots row 7, yet the update still writes row 5 and row 7 keeps 70.
    auto viewer = XYViewer(RecordsCsv());
    viewer->TrackBarSkip->SetPosition(2);
    ClickPoint(*viewer, 2);                // grid row 5
    viewer->TrackBarSkip->SetPosition(3);  // point 2 is now row 7
    Item(*viewer).SetCell(1, 1, "51");
    viewer->ButtonUpdateCSVDataPointClick(nullptr);
    EXPECT_EQ(GridOf(*viewer).Cell(1, 5), "51");
    EXPECT_EQ(GridOf(*viewer).Cell(1, 7), "70");

    // Once the row layout changes, the record is dropped: the later update and undo leave row 5 at
    // 51, and the record is emptied.
    viewer->RowLayoutChanged();  // as a sort does
    Item(*viewer).SetCell(1, 1, "99");
    viewer->ButtonUpdateCSVDataPointClick(nullptr);
    viewer->Button10Click(nullptr);
    EXPECT_EQ(GridOf(*viewer).Cell(1, 5), "51");
    EXPECT_EQ(viewer->RecordRow, -1);
    EXPECT_EQ(Item(*viewer).Tag, -2);
    EXPECT_EQ(Item(*viewer).Cell(1, 1), "");
}

TEST(ViewerXYPlot, ClickBesideThePointsClearsTheRecord) {
    auto viewer = XYViewer(RecordsCsv());
    ClickPoint(*viewer, 0);
    EXPECT_EQ(Item(*viewer).Cell(1, 0), "1");
    TChart* chart = viewer->Chart1->Chart();
    const TRect plot = chart->ChartRect();
    // The bottom-right corner of the plot area is far from the rising line of points, so this
    // click hits none of them. It clears the record, and the later update writes nothing, leaving
    // row 1 at 10.
    chart->Click(mbLeft, {}, plot.Right - 3, plot.Bottom - 3);
    EXPECT_EQ(Item(*viewer).Cell(1, 0), "");
    EXPECT_EQ(viewer->RecordRow, -1);
    Item(*viewer).SetCell(1, 1, "1234");
    viewer->ButtonUpdateCSVDataPointClick(nullptr);
    EXPECT_EQ(GridOf(*viewer).Cell(1, 1), "10");
}

TEST(ViewerXYPlot, AxisLabelsSqueezeAndStretch) {
    auto viewer = XYViewer(RecordsCsv());
    TChartAxis& axis = viewer->Chart1->Chart()->LeftAxis;
    struct Case {
        const char* name;
        TShiftState shift;
        double min, max;
    } cases[] = {
        {"click widens", {}, -5.0, 105.0},
        {"shift narrows", TShiftState(ssShift), 5.0, 95.0},
        {"shift beats ctrl", TShiftState(ssShift | ssCtrl), 5.0, 95.0},
    };
    for (const Case& c : cases) {
        // The range is reset for each case so the cases do not build on one another. A plain click
        // widens 0..100 by 5 at each end, while Shift narrows it by 5 whether or not Ctrl is also
        // held.
        axis.SetMinMax(0, 100);
        viewer->LabelYMouseDown(viewer->LabelY, mbLeft, c.shift, 1, 1);
        EXPECT_NEAR(axis.Minimum(), c.min, 1e-4) << c.name;
        EXPECT_NEAR(axis.Maximum(), c.max, 1e-4) << c.name;
    }
    // Ctrl on the X label puts the bottom axis back on automatic scaling.
    viewer->LabelXMouseDown(viewer->LabelX, mbLeft, TShiftState(ssCtrl), 1, 1);
    EXPECT_TRUE(viewer->Chart1->Chart()->BottomAxis.Automatic());
}

TEST(ViewerXYPlot, TitleAndIncrementAreAskedFor) {
    auto viewer = XYViewer(RecordsCsv());
    TChart* chart = viewer->Chart1->Chart();
    TestUi().Expect(UiKind::InputQuery, "New Chart title:", UiAnswer::Text("Survey"));
    viewer->Chart1ClickTitle(chart, mbLeft, {}, 1, 1);
    EXPECT_EQ(chart->Title.Caption, "Survey");
    TestUi().Expect(UiKind::InputQuery, "New Label Increment (0 auto):", UiAnswer::Text("2.5"));
    // A reply of "2.5" parses to the increment; the later "lots" does not parse and leaves 0, the
    // automatic increment the prompt names.
    viewer->Chart1ClickAxis(chart, &chart->LeftAxis, mbLeft, {}, 1, 1);
    EXPECT_EQ(chart->LeftAxis.Increment, 2.5);
    TestUi().Expect(UiKind::InputQuery, "New Label Increment", UiAnswer::Text("lots"));
    viewer->Chart1ClickAxis(chart, &chart->LeftAxis, mbLeft, {}, 1, 1);
    EXPECT_EQ(chart->LeftAxis.Increment, 0.0);
}

TEST(ViewerXYPlot, RecordRowsTakeTheirColumnsRoleColours) {
    auto viewer = XYViewer(RecordsCsv());
    ClickPoint(*viewer, 0);
    // Column 1 is both Y and the colour column. Its record row takes the colour-by colour, because
    // that role is applied last.
    viewer->ComboBoxColourBy->SetItemIndex(1);  // Y and Colour: the later role wins
    const DrawHandler draw = &TCSVMainForm::StringGridItemDrawCell;
    struct Case {
        const char* name;
        int row;
        TColor colour;
    } cases[] = {{"X column", 0, viewer->ColourX},
                 {"Y and colour column", 1, viewer->ColourColourBy},
                 {"line column", 2, viewer->ColourLine}};
    for (const Case& c : cases) {
        // The pixel two in from the drawn cell's bottom-right corner is read, where the row's role
        // colour shows.
        const QImage cell = DrawnCell(*viewer, draw, Item(*viewer), 1, c.row, 150, 24);
        EXPECT_EQ(PixelAt(cell, 148, 22), c.colour) << c.name;
    }
}

// Guards ticks run into a solid band: a hundred ticks on a slider of ninety pixels.
TEST(ViewerXYPlot, TrackBarTicksStandApart) {
    auto viewer = MakeViewer<TCSVMainForm>();
    constexpr int kTickSpacing = 3;  // pixels between ticks that still read as ticks
    int bars = 0;
    for (int i = 0; i < viewer->ComponentCount(); ++i) {
        const auto* track = dynamic_cast<const TTrackBar*>(viewer->Components(i));
        // Bars without a positive frequency draw no ticks and are skipped, which also keeps the
        // division below from dividing by zero.
        if (!track || track->Frequency() <= 0)
            continue;
        ++bars;
        // The number of ticks times 3 pixels must fit in the bar: 100 ticks need 300 pixels, so
        // they cannot fit in 90.
        const int ticks = (track->Max() - track->Min()) / track->Frequency();
        EXPECT_LE(ticks * kTickSpacing, track->Width()) << track->Name();
    }
    // At least four bars must be checked, so the loop cannot pass by checking none.
    EXPECT_GE(bars, 4);
}

// A table without coordinates after one with them: no chart keeps the points of the table
// before under the new table's caption, nor the titles that named its columns.
TEST(ViewerXYPlot, ALoadClearsTheChartsOfTheTableBefore) {
    auto viewer = MakeViewer<TCSVMainForm>();
    auto titles = [&] {
        std::vector<std::string> texts;
        for (TChartView* view : {viewer->Chart1, viewer->Chart4, viewer->ChartTEM}) {
            const ChartTitles t = TitlesOf(*view->Chart());
            texts.push_back(t.title + "|" + t.left + "|" + t.bottom);
        }
        return texts;
    };
    // These are the titles of a freshly built viewer, before any table is loaded, which is what a
    // load without coordinates must restore.
    const std::vector<std::string> built = titles();
    viewer = XYViewer(RecordsCsv());
    ASSERT_EQ(viewer->Series1->Count(), 8);
    viewer->PageControl1->SetActivePage(viewer->TabSheetHistogram);
    viewer->ListBoxHistogram->SetSelected(0, true);
    viewer->ButtonHistGoClick(nullptr);
    ASSERT_GT(viewer->Series5->Count(), 0);
    viewer->PageControl1->SetActivePage(viewer->TabSheetXYPlot);
    // This shows the plot and histogram really changed the titles, so the final equality is a real
    // check.
    ASSERT_NE(titles(), built);

    // Neither column of names.csv holds numbers. After this load, every series of all five charts
    // must be empty and LASCharts cleared.
    viewer->LoadFile(WriteTestFile("names.csv", "Name,Note\r\nalpha,one\r\nbeta,two\r\n"), false);
    for (TChartView* view :
         {viewer->Chart1, viewer->Chart2, viewer->Chart4, viewer->ChartTEM, viewer->ChartDecay}) {
        const TChart& chart = *view->Chart();
        for (int s = 0; s < chart.SeriesCount(); ++s)
            EXPECT_EQ(chart.Series(s)->Count(), 0) << view->Name() << " series " << s;
    }
    EXPECT_TRUE(viewer->LASCharts.empty());
    EXPECT_EQ(titles(), built);
}

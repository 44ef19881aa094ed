// The "LAS Plots" page: the log charts, their shared depth axes, "Save LAS..." and the
// formula columns.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ChartLabelBoxes.h"
#include "ViewerFixture.h"
#include "foundation/ChartHelpers.h"
#include "foundation/FileGrid.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TScrollBox.h"
#include "platform/graphics/QtColor.h"
#include "tableviewer/tools/GammaFormula.h"
#include "tableviewer/tools/LasPlots.h"
#include "tableviewer/tools/LasWriter.h"

namespace {

// sample_2.0.las: eight curves (DEPT first), depths 1670 down to 1669.75.
std::unique_ptr<TCSVMainForm> LasViewer() {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->SetBounds(0, 0, 1400, 900);
    viewer->Show();
    viewer->LoadFile(RealDataPath("las/sample_2.0.las"), false);
    return viewer;
}

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint at) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A left drag on the chart's view, as the user zooms (down and right) or undoes a zoom.
void Drag(TChartView& view, QPoint from, QPoint to) {
    QWidget* widget = view.Widget();
    SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    SendMouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (from + to) / 2);
    SendMouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
}

void ExpectSharedDepthRange(const TCSVMainForm& viewer, double minimum, double maximum) {
    for (TChartView* view : viewer.LASCharts) {
        const TChartAxis& depth = view->Chart()->LeftAxis;
        EXPECT_FALSE(depth.Automatic());
        EXPECT_DOUBLE_EQ(depth.Minimum(), minimum);
        EXPECT_DOUBLE_EQ(depth.Maximum(), maximum);
    }
}

}  // namespace

TEST(ViewerLas, ALasLoadPlotsEveryLogSideBySideWithTheChartMenu) {
    auto viewer = LasViewer();
    EXPECT_EQ(viewer->PageControl1->ActivePage(), viewer->TabSheetLASPlots);
    ASSERT_EQ(viewer->LASCharts.size(), 7u);
    const int width = viewer->PanelLASPlots->ClientWidth() / 7;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        TChartView* view = viewer->LASCharts[static_cast<std::size_t>(i)];
        EXPECT_EQ(view->Parent(), viewer->PanelLASPlots);
        EXPECT_EQ(view->Width(), width);
        EXPECT_EQ(view->Left(), i * width);
        EXPECT_EQ(view->PopupMenu(), viewer->PopupMenu6);
        TChart* chart = view->Chart();
        EXPECT_EQ(chart->Title.Caption, viewer->ListBoxLASLogs->Items()->Strings(i + 1));
        EXPECT_TRUE(chart->LeftAxis.Inverted);
        EXPECT_EQ(chart->Series(0)->Count(), 3);
        chart->OnMouseDown(chart, mbRight, 0, 5, 5);
        EXPECT_EQ(viewer->ActiveChart, chart);
    }
    ExpectSharedDepthRange(*viewer, 1669.75, 1670.0);

    // A resize plots again at the new widths.
    viewer->SetBounds(0, 0, 1000, 800);
    ASSERT_EQ(viewer->LASCharts.size(), 7u);
    EXPECT_EQ(viewer->LASCharts[1]->Width(), viewer->PanelLASPlots->ClientWidth() / 7);

    // A resize while another page shows: the logs take the new size when their page shows.
    viewer->PageControl1->SetActivePage(viewer->TabSheetHistogram);
    viewer->PageControl1->OnChange(viewer->PageControl1);
    viewer->SetBounds(0, 0, 1300, 860);
    viewer->PageControl1->SetActivePage(viewer->TabSheetLASPlots);
    viewer->PageControl1->OnChange(viewer->PageControl1);
    ASSERT_EQ(viewer->LASCharts.size(), 7u);
    EXPECT_EQ(viewer->LASCharts[1]->Width(), viewer->ScrollBoxLASPlots->Width() / 7);
    EXPECT_EQ(viewer->LASCharts[1]->Height(), viewer->ScrollBoxLASPlots->ClientHeight());
}

// A LAS 3.0 log with parameters and core data after its log data, and a lithology value
// written with a decimal comma: the API number and the core rows were once plotted as
// depths, and the comma pushed the gamma values into a column of their own.
TEST(ViewerLas, PlotsOnlyTheDepthsOfTheFirstDataSection) {
    const std::string path =
        WriteTestFile("sections.las",
                      "~VERSION INFORMATION\r\n VERS.   3.0 : CWLS LOG ASCII STANDARD\r\n"
                      "~CURVE INFORMATION\r\n DEPT.M : DEPTH\r\n ------- \r\n LITH. : LITHOLOGY\r\n"
                      " GR  .GAPI : GAMMA\r\n"
                      "~ASCII\r\n100.0 123,420 50.0\r\n100.5 7,5 60.0\r\n"
                      "~Parameter\r\n API . 978010205900 : API NUMBER\r\n"
                      "~Core_Definition\r\n CORT.M : CORE TOP\r\n"
                      "~Core_Data | Core_Definition\r\n978010205900 1.0\r\n");
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->SetBounds(0, 0, 1400, 900);
    viewer->Show();
    TestUi().Expect(UiKind::TimedMessage, "Only the first data section of");
    viewer->LoadFile(path, false);
    TestUi().VerifyAndReset();

    EXPECT_EQ(viewer->PageControl1->ActivePage(), viewer->TabSheetLASPlots);
    EXPECT_EQ(GridOf(*viewer).RowCount(), 4);
    EXPECT_EQ(GridOf(*viewer).ColCount(), 3);
    ASSERT_EQ(viewer->LASCharts.size(), 2u);
    const TChartSeries& gamma = *viewer->LASCharts[1]->Chart()->Series(0);
    ASSERT_EQ(gamma.Count(), 2);
    EXPECT_DOUBLE_EQ(gamma.XValue(0), 50.0);
    EXPECT_DOUBLE_EQ(gamma.XValue(1), 60.0);
    EXPECT_DOUBLE_EQ(gamma.YValue(1), 100.5);
    ExpectSharedDepthRange(*viewer, 100.0, 100.5);
}

// An export with commas between its values and no "DLM" line once loaded each row as one
// cell of the depth, and the page drew empty charts.
TEST(ViewerLas, ACommaSeparatedLogWithoutADelimiterLinePlotsEveryCurve) {
    const std::string path =
        WriteTestFile("commas.las",
                      "~VERSION INFORMATION\r\n VERS.   2.0 : CWLS LOG ASCII STANDARD\r\n"
                      " WRAP.   NO : ONE LINE PER DEPTH STEP\r\n"
                      "~CURVE INFORMATION\r\n DEPT.F : DEPTH\r\n GR  .GAPI : GAMMA\r\n"
                      " SP  .MV : SP\r\n"
                      "~A\r\n580.0000,1805.8065,-0.5000\r\n580.5000,1790.1,-0.25\r\n");
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->SetBounds(0, 0, 1400, 900);
    viewer->Show();
    viewer->LoadFile(path, false);

    EXPECT_EQ(GridOf(*viewer).ColCount(), 3);
    ASSERT_EQ(viewer->LASCharts.size(), 2u);
    const TChartSeries& sp = *viewer->LASCharts[1]->Chart()->Series(0);
    ASSERT_EQ(sp.Count(), 2);
    EXPECT_DOUBLE_EQ(sp.XValue(0), -0.5);
    EXPECT_DOUBLE_EQ(sp.YValue(1), 580.5);
    ExpectSharedDepthRange(*viewer, 580.0, 580.5);
}

TEST(ViewerLas, ZoomingOneLogChartMovesTheDepthOfAll) {
    auto viewer = LasViewer();
    ASSERT_EQ(viewer->LASCharts.size(), 7u);
    TChartView* second = viewer->LASCharts[1];
    const TRect plot = second->Chart()->Layout().PlotRect;
    const int x = (plot.Left + plot.Right) / 2;
    Drag(*second, QPoint(plot.Left + 2, plot.Top + plot.Height() / 4),
         QPoint(plot.Right - 2, plot.Top + plot.Height() / 2));
    const TChartAxis& zoomed = second->Chart()->LeftAxis;
    EXPECT_GT(zoomed.Minimum(), 1669.75);
    EXPECT_LT(zoomed.Maximum(), 1670.0);
    ExpectSharedDepthRange(*viewer, zoomed.Minimum(), zoomed.Maximum());

    // Undoing the zoom gives every chart the sender's full range again.
    Drag(*second, QPoint(x, plot.Top + plot.Height() / 2), QPoint(x - 20, plot.Top + 10));
    ExpectSharedDepthRange(*viewer, 1669.75, 1670.0);

    // In one chart there is nothing to share.
    viewer->CheckBoxOneLASChart->SetChecked(true);
    ASSERT_EQ(viewer->LASCharts.size(), 1u);
    TChart* one = viewer->LASCharts[0]->Chart();
    EXPECT_TRUE(one->Legend.Visible);
    EXPECT_EQ(one->SeriesCount(), 7);
    EXPECT_EQ(one->Width, viewer->PanelLASPlots->ClientWidth());
    EXPECT_FALSE(static_cast<bool>(one->OnZoom));
}

TEST(ViewerLas, AfterAZoomEveryLogShowsADepthOnTheSamePixelRow) {
    // Two logs over depths 12.0 .. 18.0, each with a spike at 13.9 and a larger one at 17.5.
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->SetBounds(0, 0, 1400, 900);
    viewer->Show();
    TStringGrid& grid = GridOf(*viewer);
    grid.SetColCount(3);
    grid.SetRowCount(62);
    grid.SetCell(0, 0, "DEPT");
    grid.SetCell(1, 0, "A");
    grid.SetCell(2, 0, "B");
    for (int r = 1; r < 62; ++r) {
        const int tenths = 119 + r;
        grid.SetCell(0, r, std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
        const int spike = tenths == 139 ? 10 : tenths == 175 ? 20 : 1;
        grid.SetCell(1, r, std::to_string(spike));
        grid.SetCell(2, r, std::to_string(5 * spike));
    }
    viewer->LabelFieldsAndAutoPlot(true);
    viewer->PageControl1->SetActivePage(viewer->TabSheetLASPlots);
    viewer->ComboBoxLASY->SetItemIndex(0);
    viewer->ListBoxLASLogs->SetSelected(1, true);
    viewer->ListBoxLASLogs->SetSelected(2, true);
    viewer->ButtonGO_LASPlots->Click();
    ASSERT_EQ(viewer->LASCharts.size(), 2u);

    // The second log zoomed to 13 .. 15 m across its whole width, as a drag over it does.
    TChart* zoomed = viewer->LASCharts[1]->Chart();
    const TRect plot = zoomed->Layout().PlotRect;
    zoomed->ZoomRect(TRect{plot.Left, zoomed->LeftAxis.CalcYPosValue(13.0), plot.Right,
                           zoomed->LeftAxis.CalcYPosValue(15.0)});

    // In each chart the row of the 13.9 spike's tip: the rightmost pixel of the log's colour
    // inside the plot (the 17.5 spike lies below the zoomed range).
    std::vector<int> rows;
    for (TChartView* view : viewer->LASCharts) {
        TChart* chart = view->Chart();
        const QImage image = chart->RenderImage();
        const TRect area = chart->Layout().PlotRect;
        const TColor colour = chart->Series(0)->SeriesColor;
        int tipX = -1;
        int tipY = -1;
        for (int y = area.Top + 1; y < area.Bottom; ++y)
            for (int x = area.Left + 1; x < area.Right; ++x)
                if (FromQRgb(image.pixel(x, y)) == colour && x > tipX) {
                    tipX = x;
                    tipY = y;
                }
        ASSERT_GE(tipY, 0) << chart->Title.Caption;
        EXPECT_NEAR(tipY, chart->LeftAxis.CalcYPosValue(13.9), 1) << chart->Title.Caption;
        EXPECT_EQ(chart->Layout().PlotRect.Top, plot.Top) << chart->Title.Caption;
        rows.push_back(tipY);
    }
    EXPECT_EQ(rows[0], rows[1]);
}

TEST(ViewerLas, ManyLogsKeepAReadableWidthAndThePageScrollsSideways) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->SetBounds(0, 0, 1400, 900);
    viewer->Show();
    viewer->LoadFile(RealDataPath("las/sample_2.0_wrapped.las"), false);  // 35 logs
    ASSERT_EQ(viewer->LASCharts.size(), 35u);
    TScrollBox* box = viewer->ScrollBoxLASPlots;
    ASSERT_LT(box->Width(), 35 * kMinLogChartWidth);
    for (int i = 0; i < 35; ++i) {
        SCOPED_TRACE(i);
        const TChartView* view = viewer->LASCharts[static_cast<std::size_t>(i)];
        EXPECT_EQ(view->Width(), kMinLogChartWidth);
        EXPECT_EQ(view->Left(), i * kMinLogChartWidth);
        EXPECT_EQ(view->Height(), viewer->PanelLASPlots->Height());
    }
    EXPECT_EQ(viewer->PanelLASPlots->Width(), 35 * kMinLogChartWidth);
    EXPECT_TRUE(box->HorzScrollBarVisible());
    // The charts fit the height left above the bar: nothing to scroll down to.
    EXPECT_FALSE(box->VertScrollBarVisible());
    EXPECT_EQ(viewer->PanelLASPlots->Height(), box->ClientHeight());
    EXPECT_LT(box->ClientHeight(), box->Height());

    // Three logs share the width again, and the bar goes.
    viewer->ListBoxLASLogs->ClearSelection();
    for (int i = 1; i <= 3; ++i)
        viewer->ListBoxLASLogs->SetSelected(i, true);
    viewer->ButtonGO_LASPlots->Click();
    ASSERT_EQ(viewer->LASCharts.size(), 3u);
    EXPECT_FALSE(box->HorzScrollBarVisible());
    EXPECT_EQ(viewer->PanelLASPlots->Width(), box->Width());
    EXPECT_EQ(viewer->PanelLASPlots->Height(), box->Height());
    EXPECT_EQ(viewer->LASCharts[2]->Width(), box->Width() / 3);
}

// Every log of two real files at the narrowest chart, linear and Log10: at least two value
// labels, apart and inside the chart as the renderer's font measures them, and the curve's
// least and greatest values a margin inside the plot's frame. End labels were drawn over
// each other ("203.109204.718"), and a log at its minimum ran along the frame line.
TEST(ViewerLas, NarrowLogsKeepTheirLabelsApartAndTheirCurvesOffTheFrame) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->SetBounds(0, 0, 1400, 900);
    viewer->Show();
    for (const char* file : {"las/sample_2.0_wrapped.las", "las/1001178549.las"}) {
        viewer->LoadFile(RealDataPath(file), false);
        for (bool log10 : {false, true}) {
            viewer->CheckBoxLAS_Log10->SetChecked(log10);  // plots again
            ASSERT_GT(viewer->LASCharts.size(), 20u) << file;
            // The logs stand side by side: a log whose labels take two lines keeps its depth
            // axis level with the others'.
            const TRect firstPlot = viewer->LASCharts.front()->Chart()->Layout().PlotRect;
            for (TChartView* view : viewer->LASCharts) {
                const TRect plot = view->Chart()->Layout().PlotRect;
                EXPECT_EQ(plot.Top, firstPlot.Top) << view->Chart()->Title.Caption;
                EXPECT_EQ(plot.Bottom, firstPlot.Bottom) << view->Chart()->Title.Caption;
            }
            for (TChartView* view : viewer->LASCharts) {
                const TChart& chart = *view->Chart();
                SCOPED_TRACE(std::string(file) + " " + chart.Title.Caption +
                             (log10 ? " Log10" : ""));
                ASSERT_EQ(chart.Width, kMinLogChartWidth);
                const TChartLayout layout = chart.Layout();
                const std::vector<LabelBox> boxes =
                    LabelBoxes(chart, layout, TAxisPosition::Bottom);
                EXPECT_GE(boxes.size(), 2u);
                EXPECT_EQ(OverlappingLabels(boxes), "");
                for (const LabelBox& box : boxes) {
                    EXPECT_GE(box.from, 0) << box.text;
                    EXPECT_LE(box.to, chart.Width) << box.text;
                }
                const TChartSeries& log = *chart.Series(0);
                double least = 1e300;
                double greatest = -1e300;
                for (int i = 0; i < log.Count(); ++i) {
                    if (log10 && !(log.XValue(i) > 0))
                        continue;
                    least = std::min(least, log.XValue(i));
                    greatest = std::max(greatest, log.XValue(i));
                }
                if (least > greatest)
                    continue;  // nothing to draw on a log axis
                const TAxisScale& value = layout.Scale(TAxisPosition::Bottom);
                EXPECT_GE(value.ValueToPixel(least), layout.PlotRect.Left + kChartDataMargin - 0.5);
                EXPECT_LE(value.ValueToPixel(greatest),
                          layout.PlotRect.Right - kChartDataMargin + 0.5);
            }
        }
    }
}

TEST(ViewerLas, OnlyTheDepthSelectedClearsTheCharts) {
    auto viewer = LasViewer();
    TChart* chart = viewer->LASCharts[0]->Chart();
    chart->OnMouseDown(chart, mbRight, 0, 5, 5);
    viewer->ListBoxLASLogs->ClearSelection();
    viewer->ListBoxLASLogs->SetSelected(0, true);
    viewer->ButtonGO_LASPlots->Click();
    EXPECT_TRUE(viewer->LASCharts.empty());
    EXPECT_EQ(viewer->PanelLASPlots->ControlCount(), 0);
    EXPECT_EQ(viewer->ActiveChart, nullptr);  // the popup menu's chart went with them
}

TEST(ViewerLas, WithoutATableTheGridBecomesTheTable) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    TStringGrid& grid = GridOf(*viewer);
    grid.SetColCount(3);
    grid.SetRowCount(4);
    const char* cells[4][3] = {{"D", "A", "B"}, {"1", "5", "7"}, {"2", "6", "8"}, {"3", "7", "9"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            grid.SetCell(c, r, cells[r][c]);
    viewer->LabelFieldsAndAutoPlot(true);
    viewer->PageControl1->SetActivePage(viewer->TabSheetLASPlots);
    viewer->ComboBoxLASY->SetItemIndex(0);
    viewer->ListBoxLASLogs->SetSelected(1, true);
    viewer->ListBoxLASLogs->SetSelected(2, true);
    ASSERT_EQ(viewer->Table, nullptr);
    viewer->ButtonGO_LASPlots->Click();
    ASSERT_NE(viewer->Table, nullptr);
    ASSERT_EQ(viewer->LASCharts.size(), 2u);
    const TChartSeries& b = *viewer->LASCharts[1]->Chart()->Series(0);
    ASSERT_EQ(b.Count(), 3);
    EXPECT_DOUBLE_EQ(b.XValue(2), 9.0);
    EXPECT_DOUBLE_EQ(b.YValue(2), 3.0);
}

TEST(ViewerLas, SaveLasWritesTheTableOrSaysWhyNot) {
    // Without a table there is nothing to save and nothing is asked.
    auto empty = MakeViewer<TCSVMainForm>();
    empty->Button4->Click();

    auto viewer = LasViewer();
    const std::string out = TestFolder() + "out.las";
    TestUi()
        .Expect(UiKind::SaveFile, "", UiAnswer::Text(out))
        .Expect(UiKind::Message, "Output complete");
    viewer->Button4->Click();
    EXPECT_EQ(ReadTestFile(out), LasText(*viewer->Table));
    EXPECT_EQ(viewer->SaveDialog1->InitialDir, viewer->Table->folder);
    EXPECT_EQ(viewer->SaveDialog1->Filter,
              "LAS files (*.las)|*.las|CSV format (*.csv)|*.csv|"
              "GDF format (*.dat)|*.dat|All Files (*.*)|*.*");
    TestUi().VerifyAndReset();

    // A failed write is shown, never announced as done; its text names the file and the
    // reason, since a caption goes unseen without a window manager.
    const std::string bad = TestFolder() + "no/such/folder/out.las";
    TestUi()
        .Expect(UiKind::SaveFile, "", UiAnswer::Text(bad))
        .Expect(UiKind::MessageBox, "Unable to save file!\n");
    viewer->Button4->Click();
    EXPECT_EQ(TestUi().Log().back().caption, "File Error - Filename: " + bad);
    const std::string text = TestUi().Log().back().text;
    EXPECT_NE(text.find("\"" + bad + "\": No such file or directory"), std::string::npos) << text;
    TestUi().VerifyAndReset();

    // The loaded file itself is never replaced.
    const std::string loaded = viewer->Table->filePath;
    TestUi()
        .Expect(UiKind::SaveFile, "", UiAnswer::Text(loaded))
        .Expect(UiKind::Message, "Can't overwrite the loaded file");
    viewer->Button4->Click();
    TestUi().VerifyAndReset();
}

TEST(ViewerLas, VelocityOncePerTableFromTheChosenSlownessColumn) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    const std::string path = WriteTestFile("sonic.csv", "Depth,Slow2,Slow3\n1,100,200\n2,0,\n");
    viewer->LoadFile(path, false);
    const std::string null = TableNullText(*viewer->Table);
    // Item "3" (the default) reads column 2.
    viewer->Formula_Slowness_to_Velocity->Click();
    ASSERT_EQ(GridOf(*viewer).ColCount(), 4);
    EXPECT_EQ(ColumnOf(GridOf(*viewer), 3), "Vel.ms|5000.00|" + null);
    EXPECT_EQ(viewer->ListBoxLASLogs->Items()->Strings(3), "Vel.ms");
    EXPECT_EQ(viewer->ComboBoxLASY->ItemIndex(), 0);
    EXPECT_FALSE(viewer->Table->statsMade);
    viewer->Formula_Slowness_to_Velocity->Click();
    EXPECT_EQ(GridOf(*viewer).ColCount(), 4);

    // A new load allows it again; item "2" reads column 1, here in µs/ft. The column added
    // is an edit not saved, which the load asks to drop.
    TestUi().Expect(UiKind::MessageBox, "The table has edits that are not saved. Discard them?",
                    UiAnswer::Button(MsgResult::Yes));
    viewer->LoadFile(path, false);
    TestUi().VerifyAndReset();
    viewer->RadioGroupSlownessCol->SetItemIndex(0);
    viewer->CheckBoxSlownessinFeet->SetChecked(true);
    viewer->Formula_Slowness_to_Velocity->Click();
    EXPECT_EQ(ColumnOf(GridOf(*viewer), 3), "Vel.ms|3048.00|" + null);
}

// The reflectance item is hidden, and its key with it: Ctrl+R added two columns to any table
// unasked. The page's button runs velocity and reflectance.
TEST(ViewerLas, CtrlRDoesNothingWhileTheReflectanceItemIsHidden) {
    std::string text = "Depth,Rho,Slow\n";
    for (int i = 0; i < 40; ++i)
        text += std::to_string(10 + 0.5 * i) + ",2.5,250\n";
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("log.csv", text), false);
    const std::string null = TableNullText(*viewer->Table);
    EXPECT_FALSE(viewer->Reflectance1->Visible());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::ControlModifier);
    QCoreApplication::sendEvent(viewer->StringGrid->Widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_R, Qt::ControlModifier);
    QCoreApplication::sendEvent(viewer->StringGrid->Widget(), &release);
    const TStringGrid& grid = GridOf(*viewer);
    EXPECT_EQ(grid.ColCount(), 3);

    viewer->Button3->Click();
    ASSERT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.Cell(3, 0), "Vel.ms");
    EXPECT_EQ(grid.Cell(4, 0), "Refl_5.0.na");
    // Equal impedance throughout: 0 from ten steps of 0.5 in, null nearer the ends.
    EXPECT_EQ(grid.Cell(4, 10), null);
    EXPECT_EQ(grid.Cell(4, 11), "0.00000");
    EXPECT_EQ(grid.Cell(4, 30), "0.00000");
    EXPECT_EQ(grid.Cell(4, 31), null);
    EXPECT_EQ(viewer->ComboBoxLASY->ItemIndex(), 0);

    // Again: the velocity column is there, so only a reflectance column is added.
    viewer->Button3->Click();
    EXPECT_EQ(grid.ColCount(), 6);
}

TEST(ViewerLas, AddEU3O8NeedsAGammaColumnAndAddsAColumnEachTime) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("gamma.csv", "Depth,Gamma\n1,300\n2,\n3,50000\n"), false);
    TestUi().Expect(UiKind::Message, "Select Gamma (CPS) column");
    viewer->ButtonAddeU3O8->Click();
    TestUi().VerifyAndReset();

    viewer->ComboBoxGammaCPS->SetItemIndex(0);  // the depth: nothing
    viewer->ButtonAddeU3O8->Click();
    EXPECT_EQ(GridOf(*viewer).ColCount(), 2);

    viewer->ComboBoxGammaCPS->SetItemIndex(1);
    viewer->ButtonAddeU3O8->Click();
    const std::string null = GradeText(viewer->Table->cellNull);
    EXPECT_EQ(ColumnOf(GridOf(*viewer), 2), "eU3O8.%| 0.020|" + null + "|15.890");
    viewer->ComboBoxGammaCPS->SetItemIndex(1);
    viewer->ButtonAddeU3O8->Click();
    EXPECT_EQ(GridOf(*viewer).ColCount(), 4);
    EXPECT_EQ(viewer->ComboBoxLASY->ItemIndex(), 0);
}

// The log list was refilled with nothing chosen after a formula column, while the charts of
// the logs chosen before stayed: the choice is kept and charted from the new table.
TEST(ViewerLas, AFormulaColumnKeepsTheChosenLogsAndTheirCharts) {
    auto viewer = LasViewer();
    TListBox& logs = *viewer->ListBoxLASLogs;
    logs.ClearSelection();
    for (int i : {1, 3})
        logs.SetSelected(i, true);
    viewer->ButtonGO_LASPlotsClick(nullptr);
    ASSERT_EQ(viewer->LASCharts.size(), 2u);
    const int columns = logs.Count();
    for (const char* how : {"eU3O8", "eU3O8 again"}) {
        SCOPED_TRACE(how);
        viewer->ComboBoxGammaCPS->SetItemIndex(2);
        viewer->ButtonAddeU3O8->Click();
        ASSERT_GT(logs.Count(), columns);
        std::vector<int> chosen;
        for (int i = 0; i < logs.Count(); ++i)
            if (logs.Selected(i))
                chosen.push_back(i);
        EXPECT_EQ(chosen, (std::vector<int>{1, 3}));
        ASSERT_EQ(viewer->LASCharts.size(), 2u);
        EXPECT_EQ(viewer->LASCharts[0]->Chart()->Title.Caption, logs.Items()->Strings(1));
        EXPECT_EQ(viewer->LASCharts[1]->Chart()->Title.Caption, logs.Items()->Strings(3));
        EXPECT_EQ(viewer->LASCharts[1]->Chart()->Series(0)->Count(), 3);
    }
}

// Guards derived columns renamed by a save: "Refl_5.0.na" read back as "Refl_5", the
// velocity and grade as "Vel" and "eU3O8".
TEST(ViewerLas, DerivedColumnsKeepTheirNamesThroughSaveLasAndALoad) {
    std::string las =
        "~VERSION INFORMATION\r\n VERS. 2.0 : CWLS LOG ASCII STANDARD -VERSION 2.0\r\n"
        " WRAP. NO : ONE LINE PER DEPTH STEP\r\n~WELL INFORMATION\r\n"
        " NULL. -999.25 : NULL VALUE\r\n~CURVE INFORMATION\r\n"
        " DEPT.M : 1 DEPTH\r\n GR.CPS : 2 GAMMA\r\n DT.US/M : 3 SONIC\r\n~A\r\n";
    for (int i = 0; i < 30; ++i)
        las += std::to_string(100 + 0.5 * i) + " " + std::to_string(200 + 10 * (i % 4)) + " " +
               std::to_string(250 + i) + "\r\n";
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("derived.las", las), false);
    ASSERT_TRUE(viewer->Table && viewer->Table->isLas);
    // No roles: velocity from column 2 (DT), then reflectance of columns 3 and 2.
    viewer->ComboBoxX->SetItemIndex(-1);
    viewer->ComboBoxY->SetItemIndex(-1);
    viewer->ComboBoxLine->SetItemIndex(-1);
    viewer->Button3->Click();
    viewer->ComboBoxGammaCPS->SetItemIndex(1);
    viewer->ButtonAddeU3O8->Click();
    const FileGrid& table = *viewer->Table;
    ASSERT_EQ(table.columnCount, 6);
    EXPECT_EQ(table.GetCell(3, 0), "Vel.ms");
    EXPECT_EQ(table.GetCell(4, 0), "Refl_5.0.na");
    EXPECT_EQ(table.GetCell(5, 0), "eU3O8.%");

    const std::string out = TestFolder() + "derived_out.las";
    TestUi()
        .Expect(UiKind::SaveFile, "", UiAnswer::Text(out))
        .Expect(UiKind::Message, "Output complete");
    viewer->Button4->Click();
    TestUi().VerifyAndReset();
    FileGrid back(out);
    ASSERT_TRUE(back.isLas);
    ASSERT_EQ(back.columnCount, table.columnCount);
    ASSERT_EQ(back.rowCount, table.rowCount);
    for (int c = 0; c < table.columnCount; ++c) {
        EXPECT_EQ(back.GetCell(c, 0), table.GetCell(c, 0)) << c;
        // Values by number: a grade's padding blank does not survive the blank-separated
        // data section.
        for (int r = table.firstDataRow; r < table.rowCount; ++r)
            ASSERT_EQ(back.CellAsFloat(c, r), table.CellAsFloat(c, r)) << c << "," << r;
    }
    EXPECT_EQ(back.GetCell(2, 1), "US/M") << "a loaded curve keeps its unit";
    EXPECT_EQ(back.GetCell(4, 1), "na");
}

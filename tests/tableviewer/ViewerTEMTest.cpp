// The "TEM Profile" page through the viewer: the plot after a load, the range kept over
// plots of one table, the decay under the mouse, the axis ends, printing and the legend.

#include <sys/stat.h>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ScopedTestHook.h"
#include "ViewerFixture.h"
#include "foundation/Conversions.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartLayout.h"
#include "platform/chart/TChartSeries.h"
#include "platform/forms/PrintChart.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TListBox.h"

namespace {

// Gate centres of the survey's channel file.
const char* const kChannels = "0.1 0.05\r\n0.2 0.05\r\n0.4 0.1\r\n";

// A profile-style TEM table beside its channel file: stations 300..400 on one component,
// CH1 falling, CH2 rising, CH3 negative; `scale` multiplies every channel value.
std::string WriteSurvey(const std::string& name, double scale) {
    // mkdir's result is ignored. When the folder already exists, the files below are simply
    // rewritten.
    const std::string folder = TestFolder() + name + "/";
    ::mkdir(folder.c_str(), 0755);
    // The channel file sits in the same folder as the table, with one line per channel column CH1
    // to CH3.
    WriteTestFile(name + "/gates.chn", kChannels);
    std::string text = "LINE,STATION,EASTING,NORTHING,DEM,C,CH1,CH2,CH3\r\n";
    // The stations are 300 to 400 in steps of 10, giving 11 rows. With a scale of 1, station 300
    // gives CH1 700, CH2 50 and CH3 -3, and station 400 gives 600, 150 and -4. The range is
    // therefore 700 to -4, or 70 to -0.4 at a scale of 0.1.
    for (int s = 300; s <= 400; s += 10) {
        const std::string v1 = std::to_string(scale * (1000 - s));
        const std::string v2 = std::to_string(scale * (s - 250));
        const std::string v3 = std::to_string(-scale * s / 100.0);
        text +=
            "7," + std::to_string(s) + ",500000,7000000,120,Z," + v1 + "," + v2 + "," + v3 + "\r\n";
    }
    return WriteTestFile(name + "/line7.tem", text);
}

// The form is shown before the load, and loading a .tem file switches to the TEM page.
std::unique_ptr<TCSVMainForm> SurveyViewer() {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteSurvey("survey", 1.0), false);
    return viewer;
}

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint at) {
    // The event carries local and global positions and no modifiers. sendEvent delivers it at
    // once, so its effects can be checked on the next line.
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, {});
    QCoreApplication::sendEvent(widget, &event);
}

// Reads the whole file as bytes. A missing file gives an empty string.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ViewerTEM, LoadPlotsEveryChannelOnTheProfilePage) {
    auto viewer = SurveyViewer();
    EXPECT_EQ(viewer->PageControl1->ActivePage(), viewer->TabSheetTEM);
    TChart* chart = viewer->ChartTEM->Chart();
    ASSERT_EQ(chart->SeriesCount(), 3);
    // Tag 6 is CH1's table column: LINE is column 0, so CH1 is column 6.
    EXPECT_EQ(chart->Series(0)->Tag, 6);
    EXPECT_EQ(chart->Series(2)->Title, "CH3");
    // There is one point per station, 11 in all. TEMRange counts 3 channels times 11 stations,
    // which is 33.
    EXPECT_EQ(chart->Series(0)->Count(), 11);
    EXPECT_NE(chart->Title.Caption.find("line7.tem;  Component: Z"), std::string::npos);
    EXPECT_EQ(chart->BottomAxis.Title, "Station");
    EXPECT_TRUE(chart->LeftAxis.UseCustomLabels) << "\"Pseudo\": the symmetric-log scale";
    EXPECT_EQ(viewer->TEMRange.Count, 33);

    // The page's controls as the user finds them.
    EXPECT_EQ(viewer->CheckBoxTEMBW->Caption(), "B && W");
    EXPECT_TRUE(viewer->CheckBoxTEMAutoRange->Checked());
    EXPECT_EQ(viewer->ButtonTEMSetMax->Caption(), "Set Y  Max");
    EXPECT_EQ(viewer->LabeledEditLinearCutoff->Text(), "1");
    EXPECT_EQ(viewer->ComboBoxTEMPlotType->Text(), "Pseudo");
    EXPECT_EQ(viewer->SpinEditTEMFilter->Increment(), 2);
    EXPECT_EQ(viewer->ListBoxTEM->Columns(), 7);
    EXPECT_EQ(viewer->ChartTEM->PopupMenu(), viewer->PopupMenu6);
    EXPECT_EQ(viewer->ChartDecay->PopupMenu(), viewer->PopupMenu6);

    // "Linear" passes the values unchanged; another page plots nothing.
    viewer->ComboBoxTEMPlotType->SetItemIndex(2);
    viewer->ButtonGOTEMClick(nullptr);
    EXPECT_EQ(chart->Series(0)->YValue(0), 700);
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    viewer->ListBoxTEM->ClearSelection();
    viewer->ButtonGOTEMClick(nullptr);
    EXPECT_EQ(chart->SeriesCount(), 3);
}

TEST(ViewerTEM, RangeKeptOverPlotsAndResetByANewLoad) {
    auto viewer = SurveyViewer();
    TChart* chart = viewer->ChartTEM->Chart();
    viewer->ComboBoxTEMPlotType->SetItemIndex(2);
    // With the automatic range off, the axis follows TEMRange, which covers CH1's 700 and CH3's
    // -4.
    viewer->CheckBoxTEMAutoRange->SetChecked(false);  // fires the plot
    EXPECT_EQ(chart->LeftAxis.Maximum(), 700);
    viewer->ListBoxTEM->SetSelected(6, false);
    viewer->ButtonGOTEMClick(nullptr);
    ASSERT_EQ(chart->SeriesCount(), 2);
    // CH1's 700 stays the top, although only CH2 and CH3 are now plotted.
    EXPECT_EQ(chart->LeftAxis.Maximum(), 700) << "CH1 deselected, its range kept";
    EXPECT_EQ(chart->LeftAxis.Minimum(), -4);

    // Loading a new file resets the range to the tenth-scale values, dropping the old 700.
    viewer->LoadFile(WriteSurvey("tenth", 0.1), false);
    EXPECT_FLOAT_EQ(viewer->TEMRange.Max, 70);
    EXPECT_FLOAT_EQ(viewer->TEMRange.Min, -0.4f);
    EXPECT_FLOAT_EQ(chart->LeftAxis.Maximum(), 70) << "the new table's range only";
}

TEST(ViewerTEM, DecayOfTheStationUnderTheMouse) {
    auto viewer = SurveyViewer();
    viewer->ListBoxTEM->SetSelected(6, false);  // early channel deselected
    viewer->ButtonGOTEMClick(nullptr);
    TChart* chart = viewer->ChartTEM->Chart();
    ASSERT_EQ(chart->SeriesCount(), 2);
    const TChartSeries& ch3 = *chart->Series(1);
    // Point 5 is station 300 + 5*10 = 350. The mouse is moved to that point's pixel on CH3.
    ASSERT_EQ(ch3.XValue(5), 350);
    const QPoint at(chart->BottomAxis.CalcXPosValue(350),
                    chart->LeftAxis.CalcYPosValue(ch3.YValue(5)));
    SendMouse(viewer->ChartTEM->Widget(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);

    TChart* decay = viewer->ChartDecay->Chart();
    EXPECT_EQ(decay->Title.Caption, "Station: 350.00");
    ASSERT_EQ(decay->SeriesCount(), 1);
    const TChartSeries& curve = *decay->Series(0);
    ASSERT_EQ(curve.Count(), 2) << "one point per plotted channel";
    // With CH1 deselected, the decay starts at CH2's gate of 0.2 and ends at CH3's gate of 0.4.
    EXPECT_EQ(curve.XValue(0), 0.2f) << "CH2's gate, not the first";
    EXPECT_EQ(curve.XValue(1), 0.4f);
    EXPECT_EQ(curve.YValue(1), ch3.YValue(5));
    EXPECT_EQ(decay->LeftAxis.Minimum(), chart->LeftAxis.Minimum());
    // The first and last gates stand off the frame, so that the early decay is not drawn
    // along it.
    const TChartLayout decayLayout = decay->Layout();
    const TAxisScale& time = decayLayout.Scale(TAxisPosition::Bottom);
    EXPECT_GT(time.ValueToPixel(curve.XValue(0)), decayLayout.PlotRect.Left + 2);
    EXPECT_LT(time.ValueToPixel(curve.XValue(1)), decayLayout.PlotRect.Right - 2);

    // Off the points and outside the plot the curve stays.
    const TRect plot = chart->Layout().PlotRect;
    SendMouse(viewer->ChartTEM->Widget(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton,
              QPoint(plot.Left - 5, at.y()));
    EXPECT_EQ(decay->Title.Caption, "Station: 350.00");
    EXPECT_EQ(decay->Series(0), &curve);
}

TEST(ViewerTEM, SetAxisEnds) {
    auto viewer = SurveyViewer();
    TChartAxis& axis = viewer->ChartTEM->Chart()->LeftAxis;
    const double max = axis.Maximum();
    // Accepting the shown default changes nothing: it reads back to the same number.
    TestUi().Expect(UiKind::InputQuery, "Maximum: (-1 to reset)", UiAnswer::Refuse());
    viewer->ButtonTEMSetMaxClick(nullptr);
    EXPECT_TRUE(axis.AutomaticMaximum());
    EXPECT_EQ(TestUi().Log().back().caption, "Enter Y Axis Maximum");
    EXPECT_EQ(TextToDouble(TestUi().Log().back().args[0], 0), max);

    TestUi().Expect(UiKind::InputQuery, "Maximum: (-1 to reset)", UiAnswer::Text("2.5"));
    viewer->ButtonTEMSetMaxClick(nullptr);
    EXPECT_FALSE(axis.AutomaticMaximum());
    EXPECT_EQ(axis.Maximum(), 2.5);
    TestUi().Expect(UiKind::InputQuery, "Minimum: (-1 to reset)", UiAnswer::Text("0.5"));
    viewer->ButtonTEMSetMinClick(nullptr);
    EXPECT_EQ(axis.Minimum(), 0.5);
    EXPECT_EQ(axis.Maximum(), 2.5);

    // "-1" makes only the minimum automatic again. The manual maximum stays.
    TestUi().Expect(UiKind::InputQuery, "Minimum: (-1 to reset)", UiAnswer::Text("-1"));
    viewer->ButtonTEMSetMinClick(nullptr);
    EXPECT_TRUE(axis.AutomaticMinimum());
    EXPECT_FALSE(axis.AutomaticMaximum());
    TestUi().Expect(UiKind::InputQuery, "Maximum: (-1 to reset)", UiAnswer::Text("none"));
    viewer->ButtonTEMSetMaxClick(nullptr);
    EXPECT_EQ(axis.Maximum(), 0) << "no number counts as 0";

    // A typed end beyond the data gets its decades labelled at once.
    TestUi().Expect(UiKind::InputQuery, "Maximum: (-1 to reset)", UiAnswer::Text("6"));
    viewer->ButtonTEMSetMaxClick(nullptr);
    std::vector<std::string> texts;
    const TChartLayout layout = viewer->ChartTEM->Chart()->Layout();
    // Only labels at axis value 4 and up are kept: the three decade labels and 16 blank minor
    // ticks, eight per decade.
    for (const TAxisLabel& label : layout.Axis(TAxisPosition::Left).Labels)
        if (label.Value >= 4)
            texts.push_back(label.Text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), " "), 16) << "two decades of ticks";
    texts.erase(std::remove(texts.begin(), texts.end(), " "), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"1000", "10000", "100000"}));
    // Checks that every expected prompt was used, then clears them for the next test.
    TestUi().VerifyAndReset();
}

TEST(ViewerTEM, PrintAfterConfirmation) {
    auto viewer = SurveyViewer();
    const std::string printed = TestFolder() + "printer.pdf";
    // The old file is removed first, so the existence check below reflects only this run.
    std::filesystem::remove(printed);
    const char* confirm = "Are you sure you want to print to the default printer?";
    {
        // Inside this block the default printer is "TestPrinter" and printing goes to the file
        // printed. Both hooks are undone when the block ends.
        ScopedTestHook<DefaultPrinterLookup> printer(SetDefaultPrinterLookupForTests,
                                                     [] { return std::string("TestPrinter"); });
        ScopedTestHook toFile(SetPrinterOutputFileForTests, printed);

        TestUi().Expect(UiKind::MessageBox, confirm, UiAnswer::Button(MsgResult::Cancel));
        viewer->ButtonTEM_PrintClick(nullptr);
        EXPECT_FALSE(std::filesystem::exists(printed)) << "Cancel prints nothing";
        EXPECT_EQ(TestUi().Log().back().caption, "Confirm Print Job");

        TestUi().Expect(UiKind::MessageBox, confirm, UiAnswer::Button(MsgResult::Ok));
        viewer->ButtonTEM_PrintClick(nullptr);
        EXPECT_EQ(FileText(printed).substr(0, 4), "%PDF");
    }

    // Without a printer the chart is offered as a PDF file.
    const std::string offered = TestFolder() + "offered.pdf";
    // An empty printer name leads to the "No default printer" message, and then the save dialog,
    // which returns the path offered.
    ScopedTestHook<DefaultPrinterLookup> noPrinter(SetDefaultPrinterLookupForTests,
                                                   [] { return std::string(); });
    TestUi().Expect(UiKind::MessageBox, confirm, UiAnswer::Button(MsgResult::Ok));
    TestUi().Expect(UiKind::MessageBox, "No default printer", UiAnswer::Button(MsgResult::Ok));
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(offered));
    viewer->ButtonTEM_PrintClick(nullptr);
    EXPECT_EQ(FileText(offered).substr(0, 4), "%PDF");
    TestUi().VerifyAndReset();
}

TEST(ViewerTEM, LegendBoxHidesASeriesAndPressesMakeTheChartActive) {
    auto viewer = SurveyViewer();
    TChart* chart = viewer->ChartTEM->Chart();
    // Clicks the centre of legend entry 1's check box. The press and release together hide that
    // series only.
    const TLegendEntry entry = chart->Layout().LegendEntries.at(1);
    const QPoint box((entry.CheckBox.Left + entry.CheckBox.Right) / 2,
                     (entry.CheckBox.Top + entry.CheckBox.Bottom) / 2);
    QWidget* widget = viewer->ChartTEM->Widget();
    SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, box);
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, {}, box);
    EXPECT_FALSE(chart->Series(entry.SeriesIndex)->Active);
    EXPECT_TRUE(chart->Series(0)->Active);
    EXPECT_EQ(viewer->ActiveChart, chart);

    // A press on the decay chart moves ActiveChart to it.
    SendMouse(viewer->ChartDecay->Widget(), QEvent::MouseButtonPress, Qt::LeftButton,
              Qt::LeftButton, {20, 20});
    SendMouse(viewer->ChartDecay->Widget(), QEvent::MouseButtonRelease, Qt::LeftButton, {},
              {20, 20});
    EXPECT_EQ(viewer->ActiveChart, viewer->ChartDecay->Chart());
}

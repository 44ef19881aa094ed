// The histogram page and the chart menu every chart of the viewer shares.

#include <QApplication>
#include <QFontMetrics>
#include <QRadioButton>

#include "ViewerFixture.h"
#include "foundation/ChartHelpers.h"
#include "foundation/Conversions.h"
#include "foundation/StatsCalculator.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartLayout.h"
#include "platform/chart/TChartSeries.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TStringGridView.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TFont.h"
#include "tableviewer/tools/Histogram.h"

namespace {

// Column V holds 0 .. 99, W the same with two outliers.
std::unique_ptr<TCSVMainForm> HistogramViewer(std::string extra = "") {
    // Each of the 100 rows repeats v in both columns, so V and W match until `extra` appends its
    // own CRLF-ended rows after them.
    std::string text = "V,W\r\n";
    for (int v = 0; v < 100; ++v)
        text += std::to_string(v) + "," + std::to_string(v) + "\r\n";
    text += extra;
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("hist.csv", text), false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetHistogram);
    viewer->SpinEditHistBins->SetValue(10);
    // Item 0 of the list is V. The fixture leaves plotting to the test, which calls
    // ButtonHistGoClick directly or through Limits.
    viewer->ListBoxHistogram->SetSelected(0, true);
    return viewer;
}

void Limits(TCSVMainForm& viewer, const std::string& min, const std::string& max) {
    // AutoLimits is unticked before the boxes are filled, since with it ticked the boxes are
    // refilled from the data (see the outlier test, where the minimum becomes -50).
    viewer.CheckBoxHistAutoLimits->SetChecked(false);
    viewer.LabeledEditHistMin->SetText(min);
    viewer.LabeledEditHistMax->SetText(max);
    viewer.ButtonHistGoClick(nullptr);
}

}  // namespace

TEST(ViewerHistogram, TenBinsOfTenWithTheirRunningTotal) {
    auto viewer = HistogramViewer();
    Limits(*viewer, "0", "100");
    // The two outlier bars are present even though every value of V (0 .. 99) lies inside 0 ..
    // 100.
    ASSERT_EQ(viewer->Series5->Count(), 12);  // ten bins and the two outlier bars
    for (int i = 0; i < 10; ++i) {
        // With limits 0 .. 100 and 10 bins each bin is 10 wide. Bin i starts at 10*i and holds 10i
        // .. 10i+9, ten values. The running total in Series6 reaches 100 at i = 9.
        EXPECT_DOUBLE_EQ(viewer->Series5->XValue(i), 10.0 * i);
        EXPECT_DOUBLE_EQ(viewer->Series5->YValue(i), 10.0);
        EXPECT_DOUBLE_EQ(viewer->Series6->YValue(i), 10.0 * (i + 1));
    }
    // The title holds the file name, the column and the bin count.
    EXPECT_EQ(viewer->Chart4->Chart()->Title.Caption, "HISTOGRAM: hist.csv: V (bins 10)");
    EXPECT_EQ(viewer->Chart4->Chart()->BottomAxis.Title, "V");
    EXPECT_EQ(viewer->StringGridHistogramStats->Grid()->Cell(1, 0), "V");

    // The page's legend choice acts on this chart, not on the line chart.
    const bool lineLegend = viewer->Chart2->Chart()->Legend.Visible;
    // Item 3 is expected to show the histogram's legend at the bottom. Chart2's visibility was
    // read first, so any change to the line chart's legend would show.
    viewer->RadioGroupRadioGroupHistogramPlotLegend->SetItemIndex(3);
    EXPECT_TRUE(viewer->Chart4->Chart()->Legend.Visible);
    EXPECT_EQ(viewer->Chart4->Chart()->Legend.Alignment, laBottom);
    EXPECT_EQ(viewer->Chart2->Chart()->Legend.Visible, lineLegend);
}

// The statistics beside the histogram are painted as those of the Stats page: the rows of
// min, max and mean tinted.
TEST(ViewerHistogram, StatisticsGridIsPaintedAsTheStatsPage) {
    auto viewer = HistogramViewer();
    Limits(*viewer, "0", "100");
    TStringGrid& stats = *viewer->StringGridHistogramStats->Grid();
    // A draw handler with DefaultDrawing off means the grid paints its cells itself, which is what
    // the tint check measures.
    ASSERT_TRUE(stats.OnDrawCell);
    EXPECT_FALSE(stats.DefaultDrawing);
    ExpectStatisticsTints(stats, [&stats](int row) {
        // The cell is painted onto black, so any tint the handler applies differs from the
        // background.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            // The canvas lives only in this block. It is detached from the grid and flushed before
            // it goes out of scope, so the grid never keeps a pointer to a destroyed canvas.
            TCanvas canvas(&image);
            stats.SetPaintCanvas(&canvas);
            stats.OnDrawCell(&stats, 1, row, TRect{0, 0, 40, 20}, 0);
            stats.SetPaintCanvas(nullptr);
            canvas.Flush();
        }
        return image;
    });
}

TEST(ViewerHistogram, OutlierBarsStandOneBinOutsideInTheirColours) {
    // -50 and 500 are added to both columns. With limits 0 .. 100, -50 falls below and 500 above.
    auto viewer = HistogramViewer("-50,-50\r\n500,500\r\n");
    Limits(*viewer, "0", "100");
    TChartSeries& bars = *viewer->Series5;
    ASSERT_EQ(bars.Count(), 12);
    // The low outlier bar stands one bin width (10) below 0, at -10, and the high one at 100 + 10
    // = 110. Each counts its one value and has its own colour.
    EXPECT_DOUBLE_EQ(bars.XValue(10), -10.0);
    EXPECT_DOUBLE_EQ(bars.YValue(10), 1.0);
    EXPECT_EQ(bars.RawColor(10), TColor(0xFBF399));
    EXPECT_DOUBLE_EQ(bars.XValue(11), 110.0);
    EXPECT_DOUBLE_EQ(bars.YValue(11), 1.0);
    EXPECT_EQ(bars.RawColor(11), TColor(0x9F9FFF));

    // With AutoLimits the bins span the data and no outlier bars appear.
    viewer->CheckBoxHistAutoLimits->SetChecked(true);  // wired: replots
    EXPECT_EQ(bars.Count(), 10);
    EXPECT_EQ(Trim(viewer->LabeledEditHistMin->Text()), "-50");
    EXPECT_DOUBLE_EQ(viewer->Series6->YValue(9), 102.0) << "the maximum counts in the last bin";
}

TEST(ViewerHistogram, BinsUseTheStatisticsNotTheirRoundedTexts) {
    // The column's text format has one decimal, so its minimum shows as "0.1" (rounded up).
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    // The minimum 0.06 shows as "0.1". Bins built from that text would start above 0.06 and miss
    // it. A total of 4 at bin 3 shows all four values were counted.
    viewer->LoadFile(WriteTestFile("r.csv", "V\r\n0.14\r\n0.5\r\n1.0\r\n0.06\r\n"), false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetHistogram);
    viewer->SpinEditHistBins->SetValue(4);
    viewer->ListBoxHistogram->SetSelected(0, true);
    viewer->ButtonHistGoClick(nullptr);
    EXPECT_DOUBLE_EQ(viewer->Series6->YValue(3), 4.0) << "every value counted";
}

TEST(ViewerHistogram, ZeroRangeDrawsNothingAndEmptyLimitsAreRefilled) {
    auto viewer = HistogramViewer();
    // A range of zero width gives no bars, but the title is still written.
    Limits(*viewer, "5", "5");
    EXPECT_EQ(viewer->Series5->Count(), 0);
    EXPECT_EQ(viewer->Chart4->Chart()->Title.Caption, "HISTOGRAM: hist.csv: V (bins 10)");
    // An empty minimum is refilled from V's minimum, 0, while the typed maximum stays. The plot
    // then matches the first test's 12 bars.
    Limits(*viewer, "", "100");
    EXPECT_EQ(Trim(viewer->LabeledEditHistMin->Text()), "0");
    EXPECT_EQ(viewer->LabeledEditHistMax->Text(), "100");
    EXPECT_EQ(viewer->Series5->Count(), 12);
}

TEST(ViewerHistogram, BarsStartAtTheirBinsLowerEdge) {
    auto viewer = HistogramViewer();
    Limits(*viewer, "0", "100");
    TChart* chart = viewer->Chart4->Chart();
    // The axis is fixed to 0 .. 100 so that the pixel of value 0 is known.
    chart->BottomAxis.SetMinMax(0, 100);
    const QImage image = chart->RenderImage();
    const int left = static_cast<int>(chart->BottomAxis.ValueToPixel(0.0));
    const int y = static_cast<int>(chart->LeftAxis.ValueToPixel(5.0));
    // Height 5 is inside the first bar (count 10). Three pixels right of 0 must be bar. Three
    // pixels left must match the pixel above it, so nothing of the bar reaches left of 0.
    EXPECT_NE(PixelAt(image, left + 3, y), TColor(clWhite)) << "the first bar right of 0";
    EXPECT_EQ(PixelAt(image, left - 3, y), PixelAt(image, left - 3, y - 1));
}

// A record edited from the XY chart: the bars, the statistics beside them and the limits all
// come from the edited values, not from the table as loaded.
TEST(ViewerHistogram, EditedRecordShowsInBarsStatisticsAndLimits) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("assays.csv",
                                   "E,Cu\r\n1,9.664\r\n2,12.5\r\n3,168.923\r\n"
                                   "4,40.0\r\n5,7.25\r\n"),
                     false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetXYPlot);
    viewer->ComboBoxX->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(1);
    viewer->ButtonGoClick(nullptr);
    // Record 0's Cu value, 9.664, is shown in the item grid and replaced with 999.5. The update
    // writes it back into the table.
    viewer->ShowPointRecord(0);
    viewer->StringGridItem->Grid()->SetCell(1, 1, "999.5");
    viewer->ButtonUpdateCSVDataPointClick(nullptr);
    ASSERT_EQ(GridOf(*viewer).Cell(1, 1), "999.5");

    viewer->PageControl1->SetActivePage(viewer->TabSheetHistogram);
    viewer->SpinEditHistBins->SetValue(10);
    // Item 1 is Cu. Both columns are listed, as in the XY page's combo boxes.
    viewer->ListBoxHistogram->SetSelected(1, true);
    viewer->ButtonHistGoClick(nullptr);
    const TStringGrid& stats = *viewer->StringGridHistogramStats->Grid();
    // Row 0 of the statistics grid holds the column name (compare "V" at (1,0) in the first test),
    // so statistic n sits in row 1 + n.
    const auto stat = [&](int number) { return std::string(Trim(stats.Cell(1, 1 + number))); };
    EXPECT_EQ(stat(StatsCalculator::StatMax), "999.500");
    EXPECT_EQ(stat(StatsCalculator::StatMin), "7.250");
    // The sum is 999.5 + 12.5 + 168.923 + 40 + 7.25 = 1228.173. The bins span 7.25 .. 999.5,
    // 99.225 each. Bin 0 takes 7.25, 12.5 and 40; 168.923 falls in bin 1 and 999.5 in bin 9.
    EXPECT_EQ(stat(StatsCalculator::StatSum), "1228.173");
    EXPECT_EQ(stat(StatsCalculator::StatCount), "5");
    EXPECT_EQ(Trim(viewer->LabeledEditHistMax->Text()), "999.500");
    ASSERT_EQ(viewer->Series5->Count(), 10);
    EXPECT_DOUBLE_EQ(viewer->Series5->YValue(0), 3.0);
    EXPECT_DOUBLE_EQ(viewer->Series5->YValue(9), 1.0) << "the edited value in the last bin";
}

// A text among the numbers of a column: the limit boxes and the bars span the numbers alone,
// with AutoLimits and after it is unticked, so the values never gather in one bar.
TEST(ViewerHistogram, ATextAmongNumbersLeavesTheLimitsToTheNumbers) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    // "abc" is not a number. The numbers 0.1, 0.15, 0.35 and 0.4 in 3 bins of 0.1 count 2, 0 and
    // 2, with 0.4 counted in the last bin.
    viewer->LoadFile(WriteTestFile("stray.csv", "V\r\n0.1\r\n0.15\r\nabc\r\n0.35\r\n0.4\r\n"),
                     false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetHistogram);
    viewer->SpinEditHistBins->SetValue(3);
    viewer->ListBoxHistogram->SetSelected(0, true);
    // The unticked pass keeps the limits the AutoLimits pass wrote into the boxes, so both passes
    // must show 0.100 .. 0.400.
    for (const bool autoLimits : {true, false}) {
        SCOPED_TRACE(autoLimits ? "AutoLimits" : "limits as the boxes hold them");
        viewer->CheckBoxHistAutoLimits->SetChecked(autoLimits);
        viewer->ButtonHistGoClick(nullptr);
        EXPECT_EQ(Trim(viewer->LabeledEditHistMin->Text()), "0.100");
        EXPECT_EQ(Trim(viewer->LabeledEditHistMax->Text()), "0.400");
        ASSERT_GE(viewer->Series5->Count(), 3);
        EXPECT_DOUBLE_EQ(viewer->Series5->XValue(0), 0.1);
        const double counts[] = {2, 0, 2};
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(viewer->Series5->YValue(i), counts[i]) << i;
    }
    const TStringGrid& stats = *viewer->StringGridHistogramStats->Grid();
    // The text is left out of the count and counted under StatStrings.
    EXPECT_EQ(Trim(stats.Cell(1, 1 + StatsCalculator::StatCount)), "4");
    EXPECT_EQ(Trim(stats.Cell(1, 1 + StatsCalculator::StatStrings)), "1");
}

TEST(ViewerChartMenu, ActsOnThePressedChartOnly) {
    auto viewer = HistogramViewer();
    TChart* chart = viewer->Chart1->Chart();
    viewer->Series1->AddXY(1, 2);
    viewer->Series1->AddXY(2, 4);
    // With no chart pressed, ActiveChart is unset and the menu handlers change nothing.
    viewer->AddTrendLine1Click(nullptr);  // no chart pressed yet: nothing
    viewer->ToggleLegend1Click(nullptr);
    viewer->CopytoClipboard1Click(nullptr);
    EXPECT_EQ(chart->SeriesCount(), 1);

    // A right press on a chart makes it the one the menu acts on.
    chart->OnMouseDown(chart, mbRight, {}, 5, 5);
    EXPECT_EQ(viewer->ActiveChart, chart);
    const std::string title = chart->Title.Caption;
    viewer->AddTrendLine1Click(nullptr);
    ASSERT_EQ(chart->SeriesCount(), 2);
    EXPECT_EQ(chart->Series(1)->Tag, TrendLineTag);
    // The points (1,2) and (2,4) fit y = 2x. The trend line's equation is added to the title.
    EXPECT_NE(chart->Title.Caption.find("y = 2.0000x"), std::string::npos);
    viewer->RemoveTrendLine1Click(nullptr);
    // The second removal, with no trend line left, leaves the single data series and the original
    // title.
    viewer->RemoveTrendLine1Click(nullptr);
    EXPECT_EQ(chart->SeriesCount(), 1);
    EXPECT_EQ(chart->Title.Caption, title) << "no equation without its line";
    const bool legend = chart->Legend.Visible;
    viewer->ToggleLegend1Click(nullptr);
    EXPECT_NE(chart->Legend.Visible, legend);
    viewer->ToggleLegend1Click(nullptr);
    EXPECT_EQ(chart->Legend.Visible, legend);

    viewer->CopytoClipboard1Click(nullptr);
    // A PNG image starts with a byte followed by "PNG", hence the substring from 1.
    EXPECT_EQ(TestUi().ClipboardPng().substr(1, 3), "PNG");
    EXPECT_NE(TestUi().ClipboardSvg().find("<svg"), std::string::npos);

    for (TChartView* view : {viewer->ChartColourBar, viewer->Chart4})
        EXPECT_EQ(view->PopupMenu(), viewer->PopupMenu6);
    // A left press also makes a chart the active one.
    viewer->Chart4->Chart()->OnMouseDown(viewer->Chart4->Chart(), mbLeft, {}, 1, 1);
    EXPECT_EQ(viewer->ActiveChart, viewer->Chart4->Chart());
}

// Guards the legend choices drawn over one another in a group too short for two rows of
// them in this platform's fonts.
TEST(ViewerHistogram, LegendPositionChoicesShowWhole) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->PageControl1->SetActivePage(viewer->TabSheetHistogram);
    TRadioGroup* group = viewer->RadioGroupRadioGroupHistogramPlotLegend;
    ASSERT_EQ(group->Items()->Count(), 5);
    // Pending events are processed so the radio buttons are laid out before their geometries are
    // read.
    QApplication::processEvents();
    for (int i = 0; i < 5; ++i) {
        const QRect a = group->Button(i)->geometry();
        // Each of the five choices must be at least as tall as its size hint, lie within the
        // group, and overlap no other choice. The group itself must fit in its parent.
        EXPECT_GE(a.height(), group->Button(i)->sizeHint().height()) << i;
        EXPECT_LE(a.bottom(), group->Height()) << i;
        for (int j = i + 1; j < 5; ++j)
            EXPECT_FALSE(a.intersects(group->Button(j)->geometry())) << i << " and " << j;
    }
    EXPECT_LE(group->Top() + group->Height(), group->Parent()->Height());
}

// Right-aligned statistics and limits too wide for their boxes lose their leading digits
// without a sign ("0046080.0" for a maximum near 1e12): each shows its whole text.
TEST(ViewerHistogram, StatisticsAndLimitsOfValuesNear1e12ShowWhole) {
    std::string text = "V\r\n";
    for (int i = 0; i < 40; ++i)
        text += std::to_string(999999995904LL + 1024LL * i) + ".25\r\n";
    auto viewer = MakeViewer<TCSVMainForm>();
    // The window size is fixed so that the widths the test measures do not depend on a default
    // size.
    viewer->SetBounds(0, 0, 1380, 860);
    viewer->Show();
    viewer->LoadFile(WriteTestFile("near1e12.csv", text), false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetHistogram);
    viewer->ListBoxHistogram->SetSelected(0, true);
    viewer->ButtonHistGoClick(nullptr);
    TStringGrid& stats = *viewer->StringGridHistogramStats->Grid();
    TCanvas& canvas = *stats.Canvas();
    // The canvas takes the grid's font, so TextWidth measures the cells as they are painted.
    canvas.Font = stats.Font();
    int columns = 0;
    for (int c = 0; c < stats.ColCount(); ++c) {
        columns += stats.ColWidths(c);
        for (int r = 0; r < stats.RowCount(); ++r) {
            SCOPED_TRACE(stats.Cell(c, r));
            // Each cell text must fit its column with more than 4 pixels to spare.
            EXPECT_LT(canvas.TextWidth(stats.Cell(c, r)), stats.ColWidths(c) - 4);
        }
    }
    // The columns together must fit the grid's view, so no column is hidden to the right.
    EXPECT_LE(columns, viewer->StringGridHistogramStats->Width());
    for (TLabeledEdit* edit : {viewer->LabeledEditHistMin, viewer->LabeledEditHistMax}) {
        SCOPED_TRACE(edit->Text());
        // The limits carry the 12-digit integer part and a decimal point, so a shorter text would
        // mean digits were lost.
        ASSERT_GE(edit->Text().size(), 13u);
        const QFontMetrics metrics(edit->Widget()->font());
        EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(edit->Text())),
                  edit->Width() - 8);
        // The widest limit a double near 1e12 can give must fit as well, not only the texts of
        // this data.
        EXPECT_LT(metrics.horizontalAdvance("-999999999999.9999"), edit->Width() - 8)
            << "the longest limit of doubles near 1e12";
    }
    // The bottom axis's first label stands inside the chart.
    TChart* chart = viewer->Chart4->Chart();
    // The layout is computed at the view's own size.
    const TChartLayout layout = chart->Layout(viewer->Chart4->Width(), viewer->Chart4->Height());
    const auto& labels = layout.Axis(TAxisPosition::Bottom).Labels;
    ASSERT_FALSE(labels.empty());
    const QFontMetrics axisFont(ToQFont(chart->BottomAxis.LabelsFont));
    // The labels are centred on their value, so the first label's left edge is its pixel minus
    // half its width. That edge must not lie left of the chart.
    EXPECT_GE(layout.Scale(TAxisPosition::Bottom).ValueToPixel(labels.front().Value) -
                  axisFont.horizontalAdvance(QString::fromStdString(labels.front().Text)) / 2.0,
              0.0);
}

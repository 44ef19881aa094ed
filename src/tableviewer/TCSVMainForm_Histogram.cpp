// The "Histogram" page: the frequency histogram of one column with its cumulative count and
// the column's statistics. The histogram itself is PlotHistogram.

#include <algorithm>

#include "foundation/StringGridHelpers.h"
#include "foundation_ui/ControlFit.h"
#include "mapinfo/TabGrid.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/Histogram.h"

namespace {

constexpr int kListWidth = 166;
constexpr int kBarHeight = 64;
// The legend group stands this much shorter than the bar.
constexpr int kLegendInset = 4;
constexpr int kStatsWidth = 220;
// Room beside the statistics' columns for the grid's frame and a vertical scroll bar.
constexpr int kStatsGridChrome = 24;
// The design's limit edit width, and the longest limit it must show: a double near 1e12
// printed with four decimals.
constexpr int kLimitWidth = 90;
const char* const kWidestLimitText = "-999999999999.9999";
// Space between neighbouring controls of the bar.
constexpr int kControlGap = 6;
constexpr int kListColumns = 4;
constexpr int kMinBins = 2;
constexpr int kMaxBins = 4096;
constexpr int kDefaultBins = 100;
constexpr int kCumulativeLineWidth = 3;
// Blue, as a link shows.
constexpr TColor kLinkColour = 0xFF0000;
const char* const kBinWidthPage =
    "https://en.wikipedia.org/wiki/Histogram#Number_of_bins_and_width";

}  // namespace

void TCSVMainForm::BuildHistogramPage() {
    TabSheetHistogram = AddPage("TabSheetHistogram", "Histogram");
    ListBoxHistogram =
        Place<TListBox>(this, TabSheetHistogram, "ListBoxHistogram", 0, 0, kListWidth, 400);
    ListBoxHistogram->SetAlign(alLeft);
    ListBoxHistogram->SetColumns(kListColumns);
    auto* bar =
        Place<TPanel>(this, TabSheetHistogram, "PanelHistogramTop", kListWidth, 0, 800, kBarHeight);
    bar->SetAlign(alTop);
    bar->SetBevelOuter(bvNone);
    ButtonHistGo = Place<TButton>(this, bar, "ButtonHistGo", 4, 20, 50, 25);
    ButtonHistGo->SetCaption("&Go!");
    auto* binsLabel = Place<TLabel>(this, bar, "LabelHistBins", 62, 2, 90, 16);
    binsLabel->SetCaption("Numbr of Bins");
    SpinEditHistBins = Place<TCSpinEdit>(this, bar, "SpinEditHistBins", 62, 20, 80, 24);
    SpinEditHistBins->SetMinValue(kMinBins);
    SpinEditHistBins->SetMaxValue(kMaxBins);
    SpinEditHistBins->SetValue(kDefaultBins);
    CheckBoxHistAutoLimits = Place<TCheckBox>(this, bar, "CheckBoxHistAutoLimits", 150, 22, 90, 20);
    CheckBoxHistAutoLimits->SetCaption("AutoLimits");
    CheckBoxHistAutoLimits->SetChecked(true);
    // The limit edits show a whole limit of a column of doubles near 1e12 in its format.
    LabeledEditHistMin =
        Place<TLabeledEdit>(this, bar, "LabeledEditHistMin", 244, 20, kLimitWidth, 22);
    const int limitWidth = FittedTextWidth(*LabeledEditHistMin, kWidestLimitText, kLimitWidth);
    LabeledEditHistMin->SetWidth(limitWidth);
    LabeledEditHistMin->EditLabel()->SetCaption("Min");
    LabeledEditHistMin->SetEnabled(false);
    int x = LabeledEditHistMin->Left() + limitWidth + kControlGap;
    LabeledEditHistMax =
        Place<TLabeledEdit>(this, bar, "LabeledEditHistMax", x, 20, limitWidth, 22);
    LabeledEditHistMax->EditLabel()->SetCaption("Max");
    LabeledEditHistMax->SetEnabled(false);
    x += limitWidth + kControlGap;
    CheckBoxShowOutliers = Place<TCheckBox>(this, bar, "CheckBoxShowOutliers", x, 22, 110, 20);
    CheckBoxShowOutliers->SetCaption("Show Outliers");
    CheckBoxShowOutliers->SetChecked(true);
    x += 110 + kControlGap;
    Label2 = Place<TLabel>(this, bar, "Label2", x, 24, 220, 16);
    Label2->SetCaption("Histogram Bin-width Optimization");
    x += 220 + kControlGap;
    TFont link = Label2->Font();
    link.Color = kLinkColour;
    link.Underline = true;
    Label2->SetFont(link);
    Label2->SetCursor(crHandPoint);

    // Tag 1 sends the shared legend handler to this page's chart.
    RadioGroupRadioGroupHistogramPlotLegend = Place<TRadioGroup>(
        this, bar, "RadioGroupRadioGroupHistogramPlotLegend", x, 0, 260, kBarHeight - kLegendInset);
    RadioGroupRadioGroupHistogramPlotLegend->SetCaption("Legend Position");
    RadioGroupRadioGroupHistogramPlotLegend->Items()->SetCommaText("Left,Right,Top,Bottom,None");
    RadioGroupRadioGroupHistogramPlotLegend->SetColumns(3);
    RadioGroupRadioGroupHistogramPlotLegend->SetItemIndex(4);
    RadioGroupRadioGroupHistogramPlotLegend->SetTag(1);
    RadioGroupRadioGroupHistogramPlotLegend->OnClick = [this](TObject* s) {
        RadioGroupLinePlotLegendClick(s);
    };
    // Two rows of choices under the caption need more than the design's height in this
    // platform's fonts; the bar grows with the group so that none is cut.
    const int legendHeight =
        FittedHeight(*RadioGroupRadioGroupHistogramPlotLegend, kBarHeight - kLegendInset);
    RadioGroupRadioGroupHistogramPlotLegend->SetHeight(legendHeight);
    bar->SetHeight(std::max(kBarHeight, legendHeight + kLegendInset));

    StringGridHistogramStats = Place<TStringGridView>(
        this, TabSheetHistogram, "StringGridHistogramStats", 600, kBarHeight, kStatsWidth, 400);
    StringGridHistogramStats->SetAlign(alRight);
    StringGridHistogramStats->Grid()->SetColCount(2);
    StringGridHistogramStats->Grid()->SetFixedCols(0);
    // Painted as the Stats page's grid: the role colours and the tinted min, max and mean.
    StringGridHistogramStats->Grid()->DefaultDrawing = false;
    StringGridHistogramStats->Grid()->OnDrawCell = [this](TObject* s, int c, int r, TRect rect,
                                                          TGridDrawState st) {
        StringGridStatsDrawCell(s, c, r, rect, st);
    };

    Chart4 = Place<TChartView>(this, TabSheetHistogram, "Chart4", kListWidth, kBarHeight, 500, 300);
    Chart4->SetAlign(alClient);
    TChart* chart = Chart4->Chart();
    chart->Legend.Visible = false;
    chart->View3D = false;
    chart->LeftAxis.Title = "Count";
    chart->RightAxis.Title = "Cumulative Count";
    chart->RightAxis.Grid.Visible = false;
    Series5 = chart->AddNewSeries<TBarSeries>();
    Series5->BarAlignment = baStart;
    Series6 = chart->AddNewSeries<TLineSeries>();
    Series6->VertAxis = aRightAxis;
    Series6->SeriesColor = clBlack;
    Series6->LinePen.Width = kCumulativeLineWidth;
    Series6->ShowInLegend = false;

    auto plot = [this](TObject* s) { ButtonHistGoClick(s); };
    ButtonHistGo->OnClick = plot;
    ListBoxHistogram->OnClick = plot;
    SpinEditHistBins->OnChange = plot;

    CheckBoxShowOutliers->OnClick = plot;
    CheckBoxHistAutoLimits->OnClick = [this](TObject* s) { CheckBoxHistAutoLimitsClick(s); };
    for (TLabeledEdit* edit : {LabeledEditHistMin, LabeledEditHistMax}) {
        edit->OnKeyDown = [this](TObject* s, std::uint16_t& k, TShiftState sh) {
            LabeledEditHistMinKeyDown(s, k, sh);
        };
    }
    Label2->OnClick = [this](TObject* s) { Label2DblClick(s); };
    Label2->OnDblClick = [this](TObject* s) { Label2DblClick(s); };
}

void TCSVMainForm::ButtonHistGoClick(TObject* Sender) {
    if (PageControl1->ActivePage() != TabSheetHistogram)
        return;
    RefreshTableFromGrid();
    int column = -1;
    for (int i = 0; i < ListBoxHistogram->Count(); ++i) {
        if (ListBoxHistogram->Selected(i)) {
            column = i;
            break;
        }
    }
    if (!Table || !Table->IsColumn(column))
        return;
    HistogramOptions options;
    options.column = column;
    options.columnName = ListBoxHistogram->Items()->Strings(column);
    options.bins = SpinEditHistBins->Value();
    if (options.bins < 1)
        return;
    options.autoLimits = CheckBoxHistAutoLimits->Checked();
    options.showOutliers = CheckBoxShowOutliers->Checked();
    options.minText = LabeledEditHistMin->Text();
    options.maxText = LabeledEditHistMax->Text();
    options.firstDataRow = CSpinEditFirstData->Value() - 1;
    TBusyCursor busy;
    TChart* chart = Chart4->Chart();
    const HistogramResult result =
        PlotHistogram(options, *StringGrid->Grid(), *Table, *chart, *Series5, *Series6,
                      *StringGridHistogramStats->Grid());
    LabeledEditHistMin->SetText(result.minText);
    LabeledEditHistMax->SetText(result.maxText);
    FitHistogramStats();
    chart->Invalidate();
}

void TCSVMainForm::FitHistogramStats() {
    // Right-aligned numbers too wide for their column lose their leading digits without a
    // sign: each column takes its widest text, and the grid the width of its columns.
    TStringGrid* stats = StringGridHistogramStats->Grid();
    FitGridColumns(stats, 0, 0);
    int width = kStatsGridChrome;
    for (int c = 0; c < stats->ColCount(); ++c)
        width += stats->ColWidths(c);
    StringGridHistogramStats->SetWidth(std::max(kStatsWidth, width));
}

void TCSVMainForm::CheckBoxHistAutoLimitsClick(TObject* Sender) {
    const bool automatic = CheckBoxHistAutoLimits->Checked();
    LabeledEditHistMin->SetEnabled(!automatic);
    LabeledEditHistMax->SetEnabled(!automatic);
    if (automatic)
        ButtonHistGoClick(Sender);
}

void TCSVMainForm::LabeledEditHistMinKeyDown(TObject* Sender, std::uint16_t& Key,
                                             TShiftState Shift) {
    if (Key != VK_RETURN)
        return;
    ButtonHistGoClick(Sender);
    if (auto* edit = dynamic_cast<TLabeledEdit*>(Sender))
        edit->SelectAll();
}

void TCSVMainForm::Label2DblClick(TObject* Sender) {
    Ui().OpenUrl(kBinWidthPage);
}

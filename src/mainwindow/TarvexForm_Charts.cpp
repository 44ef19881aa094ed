// The histogram and colour-bar charts over the grid area, and the range dialog.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "foundation/ColourHelpers.h"
#include "foundation/Conversions.h"
#include "foundation/PrintfC.h"
#include "grid/COLOURS.h"
#include "grid/GridDataDB.h"
#include "grid/HistogramCharts.h"
#include "mainwindow/MinMaxForm.h"
#include "mainwindow/TarvexForm.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextLines.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TStatusBar.h"

namespace {

const char* const kHistogramTitle = "CLICK HERE TO SET RANGE";
const char* const kHideHistogram = "H&ide Histogram";
const char* const kViewHistogram = " V&iew Histogram";
const char* const kHideColourBar = "Hide Colour &Bar";
const char* const kViewColourBar = " View Colour &Bar";

// Where the charts float over the grid panels and how large they are; the histogram goes
// back to the top-left corner whenever it is shown, the colour bar keeps where the user
// dragged it.
constexpr int kHistogramWidth = 400;
constexpr int kHistogramHeight = 200;
constexpr int kColourBarTop = kHistogramHeight;
constexpr int kColourBarWidth = 110;
constexpr int kColourBarHeight = 300;
// The title reads as a link: the user clicks it to type a range.
constexpr int kHistogramTitlePixels = 13;
// The axes' design ranges, until the first grid fills the charts.
constexpr double kHistogramCountMaximum = 767.5;
constexpr double kColourBarValueMaximum = 5.0;
constexpr double kColourBarLength = COLOURS::ColourBarLength;

// " 0.000", "100.000": the range texts of the status panels (and of the range dialog).
constexpr int kRangeWidth = 6;
constexpr int kRangeDecimals = 3;

const char* const kDumpFileName = "testing_pseudo.csv";
const char* const kDumpHeader = "Red,Green,Blue,TColour,TColour2,Hue,Sat,Lum";

// A range the user may give the histogram axis: with an end that is no number or no width
// the axis (and every grid drawn over it under Set Limits) would have no scale left.
bool UsableAxisRange(double minimum, double maximum) {
    return std::isfinite(minimum) && std::isfinite(maximum) && minimum != maximum;
}

void SetAxisRange(TChartAxis& axis, double minimum, double maximum) {
    if (UsableAxisRange(minimum, maximum))
        axis.SetMinMax(minimum, maximum);
}

// The colour table's entries and their hue, saturation and luminance, as the debug dump
// lists them.
std::string PseudoColourTableText() {
    const COLOURS colours(luPseudo, false);
    std::string text = std::string(kDumpHeader) + "\r\n";
    for (int i = 0; i < COLOURS::TableSize; ++i) {
        const TColor colour = colours.Entry(i);
        int hue = 0;
        int saturation = 0;
        int luminance = 0;
        RGBToHLS(colour, hue, saturation, luminance);
        const TColor rebuilt = HLSToRGB(hue, luminance, saturation);
        text += PrintfC("%03d,%03d,%03d,%08d,%08d,%3d,%03d,%03d\r\n",
                        static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                        static_cast<int>((colour >> 16) & 0xFF), static_cast<int>(colour),
                        static_cast<int>(rebuilt), hue, saturation, luminance);
    }
    return text;
}

// The grid of the list's first selected file, when it has one.
GridDataDB* FirstSelectedGrid(const TTarvexForm& form) {
    for (int i = 0; i < form.FileListBox1->Count(); ++i)
        if (form.FileListBox1->Selected(i))
            return form.GetImageGrid(form.GetPanelImage(form.GetItemPanel(i)));
    return nullptr;
}

}  // namespace

void TTarvexForm::BuildCharts() {
    Chart1->SetChart(std::make_unique<TChart>());
    Chart1->SetBounds(0, 0, kHistogramWidth, kHistogramHeight);
    TChart* histogram = Chart1->Chart();
    histogram->AllowPanning = pmHorizontal;
    histogram->AllowZoom = false;
    histogram->Legend.Visible = false;
    histogram->View3D = false;
    histogram->Title.Caption = kHistogramTitle;
    histogram->Title.Font.Height = -kHistogramTitlePixels;
    histogram->Title.Font.Underline = true;
    histogram->LeftAxis.SetMinMax(0.0, kHistogramCountMaximum);
    histogram->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Chart1MouseDown(s, b, sh, x, y);
    };
    histogram->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        Chart1MouseMove(s, sh, x, y);
    };
    histogram->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Chart1MouseUp(s, b, sh, x, y);
    };
    histogram->OnClickTitle = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Chart1ClickTitle(s, b, sh, x, y);
    };
    histogram->OnScroll = [this](TObject* s) { Chart1Scroll(s); };
    histogram->OnAfterDraw = [this](TChart* s, TCanvas& c) { Chart1AfterDraw(s, c); };
    Series1 = histogram->AddNewSeries<TBarSeries>();
    Series1->BarPen.Visible = false;
    Series1->MarksVisible = false;

    Chart2->SetChart(std::make_unique<TChart>());
    Chart2->SetBounds(0, kColourBarTop, kColourBarWidth, kColourBarHeight);
    TChart* colourBar = Chart2->Chart();
    colourBar->AllowPanning = pmNone;
    colourBar->AllowZoom = false;
    colourBar->Legend.Visible = false;
    colourBar->View3D = false;
    colourBar->BottomAxis.SetMinMax(0.0, kColourBarLength);
    colourBar->BottomAxis.Visible = false;
    colourBar->RightAxis.SetMinMax(0.0, kColourBarValueMaximum);
    colourBar->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Chart2MouseDown(s, b, sh, x, y);
    };
    colourBar->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        Chart2MouseMove(s, sh, x, y);
    };
    colourBar->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Chart2MouseUp(s, b, sh, x, y);
    };
    Series2 = colourBar->AddNewSeries<THorizBarSeries>();
    Series2->VertAxis = aRightAxis;
    Series2->BarPen.Visible = false;
    Series2->ShowInLegend = false;
}

void TTarvexForm::ViewHistogram1Click(TObject* Sender) {
    const bool checked = ViewHistogram1->Checked();
    Chart1->SetVisible(checked);
    Chart1->SetBounds(0, 0, Chart1->Width(), Chart1->Height());
    ViewHistogram1->SetCaption(checked ? kHideHistogram : kViewHistogram);
    GridDataDB* grid = FirstSelectedGrid(*this);
    if (!grid || !checked)
        return;
    grid->Histogram.LutName = grid->LutFile;
    grid->Histogram.Invert = grid->InvertColour;
    Chart1->Chart()->Title.Caption = grid->FileRef.BaseName;
    FillHistogramSeries(grid->Histogram, Series1, grid->Colours);
}

void TTarvexForm::ViewColourBar1Click(TObject* Sender) {
    const bool checked = ViewColourBar1->Checked();
    ViewColourBar1->SetCaption(checked ? kHideColourBar : kViewColourBar);
    GridDataDB* grid = FirstSelectedGrid(*this);
    Chart2->SetVisible(checked);
    if (!grid || !checked)
        return;
    grid->Histogram.LutName = grid->LutFile;
    grid->Histogram.Invert = grid->InvertColour;
    Chart2->Chart()->Title.Caption = grid->FileRef.BaseName;
    FillColourBarSeries(Series2, grid->Colours);
}

void TTarvexForm::CheckBoxUseSetLimitsClick(TObject* Sender) {
    const bool setLimits = CheckBoxUseSetLimits->Checked();
    if (setLimits)
        CheckBoxHistogram->SetChecked(false);
    Chart1->Chart()->Tag = setLimits ? 1 : 0;
    ApplyOptions = true;
    ShowSelectedGrids(true);
}

void TTarvexForm::Chart1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                  int Y) {
    TitlePressed = false;
    // The dragger moves the chart only with Ctrl held; any other press starts a range.
    if (!HistogramDragger.MouseDown(Sender, Button, Shift, X, Y))
        return;
    TitlePressed = Chart1->Chart()->TitleAt(X, Y);
    RangeStart = Chart1->Chart()->BottomAxis.CalcPosPoint(X);
    ChartScrolled = false;
}

void TTarvexForm::Chart1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    HistogramDragger.MouseMove(Sender, Shift, X, Y);
}

void TTarvexForm::Chart1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y) {
    if (!HistogramDragger.MouseUp(Sender, Button, Shift, X, Y))
        return;  // a Ctrl drag of the chart ended
    // A click on the title asks for the range in use: restoring the full range first would
    // offer that instead, and keep it whatever the answer.
    if (std::exchange(TitlePressed, false) && Chart1->Chart()->TitleAt(X, Y))
        return;
    TChartAxis& axis = Chart1->Chart()->BottomAxis;
    if (ChartScrolled) {
        // The range the chart's own panning left stays.
        RangeStart = axis.Minimum();
        RangeEnd = axis.Maximum();
    } else {
        RangeEnd = axis.CalcPosPoint(X);
        if (RangeEnd > RangeStart)
            SetAxisRange(axis, RangeStart, RangeEnd);
        else
            SetAxisRange(axis, HistMin, HistMax);
    }
    ApplyOptions = true;
    ShowSelectedGrids(true);
}

void TTarvexForm::Chart1Scroll(TObject* Sender) {
    ChartScrolled = true;
}

void TTarvexForm::Chart1AfterDraw(TChart* Sender, TCanvas& Canvas) {
    const TChartAxis& axis = Chart1->Chart()->BottomAxis;
    StatusBar1->Panels()
        ->Items(kPanelAxisMin)
        ->SetText("Min: " +
                  FloatToTextFmt(static_cast<float>(axis.Minimum()), kRangeWidth, kRangeDecimals));
    StatusBar1->Panels()
        ->Items(kPanelAxisMax)
        ->SetText("Max: " +
                  FloatToTextFmt(static_cast<float>(axis.Maximum()), kRangeWidth, kRangeDecimals));
}

void TTarvexForm::Chart1ClickTitle(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                   int Y) {
    TChartAxis& axis = Chart1->Chart()->BottomAxis;
    std::unique_ptr<TMinMaxForm> dialog(MakeForm<TMinMaxForm>(this));
    SetMinMax(dialog.get(), static_cast<float>(axis.Minimum()), static_cast<float>(axis.Maximum()));
    if (dialog->ShowModal() != mrOk)
        return;
    // As typed: a reversed range is ordered by the axis, an empty one leaves it as it was.
    SetAxisRange(axis, GetMin(dialog.get()), GetMax(dialog.get()));
    ApplyOptions = true;
    ShowSelectedGrids(false);
}

void TTarvexForm::Chart2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                  int Y) {
    ColourBarDragger.MouseDown(Sender, Button, Shift, X, Y);
}

void TTarvexForm::Chart2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    ColourBarDragger.MouseMove(Sender, Shift, X, Y);
}

void TTarvexForm::Chart2MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y) {
    ColourBarDragger.MouseUp(Sender, Button, Shift, X, Y);
}

void TTarvexForm::ButtonLoadHistogramFileClick(TObject* Sender) {
    std::vector<std::string> files;
    if (!Ui().OpenFileDialog(OpenDialogHistogram, files) || files.empty())
        return;
    EditHistogramName->SetText(files.front());
    ReloadSelectedGrids();
}

void TTarvexForm::DumpPseudoColourTable() {
    // A debug aid: a file that cannot be written is of no concern to the user. It goes where
    // only the user writes: in a shared temporary folder anyone could put a link at its
    // fixed name.
    const std::string folder = UserCacheFolder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string error;
    WriteWholeFileAtomic(folder + kDumpFileName, PseudoColourTableText(), error,
                         NameOrigin::Program);
}

// The "TEM Profile" page: channel columns of a TEM table against the stations on a
// symmetric-log axis, optionally smoothed, with the decay curve of the station under the
// mouse. The plots are PlotTemProfile and PlotTemDecay; ProfileHitIndex finds the point.

#include <charconv>

#include "foundation/ChartHelpers.h"
#include "foundation/Conversions.h"
#include "foundation/TEMHeader.h"
#include "mapinfo/TabGrid.h"
#include "platform/chart/TChart.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/PrintChart.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/TemProfile.h"

namespace {

// Builds the TEM Profile page and wires nearly every control on it to one replot. ButtonGOTEMClick
// first copies the grid back into the table. It then chooses the x column, gathers the page's
// settings into TemProfileOptions and passes them to PlotTemProfile together with the shared
// TEMPlot, TEMRange and TEMPointRows, and afterwards drops TEMHitIndex. On a mouse move the hit
// index is rebuilt when missing or stale, and the station under the cursor goes with the same
// shared state to PlotTemDecay for the decay chart. The Set Y buttons change one end of the
// profile's left axis and relabel it through TEMPlot.
constexpr int kBarHeight = 124;
constexpr int kControlsWidth = 380;
// The decay chart keeps this fixed width at the right; the profile chart takes whatever width is
// left.
constexpr int kDecayWidth = 320;
// The channel list lays its entries out in seven columns, so many gates fit in the short bar.
constexpr int kChannelColumns = 7;
// The filter's widths: odd from 1, as the spin edit steps.
constexpr int kFilterMin = 1;
constexpr int kFilterMax = 50;
constexpr int kFilterStep = 2;
// The plot type that switches the symmetric-log scale off.
constexpr int kLinearPlotType = 2;

// The shortest text that reads back as the same double, so that accepting an input box's
// default changes nothing.
std::string ShortestText(double value) {
    char text[32];
    // With no format given, std::to_chars writes the shortest text that parses back to exactly the
    // same double, e.g. 0.1 becomes "0.1" rather than a 17-digit form. 32 bytes is enough for any
    // double.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

void TCSVMainForm::BuildTEMProfilePage() {
    TabSheetTEM = AddPage("TabSheetTEM", "TEM Profile");
    auto* bar = Place<TPanel>(this, TabSheetTEM, "PanelTEMTop", 0, 0, 1000, kBarHeight);
    bar->SetAlign(alTop);
    bar->SetBevelOuter(bvNone);
    // Fixed-width controls on the left; the channel list panel beside it fills the rest of the
    // bar.
    auto* controls = Place<TPanel>(this, bar, "PanelTEMControls", 0, 0, kControlsWidth, kBarHeight);
    controls->SetAlign(alLeft);
    controls->SetBevelOuter(bvNone);
    Place<TLabel>(this, controls, "LabelTEMComp", 4, 8, 72, 16)->SetCaption("Components");
    ComboBoxComp = Place<TComboBox>(this, controls, "ComboBoxComp", 80, 4, 120, 22);
    ComboBoxComp->SetStyle(csDropDownList);
    ButtonGOTEM = Place<TButton>(this, controls, "ButtonGOTEM", 208, 2, 60, 25);
    ButtonGOTEM->SetCaption("&Go!");
    CheckBoxTEMBW = Place<TCheckBox>(this, controls, "CheckBoxTEMBW", 4, 36, 70, 20);
    // A single & marks the accelerator, as in "&Go!", so a literal ampersand is doubled.
    CheckBoxTEMBW->SetCaption("B && W");
    CheckBoxTEMAutoRange =
        Place<TCheckBox>(this, controls, "CheckBoxTEMAutoRange", 80, 36, 100, 20);
    CheckBoxTEMAutoRange->SetCaption("Auto Range");
    CheckBoxTEMAutoRange->SetChecked(true);
    ButtonTEMSetMin = Place<TButton>(this, controls, "ButtonTEMSetMin", 4, 62, 84, 25);
    ButtonTEMSetMin->SetCaption("Set Y Min");
    ButtonTEMSetMax = Place<TButton>(this, controls, "ButtonTEMSetMax", 92, 62, 84, 25);
    ButtonTEMSetMax->SetCaption("Set Y  Max");
    ButtonTEM_Print = Place<TButton>(this, controls, "ButtonTEM_Print", 4, 92, 172, 25);
    ButtonTEM_Print->SetCaption("Print to Default Printer...");
    LabeledEditLinearCutoff =
        Place<TLabeledEdit>(this, controls, "LabeledEditLinearCutoff", 208, 50, 70, 22);
    LabeledEditLinearCutoff->EditLabel()->SetCaption("Linear Cutoff");
    // The cutoff text is not parsed here; it reaches the plot as the raw string in the options.
    LabeledEditLinearCutoff->SetText("1");
    ComboBoxTEMPlotType = Place<TComboBox>(this, controls, "ComboBoxTEMPlotType", 284, 50, 80, 22);
    ComboBoxTEMPlotType->SetStyle(csDropDownList);
    // Only "Linear" changes the options: "Pseudo" and "Log" both leave linear false when the
    // options are read.
    ComboBoxTEMPlotType->Items()->SetCommaText("Pseudo,Log,Linear");
    ComboBoxTEMPlotType->SetItemIndex(0);
    Place<TLabel>(this, controls, "LabelTEMFilter", 208, 80, 130, 16)
        ->SetCaption("Filter Sample Width:");
    SpinEditTEMFilter = Place<TCSpinEdit>(this, controls, "SpinEditTEMFilter", 208, 96, 70, 24);
    SpinEditTEMFilter->SetMinValue(kFilterMin);
    SpinEditTEMFilter->SetMaxValue(kFilterMax);
    SpinEditTEMFilter->SetIncrement(kFilterStep);
    SpinEditTEMFilter->SetValue(kFilterMin);

    auto* channels =
        Place<TPanel>(this, bar, "PanelTEMChannels", kControlsWidth, 0, 600, kBarHeight);
    channels->SetAlign(alClient);
    channels->SetBevelOuter(bvNone);
    auto* channelsLabel = Place<TLabel>(this, channels, "LabelTEMChannels", 0, 0, 600, 18);
    channelsLabel->SetCaption("Channels:");
    channelsLabel->SetAlign(alTop);
    // The list starts below the 18-pixel label and is 22 pixels shorter than the bar, then is
    // client-aligned to fill the panel.
    ListBoxTEM = Place<TListBox>(this, channels, "ListBoxTEM", 0, 18, 600, kBarHeight - 22);
    ListBoxTEM->SetAlign(alClient);
    ListBoxTEM->SetMultiSelect(true);
    ListBoxTEM->SetColumns(kChannelColumns);

    ChartDecay =
        Place<TChartView>(this, TabSheetTEM, "ChartDecay", 680, kBarHeight, kDecayWidth, 400);
    ChartDecay->SetAlign(alRight);
    TChart* decay = ChartDecay->Chart();
    decay->Title.Caption = "Decay";
    decay->BottomAxis.Title = "Time";
    // The first and last gates stand off the frame, so that the steep early segment is not
    // drawn along it.
    KeepDataOffFrame(*decay);
    decay->LeftAxis.Title = "Y";
    decay->Legend.Visible = false;

    ChartTEM = Place<TChartView>(this, TabSheetTEM, "ChartTEM", 0, kBarHeight, 680, 400);
    ChartTEM->SetAlign(alClient);
    ChartTEM->SetCursor(crCross);
    TChart* profile = ChartTEM->Chart();
    profile->Title.Caption = "Line Plot";
    profile->BottomAxis.Title = "X";
    profile->LeftAxis.Title = "Y";
    // The profile's vertical range is not left to automatic scaling; the Set Y buttons change its
    // ends.
    profile->LeftAxis.SetAutomatic(false);
    // Legend check boxes let individual channel series be shown or hidden on the chart.
    profile->Legend.CheckBoxes = true;
    KeepDataOffFrame(*profile);
    profile->PrintMargins = TRect{15, 10, 15, 10};
    profile->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        ChartTEMMouseMove(s, sh, x, y);
    };
    // A pan can bring decades into view that the plot did not label.
    profile->OnScroll = [this](TObject*) { TEMPlot.SetLabels(&ChartTEM->Chart()->LeftAxis); };

    // All these controls share one handler, so any change replots at once. The handler returns
    // early unless the TEM page is showing.
    auto plot = [this](TObject* s) { ButtonGOTEMClick(s); };
    ButtonGOTEM->OnClick = plot;
    ListBoxTEM->OnClick = plot;
    CheckBoxTEMBW->OnClick = plot;
    CheckBoxTEMAutoRange->OnClick = plot;
    ComboBoxTEMPlotType->OnChange = plot;
    ComboBoxComp->OnChange = plot;
    LabeledEditLinearCutoff->OnChange = plot;
    SpinEditTEMFilter->OnChange = plot;
    SpinEditTEMFilter->OnClick = plot;
    ButtonTEMSetMin->OnClick = [this](TObject* s) { ButtonTEMSetMinClick(s); };
    ButtonTEMSetMax->OnClick = [this](TObject* s) { ButtonTEMSetMaxClick(s); };
    ButtonTEM_Print->OnClick = [this](TObject* s) { ButtonTEM_PrintClick(s); };
}

TemProfileOptions TCSVMainForm::TEMProfileOptionsFromPage(int xColumn) const {
    TemProfileOptions o;
    o.xColumn = xColumn;
    // Each selected list entry becomes a channel with its list position and caption; with nothing
    // selected the channel list stays empty.
    for (int i = 0; i < ListBoxTEM->Count(); ++i) {
        if (ListBoxTEM->Selected(i))
            o.channels.push_back(TemChannel{i, ListBoxTEM->Items()->Strings(i)});
    }
    o.filterWidth = SpinEditTEMFilter->Value();
    // Header fields are filled only for a table flagged as TEM that actually holds a header;
    // otherwise they keep their defaults.
    const TEMHeader* header = Table && Table->isTem ? Table->tem.get() : nullptr;
    if (header) {
        o.componentCount = header->NumComponents();
        o.componentColumn = header->componentColumn;
        // A list left from an earlier TEM table names nothing of this one.
        o.componentsListed = ComboBoxComp->Items()->Count() > 0;
    }
    // The component text is passed even when there is no header; the listed flag above tells
    // whether it belongs to this table.
    o.component = ComboBoxComp->Text();
    o.blackAndWhite = CheckBoxTEMBW->Checked();
    o.rainbow = CheckBoxCLUTRainBow->Checked();
    // For example, item 0 ("Pseudo") gives linear false and item 2 gives true.
    o.linear = ComboBoxTEMPlotType->ItemIndex() == kLinearPlotType;
    o.cutoff = LabeledEditLinearCutoff->Text();
    o.autoRange = CheckBoxTEMAutoRange->Checked();
    // Without a table the path is empty.
    o.filePath = Table ? Table->filePath : std::string();
    return o;
}

void TCSVMainForm::ButtonGOTEMClick(TObject* Sender) {
    // This runs before the page check, so grid edits reach the table even when nothing is plotted.
    RefreshTableFromGrid();
    // Many controls fire this handler; the check keeps it from plotting while another page is
    // showing or when no table is loaded.
    if (PageControl1->ActivePage() != TabSheetTEM || !Table)
        return;
    int xColumn = -1;
    // A TEM header's station column takes precedence. Otherwise the X combo's selection is used;
    // with no selection it is -1, and nothing is plotted.
    if (Table->isTem && Table->tem && Table->tem->stationColumn >= 0)
        xColumn = Table->tem->stationColumn;
    else
        xColumn = ComboBoxX->ItemIndex();
    if (xColumn < 0)
        return;
    const TemProfileOptions options = TEMProfileOptionsFromPage(xColumn);
    // The busy cursor lasts until the handler returns, covering the whole plot.
    TBusyCursor busy;
    PlotTemProfile(options, *Table, TEMPlot, TEMRange, *ChartTEM->Chart(), TEMPointRows);
    // The old index describes the previous series, so it is dropped; the next mouse move builds a
    // new one.
    TEMHitIndex.reset();
}

void TCSVMainForm::ChartTEMMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    const TChart& profile = *ChartTEM->Chart();
    // The index is built lazily and rebuilt whenever it no longer matches the chart, so a replot
    // or other change to the chart is picked up.
    if (!TEMHitIndex || !TEMHitIndex->Matches(profile))
        TEMHitIndex = std::make_unique<ProfileHitIndex>(profile);
    const TRect& plot = TEMHitIndex->PlotRect();
    // Only the horizontal position is checked. Outside the plot's left and right edges the decay
    // chart keeps its last curve.
    if (X < plot.Left || X > plot.Right)
        return;
    // Without a TEM header the gates stay empty and are passed that way to the decay plot.
    TemGates gates;
    if (Table && Table->isTem && Table->tem) {
        gates.firstChannelColumn = Table->tem->firstChannelColumn;
        gates.centres = Table->tem->gateCentres;
    }
    PlotTemDecay(profile, TEMHitIndex->HitUnder(X), TEMPointRows, gates, TEMPlot,
                 CheckBoxTEMAutoRange->Checked(), TEMRange, *ChartDecay->Chart());
}

void TCSVMainForm::AskTEMAxisEnd(bool minimum) {
    TChartAxis& axis = ChartTEM->Chart()->LeftAxis;
    const double current = minimum ? axis.Minimum() : axis.Maximum();
    // The box offers the current end as shortest text, so accepting it unchanged parses back to
    // the same double and returns without touching the axis.
    const std::string answer =
        minimum
            ? Ui().InputBox("Enter Y Axis Minimum", "Minimum: (-1 to reset)", ShortestText(current))
            : Ui().InputBox("Enter Y Axis Maximum", "Maximum: (-1 to reset)",
                            ShortestText(current));
    const double value = TextToDouble(answer, 0.0);
    // An unchanged value, such as an accepted default, leaves the axis and its labels as they are.
    if (value == current)
        return;
    // Any negative answer, such as the suggested -1, returns that one end to automatic scaling.
    // Zero is taken as a real end.
    if (value < 0 && minimum)
        axis.SetAutomaticMinimum(true);
    else if (value < 0)
        axis.SetAutomaticMaximum(true);
    else if (minimum)
        axis.SetMinMax(value, axis.Maximum());
    else
        axis.SetMinMax(axis.Minimum(), value);
    // The decades of the new range get their labels without a new plot.
    TEMPlot.SetLabels(&axis);
}

void TCSVMainForm::ButtonTEMSetMinClick(TObject* Sender) {
    AskTEMAxisEnd(true);
}

void TCSVMainForm::ButtonTEMSetMaxClick(TObject* Sender) {
    AskTEMAxisEnd(false);
}

void TCSVMainForm::ButtonTEM_PrintClick(TObject* Sender) {
    // Printing goes straight to the default printer, so it happens only after an explicit Ok.
    if (Ui().MessageBox("Are you sure you want to print to the default printer?",
                        "Confirm Print Job", MsgButtons::OkCancel,
                        MsgIcon::Question) != MsgResult::Ok)
        return;
    const Status printed = PrintChart(*ChartTEM->Chart());
    // A failed print is reported with the status message; success shows nothing.
    if (!printed.ok())
        Ui().ShowMessage(printed.message());
}

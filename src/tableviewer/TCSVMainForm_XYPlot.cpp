// The "XY PLOT" page: the scatter plot of two columns, its options, colour legend and colour
// bar. The plot itself is PlotXY over the table grid; the handlers here read the page's
// controls, call it and show what it made.

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "foundation/ChartHelpers.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/Helpers.h"
#include "foundation/StringGridHelpers.h"
#include "foundation_ui/ControlFit.h"
#include "grid/COLOURS.h"
#include "mapinfo/TabGrid.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/TextCase.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/SystemColors.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStringGridView.h"
#include "platform/forms/TTrackBar.h"
#include "platform/graphics/TCanvas.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/XYPlot.h"

namespace {

// The design's sizes of the page's bars and panels.
constexpr int kTopBarHeight = 92;
// The left record panel's width; its two grid columns below are sized to fit inside it.
constexpr int kRecordPanelWidth = 300;
constexpr int kRightPanelWidth = 220;
constexpr int kRecordNameWidth = 139;
constexpr int kRecordValueWidth = 152;
constexpr int kComboWidth = 140;
// The colour range edits: where they stand in the legend panel, their design width, and the
// room the panel keeps right of them.
constexpr int kRangeEditLeft = 112;
constexpr int kRangeEditWidth = 100;
constexpr int kRangeEditMargin = 8;
// Track bar ranges of the design.
constexpr int kSkipMax = 101;
constexpr int kSkipTicks = 5;
constexpr int kSymbolSizeMax = 100;
constexpr int kDefaultSymbolSize = 4;
// The transparency bar runs from 0 to this percentage.
constexpr int kPercentMax = 100;
// The size and transparency bars tick every tenth of their range: a tick per step puts a
// hundred ticks in ninety pixels, a solid band under the slider.
constexpr int kSizeTicks = 10;
// Cell texts are drawn this far right of and below the cell's corner.
constexpr int kCellTextOffset = 2;
// The legend is cut back to this single row before every plot.
constexpr int kLegendRows = 1;
// The legend's design column width: two columns side by side in the right panel.
constexpr int kLegendColumnWidth = kRightPanelWidth / 2 - 4;
// Room beside the legend's columns for the grid's frame and its vertical scroll bar.
constexpr int kLegendFrameWidth = 24;

// Check boxes are 20 pixels tall; the width is given per caption.
TCheckBox* NewCheck(TComponent* owner, TWinControl* parent, const std::string& name,
                    const std::string& caption, int left, int top, int width) {
    auto* box = Place<TCheckBox>(owner, parent, name, left, top, width, 20);
    box->SetCaption(caption);
    return box;
}

TLabel* NewLabel(TComponent* owner, TWinControl* parent, const std::string& name,
                 const std::string& caption, int left, int top) {
    auto* label = Place<TLabel>(owner, parent, name, left, top, 40, 16);
    label->SetCaption(caption);
    return label;
}

// The position is set after the range so it is applied within the new bounds.
TTrackBar* NewTrack(TComponent* owner, TWinControl* parent, const std::string& name, int left,
                    int top, int width, int min, int max, int position) {
    auto* bar = Place<TTrackBar>(owner, parent, name, left, top, width, 24);
    bar->SetMin(min);
    bar->SetMax(max);
    bar->SetPosition(position);
    return bar;
}

void ShowHintText(TControl* control, const std::string& hint) {
    control->SetHint(hint);
    control->SetShowHint(true);
}

}  // namespace

// Lays out three rows of controls in the top bar. The record panel on the left and the legend
// panel on the right both start hidden. The chart takes the remaining room. Event wiring is done
// separately in WireXYPlotPage, once the whole form exists.
void TCSVMainForm::BuildXYPlotPage() {
    TabSheetXYPlot = AddPage("TabSheetXYPlot", "XY PLOT");
    auto* bar = Place<TPanel>(this, TabSheetXYPlot, "PanelXYPlotTop", 0, 0, 1000, kTopBarHeight);
    bar->SetAlign(alTop);
    bar->SetBevelOuter(bvNone);
    // Drop-down-list style allows only listed items, so ItemIndex is the chosen column, or -1 when
    // none is chosen.
    auto combo = [this, bar](const std::string& name, int left, int top) {
        auto* c = Place<TComboBox>(this, bar, name, left, top, kComboWidth, 22);
        c->SetStyle(csDropDownList);
        return c;
    };
    // First row: the columns.
    LabelX = NewLabel(this, bar, "LabelX", "X:", 4, 8);
    ShowHintText(LabelX, "Click to squish X axis, shift+click to expand, ctrl+click to reset");
    ComboBoxX = combo("ComboBoxX", 24, 4);
    LabelSwapXY = NewLabel(this, bar, "LabelSwapXY", "-><-", 168, 8);
    ShowHintText(LabelSwapXY, "Swap X and Y Axis selections");
    LabelY = NewLabel(this, bar, "LabelY", "Y:", 200, 8);
    ShowHintText(LabelY, "Click to squish Y axis, shift+click to expand, ctrl+click to reset");
    ComboBoxY = combo("ComboBoxY", 220, 4);
    NewLabel(this, bar, "LabelLine", "Line:", 368, 8);
    ComboBoxLine = combo("ComboBoxLine", 400, 4);
    NewLabel(this, bar, "LabelLinkCol", "Link Col:", 548, 8);
    ComboBoxLinkCol = combo("ComboBoxLinkCol", 600, 4);
    ButtonGo = Place<TButton>(this, bar, "ButtonGo", 750, 2, 60, 25);
    ButtonGo->SetCaption("&Go!");
    NewLabel(this, bar, "LabelSkip", "Skip:", 820, 8);
    TrackBarSkip = NewTrack(this, bar, "TrackBarSkip", 852, 4, 140, 1, kSkipMax, 1);
    TrackBarSkip->SetFrequency(kSkipTicks);

    // Second row: colouring and the filter.
    LabelXYColourLabel = NewLabel(this, bar, "LabelXYColourLabel", "Colour By:", 4, 36);
    ShowHintText(LabelXYColourLabel, "Double click to see colour legend");
    ComboBoxColourBy = combo("ComboBoxColourBy", 66, 32);
    CheckBoxColByDistinct =
        NewCheck(this, bar, "CheckBoxColByDistinct", "Use Distinct", 210, 34, 90);
    // Hidden and placed at the same spot as Invert; XYPlotOptionsFromPage still reads its state.
    CheckBoxColByDistinct->SetVisible(false);
    CheckBoxInvertColour = NewCheck(this, bar, "CheckBoxInvertColour", "Invert", 210, 34, 60);
    CheckBoxFilter = NewCheck(this, bar, "CheckBoxFilter", "Filter", 276, 34, 56);
    ComboBoxFilter = combo("ComboBoxFilter", 334, 32);
    CheckBoxUnSotrFilter = NewCheck(this, bar, "CheckBoxUnSotrFilter", "Un Sorted", 480, 34, 84);
    CheckBoxHighlight = NewCheck(this, bar, "CheckBoxHighlight", "Highlight", 566, 34, 80);
    CheckBoxTrendLine = NewCheck(this, bar, "CheckBoxTrendLine", "Y = mX +  C", 650, 34, 96);
    ButtonXYTrendLine = Place<TButton>(this, bar, "ButtonXYTrendLine", 750, 30, 60, 25);
    ButtonXYTrendLine->SetCaption("Y=mX+ C");
    ButtonXYTrendLine->SetVisible(false);
    ButtonClearChart1 = Place<TButton>(this, bar, "ButtonClearChart1", 820, 30, 120, 25);
    ButtonClearChart1->SetCaption("Toggle Titles etc.");
    LabelXYPlotLabel = NewLabel(this, bar, "LabelXYPlotLabel", "Label:", 950, 36);
    ShowHintText(LabelXYPlotLabel, "Double click to save chart");
    TFont link = LabelXYPlotLabel->Font();
    link.Underline = true;
    LabelXYPlotLabel->SetFont(link);
    LabelXYPlotLabel->SetCursor(crHandPoint);

    // Third row: the look of the points and the axes.
    ComboBoxSymbolStyle = combo("ComboBoxSymbolStyle", 4, 62);
    ComboBoxSymbolStyle->SetWidth(110);
    // ComboBoxSymbolStyleChange casts the item index directly to TSeriesPointerStyle, so the order
    // of these items decides which style each one picks.
    ComboBoxSymbolStyle->Items()->SetCommaText(
        "Square,Cyrcle,Triangle,\"Down Triangle\",Cross,\"Diagonal Ooss\",Star,Diamond,"
        "\"Small Dot\",Nothing,\"Left Triangle\",\"Right Triangle\",Hexagon");
    ComboBoxSymbolStyle->SetItemIndex(0);
    NewLabel(this, bar, "LabelWidth", "Width:", 120, 66);
    TrackBarX =
        NewTrack(this, bar, "TrackBarX", 160, 62, 90, 1, kSymbolSizeMax, kDefaultSymbolSize);
    NewLabel(this, bar, "LabelHeight", "Height:", 254, 66);
    TrackBarY =
        NewTrack(this, bar, "TrackBarY", 298, 62, 90, 1, kSymbolSizeMax, kDefaultSymbolSize);
    CheckBoxLockXYSize = NewCheck(this, bar, "CheckBoxLockXYSize", "Lock", 392, 64, 52);
    CheckBoxTrans = NewCheck(this, bar, "CheckBoxTrans", "Trans", 446, 64, 56);
    TrackBarTrans = NewTrack(this, bar, "TrackBarTrans", 502, 62, 80, 0, kPercentMax, 0);
    // Enabled only while Trans is checked (see CheckBoxShowLabelsClick).
    TrackBarTrans->SetEnabled(false);
    for (TTrackBar* track : {TrackBarX, TrackBarY, TrackBarTrans})
        track->SetFrequency(kSizeTicks);
    CheckBoxShowLabels = NewCheck(this, bar, "CheckBoxShowLabels", "Show Labels", 586, 64, 96);
    CheckBoxInvertX = NewCheck(this, bar, "CheckBoxInvertX", "Invert X", 684, 64, 72);
    CheckBoxXLog = NewCheck(this, bar, "CheckBoxXLog", "Log", 756, 64, 44);
    CheckBoxInvertY = NewCheck(this, bar, "CheckBoxInvertY", "Invert Y", 802, 64, 72);
    CheckBoxYLog = NewCheck(this, bar, "CheckBoxYLog", "Log", 874, 64, 44);
    CheckBoxSquareMap = NewCheck(this, bar, "CheckBoxSquareMap", "1:1", 920, 64, 44);
    ShowHintText(CheckBoxSquareMap, "Force 1:1 aspect ratio");
    CheckBoxXYPlotFixAxis = NewCheck(this, bar, "CheckBoxXYPlotFixAxis", "Fix", 966, 64, 44);
    ShowHintText(CheckBoxXYPlotFixAxis, "Fix Chart Axis");

    // The record of a clicked point, at the left.
    PanelXYPloLLeft = Place<TPanel>(this, TabSheetXYPlot, "PanelXYPloLLeft", 0, kTopBarHeight,
                                    kRecordPanelWidth, 400);
    PanelXYPloLLeft->SetAlign(alLeft);
    PanelXYPloLLeft->SetBevelOuter(bvNone);
    PanelXYPloLLeft->SetVisible(false);
    auto* recordBar =
        Place<TPanel>(this, PanelXYPloLLeft, "PanelXYPlotRecordBar", 0, 0, kRecordPanelWidth, 56);
    recordBar->SetAlign(alTop);
    recordBar->SetBevelOuter(bvNone);
    NewLabel(this, recordBar, "LabelDataPoint", "Data Point", 4, 4);
    ButtonUpdateCSVDataPoint =
        Place<TButton>(this, recordBar, "ButtonUpdateCSVDataPoint", 4, 26, 150, 25);
    ButtonUpdateCSVDataPoint->SetCaption("Update CSV Data Grid");
    Button10 = Place<TButton>(this, recordBar, "Button10", 160, 26, 110, 25);
    Button10->SetCaption("Undo Update");
    StringGridItem = Place<TStringGridView>(this, PanelXYPloLLeft, "StringGridItem", 0, 56,
                                            kRecordPanelWidth, 300);
    StringGridItem->SetAlign(alClient);
    TStringGrid* item = StringGridItem->Grid();
    item->SetColCount(2);
    item->SetFixedCols(0);
    item->SetFixedRows(0);
    item->SetColWidth(0, kRecordNameWidth);
    item->SetColWidth(1, kRecordValueWidth);
    item->SetOptions(item->Options() | goEditing);
    item->DefaultDrawing = false;
    item->Tag = -2;

    // Colour legend and colour bar, at the right.
    PanelXYPlotRight = Place<TPanel>(this, TabSheetXYPlot, "PanelXYPlotRight", 700, kTopBarHeight,
                                     kRightPanelWidth, 400);
    PanelXYPlotRight->SetAlign(alRight);
    PanelXYPlotRight->SetBevelOuter(bvNone);
    // Shown by ComboBoxXChange once a colour column is chosen, and toggled by double-clicking the
    // "Colour By:" label.
    PanelXYPlotRight->SetVisible(false);
    auto* rangeBar =
        Place<TPanel>(this, PanelXYPlotRight, "PanelXYPlotRange", 0, 0, kRightPanelWidth, 118);
    rangeBar->SetAlign(alTop);
    rangeBar->SetBevelOuter(bvNone);
    LabelColourBy = NewLabel(this, rangeBar, "LabelColourBy", "", 4, 2);
    NewLabel(this, rangeBar, "LabelColMin", "Min Colour Value:", 4, 22);
    EditColMinVal =
        Place<TEdit>(this, rangeBar, "EditColMinVal", kRangeEditLeft, 20, kRangeEditWidth, 22);
    NewLabel(this, rangeBar, "LabelColMax", "Max Colour Value:", 4, 48);
    EditColMaxVal =
        Place<TEdit>(this, rangeBar, "EditColMaxVal", kRangeEditLeft, 46, kRangeEditWidth, 22);
    Button24 = Place<TButton>(this, rangeBar, "Button24", 4, 74, 60, 25);
    Button24->SetCaption("Reset");
    Button25 = Place<TButton>(this, rangeBar, "Button25", 70, 74, 60, 25);
    Button25->SetCaption("Clear");
    ButtonSaveColourBar = Place<TButton>(this, rangeBar, "ButtonSaveColourBar", 4, 100, 120, 18);
    ButtonSaveColourBar->SetCaption("Save Colour Bar");
    StringGridXYPlotLegend = Place<TStringGridView>(
        this, PanelXYPlotRight, "StringGridXYPlotLegend", 0, 118, kRightPanelWidth, 140);
    StringGridXYPlotLegend->SetAlign(alTop);
    TStringGrid* legend = StringGridXYPlotLegend->Grid();
    legend->SetColCount(2);
    legend->SetRowCount(kLegendRows);
    legend->SetFixedCols(0);
    legend->SetFixedRows(0);
    legend->DefaultDrawing = false;
    legend->SetDefaultColWidth(kLegendColumnWidth);
    MemoUnits = Place<TMemo>(this, PanelXYPlotRight, "MemoUnits", 0, 340, kRightPanelWidth, 40);
    MemoUnits->SetAlign(alBottom);
    MemoUnits->SetText("Units Label");
    ChartColourBar =
        Place<TChartView>(this, PanelXYPlotRight, "ChartColourBar", 0, 258, kRightPanelWidth, 200);
    ChartColourBar->SetAlign(alClient);
    TChart* colourBar = ChartColourBar->Chart();
    colourBar->Title.Caption = "Colour Bar";
    colourBar->Legend.Visible = false;
    // The hidden bottom axis is fixed at 0 to ColourBarLength, and the bar series is drawn against
    // the right axis.
    colourBar->BottomAxis.SetMinMax(0, COLOURS::ColourBarLength);
    colourBar->BottomAxis.Visible = false;
    colourBar->LeftAxis.Visible = false;
    colourBar->Foot.Caption = "Units Label";
    HorizBarSeries2 = colourBar->AddNewSeries<THorizBarSeries>();
    HorizBarSeries2->VertAxis = aRightAxis;
    HorizBarSeries2->ShowInLegend = false;

    // Aligned to the client area, so the chart takes whatever the top bar and side panels leave.
    Chart1 = Place<TChartView>(this, TabSheetXYPlot, "Chart1", 300, kTopBarHeight, 500, 300);
    Chart1->SetAlign(alClient);
    Chart1->SetCursor(crCross);
    TChart* chart = Chart1->Chart();
    chart->Title.Caption = "X Y Plot";
    chart->Legend.Visible = false;
    chart->BottomAxis.Title = "X";
    chart->LeftAxis.Title = "Y";
    Series1 = chart->AddNewSeries<TPointSeries>();
    Series1->MarksVisible = false;
    Series1->Pointer.Pen.Visible = false;

    XAxisDateFormat = AddMenuItem(this, OptionsMenu, "XAxisDateFormat", "X Axis - DateFormat");
    // The checked state is read as dateX for every plot.
    XAxisDateFormat->SetAutoCheck(true);
}

// The handlers' wiring, run once the whole form exists.
void TCSVMainForm::WireXYPlotPage() {
    // These wrap a member handler into a control's event. change is generic because the controls
    // raising OnChange differ in type.
    auto click = [this](TControl* control, void (TCSVMainForm::*handler)(TObject*)) {
        control->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    };
    auto change = [this](auto* control, void (TCSVMainForm::*handler)(TObject*)) {
        control->OnChange = [this, handler](TObject* s) { (this->*handler)(s); };
    };
    // These controls replot straight away. The column combos go through ComboBoxXChange, which
    // replots only when auto update is checked.
    click(ButtonGo, &TCSVMainForm::ButtonGoClick);
    click(CheckBoxInvertColour, &TCSVMainForm::ButtonGoClick);
    change(TrackBarSkip, &TCSVMainForm::ButtonGoClick);
    change(ComboBoxFilter, &TCSVMainForm::ButtonGoClick);
    click(CheckBoxTrendLine, &TCSVMainForm::ButtonGoClick);
    change(ComboBoxX, &TCSVMainForm::ComboBoxXChange);
    change(ComboBoxY, &TCSVMainForm::ComboBoxXChange);
    change(ComboBoxLine, &TCSVMainForm::ComboBoxLineChange);
    change(ComboBoxColourBy, &TCSVMainForm::ComboBoxColourByChange);
    click(CheckBoxFilter, &TCSVMainForm::CheckBoxFilterClick);
    click(CheckBoxUnSotrFilter, &TCSVMainForm::CheckBoxFilterClick);
    // Symbol size, labels, lock and transparency only restyle the existing series through
    // CheckBoxShowLabelsClick; they never replot.
    for (TCheckBox* box : {CheckBoxShowLabels, CheckBoxLockXYSize, CheckBoxTrans})
        click(box, &TCSVMainForm::CheckBoxShowLabelsClick);
    for (TTrackBar* track : {TrackBarX, TrackBarY, TrackBarTrans})
        change(track, &TCSVMainForm::CheckBoxShowLabelsClick);
    for (TCheckBox* box : {CheckBoxInvertX, CheckBoxInvertY, CheckBoxXLog, CheckBoxYLog})
        click(box, &TCSVMainForm::CheckBoxInvertYClick);
    click(CheckBoxSquareMap, &TCSVMainForm::CheckBoxSquareMapClick);
    click(CheckBoxXYPlotFixAxis, &TCSVMainForm::CheckBoxXYPlotFixAxisClick);
    change(ComboBoxSymbolStyle, &TCSVMainForm::ComboBoxSymbolStyleChange);
    change(EditColMinVal, &TCSVMainForm::EditColMinValChange);
    change(EditColMaxVal, &TCSVMainForm::EditColMinValChange);
    click(Button24, &TCSVMainForm::Button24Click);
    click(Button25, &TCSVMainForm::Button25Click);
    click(ButtonClearChart1, &TCSVMainForm::ButtonClearChart1Click);
    click(ButtonXYTrendLine, &TCSVMainForm::ButtonXYTrendLineClick);
    LabelSwapXY->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        LabelSwapXYMouseDown(s, b, sh, x, y);
    };
    LabelXYColourLabel->OnDblClick = [this](TObject* s) { LabelXYColourLabelDblClick(s); };
    change(MemoUnits, &TCSVMainForm::MemoUnitsChange);
    click(ButtonSaveColourBar, &TCSVMainForm::ButtonSaveColourBarClick);
    LabelXYPlotLabel->OnDblClick = [this](TObject* s) { LabelXYPlotLabelDblClick(s); };
    StringGridXYPlotLegend->Grid()->OnDrawCell = [this](TObject* s, int c, int r, TRect rect,
                                                        TGridDrawState st) {
        StringGridXYPlotLegendDrawCell(s, c, r, rect, st);
    };
    WireRecordEditor();
    BuildChartMenu();
}

// Combo indexes serve directly as grid column numbers, with -1 for none. firstDataRow is the spin
// value less one, so a spin of 2 gives row index 1.
XYPlotOptions TCSVMainForm::XYPlotOptionsFromPage() const {
    XYPlotOptions o;
    o.xColumn = ComboBoxX->ItemIndex();
    o.yColumn = ComboBoxY->ItemIndex();
    o.lineColumn = ComboBoxLine->ItemIndex();
    o.colourColumn = ComboBoxColourBy->ItemIndex();
    o.xName = ComboBoxX->Text();
    o.yName = ComboBoxY->Text();
    o.colourName = ComboBoxColourBy->Text();
    o.firstDataRow = CSpinEditFirstData->Value() - 1;
    o.step = TrackBarSkip->Position();
    o.dateX = XAxisDateFormat->Checked();
    o.filter = CheckBoxFilter->Checked();
    o.unsorted = CheckBoxUnSotrFilter->Checked();
    o.highlight = CheckBoxHighlight->Checked();
    const int chosen = ComboBoxFilter->ItemIndex();
    if (chosen >= 0) {
        o.filterChosen = true;
        o.filterText = ComboBoxFilter->Items()->Strings(chosen);
        // Filter items and XYFilterRows are built in the same sorted order, so the combo index
        // selects the item's row range. When RowsOfItem returns null, the row bounds keep their
        // XYPlotOptions defaults.
        if (const RowRange* rows = RowsOfItem(XYFilterRows, chosen)) {
            o.filterFirstRow = rows->First;
            o.filterLastRow = rows->Last;
        }
    }
    o.rainbow = CheckBoxCLUTRainBow->Checked();
    o.invertColours = CheckBoxInvertColour->Checked();
    o.distinct = CheckBoxColByDistinct->Checked();
    o.rangeMode = ColourRangeMode;
    o.minText = EditColMinVal->Text();
    o.maxText = EditColMaxVal->Text();
    // No selection falls back to style 0, the first listed item.
    o.pointerStyle = ComboBoxSymbolStyle->ItemIndex() < 0 ? 0 : ComboBoxSymbolStyle->ItemIndex();
    o.showLabels = CheckBoxShowLabels->Checked();
    o.symbolWidth = TrackBarX->Position();
    o.symbolHeight = TrackBarY->Position();
    return o;
}

namespace {

// The value column as wide as its longest value ("1000003430000.1" whole), never narrower
// than the design; the right panel widens with the legend as it does with the range edits.
void FitXYLegend(TStringGrid& legend, TPanel& panel) {
    // Fits column 0 and then floors it at the design width. The panel only grows here: columns of
    // 160 and 106 plus 24 of frame give 290, which widens a 220 panel.
    FitGridColumn(&legend, 0, 0, 0);
    legend.SetColWidth(0, std::max(legend.ColWidths(0), kLegendColumnWidth));
    panel.SetWidth(
        std::max(panel.Width(), legend.ColWidths(0) + legend.ColWidths(1) + kLegendFrameWidth));
}

}  // namespace

void TCSVMainForm::ButtonGoClick(TObject* Sender) {
    // Set while X and Y are swapped, so their change events do not plot before the swap is
    // complete.
    if (PlotHeldOff)
        return;
    Memo1->Lines()->Add("Starting,Plot XY");
    const auto start = std::chrono::steady_clock::now();
    TChart* chart = Chart1->Chart();
    // The trend line and legend are cleared even when the page is not showing, in which case
    // nothing is plotted afterwards.
    RemoveTrendLine(chart);
    TStringGrid* legend = StringGridXYPlotLegend->Grid();
    legend->SetRowCount(kLegendRows);
    legend->Rows[0].Assign(std::vector<std::string>{"", ""});
    chart->View3D = false;
    if (PageControl1->ActivePage() != TabSheetXYPlot)
        return;
    // The table is refreshed from the grid before the options are read. A missing column, or one
    // beyond the grid, ends the call with the chart cleared of its trend line.
    RefreshTableFromGrid();
    const XYPlotOptions options = XYPlotOptionsFromPage();
    if (options.xColumn < 0 || options.yColumn < 0 ||
        options.xColumn >= StringGrid->Grid()->ColCount() ||
        options.yColumn >= StringGrid->Grid()->ColCount())
        return;
    {
        TBusyCursor busy;
        // The list is cleared first and then replaced by the rows the plot actually drew.
        PlottedRows.clear();
        XYPlotResult result = PlotXY(options, *StringGrid->Grid(), Table.get(), *chart, *Series1,
                                     DistinctCache{DistinctValues, DistinctColumn});
        PlottedRows = std::move(result.plottedRows);
        if (result.coloured) {
            // Mode 0 means the range follows the data. Switching to mode 1 while writing makes
            // EditColMinValChange only whiten each edit, instead of entering mode 2 and
            // replotting. Mode 0 is then restored. In mode 2 the typed range is kept.
            if (ColourRangeMode == 0) {
                ColourRangeMode = 1;
                EditColMinVal->SetText(result.minText);
                EditColMaxVal->SetText(result.maxText);
                ColourRangeMode = 0;
            }
            // The edits are widened first, then the legend may widen the panel further; each step
            // only grows it past the width set before.
            FitColourRangeEdits(result.widestText);
            FillXYLegendGrid(result, *legend);
            FitXYLegend(*legend, *PanelXYPlotRight);
            LabelColourBy->SetCaption(options.colourName);
            result.colours->DrawPlotColourBar(HorizBarSeries2, std::nullopt);
        }
        if (CheckBoxTrendLine->Checked())
            AddTrendLine(chart);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Text longer than the buffer is cut off by snprintf rather than overrunning it.
    char line[64];
    std::snprintf(line, sizeof line, "EXEC_TIME(sec), %9.3f, COLOURING: %s", seconds,
                  options.colourColumn < 0 ? "Single" : "MULTI");
    Memo1->Lines()->Add(line);
    Memo1->Lines()->Add("Ended,FormShow,,,,*****");
}

// Sizes both edits to the widest of the plot's widest text and their current texts, never below
// the design width. The panel becomes the larger of its design width and the edit's right edge: a
// width of 150 gives 112 + 150 + 8 = 270.
void TCSVMainForm::FitColourRangeEdits(const std::string& widest) {
    // A number longer than its edit scrolls its leading digits out of sight, and what shows
    // ("0000000003E-08") reads as another number.
    const int width = FittedTextWidth(
        *EditColMinVal, {widest, EditColMinVal->Text(), EditColMaxVal->Text()}, kRangeEditWidth);
    for (TEdit* edit : {EditColMinVal, EditColMaxVal})
        edit->SetWidth(width);
    PanelXYPlotRight->SetWidth(
        std::max(kRightPanelWidth, kRangeEditLeft + width + kRangeEditMargin));
}

// Also handles the Y combo. The right panel is shown once a colour column is chosen, but never
// hidden here.
void TCSVMainForm::ComboBoxXChange(TObject* Sender) {
    if (MenuAutoUpdateXYPlot->Checked())
        ButtonGoClick(Sender);
    if (ComboBoxColourBy->ItemIndex() >= 0)
        PanelXYPlotRight->SetVisible(true);
}

void TCSVMainForm::ComboBoxLineChange(TObject* Sender) {
    if (MenuAutoUpdateXYPlot->Checked())
        ButtonGoClick(Sender);
}

// Button24Click always resets the range mode and replots. ComboBoxXChange may then replot a second
// time when auto update is checked.
void TCSVMainForm::ComboBoxColourByChange(TObject* Sender) {
    Button24Click(Sender);
    ComboBoxXChange(Sender);
}

// Only check-box senders are handled. Unchecking replots without the filter. Checking fills the
// filter combo with the Line column's unique values from the first data row onward, without
// replotting; picking a value later replots through ComboBoxFilter's change event.
void TCSVMainForm::CheckBoxFilterClick(TObject* Sender) {
    if (!dynamic_cast<TCheckBox*>(Sender))
        return;
    if (!CheckBoxFilter->Checked()) {
        ButtonGoClick(Sender);
        return;
    }
    const int line = ComboBoxLine->ItemIndex();
    if (line < 0 || line >= StringGrid->Grid()->ColCount())
        return;
    const TStringList column = StringGrid->Grid()->Cols[line].ToList();
    XYFilterValues = UniqueGridValues(column, CSpinEditFirstData->Value() - 1);
    // A sorted list: the values in text order, each with its row range.
    const std::vector<std::string>& texts = XYFilterValues.texts;
    std::vector<std::size_t> order(texts.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Items are ordered by CompareTextIgnoreCase, and stable_sort keeps ties in the order first
    // seen.
    std::stable_sort(order.begin(), order.end(), [&texts](std::size_t a, std::size_t b) {
        return CompareTextIgnoreCase(texts[a], texts[b]) < 0;
    });
    ComboBoxFilter->Clear();
    XYFilterRows.clear();
    for (std::size_t i : order) {
        ComboBoxFilter->Items()->Add(texts[i]);
        // The pointers point into XYFilterValues.rows, so they stay valid only because both are
        // rebuilt together here.
        XYFilterRows.push_back(&XYFilterValues.rows[i]);
    }
}

// Unchecking Trans sets transparency back to 0. Lock disables the height bar and copies the width
// into it, so a width of 7 makes the height 7.
void TCSVMainForm::CheckBoxShowLabelsClick(TObject* Sender) {
    TrackBarTrans->SetEnabled(CheckBoxTrans->Checked());
    if (!CheckBoxTrans->Checked())
        TrackBarTrans->SetPosition(0);
    TrackBarY->SetEnabled(!CheckBoxLockXYSize->Checked());
    if (CheckBoxLockXYSize->Checked())
        TrackBarY->SetPosition(TrackBarX->Position());
    Series1->MarksVisible = CheckBoxShowLabels->Checked();
    Series1->Pointer.HorizSize = TrackBarX->Position();
    Series1->Pointer.VertSize = TrackBarY->Position();
    Series1->Pointer.Transparency = TrackBarTrans->Position();
    KeepSymbolsOffFrame(*Chart1->Chart(), *Series1);
}

// All four axis settings are applied from their boxes each time, whichever box was clicked.
void TCSVMainForm::CheckBoxInvertYClick(TObject* Sender) {
    TChart* chart = Chart1->Chart();
    chart->LeftAxis.Inverted = CheckBoxInvertY->Checked();
    chart->BottomAxis.Inverted = CheckBoxInvertX->Checked();
    chart->LeftAxis.Logarithmic = CheckBoxYLog->Checked();
    chart->BottomAxis.Logarithmic = CheckBoxXLog->Checked();
    chart->Invalidate();
}

// Unchecking makes both axes automatic again, even while Fix is checked.
void TCSVMainForm::CheckBoxSquareMapClick(TObject* Sender) {
    TChart* chart = Chart1->Chart();
    if (CheckBoxSquareMap->Checked()) {
        SetEqualAxes(chart, 0.0f);
    } else {
        chart->LeftAxis.SetAutomatic(true);
        chart->BottomAxis.SetAutomatic(true);
    }
    chart->Invalidate();
}

void TCSVMainForm::CheckBoxXYPlotFixAxisClick(TObject* Sender) {
    TChart* chart = Chart1->Chart();
    const bool automatic = !CheckBoxXYPlotFixAxis->Checked();
    chart->LeftAxis.SetAutomatic(automatic);
    chart->BottomAxis.SetAutomatic(automatic);
    chart->Invalidate();
}

void TCSVMainForm::ComboBoxSymbolStyleChange(TObject* Sender) {
    const int style = ComboBoxSymbolStyle->ItemIndex();
    if (style >= 0)
        Series1->Pointer.Style = static_cast<TSeriesPointerStyle>(style);
    Chart1->Chart()->Invalidate();
}

// Shared by the min and max edits.
void TCSVMainForm::EditColMinValChange(TObject* Sender) {
    auto* edit = dynamic_cast<TEdit*>(Sender);
    if (!edit)
        return;
    // Mode 1 marks text written by ButtonGoClick, so no replot happens. Typing switches to mode 2,
    // greys the edit and replots with the typed range.
    if (ColourRangeMode == 1) {
        edit->SetColor(clWhite);
        return;
    }
    ColourRangeMode = 2;
    edit->SetColor(cl3DLight);
    ButtonGoClick(Sender);
}

// Mode 0 makes the next plot refill the edits with the data's range.
void TCSVMainForm::Button24Click(TObject* Sender) {
    ColourRangeMode = 0;
    ButtonGoClick(Sender);
}

// With no colour column chosen, the next plot uses a single colour.
void TCSVMainForm::Button25Click(TObject* Sender) {
    ComboBoxColourBy->SetItemIndex(-1);
    ButtonGoClick(Sender);
}

// Walls, title and all four axes switch together, following Chart1TitlesShown.
void TCSVMainForm::ButtonClearChart1Click(TObject* Sender) {
    Chart1TitlesShown = !Chart1TitlesShown;
    TChart* chart = Chart1->Chart();
    chart->WallsVisible = Chart1TitlesShown;
    chart->Title.Visible = Chart1TitlesShown;
    for (TChartAxis* axis :
         {&chart->LeftAxis, &chart->BottomAxis, &chart->RightAxis, &chart->TopAxis})
        axis->Visible = Chart1TitlesShown;
    chart->Invalidate();
}

void TCSVMainForm::LabelSwapXYMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                        int X, int Y) {
    // With plotting held off, the swapped combos' change events do nothing. A single plot follows,
    // so X=2 and Y=5 become X=5 and Y=2.
    PlotHeldOff = true;
    const int x = ComboBoxX->ItemIndex();
    ComboBoxX->SetItemIndex(ComboBoxY->ItemIndex());
    ComboBoxY->SetItemIndex(x);
    PlotHeldOff = false;
    ButtonGoClick(Sender);
}

void TCSVMainForm::LabelXYColourLabelDblClick(TObject* Sender) {
    PanelXYPlotRight->SetVisible(!PanelXYPlotRight->Visible());
    // Reapplies 1:1 because toggling the side panel changes the room left for the chart.
    CheckBoxSquareMapClick(Sender);
}

void TCSVMainForm::MemoUnitsChange(TObject* Sender) {
    std::string foot = MemoUnits->Lines()->Text();
    // The memo's lines end in CR LF; the chart separates lines by LF alone.
    std::string lines;
    // "m/s\r\nK\r\n" becomes "m/s\nK" once CRs and trailing LFs are removed.
    for (char c : foot) {
        if (c != '\r')
            lines += c;
    }
    while (!lines.empty() && lines.back() == '\n')
        lines.pop_back();
    ChartColourBar->Chart()->Foot.Caption = lines;
    ChartColourBar->Chart()->Invalidate();
}

void TCSVMainForm::ButtonXYTrendLineClick(TObject* Sender) {
    AddTrendLine(Chart1->Chart());
}

void TCSVMainForm::StringGridXYPlotLegendDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                                                  TGridDrawState State) {
    TStringGrid* grid = StringGridXYPlotLegend->Grid();
    TCanvas* canvas = grid->Canvas();
    if (!canvas)
        return;
    // Every row from FixedRows onward is coloured by column 1's text read as an integer, or 0 when
    // it isn't one. The text is drawn in a contrasting colour, and the brush is restored
    // afterwards.
    const TColor previous = canvas->Brush.Color;
    if (ARow >= grid->FixedRows()) {
        const TColor colour = static_cast<TColor>(TextToIntDef(grid->CellView(1, ARow), 0));
        canvas->Brush.Color = colour;
        canvas->Font.Color = ContrastColour(colour);
    }
    canvas->FillRect(Rect);
    canvas->TextRect(Rect, Rect.Left + kCellTextOffset, Rect.Top + kCellTextOffset,
                     grid->Cell(ACol, ARow));
    canvas->Brush.Color = previous;
}

// The "Multi XY Plot" page: one chart per chosen column, each the X/Y plot coloured by that
// column, stacked top to bottom; a click marks the location in every chart and shows the
// record. The points come from FillMultiXYSeries over the loaded table.

#include <cstdio>

#include "foundation/ChartHelpers.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/Helpers.h"
#include "foundation/RowRange.h"
#include "mapinfo/TabGrid.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStringGridView.h"
#include "platform/forms/TTrackBar.h"
#include "platform/graphics/TCanvas.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/XYChart.h"
#include "tableviewer/tools/MultiXY.h"

namespace {

// Width of the left panel that holds the option bar and the item list; the chart panel starts at
// this x.
constexpr int kListPanelWidth = 220;
constexpr int kRecordPanelWidth = 260;
constexpr int kColourBarHeight = 220;
constexpr int kListColumns = 4;
// Top of the symbol size track bar, whose range runs from 1 up to this value.
constexpr int kSizeMax = 50;
constexpr int kDefaultSize = 6;
constexpr int kCellTextOffset = 2;
constexpr TColor kMarkerColour = clBlack;
// Default handed to the text-to-number parsers: a result equal to it is taken as "not a number",
// so text that fails to parse is left alone.
constexpr float kNoLabelValue = -99999.0f;

}  // namespace

// Lays out three areas: the item list with its options on the left, a record panel on the right
// that stays hidden until a point is clicked, and the client panel that receives the stacked
// charts. It ends by wiring the events.
void TCSVMainForm::BuildMultiXYPage() {
    TabSheetMultiXY = AddPage("TabSheetMultiXY", "Multi XY Plot");
    auto* left =
        Place<TPanel>(this, TabSheetMultiXY, "PanelMultiXYList", 0, 0, kListPanelWidth, 600);
    left->SetAlign(alLeft);
    left->SetBevelOuter(bvNone);
    auto* bar = Place<TPanel>(this, left, "PanelMultiXYOptions", 0, 0, kListPanelWidth, 176);
    bar->SetAlign(alTop);
    bar->SetBevelOuter(bvNone);
    ComboBox1 = Place<TComboBox>(this, bar, "ComboBox1", 4, 4, 100, 22);
    ComboBox1->SetHint("Auto Select Items");
    ComboBox1->SetShowHint(true);
    // The first entry is empty, and ComboBox1Change ignores empty text, so picking it leaves the
    // current selection as it is.
    ComboBox1->Items()->SetCommaText("\"\",phz,rho,%diff,obs,mod,(Z),(err)");
    ButtonGoMultiXY = Place<TButton>(this, bar, "ButtonGoMultiXY", 108, 2, 106, 25);
    ButtonGoMultiXY->SetCaption("Plot Multi XY");
    TrackBarMultiXYSize = Place<TTrackBar>(this, bar, "TrackBarMultiXYSize", 4, 30, 200, 24);
    TrackBarMultiXYSize->SetMin(1);
    TrackBarMultiXYSize->SetMax(kSizeMax);
    TrackBarMultiXYSize->SetPosition(kDefaultSize);
    CheckBoxAbs = Place<TCheckBox>(this, bar, "CheckBoxAbs", 4, 58, 200, 20);
    CheckBoxAbs->SetCaption("Absolute Value Colouring");
    CheckBoxAbs->SetChecked(true);
    CheckBoxMultiXYDefaultRanges =
        Place<TCheckBox>(this, bar, "CheckBoxMultiXYDefaultRanges", 4, 80, 200, 20);
    CheckBoxMultiXYDefaultRanges->SetCaption("Default IP Data Ranges");
    CheckBoxMultiXYDefaultRanges->SetHint(
        "Inverted colour for resistivity, \xC2\xB1"
        "20 for %diff, \xC2\xB1"
        "4 for Z Score");
    CheckBoxMultiXYDefaultRanges->SetShowHint(true);
    CheckBoxMultiXYDefaultRanges->SetChecked(true);
    CheckBoxFilterMultiXY = Place<TCheckBox>(this, bar, "CheckBoxFilterMultiXY", 4, 104, 60, 20);
    CheckBoxFilterMultiXY->SetCaption("Filter");
    ComboBoxFilterMultiXY = Place<TComboBox>(this, bar, "ComboBoxFilterMultiXY", 66, 102, 140, 22);
    ComboBoxFilterMultiXY->SetStyle(csDropDownList);
    ButtonShowFirstChart = Place<TButton>(this, bar, "ButtonShowFirstChart", 4, 130, 120, 25);
    ButtonShowFirstChart->SetCaption("Show First Chart");
    ButtonShowFirstChart->SetVisible(false);
    // The list fills the rest of the left panel under the 176-pixel option bar. Multi-select lets
    // several items be plotted at once, one chart each.
    ListBoxMultiXY = Place<TListBox>(this, left, "ListBoxMultiXY", 0, 176, kListPanelWidth, 400);
    ListBoxMultiXY->SetAlign(alClient);
    ListBoxMultiXY->SetMultiSelect(true);
    ListBoxMultiXY->SetColumns(kListColumns);

    PanelMultiXYPlotLeft = Place<TPanel>(this, TabSheetMultiXY, "PanelMultiXYPlotLeft", 700, 0,
                                         kRecordPanelWidth, 600);
    PanelMultiXYPlotLeft->SetAlign(alRight);
    PanelMultiXYPlotLeft->SetBevelOuter(bvNone);
    PanelMultiXYPlotLeft->SetVisible(false);
    Chart3 = Place<TChartView>(this, PanelMultiXYPlotLeft, "Chart3", 0, 380, kRecordPanelWidth,
                               kColourBarHeight);
    Chart3->SetAlign(alBottom);
    Chart3->SetVisible(false);
    TChart* bar3 = Chart3->Chart();
    bar3->Legend.Visible = false;
    bar3->BottomAxis.Visible = false;
    bar3->LeftAxis.Visible = false;
    // Both bar series sit on the right axis because the bottom and left axes are hidden. Series4
    // stays out of the legend and is cleared each time a colour bar is drawn.
    HorizBarSeries1 = bar3->AddNewSeries<THorizBarSeries>();
    HorizBarSeries1->VertAxis = aRightAxis;
    Series4 = bar3->AddNewSeries<THorizBarSeries>();
    Series4->VertAxis = aRightAxis;
    Series4->ShowInLegend = false;
    StringGridMultiXYItem = Place<TStringGridView>(
        this, PanelMultiXYPlotLeft, "StringGridMultiXYItem", 0, 0, kRecordPanelWidth, 380);
    StringGridMultiXYItem->SetAlign(alClient);
    TStringGrid* item = StringGridMultiXYItem->Grid();
    item->SetColCount(2);
    item->SetFixedCols(0);
    item->SetFixedRows(0);
    // Two columns, one for the label and one for the value, each about half the panel wide.
    item->SetDefaultColWidth(kRecordPanelWidth / 2 - 4);

    PanelMultiXY =
        Place<TPanel>(this, TabSheetMultiXY, "PanelMultiXY", kListPanelWidth, 0, 480, 600);
    PanelMultiXY->SetAlign(alClient);
    PanelMultiXY->SetBevelOuter(bvNone);
    PanelMultiXY->SetColor(clWhite);

    // Every option that changes what is plotted shares this one handler, so any change redraws all
    // the selected charts at once.
    auto plot = [this](TObject* s) { ButtonGoMultiXYClick(s); };
    ButtonGoMultiXY->OnClick = plot;
    ListBoxMultiXY->OnClick = plot;
    CheckBoxAbs->OnClick = plot;
    CheckBoxMultiXYDefaultRanges->OnClick = plot;
    ComboBoxFilterMultiXY->OnChange = plot;
    ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
    CheckBoxFilterMultiXY->OnClick = [this](TObject* s) { CheckBoxFilterMultiXYClick(s); };
    TrackBarMultiXYSize->OnChange = [this](TObject* s) { TrackBarMultiXYSizeChange(s); };
    ButtonShowFirstChart->OnClick = [this](TObject* s) { ButtonShowFirstChartClick(s); };
    item->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
        StringGridMultiXYItemDrawCell(s, c, r, rect, st);
    };
    item->OnDblClick = [this](TObject* s) { StringGridMultiXYItemDblClick(s); };
    ListBoxMultiXY->OnDblClick = [this](TObject* s) { ListBoxYDblClick(s); };
    ListBoxMultiXY->OnKeyDown = [this](TObject* s, std::uint16_t& k, TShiftState sh) {
        ListBoxYSecondAxisKeyDown(s, k, sh);
    };
}

// Makes a hidden chart in the plot panel, with its marker series added before its data series. The
// holder lives in a unique_ptr, so the returned reference stays valid when the vector grows later.
// Its Tag records its position in the item list.
XYChart& TCSVMainForm::NewMultiXYChart(int index) {
    auto holder = std::make_unique<XYChart>();
    holder->Chart = new TChartView(this);
    holder->Chart->SetParent(PanelMultiXY);
    holder->Chart->SetVisible(false);
    TChart* chart = holder->Chart->Chart();
    KeepDataOffFrame(*chart);
    holder->MarkerSeries = chart->AddNewSeries<TPointSeries>();
    holder->DataSeries = chart->AddNewSeries<TPointSeries>();
    holder->Colours = std::make_unique<PlotColours>();
    chart->Tag = index;
    MultiXYCharts.push_back(std::move(holder));
    return *MultiXYCharts.back();
}

void TCSVMainForm::ButtonGoMultiXYClick(TObject* Sender) {
    // MultiXYHeldOff is set while SelectMultiXYItems changes the selection, so a call that arrives
    // during that loop returns at once.
    if (MultiXYHeldOff || !Table)
        return;
    RefreshTableFromGrid();
    const int x = ComboBoxX->ItemIndex();
    const int y = ComboBoxY->ItemIndex();
    const int columns = StringGrid->Grid()->ColCount();
    // The X and Y indices must both name existing grid columns, or nothing is redrawn.
    if (x < 0 || y < 0 || x >= columns || y >= columns)
        return;
    // The spin edit counts from 1 and rows count from 0: a first-data value of 3 starts at row 2.
    // The end bound is exclusive.
    int first = CSpinEditFirstData->Value() - 1;
    int end = Table->rowCount;
    for (const auto& holder : MultiXYCharts)
        holder->Chart->SetVisible(false);
    // A later, wider table brings more items than the holders made at the first plot.
    while (static_cast<int>(MultiXYCharts.size()) < ListBoxMultiXY->Count())
        NewMultiXYChart(static_cast<int>(MultiXYCharts.size()));
    MultiXYColourOptions colourOptions;
    colourOptions.rainbow = CheckBoxCLUTRainBow->Checked();
    colourOptions.absolute = CheckBoxAbs->Checked();
    colourOptions.defaultRanges = CheckBoxMultiXYDefaultRanges->Checked();
    const std::string iniBase = Table->folder + Table->baseName;
    XYWindowIniFile = iniBase + "_XY_window.pos.ini";
    // Dividing by at least 1 avoids division by zero when nothing is selected. For example, a
    // 600-pixel panel with 3 selected items gives each chart 200 pixels.
    const int k = std::max(ListBoxMultiXY->SelCount(), 1);
    const int height = PanelMultiXY->ClientHeight() / k;
    int top = 0;
    const int style = std::max(ComboBoxSymbolStyle->ItemIndex(), 0);
    const int size = TrackBarMultiXYSize->Position();
    for (int i = 0; i < ListBoxMultiXY->Count(); ++i) {
        if (!ListBoxMultiXY->Selected(i))
            continue;
        // A holder's index equals its item's list index, which the growth loop above guarantees.
        XYChart& h = *MultiXYCharts[static_cast<std::size_t>(i)];
        h.Plotted = true;
        TChartView* view = h.Chart;
        // Each chart gets its top before taking alTop, so the selected charts stack in list order.
        view->SetBounds(0, top, PanelMultiXY->ClientWidth(), height);
        top += height;
        view->SetAlign(alTop);
        view->SetVisible(true);
        TChart* chart = view->Chart();
        chart->BottomAxis.Title = ComboBoxX->Text();
        chart->LeftAxis.Title = ComboBoxY->Text();
        chart->Title.Caption = ListBoxMultiXY->Items()->Strings(i);
        chart->View3D = false;
        chart->LeftAxis.Inverted = CheckBoxInvertY->Checked();
        chart->Legend.Visible = false;
        chart->Color = clWhite;
        chart->Tag = i;
        // The view itself is passed, not the chart, because MultiXYChartDblClick only acts on a
        // TChartView.
        chart->OnDblClick = [this, view](TObject*) { MultiXYChartDblClick(view); };
        CarryChartMenu(view);
        h.MarkerSeries->Tag = 0;
        h.MarkerSeries->Pointer.Style = static_cast<TSeriesPointerStyle>(style);
        h.MarkerSeries->Pointer.HorizSize = size + kMarkerExtraSize;
        h.MarkerSeries->Pointer.VertSize = size + kMarkerExtraSize;
        // The data series' Tag is its chart index. ShowMultiXYColourBar reads it back to find
        // which holder's colours to draw.
        h.DataSeries->Tag = i;
        h.DataSeries->Pointer.Style = static_cast<TSeriesPointerStyle>(style);
        h.DataSeries->Pointer.HorizSize = size;
        h.DataSeries->Pointer.VertSize = size;
        h.DataSeries->Pointer.Pen.Visible = false;
        h.DataSeries->OnClick = [this](TChartSeries* s, int index, TMouseButton b, TShiftState sh,
                                       int px,
                                       int py) { Series1ClickPointer(s, index, b, sh, px, py); };
    }
    const int chosen = ComboBoxFilterMultiXY->ItemIndex();
    // A chosen filter item replaces the row range with that item's rows, with end kept exclusive:
    // First 10 and Last 19 give rows 10 to 19. The position file of the XY window is also named
    // after the item.
    if (CheckBoxFilterMultiXY->Checked() && chosen >= 0) {
        if (const RowRange* rows = RowsOfItem(MultiXYFilterRows, chosen)) {
            first = rows->First;
            end = rows->Last + 1;
        }
        XYWindowIniFile = iniBase +
                          CleanFileNamePart(ComboBoxFilterMultiXY->Items()->Strings(chosen)) +
                          "_XY_window.pos.ini";
    }
    // Gathers every holder still marked as plotted into one list, so a single pass over the rows
    // fills all of the charts.
    std::vector<MultiXYTarget> targets;
    for (std::size_t i = 0; i < MultiXYCharts.size(); ++i) {
        XYChart& h = *MultiXYCharts[i];
        // An item that is no column of this table has nothing to follow.
        if (static_cast<int>(i) >= Table->columnCount ||
            static_cast<int>(i) >= ListBoxMultiXY->Count())
            h.Plotted = false;
        if (!h.Plotted)
            continue;
        const std::string name = ListBoxMultiXY->Items()->Strings(static_cast<int>(i));
        // Colours are worked out per item before filling, from that column's values and the
        // current options, and the old points are cleared.
        SetMultiXYColours(*h.Colours, name, colourOptions, *Table, static_cast<int>(i));
        h.DataSeries->Clear();
        targets.push_back(MultiXYTarget{h.DataSeries, static_cast<int>(i), h.Colours.get()});
    }
    // Fills each target's series from rows first up to end, using X and Y as coordinates and
    // colouring each point by that target's column.
    FillMultiXYSeries(*Table, x, y, first, end, colourOptions.absolute, targets);
    PanelMultiXY->Invalidate();
    RefreshXYPlotWindow();
}

// Selects the list items that match the name, then plots once at the end rather than once per
// item.
void TCSVMainForm::SelectMultiXYItems(const std::string& name) {
    MultiXYHeldOff = true;
    for (int i = 0; i < ListBoxMultiXY->Count(); ++i)
        ListBoxMultiXY->SetSelected(i,
                                    MultiXYItemMatches(ListBoxMultiXY->Items()->Strings(i), name));
    MultiXYHeldOff = false;
    ButtonGoMultiXYClick(this);
}

void TCSVMainForm::ComboBox1Change(TObject* Sender) {
    const std::string text = ComboBox1->Text();
    if (!text.empty())
        SelectMultiXYItems(text);
}

// Unticking redraws over the full row range. Ticking only fills the filter list, and the redraw
// comes when a filter item is chosen.
void TCSVMainForm::CheckBoxFilterMultiXYClick(TObject* Sender) {
    if (!CheckBoxFilterMultiXY->Checked()) {
        ButtonGoMultiXYClick(Sender);
        return;
    }
    const int line = ComboBoxLine->ItemIndex();
    if (line < 0 || line >= StringGrid->Grid()->ColCount())
        return;
    const TStringList cells = StringGrid->Grid()->Cols[line].ToList();
    // The unique values are taken from the line column, from the first data row down. Each value
    // keeps its row range.
    MultiXYFilterValues = UniqueGridValues(cells, CSpinEditFirstData->Value() - 1);
    ComboBoxFilterMultiXY->Clear();
    // MultiXYFilterRows points into MultiXYFilterValues.rows, so it is cleared and rebuilt
    // whenever the values are replaced.
    MultiXYFilterRows.clear();
    for (std::size_t i = 0; i < MultiXYFilterValues.texts.size(); ++i) {
        ComboBoxFilterMultiXY->Items()->Add(MultiXYFilterValues.texts[i]);
        MultiXYFilterRows.push_back(&MultiXYFilterValues.rows[i]);
    }
}

// Resizes the symbols in every chart, hidden ones included, and only repaints them. No points are
// recomputed.
void TCSVMainForm::TrackBarMultiXYSizeChange(TObject* Sender) {
    const int size = TrackBarMultiXYSize->Position();
    for (const auto& holder : MultiXYCharts) {
        holder->MarkerSeries->Pointer.HorizSize = size + kMarkerExtraSize;
        holder->MarkerSeries->Pointer.VertSize = size + kMarkerExtraSize;
        holder->DataSeries->Pointer.HorizSize = size;
        holder->DataSeries->Pointer.VertSize = size;
        holder->Chart->Chart()->Invalidate();
    }
    ResizeXYPlotWindowPoints(size);
}

// All the charts share the same X and Y columns, so one location is marked in each of them.
// Clearing the marker series first keeps only the newest mark.
void TCSVMainForm::HighlightMultiXYPoint(double x, double y) {
    for (const auto& holder : MultiXYCharts) {
        holder->MarkerSeries->Clear();
        holder->MarkerSeries->AddXY(x, y, "", kMarkerColour);
        holder->Chart->Chart()->Invalidate();
    }
    MarkXYPlotWindowPoint(x, y);
}

// Maps a clicked point's index back to a grid row by adding the same first row the plot used. For
// example, a first-data value of 5 gives start 4, so index 3 shows row 7.
void TCSVMainForm::ShowMultiXYRecord(int index) {
    if (index < 0)
        return;
    int start = CSpinEditFirstData->Value() - 1;
    const int chosen = ComboBoxFilterMultiXY->ItemIndex();
    if (CheckBoxFilterMultiXY->Checked() && chosen >= 0) {
        if (const RowRange* rows = RowsOfItem(MultiXYFilterRows, chosen))
            start = rows->First;
    }
    const TStringGrid* grid = StringGrid->Grid();
    const int row = start + index;
    if (row < 0 || row >= grid->RowCount())
        return;
    PanelMultiXYPlotLeft->SetVisible(true);
    TStringGrid* item = StringGridMultiXYItem->Grid();
    const int labelRow = CSpinEditLabels->Value() - 1;
    // The record is shown transposed: one row per table column, with its label in column 0 and its
    // value in column 1. A label row outside the grid gives empty labels.
    item->SetRowCount(std::max(grid->ColCount(), 1));
    for (int c = 0; c < grid->ColCount(); ++c) {
        item->SetCell(
            0, c,
            labelRow >= 0 && labelRow < grid->RowCount() ? grid->Cell(c, labelRow) : std::string());
        std::string value = grid->Cell(c, row);
        // Only text that parses as a number is reformatted for its column. Other text, and a cell
        // reading exactly the default value, is shown as it stands.
        if (TextToFloatDef(value, kNoLabelValue) != kNoLabelValue)
            value = MultiXYValueText(*Table, c, TextToDouble(value, 0.0));
        item->SetCell(1, c, value);
    }
    // The grid's Tag keeps the point index of the record now shown.
    item->Tag = index;
    RecordShownByClick = true;
}

void TCSVMainForm::ShowMultiXYColourBar(const TChartSeries& series, int index) {
    // The Tag is the chart index set when plotting. A series with no matching holder draws no bar.
    const int tag = series.Tag;
    if (tag < 0 || tag >= static_cast<int>(MultiXYCharts.size()))
        return;
    std::optional<double> value;
    // A label that is missing or not a number gives no value, and the bar is then drawn without a
    // marked value. The absolute option is applied here as it is for the colouring.
    const double number = TextToDouble(series.Label(index), kNoLabelValue);
    if (!IsFloatNull(number, kNoLabelValue))
        value = CheckBoxAbs->Checked() ? std::fabs(number) : number;
    // The marker of another chart's value must not stay on this bar.
    Series4->Clear();
    MultiXYCharts[static_cast<std::size_t>(tag)]->Colours->DrawPlotColourBar(
        static_cast<THorizBarSeries*>(HorizBarSeries1), value);
    Chart3->SetVisible(true);
    Chart3->Chart()->Invalidate();
}

void TCSVMainForm::MultiXYChartDblClick(TObject* Sender) {
    if (auto* view = dynamic_cast<TChartView*>(Sender))
        ShowChartInXYPlotWindow(view->Chart());
}

void TCSVMainForm::ButtonShowFirstChartClick(TObject* Sender) {
    // This acts only while the XY plot window is open. It sends over the first chart, in list
    // order, that is visible.
    if (!XYPlotWindow || !XYPlotWindow->Visible())
        return;
    for (const auto& holder : MultiXYCharts) {
        if (holder->Chart->Visible()) {
            ShowChartInXYPlotWindow(holder->Chart->Chart());
            return;
        }
    }
}

void TCSVMainForm::StringGridMultiXYItemDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                                                 TGridDrawState State) {
    TStringGrid* item = StringGridMultiXYItem->Grid();
    TCanvas* canvas = item->Canvas();
    // Only the label cell of MultiXYItemRow is drawn here, in bold with an arrow after it. Every
    // other cell returns untouched.
    if (!canvas || ACol != 0 || ARow != MultiXYItemRow)
        return;
    canvas->Font.Bold = true;
    canvas->FillRect(Rect);
    canvas->TextRect(Rect, Rect.Left + kCellTextOffset, Rect.Top + kCellTextOffset,
                     item->Cell(ACol, ARow) + "   ------>");
}

void TCSVMainForm::StringGridMultiXYItemDblClick(TObject* Sender) {
    // A double-click on the record closes the record panel; the next point click opens it again.
    PanelMultiXYPlotLeft->SetVisible(false);
}

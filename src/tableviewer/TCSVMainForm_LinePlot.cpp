// The "LINE PLOT" page: columns of the table as lines against an X column or the row
// number, grouped by a column's values, with sums and differences. The plot itself is
// PlotLines over the table grid.

#include "foundation/ChartHelpers.h"
#include "foundation/FileGrid.h"
#include "foundation/MinMax.h"
#include "mapinfo/TabGrid.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/LinePlot.h"

namespace {

constexpr int kPanelWidth = 300;
constexpr int kListColumns = 4;
// Index of "None" in the legend items "Left,Right,Top,Bottom,None". Indices below it are cast
// straight to TLegendAlignment, so the first four items must keep that enumeration's order.
constexpr int kLegendNone = 4;
// The axis steps of "X:" and "Y:": a share of the span at each end.
constexpr float kAxisStepShare = 0.05f;

// Creates a radio group at x 4 that spans the panel less 8 pixels and fills its items from comma
// text. A quoted entry such as "Add/Sub (inc Original)" stays one item even though it has spaces
// in it.
void SetRadio(TRadioGroup*& target, TComponent* owner, TWinControl* parent, const std::string& name,
              const std::string& caption, const std::string& items, int top, int height,
              int columns, int index) {
    target = Place<TRadioGroup>(owner, parent, name, 4, top, kPanelWidth - 8, height);
    target->SetCaption(caption);
    target->Items()->SetCommaText(items);
    target->SetColumns(columns);
    target->SetItemIndex(index);
}

// The axis widened (f > 0) or narrowed (f < 0) by f of its span at each end.
void StepAxis(TChartAxis& axis, float share) {
    // Both ends go through a MinMax, so the span is the top collected value minus the bottom one.
    // For example, min 0, max 100 and share 0.05 give a span of 100, which becomes 5 at each end
    // and yields -5..105; a share of -0.05 gives 5..95.
    MinMax range;
    range.Add(static_cast<float>(axis.Minimum()));
    range.Add(static_cast<float>(axis.Maximum()));
    float span = range.Max - range.Min;
    // A flat axis (min equal to max) would have a zero span and never move, so
    // MinMax::SingleValueRange stands in as the span to step by.
    if (span == 0.0f)
        span = MinMax::SingleValueRange;
    MinMax stepped;
    stepped.Add(range.Min - span * share);
    stepped.Add(range.Max + span * share);
    axis.SetMinMax(stepped.Min, stepped.Max);
}

}  // namespace

// Builds the left control panel, then the chart that fills the rest of the page, then wires the
// events. The handlers are assigned only after every control they touch exists.
void TCSVMainForm::BuildLinePlotPage() {
    TabSheetLinePlot = AddPage("TabSheetLinePlot", "LINE PLOT");
    auto* panel =
        Place<TPanel>(this, TabSheetLinePlot, "PanelLinePlotLeft", 0, 0, kPanelWidth, 700);
    panel->SetAlign(alLeft);
    panel->SetBevelOuter(bvNone);
    LabelLineX = Place<TLabel>(this, panel, "LabelLineX", 4, 8, 20, 16);
    LabelLineX->SetCaption("X:");
    ComboBoxX2 = Place<TComboBox>(this, panel, "ComboBoxX2", 24, 4, 180, 22);
    ComboBoxX2->SetStyle(csDropDownList);
    ButtonGoLine = Place<TButton>(this, panel, "ButtonGoLine", 212, 2, 60, 25);
    ButtonGoLine->SetCaption("&Go!");
    LabelLineY = Place<TLabel>(this, panel, "LabelLineY", 4, 32, 20, 16);
    LabelLineY->SetCaption("Y:");
    ListBoxY = Place<TListBox>(this, panel, "ListBoxY", 24, 32, kPanelWidth - 28, 98);
    ListBoxY->SetMultiSelect(true);
    ListBoxY->SetColumns(kListColumns);
    ListBoxYSecondAxis =
        Place<TListBox>(this, panel, "ListBoxYSecondAxis", 24, 134, kPanelWidth - 28, 66);
    ListBoxYSecondAxis->SetMultiSelect(true);
    ListBoxYSecondAxis->SetColumns(kListColumns);
    // The item order None, Filter, Individual must match LinePlotGrouping. The options cast
    // ItemIndex to that type, and RadioGroupMultiLineClick compares ItemIndex with lgNone and
    // lgIndividual.
    SetRadio(RadioGroupMultiLine, this, panel, "RadioGroupMultiLine", "Grouping",
             "None,Filter,Individual", 204, 52, 3, 0);
    ComboBoxFilterLinePlot =
        Place<TComboBox>(this, panel, "ComboBoxFilterLinePlot", 4, 260, 180, 22);
    ComboBoxFilterLinePlot->SetStyle(csDropDownList);
    ListBoxIndividual =
        Place<TListBox>(this, panel, "ListBoxIndividual", 4, 286, kPanelWidth - 8, 60);
    ListBoxIndividual->SetColumns(kListColumns);
    ButtonSaveChartImage = Place<TButton>(this, panel, "ButtonSaveChartImage", 4, 350, 90, 25);
    ButtonSaveChartImage->SetCaption("Save Plot");
    Button8 = Place<TButton>(this, panel, "Button8", 98, 350, 190, 25);
    Button8->SetCaption("Copy Plot to Clipboard");
    Button13 = Place<TButton>(this, panel, "Button13", 4, 378, 284, 25);
    Button13->SetCaption("Save Plots (rest of secondary axis items)");
    Button16 = Place<TButton>(this, panel, "Button16", 4, 406, 284, 25);
    Button16->SetCaption("Save Plots (rest of filtered items)");
    // The item index is cast to LinePlotSums, so these three items must stay in that enumeration's
    // order.
    SetRadio(RadioGroupSumLines, this, panel, "RadioGroupSumLines", "Add / Sub Lines",
             "None,Add/Sub,\"Add/Sub (inc Original)\"", 436, 72, 2, 0);
    CheckBoxInvertMultiXY_Y =
        Place<TCheckBox>(this, panel, "CheckBoxInvertMultiXY_Y", 4, 512, 80, 20);
    CheckBoxInvertMultiXY_Y->SetCaption("Invert Y");
    SetRadio(RadioGroupLinePlotLegend, this, panel, "RadioGroupLinePlotLegend", "Legend Position",
             "Left,Right,Top,Bottom,None", 534, 72, 3, 1);
    // Starts on index 2, the third item.
    SetRadio(RadioGroupImageFormat, this, panel, "RadioGroupImageFormat", "Output Image Format",
             "BMP,JPG,PNG", 610, 52, 3, 2);

    PopupMenu5 = new TPopupMenu(this);
    PopupMenu5->SetName("PopupMenu5");
    const char* columns[] = {"None",      "1 Column",  "2 Columns",
                             "3 Columns", "4 Columns", "5 Columns"};
    // "5 Columns" has always carried the Tag 0, the layout of "None".
    const int tags[] = {0, 1, 2, 3, 4, 0};
    // Six items, one for each entry of columns and tags. The first is named "N1Column1" and the
    // rest "N1Column2" to "N1Column6". Every item shares N1Column1Click, which reads only the Tag.
    for (int i = 0; i < 6; ++i) {
        TMenuItem* item = AddMenuItem(this, PopupMenu5->Items(),
                                      i == 0 ? "N1Column1" : "N1Column" + std::to_string(i + 1),
                                      columns[i], scNone, tags[i]);
        item->OnClick = [this](TObject* s) { N1Column1Click(s); };
    }
    ListBoxY->SetPopupMenu(PopupMenu5);

    Chart2 = Place<TChartView>(this, TabSheetLinePlot, "Chart2", kPanelWidth, 0, 600, 500);
    Chart2->SetAlign(alClient);
    TChart* chart = Chart2->Chart();
    chart->Title.Caption = "Line Plot";
    chart->Title.Font.Bold = true;
    chart->BottomAxis.Title = "X";
    chart->LeftAxis.Title = "Y";
    chart->RightAxis.Grid = TChartPen{true, clSilver, 1, psDashDotDot};
    chart->Color = clWhite;
    KeepDataOffFrame(*chart);

    // Each of these controls replots as soon as it changes. ButtonGoLineClick's own guards keep
    // this from drawing while the page is hidden or held off.
    auto plot = [this](TObject* s) { ButtonGoLineClick(s); };
    ButtonGoLine->OnClick = plot;
    ComboBoxX2->OnChange = plot;
    ListBoxY->OnClick = plot;
    ListBoxYSecondAxis->OnClick = plot;
    ListBoxIndividual->OnClick = plot;
    RadioGroupSumLines->OnClick = plot;
    // The three lists share the same clear-and-replot behaviour on double-click and on the Delete
    // key.
    for (TListBox* list : {ListBoxY, ListBoxYSecondAxis, ListBoxIndividual}) {
        list->OnDblClick = [this](TObject* s) { ListBoxYDblClick(s); };
        list->OnKeyDown = [this](TObject* s, std::uint16_t& k, TShiftState sh) {
            ListBoxYSecondAxisKeyDown(s, k, sh);
        };
    }
    ComboBoxX2->OnKeyDown = [this](TObject* s, std::uint16_t& k, TShiftState sh) {
        ComboBoxX2KeyDown(s, k, sh);
    };
    RadioGroupMultiLine->OnClick = [this](TObject* s) { RadioGroupMultiLineClick(s); };
    CheckBoxInvertMultiXY_Y->OnClick = [this](TObject* s) { CheckBoxInvertMultiXY_YClick(s); };
    RadioGroupLinePlotLegend->OnClick = [this](TObject* s) { RadioGroupLinePlotLegendClick(s); };
    LabelLineX->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        LabelLineXMouseDown(s, b, sh, x, y);
    };
    LabelLineY->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        LabelLineYMouseDown(s, b, sh, x, y);
    };
    Button16->OnClick = [this](TObject* s) { Button16Click(s); };
    ButtonSaveChartImage->OnClick = [this](TObject* s) { ButtonSaveChartImageClick(s); };
    Button13->OnClick = [this](TObject* s) { Button13Click(s); };
    Button8->OnClick = [this](TObject* s) { Button8Click(s); };
    ChartsMenu = AddMenuItem(this, MainMenu1->Items(), "ChartsMenu", "Charts");
    SaveLineChartTodefaultfile1 =
        AddMenuItem(this, ChartsMenu, "SaveLineChartTodefaultfile1",
                    "Save Line Chart To default file", ShortCut('P', ssCtrl));
    SaveLineChartTodefaultfile1->OnClick = [this](TObject* s) { ButtonSaveChartImageClick(s); };
}

// Copies the page's current state into a LinePlotOptions for PlotLines. Selected list entries keep
// their list index alongside their text. A radio group with no selection (index -1) is read as
// item 0.
LinePlotOptions TCSVMainForm::LinePlotOptionsFromPage() const {
    LinePlotOptions o;
    o.xColumn = ComboBoxX2->ItemIndex();
    o.xName = ComboBoxX2->Text();
    auto items = [](const TListBox* list, std::vector<LinePlotItem>& out) {
        for (int i = 0; i < list->Count(); ++i) {
            if (list->Selected(i))
                out.push_back(LinePlotItem{i, list->Items()->Strings(i)});
        }
    };
    items(ListBoxY, o.yItems);
    items(ListBoxYSecondAxis, o.secondItems);
    o.grouping = static_cast<LinePlotGrouping>(
        RadioGroupMultiLine->ItemIndex() < 0 ? 0 : RadioGroupMultiLine->ItemIndex());
    // With no filter column chosen, the group column name is left empty rather than holding the
    // combo's leftover text.
    o.groupColumnName =
        ComboBoxFilterLinePlot->ItemIndex() >= 0 ? ComboBoxFilterLinePlot->Text() : std::string();
    for (int i = 0; i < ListBoxIndividual->Count(); ++i) {
        if (!ListBoxIndividual->Selected(i))
            continue;
        LinePlotGroup group;
        group.text = ListBoxIndividual->Items()->Strings(i);
        // A group takes its row range from LinePlotGroupRows when RowsOfItem finds one for that
        // list index. Otherwise it keeps LinePlotGroup's default firstRow and lastRow.
        if (const RowRange* rows = RowsOfItem(LinePlotGroupRows, i)) {
            group.firstRow = rows->First;
            group.lastRow = rows->Last;
        }
        o.groups.push_back(group);
    }
    o.sums = static_cast<LinePlotSums>(
        RadioGroupSumLines->ItemIndex() < 0 ? 0 : RadioGroupSumLines->ItemIndex());
    o.dateX = XAxisDateFormat->Checked();
    o.rainbow = CheckBoxCLUTRainBow->Checked();
    o.dashSecondary = CheckBoxOptSecondaryAxisDashLine->Checked();
    // The spin edit counts rows from 1 and the options count from 0, so a value of 2 becomes row
    // 1.
    o.firstDataRow = CSpinEditFirstData->Value() - 1;
    if (Table) {
        o.fileName = Table->baseName + Table->extension;
        o.declaredNulls = Table->DeclaredNulls();
    }
    return o;
}

void TCSVMainForm::ButtonGoLineClick(TObject* Sender) {
    // PlotHeldOff is raised by Button16Click while it changes the selection. The page check stops
    // the shared change events from drawing a plot nobody can see.
    if (PlotHeldOff || !Table || PageControl1->ActivePage() != TabSheetLinePlot)
        return;
    // Pulls grid edits into the table first, so the options and the plot see the same data.
    RefreshTableFromGrid();
    const LinePlotOptions options = LinePlotOptionsFromPage();
    TBusyCursor busy;
    PlotLines(options, *StringGrid->Grid(), Table->cellNull, *Chart2->Chart());
    Chart2->Chart()->Invalidate();
}

// Sender can be any of the three lists, so whichever one was double-clicked loses its whole
// selection before the replot.
void TCSVMainForm::ListBoxYDblClick(TObject* Sender) {
    if (auto* list = dynamic_cast<TListBox*>(Sender))
        list->ClearSelection();
    ButtonGoLineClick(Sender);
}

void TCSVMainForm::ListBoxYSecondAxisKeyDown(TObject* Sender, std::uint16_t& Key,
                                             TShiftState Shift) {
    if (Key == VK_DELETE)
        ListBoxYDblClick(Sender);
}

// Delete clears the X choice to index -1, which reaches PlotLines as xColumn -1.
void TCSVMainForm::ComboBoxX2KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
    if (Key != VK_DELETE)
        return;
    ComboBoxX2->SetItemIndex(-1);
    ButtonGoLineClick(Sender);
}

// Option None only replots. The other options rebuild the group list from the chosen filter
// column, reading from the first data row (0-based). They leave the list untouched when no valid
// column is selected.
void TCSVMainForm::RadioGroupMultiLineClick(TObject* Sender) {
    const int grouping = RadioGroupMultiLine->ItemIndex();
    const int column = ComboBoxFilterLinePlot->ItemIndex();
    if (grouping == lgNone) {
        ButtonGoLineClick(Sender);
    } else if (column >= 0 && column < StringGrid->Grid()->ColCount()) {
        const TStringList cells = StringGrid->Grid()->Cols[column].ToList();
        // LinePlotGroupRows holds pointers into LinePlotGroups.rows. After this reassignment the
        // old pointers no longer refer to the current groups, so the list and the pointer vector
        // are rebuilt together, index for index.
        LinePlotGroups = UniqueGridValues(cells, CSpinEditFirstData->Value() - 1);
        ListBoxIndividual->Clear();
        LinePlotGroupRows.clear();
        for (std::size_t i = 0; i < LinePlotGroups.texts.size(); ++i) {
            ListBoxIndividual->Items()->Add(LinePlotGroups.texts[i]);
            LinePlotGroupRows.push_back(&LinePlotGroups.rows[i]);
        }
    }
    // Only Individual grouping lets several values be picked, while Filter stays single-select.
    // The multi-select setting is updated even when the list was not rebuilt.
    ListBoxIndividual->SetMultiSelect(grouping == lgIndividual);
}

// Both Y axes flip together so the two scales stay aligned. The series are not recomputed, and
// only a repaint is asked for.
void TCSVMainForm::CheckBoxInvertMultiXY_YClick(TObject* Sender) {
    TChart* chart = Chart2->Chart();
    chart->LeftAxis.Inverted = CheckBoxInvertMultiXY_Y->Checked();
    chart->RightAxis.Inverted = CheckBoxInvertMultiXY_Y->Checked();
    chart->Invalidate();
}

// A plain click widens each axis by 5% of its span at each end and Shift narrows it. Ctrl hands
// the axes back to automatic scaling. Shift is tested first, so Shift+Ctrl narrows.
void TCSVMainForm::LineAxisStep(TShiftState Shift, std::initializer_list<TChartAxis*> axes) {
    float share = kAxisStepShare;
    if (Shift.Contains(ssShift)) {
        share = -kAxisStepShare;
    } else if (Shift.Contains(ssCtrl)) {
        for (TChartAxis* axis : axes)
            axis->SetAutomatic(true);
        Chart2->Chart()->Invalidate();
        return;
    }
    for (TChartAxis* axis : axes)
        StepAxis(*axis, share);
    Chart2->Chart()->Invalidate();
}

void TCSVMainForm::LabelLineYMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int X, int Y) {
    // The Y label steps the left and right axes together, each by its own span.
    LineAxisStep(Shift, {&Chart2->Chart()->LeftAxis, &Chart2->Chart()->RightAxis});
}

void TCSVMainForm::LabelLineXMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int X, int Y) {
    LineAxisStep(Shift, {&Chart2->Chart()->BottomAxis});
}

// The Tag is the column count given to both Y lists. "None" and "5 Columns" both carry 0.
void TCSVMainForm::N1Column1Click(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item)
        return;
    ListBoxY->SetColumns(static_cast<int>(item->Tag()));
    ListBoxYSecondAxis->SetColumns(static_cast<int>(item->Tag()));
}

// The handler is shared across pages: a group whose Tag is 1 drives Chart4 and any other Tag
// drives Chart2. Index 4 ("None") or -1 hides the legend. A hidden legend keeps its last
// alignment.
void TCSVMainForm::RadioGroupLinePlotLegendClick(TObject* Sender) {
    auto* group = dynamic_cast<TRadioGroup*>(Sender);
    if (!group)
        return;
    TChart* chart = group->Tag() == 1 ? Chart4->Chart() : Chart2->Chart();
    const int index = group->ItemIndex();
    chart->Legend.Visible = index >= 0 && index < kLegendNone;
    if (chart->Legend.Visible)
        chart->Legend.Alignment = static_cast<TLegendAlignment>(index);
    chart->Invalidate();
}

// Starting at the focused item and running to the end of the list, selects each value alone, plots
// it and saves a picture. The list is left with only the last item selected.
void TCSVMainForm::Button16Click(TObject* Sender) {
    const int focused = ListBoxIndividual->ItemIndex();
    if (!Table || focused < 0)
        return;
    TBusyCursor busy;
    for (int i = focused; i < ListBoxIndividual->Count(); ++i) {
        // Holding plots off while the selection changes stops any selection event from replotting
        // half-way. The flag is cleared before the one explicit plot for this item.
        PlotHeldOff = true;
        ListBoxIndividual->ClearSelection();
        ListBoxIndividual->SetSelected(i, true);
        PlotHeldOff = false;
        ButtonGoLineClick(Sender);
        // Repaints now so the saved picture shows this item's plot rather than the previous one.
        Chart2->Chart()->Repaint();
        SaveLinePlotPicture();
    }
}

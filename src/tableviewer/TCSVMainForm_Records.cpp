// The record behind a clicked point of the XY plot: shown in the record grid, edited and
// written back into the table grid with a backup of the grid, and undone. Also the small
// chart interactions of the XY plot page: axis squeeze and stretch, title and label
// increment.

#include "foundation/Conversions.h"
#include "foundation/MinMax.h"
#include "foundation/StringGridHelpers.h"
#include "mapinfo/TabGrid.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStringGridView.h"
#include "platform/graphics/TCanvas.h"
#include "tableviewer/TCSVMainForm.h"

namespace {

// The record grid's Tag once its record was cleared.
constexpr int kRecordCleared = -2;
constexpr int kCellTextOffset = 2;
// A click on "X:" or "Y:" widens the axis by this share of its range at each end; with
// Shift it narrows it by the same share.
constexpr double kSqueezeShare = 0.05;
const char* const kBackupSuffix = "_EDITING_BACKUP.csv";

}  // namespace

// Each handler captures this and forwards to the form method of the same name, so a handler only
// does what that method does.
void TCSVMainForm::WireRecordEditor() {
    Series1->OnClick = [this](TChartSeries* s, int i, TMouseButton b, TShiftState sh, int x,
                              int y) { Series1ClickPointer(s, i, b, sh, x, y); };
    TChart* chart = Chart1->Chart();
    chart->OnClick = [this](TObject* s) { Chart1Click(s); };
    chart->OnClickTitle = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Chart1ClickTitle(s, b, sh, x, y);
    };
    // The XY plot and the colour bar share one axis handler, which edits whichever axis was
    // clicked and repaints that axis's chart.
    for (TChartView* view : {Chart1, ChartColourBar}) {
        view->Chart()->OnClickAxis = [this](TChart* s, TChartAxis* a, TMouseButton b,
                                            TShiftState sh, int x,
                                            int y) { Chart1ClickAxis(s, a, b, sh, x, y); };
    }
    ButtonUpdateCSVDataPoint->OnClick = [this](TObject* s) { ButtonUpdateCSVDataPointClick(s); };
    Button10->OnClick = [this](TObject* s) { Button10Click(s); };
    TStringGrid* item = StringGridItem->Grid();
    item->OnKeyPress = [this](TObject* s, char16_t& k) { StringGridItemKeyPress(s, k); };
    item->OnSetEditText = [this](TObject* s, int c, int r, const std::string& v) {
        StringGridItemSetEditText(s, c, r, v);
    };
    item->OnDblClick = [this](TObject* s) { StringGridItemDblClick(s); };
    item->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
        StringGridItemDrawCell(s, c, r, rect, st);
    };
    LabelX->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        LabelXMouseDown(s, b, sh, x, y);
    };
    LabelY->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        LabelYMouseDown(s, b, sh, x, y);
    };
}

// The record grid is filled before the point check below, so a click on any kind of series still
// shows a record. Only a point inside its series also gets highlighted.
void TCSVMainForm::Series1ClickPointer(TChartSeries* Sender, int ValueIndex, TMouseButton Button,
                                       TShiftState Shift, int X, int Y) {
    // The record follows the series clicked: the XY plot's rows, or a Multi XY chart's.
    if (Sender == Series1)
        ShowPointRecord(ValueIndex);
    else
        ShowMultiXYRecord(ValueIndex);
    if (!Sender || Sender->Kind() != TSeriesKind::Point || ValueIndex < 0 ||
        ValueIndex >= Sender->Count())
        return;
    HighlightMultiXYPoint(Sender->XValue(ValueIndex), Sender->YValue(ValueIndex));
    // The series' Tag names the Multi XY item row to mark. The Invalidate makes that grid redraw
    // with the new row.
    MultiXYItemRow = Sender->Tag;
    StringGridMultiXYItem->Grid()->Invalidate();
    if (Sender != Series1)
        ShowMultiXYColourBar(*Sender, ValueIndex);
}

// PlottedRows maps a plotted point's index to the grid row it came from. For example, if
// PlottedRows[3] is 17, a click on point 3 shows grid row 17.
void TCSVMainForm::ShowPointRecord(int index) {
    if (index < 0 || index >= static_cast<int>(PlottedRows.size()))
        return;
    ShowRecordOfRow(PlottedRows[static_cast<std::size_t>(index)], index);
    // Chart1Click consumes this flag once instead of clearing the record that was just shown.
    RecordShownByClick = true;
}

// Turns the grid row into the record grid's rows, one per table column. Column 0 holds the label
// from the labels row and column 1 holds the value. CSpinEditLabels is 1-based, so a value of 1
// reads grid row 0, and a value of 0 leaves every label empty.
void TCSVMainForm::ShowRecordOfRow(int row, int index) {
    const TStringGrid* grid = StringGrid->Grid();
    if (row < 0 || row >= grid->RowCount())
        return;
    PanelXYPloLLeft->SetVisible(true);
    TStringGrid* item = StringGridItem->Grid();
    const int labelRow = CSpinEditLabels->Value() - 1;
    // The record grid keeps at least one row even when the table grid has no columns.
    item->SetRowCount(grid->ColCount() > 0 ? grid->ColCount() : 1);
    for (int c = 0; c < grid->ColCount(); ++c) {
        item->SetCell(
            0, c,
            labelRow >= 0 && labelRow < grid->RowCount() ? grid->Cell(c, labelRow) : std::string());
        item->SetCell(1, c, grid->Cell(c, row));
    }
    // Tag and RecordRow hold the point index, and RecordGridRow holds the grid row. The generation
    // stamp lets RecordEditable notice when rows have moved since the record was taken.
    item->Tag = index;
    RecordRow = index;
    RecordGridRow = row;
    RecordGeneration = RowLayoutGeneration;
    FocusRecordEditor();
}

// Labels in column 0 stay and only the values are blanked. The Tag of -2 never equals RecordRow,
// so RecordEditable refuses the cleared record.
void TCSVMainForm::ClearRecord() {
    TStringGrid* item = StringGridItem->Grid();
    for (int r = 0; r < item->RowCount(); ++r)
        item->SetCell(1, r, "");
    item->Tag = kRecordCleared;
    RecordRow = -1;
    RecordGridRow = -1;
}

void TCSVMainForm::Chart1Click(TObject* Sender) {
    if (RecordShownByClick) {
        RecordShownByClick = false;
        return;
    }
    ClearRecord();
}

// Reopens the editor on the last item row typed into (EditedItemRow), so typing can go on after an
// update or undo. An out-of-range row such as -1 does nothing.
void TCSVMainForm::FocusRecordEditor() {
    TStringGrid* item = StringGridItem->Grid();
    if (EditedItemRow < 0 || EditedItemRow >= item->RowCount())
        return;
    if (StringGridItem->Showing())
        SetActiveControl(StringGridItem);
    item->SetSelection(TGridRect{1, EditedItemRow, 1, EditedItemRow});
    item->SetCol(1);
    item->SetRow(EditedItemRow);
    item->SetEditorMode(true);
}

// A record can be written back only when three things hold: a table exists, the record grid still
// holds the record named by RecordRow, and the row layout has not changed since it was shown.
bool TCSVMainForm::RecordEditable() {
    if (!Table || RecordRow < 0 || StringGridItem->Grid()->Tag != RecordRow)
        return false;
    if (RecordGeneration != RowLayoutGeneration) {
        // The rows moved since the record was taken: it no longer names a row.
        ClearRecord();
        return false;
    }
    return RecordGridRow >= 0 && RecordGridRow < StringGrid->Grid()->RowCount();
}

// The full grid is saved beside the table's file, for example "a.csv" is saved as
// "a.csv_EDITING_BACKUP.csv". A failure is only reported, and the caller goes on.
void TCSVMainForm::WriteEditingBackup() {
    const std::string path = Table->filePath + kBackupSuffix;
    if (std::string error; !SaveGridCsv(StringGrid->Grid(), path, &error, 0, NameOrigin::Program))
        Ui().MessageBox("Unable to save file!\n" + error, "File Error - Filename: " + path,
                        MsgButtons::Ok, MsgIcon::Error);
}

void TCSVMainForm::ButtonUpdateCSVDataPointClick(TObject* Sender) {
    if (!RecordEditable())
        return;
    TStringGrid* grid = StringGrid->Grid();
    const TStringGrid* item = StringGridItem->Grid();
    const int row = RecordGridRow;
    // The snapshot is taken only before the first update of a row, so undo brings back the row as
    // it was before any of its updates, not just before the last one.
    if (RecordSnapshots.find(row) == RecordSnapshots.end()) {
        std::vector<std::string> cells;
        for (int c = 0; c < grid->ColCount(); ++c)
            cells.push_back(grid->Cell(c, row));
        RecordSnapshots.emplace(row, std::move(cells));
    }
    std::vector<std::string> cells;
    // Item row c holds table column c. Stopping at the shorter of the two counts leaves any extra
    // grid columns unchanged.
    for (int c = 0; c < grid->ColCount() && c < item->RowCount(); ++c)
        cells.push_back(item->Cell(1, c));
    WriteRecordCells(row, cells);
    WriteEditingBackup();
    ButtonGoClick(Sender);
    FocusRecordEditor();
}

// Only cells whose text differs are written. When nothing differs, the table refresh and the
// statistics are skipped. A cells vector shorter than the grid leaves the trailing columns
// untouched.
void TCSVMainForm::WriteRecordCells(int row, const std::vector<std::string>& cells) {
    TStringGrid* grid = StringGrid->Grid();
    bool changed = false;
    for (int c = 0; c < grid->ColCount() && c < static_cast<int>(cells.size()); ++c) {
        const std::string& text = cells[static_cast<std::size_t>(c)];
        if (grid->CellView(c, row) == text)
            continue;
        grid->SetCell(c, row, text);
        changed = true;
    }
    if (!changed)
        return;
    // The record's edit reaches the table, and with it the column statistics the grid's
    // value bars are drawn by.
    RefreshTableFromGrid();
    ShowSelectionStats();
}

void TCSVMainForm::Button10Click(TObject* Sender) {
    if (!RecordEditable())
        return;
    TStringGrid* grid = StringGrid->Grid();
    const int row = RecordGridRow;
    // Undo prefers the row's snapshot. Without one, it falls back to the row as loaded, which is
    // usable only if the layout has not changed since loading, because only then does the grid row
    // still index LoadedRows.
    const auto snapshot = RecordSnapshots.find(row);
    if (snapshot != RecordSnapshots.end()) {
        WriteRecordCells(row, snapshot->second);
    } else if (RowLayoutGeneration == LoadGeneration && LoadedRows &&
               row < LoadedRows->RowCount()) {
        std::vector<std::string> cells;
        // LoadedRows is indexed row first and column second, the reverse of the grid's Cell.
        for (int c = 0; c < grid->ColCount(); ++c)
            cells.emplace_back(LoadedRows->Cell(row, c));
        WriteRecordCells(row, cells);
    }
    WriteEditingBackup();
    const int index = RecordRow;
    ButtonGoClick(Sender);
    // The record grid is refilled from the restored row under the same point index it had before.
    ShowRecordOfRow(row, index);
    FocusRecordEditor();
}

// Snapshots are keyed by grid row number, so they are dropped once the rows move. The generation
// bump makes any shown record stale.
void TCSVMainForm::RowLayoutChanged() {
    ++RowLayoutGeneration;
    RecordSnapshots.clear();
}

void TCSVMainForm::TableRowsLoaded() {
    // RowLayoutChanged must run first, so that LoadGeneration takes the new generation and undo
    // may fall back to LoadedRows.
    RowLayoutChanged();
    LoadGeneration = RowLayoutGeneration;
    LoadedRows = Table ? Table->rows.Snapshot() : nullptr;
    GridNowShows(Table && Table->headerOnly ? GridContent::Preview : GridContent::Table);
    // The grid's edit count at load is the baseline for later edit checks.
    TableTakenAtEdit = StringGrid->Grid()->EditCount();
    SelectionStatsAtEdit = TableTakenAtEdit;
    TableEditsSaved();
}

// Enter in the record grid writes the record back, just like the update button.
void TCSVMainForm::StringGridItemKeyPress(TObject* Sender, char16_t& Key) {
    if (Key == u'\r')
        ButtonUpdateCSVDataPointClick(Sender);
}

void TCSVMainForm::StringGridItemSetEditText(TObject* Sender, int ACol, int ARow,
                                             const std::string& Value) {
    // Remembered so FocusRecordEditor can return to this row after the grid is rewritten.
    EditedItemRow = ARow;
}

void TCSVMainForm::StringGridItemDblClick(TObject* Sender) {
    // Hides the record panel, then runs CheckBoxSquareMapClick with the same sender.
    PanelXYPloLLeft->SetVisible(false);
    CheckBoxSquareMapClick(Sender);
}

void TCSVMainForm::StringGridItemDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                                          TGridDrawState State) {
    TStringGrid* item = StringGridItem->Grid();
    TCanvas* canvas = item->Canvas();
    if (!canvas)
        return;
    // Record rows are table columns, so each role's column index is compared with ARow. Later
    // roles override earlier ones: a column that is both X and colour-by is painted
    // ColourColourBy.
    const std::pair<int, TColor> roles[] = {
        {ComboBoxX->ItemIndex(), ColourX},       {ComboBoxY->ItemIndex(), ColourY},
        {ComboBoxLine->ItemIndex(), ColourLine}, {ComboBoxLinkCol->ItemIndex(), ColourLink},
        {CommandColumn, ColourCommand},          {ComboBoxColourBy->ItemIndex(), ColourColourBy}};
    canvas->Brush.Color = clWhite;
    for (const auto& [column, colour] : roles) {
        if (column == ARow)
            canvas->Brush.Color = colour;
    }
    std::string text = item->Cell(ACol, ARow);
    if (ACol == 0 && ARow == ComboBoxColourBy->ItemIndex())
        text += "   ------>";
    canvas->Font.Bold = ACol == 0;
    canvas->Font.Color = clBlack;
    canvas->FillRect(Rect);
    canvas->TextRect(Rect, Rect.Left + kCellTextOffset, Rect.Top + kCellTextOffset, text);
}

namespace {

// Shift narrows the axis and Ctrl alone restores automatic scaling; Shift with Ctrl narrows. For
// example, 0..100 becomes -5..105 without modifiers and 5..95 with Shift. The ends pass through
// float in MinMax, and a zero-length axis uses MinMax::SingleValueRange as its length.
void SqueezeAxis(TChartAxis& axis, TShiftState shift) {
    double share = kSqueezeShare;
    if (shift.Contains(ssShift)) {
        share = -kSqueezeShare;
    } else if (shift.Contains(ssCtrl)) {
        axis.SetAutomatic(true);
        return;
    }
    MinMax range;
    range.Add(static_cast<float>(axis.Minimum()));
    range.Add(static_cast<float>(axis.Maximum()));
    double length = static_cast<double>(range.Max) - range.Min;
    if (length == 0.0)
        length = MinMax::SingleValueRange;
    axis.SetMinMax(range.Min - length * share, range.Max + length * share);
}

}  // namespace

void TCSVMainForm::LabelXMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                   int Y) {
    // LabelX acts on the bottom axis and LabelY on the left axis.
    SqueezeAxis(Chart1->Chart()->BottomAxis, Shift);
    Chart1->Chart()->Invalidate();
}

void TCSVMainForm::LabelYMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                   int Y) {
    SqueezeAxis(Chart1->Chart()->LeftAxis, Shift);
    Chart1->Chart()->Invalidate();
}

void TCSVMainForm::Chart1ClickTitle(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                    int Y) {
    auto* chart = dynamic_cast<TChart*>(Sender);
    if (!chart)
        return;
    chart->Title.Caption = Ui().InputBox("Chart Title", "New Chart title:", chart->Title.Caption);
    chart->Invalidate();
}

void TCSVMainForm::Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button,
                                   TShiftState Shift, int X, int Y) {
    if (!Axis)
        return;
    // Entering 0 gives automatic increments, and text that does not parse also becomes 0.
    const std::string answer = Ui().InputBox(
        "Label Increment",
        "New Label Increment (0 auto):", FloatToTextFmt(static_cast<float>(Axis->Increment), 1, 4));
    Axis->Increment = TextToFloatDef(answer, 0.0f);
    if (Sender)
        Sender->Invalidate();
}

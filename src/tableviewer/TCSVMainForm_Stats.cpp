// Statistics of the selected cells in the status bar, the Stats page and the distinct
// values of columns.

#include <QTimer>
#include <algorithm>
#include <cctype>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/PrintfC.h"
#include "foundation/StatsCalculator.h"
#include "foundation/StringGridHelpers.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/TextCase.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/CellDrawing.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/SelectionStats.h"

namespace {

// The null a table made from the grid gets.
constexpr float kGridTableNull = -99999.99f;
// The base colour of header cells, which a column's role colour overrides.
constexpr TColor kHeaderColour = 0xC0C0C0;
constexpr TColor kBandColour = HighlightColours[HighlightBand];
constexpr TColor kMinRowColour = HighlightColours[HighlightMin];
constexpr TColor kMaxRowColour = HighlightColours[HighlightMax];
constexpr TColor kMeanRowColour = HighlightColours[HighlightMean];
// Text offsets inside a cell, and the right margin of right-aligned numbers.
constexpr int kTextInset = 2;
// Numbers in the Stats grid are right-aligned this far inside the cell's right edge.
constexpr int kRightInset = 4;
// The status text's place in its panel.
constexpr int kStatusTextLeft = 5;
constexpr int kStatusTextTop = 1;

// Turns 0-based indices into 1-based text. For example, Cols from 2 to 5 gives "Cols: 3, to: 6",
// and Col 2 to 2 gives "Col: 3".
std::string Range(const char* one, const char* many, int first, int last) {
    if (first == last)
        return std::string(one) + std::to_string(first + 1);
    return std::string(many) + std::to_string(first + 1) + ", to: " + std::to_string(last + 1);
}

}  // namespace

// Many requests before the event loop runs lead to one ShowSelectionStats. The weak pointer from
// Alive() makes the queued call do nothing once it has expired.
void TCSVMainForm::ScheduleSelectionStats() {
    if (m_statsPending)
        return;
    m_statsPending = true;
    std::weak_ptr<const bool> alive = Alive();
    QTimer::singleShot(0, EventContext(), [this, alive] {
        if (alive.expired())
            return;
        m_statsPending = false;
        ShowSelectionStats();
    });
}

void TCSVMainForm::ShowSelectionStats() {
    // Cleared here too, so a direct call also lets the next change queue a fresh computation.
    m_statsPending = false;
    TStringGrid* grid = GridOf(GetActiveGrid());
    if (!grid || !Table)
        return;
    const TGridRect selection = grid->Selection();
    // The data grid's columns are the table's; the other grids' are not.
    const std::vector<std::optional<double>> declaredNulls =
        grid == StringGrid->Grid() ? Table->DeclaredNulls() : std::vector<std::optional<double>>();
    StatsCalculator stats = SelectionStats(*grid, selection, Table->cellNull, declaredNulls);
    const std::string columns = Range("Col: ", "Cols: ", selection.Left, selection.Right);
    const std::string rows = Range("Row: ", "Rows: ", selection.Top, selection.Bottom);
    // The positions of these statistics in StatsCalculator's StatText, as this display uses them.
    constexpr int kSum = 0;
    constexpr int kMean = 3;
    constexpr int kMedian = 4;
    constexpr int kMin = 5;
    constexpr int kMax = 6;
    constexpr int kCount = 9;
    constexpr int kNulls = 10;
    const std::string text =
        "Mean: " + stats.StatText(kMean) + ",    Median: " + stats.StatText(kMedian) +
        ",     Count: " + stats.StatText(kCount) + ",    Nulls: " + stats.StatText(kNulls) +
        ",    Min: " + stats.StatText(kMin) + ",    Max: " + stats.StatText(kMax) +
        ",    Sum: " + stats.StatText(kSum) + ",    " + columns + ",    " + rows +
        ",   Selected Cells: " + std::to_string(stats.GetAdded());
    StatusBar1->SetSimpleText(text);
    StatusBar1->Refresh();
}

void TCSVMainForm::ShowStatsCoverage() {
    const bool partial = Table && StatsCoverFirstRowsOnly;
    if (partial) {
        // Rows counted are those actually held, less the rows above the data, and never below
        // zero. For example, rowCount 500 with 200 held and firstDataRow 1 gives 199.
        const int held = std::min(Table->rowCount, Table->rows.Count());
        const int rows = std::max(held - std::max<int>(Table->firstDataRow, 0), 0);
        LabelStatsCoverage->SetCaption(
            "These statistics cover only the first " + std::to_string(rows) +
            " rows: the file was loaded direct, and only its first lines are in the table.");
    }
    LabelStatsCoverage->SetVisible(partial);
}

void TCSVMainForm::StatusBarDrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel,
                                      const TRect& Rect) {
    TCanvas* canvas = StatusBar->Canvas();
    if (!canvas)
        return;
    // The panel text is drawn here from SimpleText with a clear brush, so the panel's own
    // background shows through.
    canvas->Brush.Style = bsClear;
    canvas->TextOut(Rect.Left + kStatusTextLeft, Rect.Top + kStatusTextTop,
                    StatusBar->SimpleText());
}

void TCSVMainForm::MenuCalculateStatsClick(TObject* Sender) {
    // With no table open, one is built from the grid with row 0 as header, row 1 as the first data
    // row, and kGridTableNull as its null.
    if (!Table) {
        Table = std::make_unique<TabGrid>();
        Table->LoadFromGrid(*StringGrid->Grid());
        Table->headerRow = 0;
        Table->firstDataRow = 1;
        Table->cellNull = kGridTableNull;
    }
    RefreshTableFromGrid();
    Table->CalculateStats(-1);
}

void TCSVMainForm::ListDistictValues1Click(TObject* Sender) {
    int column = -1;
    int row = -1;
    // The column under the popup menu. Both spin edits are 1-based, hence the -1 when reading
    // labels and the first data row.
    GetPopupCell(column, row);
    TStringGrid* grid = StringGrid->Grid();
    if (column < 0 || column >= grid->ColCount() || !Table)
        return;
    RefreshTableFromGrid();
    std::unique_ptr<TStringList> values =
        Table->UniqueValues(column, CSpinEditFirstData->Value() - 1);
    MemoDistinct->Clear();
    MemoDistinct->Lines()->Add(grid->Cell(column, CSpinEditLabels->Value() - 1) + " (" +
                               std::to_string(values->Count()) + ")");
    for (int i = 0; i < values->Count(); ++i)
        MemoDistinct->Lines()->Add((*values)[i]);
    ShowPage(TabSheetDistinctValues);
}

void TCSVMainForm::ButtonDistinctAllColsClick(TObject* Sender) {
    if (!Table)
        return;
    RefreshTableFromGrid();
    TBusyCursor cursor;
    TStringGrid* source = StringGrid->Grid();
    TStringGrid* target = StringGridDistinct->Grid();
    target->BeginUpdate();
    target->SetColCount(source->ColCount());
    target->ClearCells();
    // Row 0 holds the headings as a fixed row. The grid starts with two rows and grows to the
    // longest list of values plus the heading row.
    target->SetRowCount(2);
    target->SetFixedRows(1);
    target->SetFixedCols(0);
    MemoDistinct->Clear();
    const int labelRow = CSpinEditLabels->Value() - 1;
    const int firstData = CSpinEditFirstData->Value() - 1;
    for (int c = 0; c < source->ColCount(); ++c) {
        std::unique_ptr<TStringList> values = Table->UniqueValues(c, firstData);
        const std::string heading =
            source->Cell(c, labelRow) + " (" + std::to_string(values->Count()) + ")";
        if (values->Count() + 1 > target->RowCount())
            target->SetRowCount(values->Count() + 1);
        target->SetCell(c, 0, heading);
        for (int i = 0; i < values->Count(); ++i)
            target->SetCell(c, i + 1, (*values)[i]);
        MemoDistinct->Lines()->Add(heading);
    }
    target->EndUpdate();
    FitGridColumns(target, 0, 0);
    MemoDistinct->Lines()->Add("");
    // Counts the source rows from the first data row. For example, 101 rows with first data at 2
    // gives 100.
    MemoDistinct->Lines()->Add("ORIGINAL " + std::to_string(source->RowCount() - firstData));
}

// Later roles override earlier ones, in the same order as the record grid's drawing, so a column
// with two roles gets the same colour in both grids. A negative column keeps the base colour.
TColor TCSVMainForm::RoleColourOfColumn(int column, TColor base) const {
    TColor colour = base;
    if (column < 0)
        return colour;
    if (ComboBoxX->ItemIndex() == column)
        colour = ColourX;
    if (ComboBoxY->ItemIndex() == column)
        colour = ColourY;
    if (ComboBoxLine->ItemIndex() == column)
        colour = ColourLine;
    if (ComboBoxLinkCol->ItemIndex() == column)
        colour = ColourLink;
    if (CommandColumn == column)
        colour = ColourCommand;
    if (ComboBoxColourBy->ItemIndex() == column)
        colour = ColourColourBy;
    return colour;
}

void TCSVMainForm::StringGridStatsDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                                           TGridDrawState State) {
    CellDrawing cell(Sender);
    if (!cell.grid)
        return;
    TStringGrid* grid = cell.grid;
    TCanvas* canvas = cell.canvas;
    // Column 0 holds the statistic names, so header cell ACol shows table column ACol-1.
    const bool header = ARow == 0 && ACol >= 1;
    TColor background = clWhite;
    if (header)
        background = RoleColourOfColumn(ACol - 1, kHeaderColour);
    else if (ARow % 2 == 0 && ARow > grid->FixedRows())
        background = kBandColour;
    const std::string first(grid->CellView(0, ARow));
    // Rows named min, max or mean (in any case) override the banding, and selection overrides
    // everything.
    if (!header) {
        if (SameText(first, "min"))
            background = kMinRowColour;
        else if (SameText(first, "max"))
            background = kMaxRowColour;
        else if (SameText(first, "mean"))
            background = kMeanRowColour;
    }
    if (State & gdSelected)
        background = kSelectedColour;
    canvas->Brush.Color = background;
    canvas->Brush.Style = bsSolid;
    canvas->FillRect(Rect);
    if (State & gdFocused)
        canvas->DrawFocusRect(Rect);
    const std::string text(grid->CellView(ACol, ARow));
    // Header row and name column are left-aligned. Numbers are right-aligned by measuring the text
    // width.
    if (ARow == 0 || ACol == 0) {
        canvas->TextRect(Rect, Rect.Left + kTextInset, Rect.Top + kTextInset, text);
    } else {
        const int x = Rect.Right - kRightInset - canvas->TextWidth(text);
        canvas->TextRect(Rect, x, Rect.Top + kTextInset, text);
    }
}

void TCSVMainForm::StringGridDistinctDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                                              TGridDrawState State) {
    CellDrawing cell(Sender);
    if (!cell.grid)
        return;
    TStringGrid* grid = cell.grid;
    TCanvas* canvas = cell.canvas;
    // In this grid each column is a table column, so the header's role colour uses ACol unchanged.
    TColor background = ARow == 0 ? RoleColourOfColumn(ACol, kHeaderColour) : clWhite;
    if (State & gdSelected)
        background = kSelectedColour;
    canvas->Brush.Color = background;
    canvas->Brush.Style = bsSolid;
    canvas->TextRect(Rect, Rect.Left + kTextInset, Rect.Top + kTextInset,
                     std::string(grid->CellView(ACol, ARow)));
}

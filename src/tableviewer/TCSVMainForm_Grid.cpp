// The table grid: painting by role, value bars and links, the hint and cursor, and the
// commands of the context menu and the Tools menu.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/AFile.h"
#include "foundation/ColourHelpers.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/Shell.h"
#include "foundation/StringGridHelpers.h"
#include "grid/COLOURS.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Process.h"
#include "platform/core/ShownText.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/CellDrawing.h"
#include "tableviewer/TCSVMainForm.h"

namespace {

// The bar colour used when rows are not coloured by a column.
constexpr TColor kBarColour = 0xDDBCA3;
constexpr TColor kBandColour = HighlightColours[HighlightBand];
constexpr TColor kHeaderFontColour = 0x008000;
// Colour-by rows are painted in the value's colour at this luminance, light enough to read.
constexpr int kRowLuminance = 200;
// The value bar fills the cell's bottom from this many pixels below its top.
constexpr int kBarTop = 18;
// Offset of cell text from the cell's top-left corner, in pixels.
constexpr int kTextInset = 2;
// Link cells: an existing file or folder, its ".tab", the name in the table's folder, or
// that name's ".tab".
constexpr TColor kLinkFound = 0xFF0000;
// The link colours are tested in the order listed above; the first match wins.
constexpr TColor kLinkTabFound = 0x0000FF;
constexpr TColor kLinkInFolder = 0x00FF00;
constexpr TColor kLinkTabInFolder = 0xFF00FF;
// The font and row height a double click on a plain cell restores.
constexpr int kPlainFontSize = 10;
constexpr int kPlainRowHeight = 24;

// Cell text with blanks and control characters taken off both ends.
std::string_view TrimCell(std::string_view text) {
    // Every byte up to and including the space (0 to 32) is trimmed; bytes from 0x80 up, as in
    // UTF-8 text, are kept. For example, "  12\t" gives "12", and an all-blank cell gives an empty
    // view.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

}  // namespace

// Maps the visible page to its grid. On the workspace page, only subpages 0 and 2 have one; every
// other page gives nullptr, which callers must check.
TStringGridView* TCSVMainForm::GetActiveGrid() const {
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabSheetCSVData)
        return StringGrid;
    if (page == TabSheetWorkspace) {
        if (PageControl2->ActivePageIndex() == 0)
            return StringGridWOR;
        if (PageControl2->ActivePageIndex() == 2)
            return StringGridFromTo;
        return nullptr;
    }
    if (page == TabSheetStats)
        return StringGridStats;
    if (page == TabSheetDistinctValues)
        return StringGridDistinct;
    if (page == TabSheetXYPlot)
        return StringGridItem;
    return nullptr;
}

// Finds the cell under the point where the popup opened. The grid's Tag is added to the column,
// and callers that address the grid itself subtract it again: with Tag 3, grid column 2 comes back
// as 5. Outside the cells, the column stays -1.
TStringGridView* TCSVMainForm::GetPopupCell(int& column, int& row) const {
    column = -1;
    row = -1;
    TStringGridView* view = GetActiveGrid();
    if (!view)
        return nullptr;
    const TPoint client = view->ScreenToClient(PopupPoint);
    view->Grid()->MouseToCell(client.x, client.y, column, row);
    if (column >= 0)
        column += static_cast<int>(view->Grid()->Tag);
    return view;
}

void TCSVMainForm::StringGridContextPopup(TObject* Sender, TPoint MousePos, bool& Handled) {
    TControl* control = dynamic_cast<TControl*>(Sender);
    TStringGridView* active = GetActiveGrid();
    // When the sender is not a control but is the active view's grid, the view stands in for it.
    if (!control && active && Sender == active->Grid())
        control = active;
    if (!control)
        return;
    if (MousePos.x < 0 && MousePos.y < 0 && active) {
        // From the keyboard: the current cell stands in for the mouse.
        TStringGrid* grid = active->Grid();
        const TRect cell = grid->CellRect(grid->Col(), grid->Row());
        // The point is one pixel inside the current cell, so later MouseToCell calls land on that
        // cell.
        PopupPoint = active->ClientToScreen({cell.Left + 1, cell.Top + 1});
    } else {
        PopupPoint = control->ClientToScreen(MousePos);
    }
    // GridMousePoint is kept in the active grid's coordinates.
    GridMousePoint = active ? active->ScreenToClient(PopupPoint) : MousePos;
}

// Paints one cell in a fixed order: header font colour, label-row role colour and bold, then a
// colour-by or banded background, the selection colour over all of these, the fill, the value bar,
// and the text last.
void TCSVMainForm::StringGridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                                      TGridDrawState State) {
    CellDrawing cell(Sender);
    if (!cell.grid)
        return;
    TStringGrid* grid = cell.grid;
    TCanvas* canvas = cell.canvas;
    const int labelRow = CSpinEditLabels->Value() - 1;
    const int firstData = CSpinEditFirstData->Value() - 1;
    // The spin edits count from 1. Rows above the first data row, except the label row, get the
    // header colour.
    const bool headerCell = ARow < firstData && ARow != labelRow;
    if (headerCell)
        canvas->Font.Color = kHeaderFontColour;
    const int colourColumn = ComboBoxColourBy->ItemIndex();
    const bool colourBy = colourColumn >= 0;
    TColor background = clWhite;
    if (ARow == labelRow) {
        background = RoleColourOfColumn(ACol, ColourLabelRow);
        canvas->Font.Bold = true;
    } else {
        canvas->Font.Bold = false;
    }
    TColor barColour = kBarColour;
    const bool dataRow = ARow >= grid->FixedRows();
    if (Table && dataRow && colourBy && ARow != labelRow) {
        Table->CalculateStats(colourColumn);
        StatsCalculator* stats =
            Table->HasStats(colourColumn) ? Table->stats[colourColumn].get() : nullptr;
        COLOURS colours(CheckBoxCLUTRainBow->Checked() ? luRainbow : luPseudo, false);
        const std::string_view cell = grid->CellView(colourColumn, ARow);
        TColor colour = clWhite;
        if (CheckBoxColByDistinct->Checked()) {
            // Distinct values are cached with their column and rebuilt only when the colour-by
            // column changes. The colour range is 0 to the value count, and a cell's index picks
            // its colour: with 4 values, the value at index 2 looks up 2 on 0 to 4.
            if (!DistinctValues || DistinctColumn != colourColumn) {
                DistinctValues = Table->UniqueValues(colourColumn, Table->firstDataRow);
                DistinctColumn = colourColumn;
            }
            colours.SetRange(0.0f, static_cast<float>(DistinctValues->Count()));
            colour = colours.Lookup(static_cast<float>(DistinctValues->IndexOf(cell)), false);
        } else if (stats) {
            colours.SetRange(stats->GetMin(), stats->GetMax());
            colour = colours.Lookup(static_cast<float>(stats->RangeValue(cell, NullValue)), false);
        }
        barColour = colour;
        // The bar keeps the full colour while the background is lightened.
        background = ColourWithLuminance(colour, kRowLuminance);
    } else if (!colourBy && ARow % 2 == 0 && ARow > grid->FixedRows()) {
        background = kBandColour;
    }
    if (State & gdSelected)
        background = kSelectedColour;
    canvas->Brush.Color = background;
    canvas->Brush.Style = bsSolid;
    canvas->FillRect(Rect);

    if (Table && Table->HasStats(ACol) && dataRow && !headerCell && ARow != labelRow) {
        StatsCalculator* stats = Table->stats[ACol].get();
        // Numbers in double, as the statistics are: a bar shows a northing's decimals.
        const std::string_view cell = grid->CellView(ACol, ARow);
        const double v = stats->RangeValue(cell, NullValue);
        const double range = stats->Range();
        if (!IsFloatNull(v, NullValue) && !IsFloatNull(v, Table->cellNull) && range != 0.0 &&
            std::isfinite(range)) {
            // The bar's share of the cell width is the value's position in the column's range:
            // with a minimum of 10, a range of 40 and a value of 30, the share is 0.5, so a
            // 100-pixel cell gets a 50-pixel bar. A zero or non-finite range draws no bar, and
            // rows no taller than kBarTop get none either.
            const double share = (v - stats->GetMin()) / range;
            // Clipped to the cell: values outside the column's range would paint into
            // the neighbours.
            const double width = std::clamp(Rect.Width() * share, 0.0, double(Rect.Width()));
            const int w = static_cast<int>(width);
            if (w > 0 && Rect.Top + kBarTop < Rect.Bottom) {
                canvas->Brush.Color = barColour;
                canvas->FillRect({Rect.Left, Rect.Top + kBarTop, Rect.Left + w, Rect.Bottom});
            }
        }
    }
    // The brush goes back to the background so the text is drawn on it rather than on the bar
    // colour.
    canvas->Brush.Color = background;
    const std::string text(ShownPart(grid->CellView(ACol, ARow)));
    if (ARow == labelRow) {
        // The label row's text is clipped to the band above where a bar would start.
        canvas->TextRect({Rect.Left, Rect.Top, Rect.Right, Rect.Top + kBarTop},
                         Rect.Left + kTextInset, Rect.Top + kTextInset, text);
    } else if (Table && ACol == ComboBoxLinkCol->ItemIndex()) {
        ShowLinkCell(canvas, Rect, text);
    } else {
        canvas->TextOut(Rect.Left + kTextInset, Rect.Top + kTextInset, text);
    }
}

// Draws a link cell, coloured by where its path was found. The path is resolved against the
// table's folder and tested as it stands, with ".tab", as a bare name in the table's folder, and
// as that name with ".tab". An empty cell, or one found nowhere, stays black and is not
// underlined.
void TCSVMainForm::ShowLinkCell(TCanvas* canvas, const TRect& rect, const std::string& text) {
    std::string resolved;
    TColor colour = clBlack;
    const std::string trimmed(Trim(text));
    if (!trimmed.empty()) {
        const bool found = ResolveStoredPath(trimmed, resolved, Table->folder);
        std::string inFolder;
        std::string name;
        std::string base;
        std::string ext;
        std::string folder;
        SplitPath(resolved, folder, name, base, ext);
        if (found && PathExists(resolved))
            colour = kLinkFound;
        else if (FileExists(resolved + ".tab"))
            colour = kLinkTabFound;
        else if (!name.empty() && FileExists(Table->folder + name))
            colour = kLinkInFolder;
        else if (!name.empty() && FileExists(Table->folder + name + ".tab"))
            colour = kLinkTabInFolder;
    }
    canvas->Font.Underline = colour != clBlack;
    canvas->Font.Color = colour;
    canvas->TextOut(rect.Left + kTextInset, rect.Top + kTextInset, text);
}

// Dragging with the left button schedules the selection statistics. The hint shows the cell text
// with 1-based positions, so grid column 0, row 4 reads "(Col: 1, Row: 5)"; outside the cells the
// column shows as 0 and the text is empty. Only the main grid gets the hand cursor, over the link
// column.
void TCSVMainForm::StringGridMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    if (Shift.Contains(ssLeft))
        ScheduleSelectionStats();
    TStringGridView* active = GetActiveGrid();
    auto* grid = dynamic_cast<TStringGrid*>(Sender);
    if (!active || !grid)
        return;
    GridMousePoint = {X, Y};
    int column = -1;
    int row = -1;
    grid->MouseToCell(X, Y, column, row);
    const std::string text =
        column >= 0 ? std::string(ShownPart(grid->CellView(column, row))) : std::string();
    grid->SetHint(text + " (Col: " + std::to_string(column + 1) +
                  ", Row: " + std::to_string(row + 1) + ")");
    if (grid == StringGrid->Grid())
        StringGrid->SetCursor(column >= 0 && column == ComboBoxLinkCol->ItemIndex() ? crHandPoint
                                                                                    : crDefault);
}

void TCSVMainForm::RunCommandCell(const std::string& text) {
    // A data file decides what the cell holds: the user sees the command before it runs,
    // and it runs as a program with arguments, never through a shell.
    const MsgResult answer = Ui().MessageBox("Run this command?\n\n" + text, "Run Command",
                                             MsgButtons::YesNo, MsgIcon::Question);
    if (answer != MsgResult::Yes)
        return;
    // The first word is the program and the rest are its arguments; it runs in the table's folder,
    // or in an empty folder argument when there is no table. A command that splits into nothing
    // gets the same failure message.
    const std::vector<std::string> args = SplitCommandLine(text);
    if (args.empty() ||
        !Ui().StartProgram(args.front(), std::vector<std::string>(args.begin() + 1, args.end()),
                           Table ? Table->folder : std::string()))
        Ui().ShowMessage("Unable to run '" + text + "'");
}

// From a menu, fits the active grid's columns. From a grid, the cell is found at the last
// mouse-move point. A double click within the first row height fits the columns; a link cell opens
// the file, or shows it in the file browser; a command cell runs; any other cell restores the
// plain font and row height and resizes the columns.
void TCSVMainForm::StringGridDblClick(TObject* Sender) {
    TStringGridView* view = nullptr;
    int column = -1;
    int row = -1;
    const bool fromMenu = dynamic_cast<TMenuItem*>(Sender) != nullptr;
    if (fromMenu) {
        view = GetActiveGrid();
    } else {
        for (TStringGridView* candidate :
             {StringGrid, StringGridItem, StringGridStats, StringGridDistinct,
              StringGridDepthFromTo, StringGridWOR, StringGridBlockMap}) {
            if (candidate->Grid() == Sender)
                view = candidate;
        }
        if (view)
            view->Grid()->MouseToCell(GridMousePoint.x, GridMousePoint.y, column, row);
    }
    TStringGrid* grid = GridOf(view);
    if (!grid)
        return;
    if (fromMenu || GridMousePoint.y < grid->DefaultRowHeight()) {
        FitGridColumns(grid, 0, 0);
    } else if (column >= 0) {
        const std::string text(Trim(grid->CellView(column, row)));
        if (Table && view == StringGrid && column == ComboBoxLinkCol->ItemIndex()) {
            std::string resolved;
            ResolveStoredPath(text, resolved, Table->folder);
            AFile file;
            file.SetPath(resolved, "");
            // The file opens only when it exists and the open-file option is checked; otherwise
            // its location is shown.
            if (FileExists(resolved) && CheckBoxLinkOpenFile->Checked())
                OpenDocument(file);
            else
                ShowInExplorer(file);
        } else if (Table && view == StringGrid && column == CommandColumn) {
            RunCommandCell(text);
        } else {
            TFont font = grid->Font();
            font.SetSize(kPlainFontSize);
            grid->SetFont(font);
            grid->SetDefaultRowHeight(kPlainRowHeight);
            AutoSizeColumns(view);
        }
    }
    grid->Invalidate();
}

// Sets the popup's column as the X, Y, line, link, colour or command column; the column must lie
// within the main grid's columns. For colour columns, the statistics and the distinct-value cache
// are filled here, so the next paint finds them ready.
void TCSVMainForm::SetRoleColumnClick(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    int column = -1;
    int row = -1;
    GetPopupCell(column, row);
    if (!item || column < 0 || column >= StringGrid->Grid()->ColCount())
        return;
    if (item == SetXcolumn1) {
        ComboBoxX->SetItemIndex(column);
    } else if (item == SetYcolumn1) {
        ComboBoxY->SetItemIndex(column);
    } else if (item == SetLinecolumn1) {
        ComboBoxLine->SetItemIndex(column);
    } else if (item == SetLinkcolumn1) {
        ComboBoxLinkCol->SetItemIndex(column);
    } else if (item == SetColourColumn1 || item == SetColourColumnDistinct1) {
        if (Table)
            Table->CalculateStats(column);
        ComboBoxColourBy->SetItemIndex(column);
        const bool distinct = item == SetColourColumnDistinct1;
        CheckBoxColByDistinct->SetChecked(distinct);
        if (distinct && Table) {
            DistinctValues = Table->UniqueValues(column, Table->firstDataRow);
            DistinctColumn = column;
        }
    } else if (item == SetCommandColumn1) {
        CommandColumn = column;
    }
    StringGrid->Grid()->Invalidate();
}

void TCSVMainForm::CopySeparatorClick(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (item)
        CopySeparator = CopySeparators[item->Tag() == 1 ? CopyComma : CopyTab];
}

// Copies cells to the clipboard as text: rows joined by CR LF, cells by the chosen separator, each
// cell trimmed. Tag 1 widens the selection to whole columns, from the first data row when headers
// are excluded; 2 to whole rows; 3 to the whole grid. Other tags keep the selection. The copied
// range is then selected.
void TCSVMainForm::CopySelection1Click(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    TStringGrid* grid = GridOf(GetActiveGrid());
    if (!grid || !item)
        return;
    TBusyCursor cursor;
    CopySeparator = CopySeparators[CommaSeparatoronCopy1->Checked() ? CopyComma : CopyTab];
    TGridRect range = grid->Selection();
    constexpr int kColumns = 1;
    constexpr int kRows = 2;
    constexpr int kAll = 3;
    const int lastRow = grid->RowCount() - 1;
    const int lastColumn = grid->ColCount() - 1;
    switch (item->Tag()) {
        case kColumns:
            range.Top = ExcludeHeadersonCopy1->Checked() ? CSpinEditFirstData->Value() - 1 : 0;
            range.Bottom = lastRow;
            break;
        case kRows:
            range.Left = 0;
            range.Right = lastColumn;
            break;
        case kAll:
            range = {0, 0, lastColumn, lastRow};
            break;
        default:
            break;
    }
    // Keeps the top row within 0 and the last row, for example when the first-data spin edit reads
    // 0 or lies past a short grid; with max the bound stays valid for an empty grid.
    range.Top = std::clamp(range.Top, 0, std::max(lastRow, 0));
    std::string text;
    for (int r = range.Top; r <= range.Bottom; ++r) {
        if (r > range.Top)
            text += "\r\n";
        for (int c = range.Left; c <= range.Right; ++c) {
            if (c > range.Left)
                text += CopySeparator;
            text += TrimCell(grid->CellView(c, r));
        }
    }
    Ui().SetClipboardText(text);
    grid->SetSelection(range);
    grid->Invalidate();
    ShowSelectionStats();
}

void TCSVMainForm::SortPopupColumn(TObject* Sender, bool numeric) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    int column = -1;
    int row = -1;
    TStringGridView* view = GetPopupCell(column, row);
    if (!item || !view || column < 0)
        return;
    TBusyCursor cursor;
    // The table's rows above its data (a LAS table's units too) are no records to sort.
    const int firstRow = Table && view == StringGrid ? std::max<int>(Table->firstDataRow, 1) : 1;
    // The grid's Tag is subtracted again to get back the grid's own column index.
    SortGrid(view->Grid(), column - static_cast<int>(view->Grid()->Tag), item->Tag() == 1, numeric,
             firstRow);
    RowLayoutChanged();
    view->Grid()->Invalidate();
}

void TCSVMainForm::SortClick(TObject* Sender) {
    SortPopupColumn(Sender, NumericalSort1->Checked());
}

void TCSVMainForm::SortTextClick(TObject* Sender) {
    SortPopupColumn(Sender, false);
}

// Keeps rows by comparing the selection's left column against the text of its top cell; rows above
// the first data row are always kept. Tag 1 keeps unequal rows, and any other tag keeps equal
// ones. The comparison is exact and untrimmed, so " A" is not "A".
void TCSVMainForm::FilterbySelection1Click(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    TStringGrid* grid = GridOf(GetActiveGrid());
    if (!item || !grid)
        return;
    TBusyCursor cursor;
    const bool keepUnequal = item->Tag() == 1;
    const TGridRect selection = grid->Selection();
    const int key = selection.Left;
    const std::string keyText = grid->Cell(key, selection.Top);
    const int keptHeader = std::max(CSpinEditFirstData->Value() - 1, 0);
    std::vector<int> kept;
    for (int r = 0; r < grid->RowCount(); ++r) {
        if (r < keptHeader || (grid->CellView(key, r) == keyText) != keepUnequal)
            kept.push_back(r);
    }
    std::vector<std::vector<std::string>> rows;
    rows.reserve(kept.size());
    for (int r : kept) {
        std::vector<std::string> cells;
        cells.reserve(static_cast<std::size_t>(grid->ColCount()));
        for (int c = 0; c < grid->ColCount(); ++c)
            cells.emplace_back(grid->CellView(c, r));
        rows.push_back(std::move(cells));
    }
    grid->BeginUpdate();
    // At least one row is kept even when nothing matches.
    grid->SetRowCount(std::max(static_cast<int>(rows.size()), 1));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        grid->SetRowCells(r, rows[static_cast<std::size_t>(r)]);
    grid->EndUpdate();
    RowLayoutChanged();
}

void TCSVMainForm::StriptoNumeric1Click(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    TStringGrid* grid = GridOf(GetActiveGrid());
    if (!item || !grid)
        return;
    // Tag 1 asks StripToNumericText to trim as well; every cell in the selection is replaced.
    const bool trim = item->Tag() == 1;
    const TGridRect selection = grid->Selection();
    grid->BeginUpdate();
    for (int r = selection.Top; r <= selection.Bottom; ++r) {
        for (int c = selection.Left; c <= selection.Right; ++c)
            grid->SetCell(c, r, StripToNumericText(grid->CellView(c, r), trim));
    }
    grid->EndUpdate();
    ShowSelectionStats();
}

void TCSVMainForm::RemoveSequentialDuplicates1Click(TObject* Sender) {
    int column = -1;
    int row = -1;
    TStringGridView* view = GetPopupCell(column, row);
    if (!view || column < 0 || column >= StringGrid->Grid()->ColCount()) {
        Ui().ShowMessage("Error selecting duplicates column!");
        return;
    }
    TBusyCursor cursor;
    if (!Table) {
        Table = std::make_unique<TabGrid>();
        Table->LoadFromGrid(*view->Grid());
    }
    if (!TableShowsGrid())
        return;
    const int line = ComboBoxLine->ItemIndex();
    const int key = line >= 0 && line < Table->columnCount ? line : column;
    Table->RemoveSequentialDuplicates(key, column);
    // The main grid is refilled through ShowTableInGrid; any other grid gets the table copied
    // straight into it.
    if (view == StringGrid)
        ShowTableInGrid();
    else
        Table->ToStringGrid(*view->Grid());
    RowLayoutChanged();
}

void TCSVMainForm::SetasNullValue1Click(TObject* Sender) {
    TStringGrid* grid = GridOf(GetActiveGrid());
    if (!Table || !grid)
        return;
    const TGridRect selection = grid->Selection();
    // The selection's top-left cell becomes the table's null value; text that is not a number
    // gives NullValue. Repainting then drops bars for cells equal to it.
    Table->cellNull = TextToFloatDef(grid->CellView(selection.Left, selection.Top), NullValue);
    grid->Invalidate();
}

void TCSVMainForm::DeleteColumns1Click(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    TStringGrid* grid = GridOf(GetActiveGrid());
    if (!item || !grid)
        return;
    const TGridRect selection = grid->Selection();
    constexpr int kColumns = 1;
    constexpr int kRows = 2;
    grid->BeginUpdate();
    if (item->Tag() == kColumns) {
        // Deletion runs from the highest index down, so each deletion leaves the lower indices
        // still to be deleted in place: deleting 2 first would shift column 3 into 2.
        for (int c = selection.Right; c >= selection.Left; --c)
            DeleteGridColumn(grid, c);
    } else if (item->Tag() == kRows) {
        for (int r = selection.Bottom; r >= selection.Top; --r)
            DeleteGridRow(grid, r);
    }
    if (item->Tag() == kColumns || item->Tag() == kRows) {
        RowLayoutChanged();
    } else {
        // Any tag other than columns or rows clears the selected cells instead.
        for (int r = selection.Top; r <= selection.Bottom; ++r) {
            for (int c = selection.Left; c <= selection.Right; ++c)
                grid->SetCell(c, r, "");
        }
    }
    grid->EndUpdate();
    grid->SetSelection(selection);
    grid->Invalidate();
    ShowSelectionStats();
}

void TCSVMainForm::Resizeallcolumnssameasthisone1Click(TObject* Sender) {
    int column = -1;
    int row = -1;
    TStringGridView* view = GetPopupCell(column, row);
    if (!view || column < 0)
        return;
    TStringGrid* grid = view->Grid();
    // The grid's Tag is subtracted to get the grid's own column; that width becomes the default
    // and is applied to every column.
    const int width = grid->ColWidths(column - static_cast<int>(grid->Tag));
    grid->BeginUpdate();
    grid->SetDefaultColWidth(width);
    for (int c = 0; c < grid->ColCount(); ++c)
        grid->SetColWidth(c, width);
    grid->EndUpdate();
}

void TCSVMainForm::SaveToFile1Click(TObject* Sender) {
    // The popup item saves the active grid; any other sender saves the main grid.
    TStringGridView* view = Sender == SavetoFilePopup1 ? GetActiveGrid() : StringGrid;
    if (!view)
        return;
    SaveDialog1->InitialDir = Table ? Table->folder : std::string();
    if (!SaveDialog1->Execute())
        return;
    const std::string path = SaveDialog1->FileName;
    // Saving onto the table's own file keeps the old one as a backup first.
    if (Table && path == Table->filePath && FileExists(path) && !CopyToBackup(path))
        return;
    // The table's edits count as saved only when the main grid, showing the table rather than the
    // field list, was saved.
    if (SaveGridReported(view, path) && view == StringGrid && GridShows != GridContent::FieldList)
        TableEditsSaved();
}

void TCSVMainForm::ToolsClick(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item || !Table)
        return;
    // Tags 0 to 3 pick the browser, the associated program, a command prompt or the editor for the
    // table's file; any other tag does nothing.
    switch (item->Tag()) {
        case 0:
            ShowInExplorer(Table->file);
            break;
        case 1:
            OpenDocument(Table->file);
            break;
        case 2:
            OpenCommandPrompt(Table->file);
            break;
        case 3:
            OpenInEditor(Table->file);
            break;
        default:
            break;
    }
}

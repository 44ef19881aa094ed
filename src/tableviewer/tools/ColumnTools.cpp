/*
 * Reshapes TStringGrid tables in place and builds text outputs from tables. PivotGrid swaps rows
 * and columns, while AddRecordIndexColumn and SampleGridColumn each append one column and fill it
 * row by row. PathListingText and LastNonEmptyCellText return CR LF text instead of changing a
 * grid.
 */
#include "tableviewer/tools/ColumnTools.h"

#include <algorithm>

#include "foundation/AFile.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "grid/GridDataDB.h"
#include "platform/core/TextLines.h"

namespace {
// The columns "Last Non Empty Cell" looks in, from the right.
constexpr int kLastCellFrom = 15;
// The scan runs from column 15 down to column 6, both included.
constexpr int kLastCellTo = 6;
}  // namespace

void PivotGrid(TStringGrid& grid) {
    // The cells are copied first, because resizing the grid below changes the cells being read.
    TStringGrid copy;
    copy.CopyCells(grid);
    const int rows = copy.RowCount();
    const int columns = copy.ColCount();
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    // The max(…, 1) keeps at least one row and one column, so an empty grid stays a 1 by 1 grid.
    grid.SetColCount(std::max(rows, 1));
    grid.SetRowCount(std::max(columns, 1));
    // The views point into `copy`, which lives until the function returns. A 3-row, 2-column grid
    // becomes 2 rows of 3 cells, and row c takes copy column c.
    std::vector<std::string_view> cells(static_cast<std::size_t>(rows));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r)
            cells[static_cast<std::size_t>(r)] = copy.CellView(c, r);
        grid.SetRowCells(c, cells);
    }
}

void AddRecordIndexColumn(TStringGrid& grid, int firstRecordRow) {
    const int column = grid.ColCount();
    grid.SetColCount(column + 1);
    if (grid.RowCount() > 0)
        grid.SetCell(column, 0, "RowNo");
    // Clamped to 1 so that row 0 keeps "RowNo". With firstRecordRow 2, row 2 gets "1", row 3 gets
    // "2", and row 1 stays empty.
    firstRecordRow = std::max(firstRecordRow, 1);
    for (int r = firstRecordRow; r < grid.RowCount(); ++r)
        grid.SetCell(column, r, std::to_string(r - firstRecordRow + 1));
}

std::string PathListingText(const std::vector<std::string>& paths) {
    std::string text = "Link,Drive,Path,File,FileNoExt,Ext,Date,Size";
    text += kCrLf;
    for (const std::string& path : paths) {
        AFile file;
        file.SetPath(std::string(Trim(path)), "");
        text += AFile::ListLine(file, true);
    }
    return text;
}

void SampleGridColumn(TStringGrid& grid, const GridDataDB& source,
                      const GridSampleOptions& options) {
    const int column = grid.ColCount();
    grid.SetColCount(column + 1);
    // A name row outside the grid leaves the column with no name.
    if (options.nameRow >= 0 && options.nameRow < grid.RowCount())
        grid.SetCell(column, options.nameRow, options.name);
    for (int r = std::max(options.firstRow, 0); r < grid.RowCount(); ++r) {
        // A cell that holds no number reads as -99999 and is still sampled at that coordinate.
        const double x = TextToDouble(grid.CellView(options.xColumn, r), -99999.0);
        const double y = TextToDouble(grid.CellView(options.yColumn, r), -99999.0);
        // No value is written as the table's null, which every reader takes for none; the
        // grid's own no-value (-1e32) would print as 36 digits that read as a number.
        const float value = source.ValueAt(x, y);
        grid.SetCell(
            column, r,
            FloatToTextFmt(source.IsValidCell(value) ? value : NullValue, 0, options.decimals));
    }
}

std::string LastNonEmptyCellText(const FileGrid& table) {
    std::string text;
    for (int r = 0; r < table.rowCount; ++r) {
        text += table.GetLine(r);
        // Stops at the first non-empty cell from the right; a row with all of them empty gets only
        // its raw line.
        for (int c = kLastCellFrom; c >= kLastCellTo; --c) {
            const std::string cell = table.GetCell(c, r);
            if (!cell.empty()) {
                text += ",\"" + cell + "\"";
                break;
            }
        }
        text += kCrLf;
    }
    return text;
}

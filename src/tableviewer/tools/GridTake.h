#pragma once

// The table viewer's one rule between its table and its grid: the user and the tools edit the
// grid, and every save, export, statistic, chart and tool reads the table, into which the
// grid's edits are taken first, but only while the grid shows the table.

#include "platform/core/Status.h"
#include "platform/graphics/TStringGrid.h"

class FileGrid;

// What the viewer's grid shows: the table (whole, or the first lines of its file), or
// something that stands in its place and is no edit of it: the definition's field list, or the
// file read straight into the grid.
enum class GridContent { Table, Preview, FieldList, DirectLoad };

// Whether the grid's edits are edits of the table, to be taken into it.
constexpr bool ShowsTable(GridContent content) {
    return content == GridContent::Table || content == GridContent::Preview;
}

// The grid's cells put into the table it shows, so that what reads the table (a save, an
// export, a statistic, a chart) reads what the grid holds: edited cells, sorted, deleted or
// added rows, and columns the grid added at its end (named by the table's label row, their
// statistics worked out as on load). Fails, changing nothing, when the grid has fewer
// columns than the table (a column deleted, or another page's list in the grid): which cell
// belongs to which column is then unknown. `tookEdits`, when given, tells whether any cell,
// row or column of the table changed. Rows move whole, with their raw lines, as the grid's
// row objects say where each came from (see FileGrid::ToStringGrid); the grid's rows then
// carry their new places.
Status TakeGridCells(FileGrid& table, TStringGrid& grid, bool* tookEdits = nullptr);

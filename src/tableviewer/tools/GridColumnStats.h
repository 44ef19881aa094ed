#pragma once

#include "foundation/StatsCalculator.h"

class FileGrid;
class TStringGrid;

// The statistics of column `column` of `grid` from row `firstRow` on, read as a table reads
// its own columns: every value kept; the table's null, the column's declared null and the
// missing-number marker nulls. The grid's edits count. The numbers stay held, in `values`.
StatsCalculator GridColumnStats(const TStringGrid& grid, int column, int firstRow,
                                const FileGrid& table);

// The table's statistics of `column` replaced by those of the grid's cells from the table's
// first data row, so that after an edit of the grid the pages that show the column's
// statistics show those of the values the grid holds. The table's own cells stay as loaded.
void RefigureColumnStats(FileGrid& table, const TStringGrid& grid, int column);

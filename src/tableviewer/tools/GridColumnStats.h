#pragma once

#include "foundation/StatsCalculator.h"

class FileGrid;
class TStringGrid;

// The statistics of column `column` of `grid` from row `firstRow` on, read as a table reads
// its own columns: every value kept; the table's null, the column's declared null and the
// missing-number marker nulls. The grid's edits count. The numbers stay held, in `values`.
StatsCalculator GridColumnStats(const TStringGrid& grid, int column, int firstRow,
                                const FileGrid& table);

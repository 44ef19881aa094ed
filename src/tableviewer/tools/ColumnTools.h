#pragma once

#include <string>
#include <vector>

#include "platform/graphics/TStringGrid.h"

class FileGrid;
class GridDataDB;

// Rows and columns exchanged: column i of the result is row i of the grid.
void PivotGrid(TStringGrid& grid);

// One column more, "RowNo" in row 0 and the records from `firstRecordRow` on numbered from 1;
// the rows between (a LAS log's units) are left empty, so that they take no record's number.
void AddRecordIndexColumn(TStringGrid& grid, int firstRecordRow = 1);

// The listing of files and folders named by `paths` (trimmed), one line each after the
// header "Link,Drive,Path,File,FileNoExt,Ext,Date,Size", every line ending in CR LF.
std::string PathListingText(const std::vector<std::string>& paths);

struct GridSampleOptions {
    int xColumn = -1;
    int yColumn = -1;
    int nameRow = 0;   // the row that gets the new column's name
    int firstRow = 1;  // the first row sampled
    int decimals = 2;
    std::string name;
};

// A new column of `grid` with the grid's value under each row's x and y (read as numbers,
// -99999 when none), printed with the decimals; outside the grid and over its null cells the
// table's null -99999 with the same decimals.
void SampleGridColumn(TStringGrid& grid, const GridDataDB& source,
                      const GridSampleOptions& options);

// Each table row's raw line, plus ',"<text>"' of the first non-empty cell among columns 15
// down to 6, lines ending in CR LF: the fields of lines whose last cells strayed to the right.
std::string LastNonEmptyCellText(const FileGrid& table);

#pragma once

#include <string>

#include "platform/core/NameOrigin.h"
#include "platform/graphics/TStringGrid.h"

// Free functions on string grids: saving as CSV, copying, loading a table, sorting rows,
// fitting column widths and the row height to the text, deleting a row or column, and
// applying a grid of find/replace pairs to a text. They keep no state; a missing grid is
// allowed everywhere and changes nothing.

// Every row from `firstRow` as one CSV line ending in CR LF. A cell holding a comma, a blank,
// a double quote or a character below code 32 goes between double quotes with its quotes
// doubled; other cells, empty ones included, go as they are. Written through the atomic
// writer: false, with any old file left as it was, when the file cannot be written; `error`
// then says why, naming the file. `origin` says whose name `path` is (see NameOrigin).
bool SaveGridCsv(TStringGrid* grid, const std::string& path, std::string* error = nullptr,
                 int firstRow = 0, NameOrigin origin = NameOrigin::User);

// The target takes the source's column and row counts and every row; false when either
// grid is missing.
bool CopyGrid(TStringGrid* source, TStringGrid* target);

// Loads the file as a table (FileGrid) and copies it into the grid; false when the grid is
// missing. A file that cannot be read is reported by the table loader.
bool LoadFileToGrid(TStringGrid* grid, const std::string& path);

// Sorts rows `firstRow` to the end by `column`; the rows above stay (a LAS table's name and
// unit rows stand above its data). Numeric keys compare by value, read in
// double (a cell that is no number counts as NullValue), text keys by the one
// case-insensitive comparison. Rows with equal keys compare cell by cell, first ignoring
// case, then by bytes; rows equal in every byte keep their order. Descending gives exactly
// the reverse order. False, with nothing changed, for a column outside the grid.
bool SortGrid(TStringGrid* grid, int column, bool descending, bool numeric, int firstRow = 1);

// The column's width := its widest cell text in the grid's font (at least `minimum` when
// that is above 0, at most `maximum` when that is above 0) + the grid-line width + the
// width of two blanks. Nothing for a column outside the grid.
void FitGridColumn(TStringGrid* grid, int column, int minimum, int maximum);
// FitGridColumn for every column, reading the cells once: those of the first `rowLimit` rows
// when it is above 0, else every row.
void FitGridColumns(TStringGrid* grid, int minimum, int maximum, int rowLimit = 0);

// The default row height := the height of "X" in the grid's font + 12.
void SetGridRowHeight(TStringGrid* grid);

// Removes the column (row): every later one moves one place towards the front and the count
// drops by one, inside BeginUpdate/EndUpdate. Column widths stay with their positions; row
// objects travel with their rows. Nothing for an index outside the grid.
void DeleteGridColumn(TStringGrid* grid, int column);
void DeleteGridRow(TStringGrid* grid, int row);

// The text with each find/replace pair applied in row order from FixedRows on: every
// occurrence of the column-0 text, ignoring case, becomes the column-1 text, each pair
// working on the result of those before; an empty find text does nothing. The empty text
// when there is no grid or it has not exactly two columns.
std::string ApplyReplacements(const std::string& text, TStringGrid* grid);

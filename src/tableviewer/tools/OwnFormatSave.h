#pragma once

#include <string>
#include <vector>

#include "platform/core/Status.h"
#include "platform/graphics/TStringGrid.h"

class FileGrid;
class TabGrid;

// The writer that puts a table back over its own file in the format it was read from.
enum class OwnFormat {
    Delimited,  // delimited text: the grid as comma-separated text
    Las,        // the LAS writer
    Gdf,        // the GDF writer: the data file and its definition
    None,       // no writer here keeps the file's format
};

// Which writer keeps `table`'s file in its own format. For None, `refusal` gets the message
// for the user, naming the command that saves the table elsewhere.
OwnFormat OwnFileFormat(const TabGrid& table, std::string& refusal);

// The files a save in `format` replaces: the table's file and, for GDF, the definition of the
// same folder and base name that the GDF writer writes beside it.
std::vector<std::string> OwnFormatFiles(const FileGrid& table, OwnFormat format);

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

// The table written over its own file by the LAS or the GDF writer (`format` Las or Gdf).
Status SaveOwnFormat(FileGrid& table, OwnFormat format);

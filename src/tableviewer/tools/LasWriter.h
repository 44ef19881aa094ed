#pragma once

#include <string>
#include <string_view>

#include "platform/core/Status.h"

class FileGrid;

// A table's null as the formulas and the LAS writer write it: the fewest digits of the
// general number format that read back as the same float ("-999.25", "-99999.99").
std::string TableNullText(const FileGrid& table);

// The table as LAS text, one line per depth step, lines ended by CR LF:
//  - a table read from LAS keeps its header lines byte for byte through the curve-section
//    line (the first header line beginning, after blanks, with "~C"), with a WRAP line
//    replaced by "NO", since the data goes one line per step, and a DLM line that declares
//    neither commas nor tabs by "SPACE"; any other table gets a minimal LAS 2.0 header of
//    version and well sections built from column 0 as depth;
//  - one curve line per column: a column that still has the name its curve line read as
//    keeps that line as read (mnemonic, unit, API code, description); any other column gets
//    "MNEM.UNIT" (LasCurveField) padded to 25 then ":" and the column name, so that the file
//    reads back to the same names; a line break in a name is written as a blank, and a
//    column without a name gets the mnemonic "COL" and its number from 1;
//  - every section that followed the curve section before the data, as read;
//  - the data rows from the table's first data row, each cell's text as it stands, parted by
//    the declared comma or tab, else by blanks; a text the reader would part goes in double
//    quotes, and an empty cell is written as the null text;
//  - the lines that followed the file's first data section (LAS 3.0's further sections), as
//    read.
std::string LasText(const FileGrid& table);

// A LAS header line as every writer of one-line depth steps puts it: a WRAP line says "NO",
// any other line stands as read.
std::string_view OneLineStepHeaderLine(std::string_view line);

// LasText written to `path` through the atomic writer.
Status SaveLas(const FileGrid& table, const std::string& path);

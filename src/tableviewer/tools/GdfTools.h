#pragma once

#include <string>
#include <vector>

#include "platform/core/Status.h"
#include "platform/graphics/TStringGrid.h"

class FileGrid;

// The definition lines of every column of the table, one "DEFN" line each.
std::vector<std::string> GdfDefinitionLines(FileGrid& table);

// The table saved as GDF: the data records to `dataPath` and their definition lines
// (`definition` gets them; for a table read with a definition, the one it was read with,
// see KeptGdfDefinition) to the .dfn of the same folder and base name. Both files are
// replaced together or neither is; nothing is written when a value would not read back from
// its column's format, or when either file is one of `inputs`.
Status SaveGdf(FileGrid& table, const std::string& dataPath, const std::vector<std::string>& inputs,
               std::vector<std::string>& definition);

// The table's definition fields as a grid: "No,Field,Format,Width,Prec,Start,End,Range", each
// field starting where the one before ended.
void DfnFieldListToGrid(const FileGrid& table, TStringGrid& grid);

// The field names (of the definition, else of the header row) one per line, each line
// ending in CR LF.
std::string NamFileText(const FileGrid& table);

// The names and formats of a definition table put on `table`: the names as its first raw
// line (in place of names a definition gave it before), then parsed again. False (nothing changed)
// when the definition has no names.
bool ApplyDefinition(FileGrid& table, FileGrid& definition);

// An import archive ("[IMPORT ARCHIVE]") describing the channels of the definition lines
// `lines` (the .dfn as text; its first line is the comment definition and is skipped).
// Entries end in CR LF, so each DATA line ends with its own LF alone.
std::string I3FileText(const std::vector<std::string>& lines);

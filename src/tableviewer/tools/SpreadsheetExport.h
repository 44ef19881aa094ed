#pragma once

#include <string>

#include "platform/core/Status.h"

class FileGrid;

// The format's own limits.
inline constexpr int kMaxSheetRows = 1048576;
inline constexpr int kMaxSheetColumns = 16384;
// The longest sheet name the format accepts.
inline constexpr std::size_t kMaxSheetName = 31;

// A sheet name the format accepts, made from a file name: as UTF-8 (see ToUtf8), "[ ] : * ?
// / \" and a leading or trailing "'" become "_", cut to 31 characters; "Sheet1" when
// nothing is left.
std::string SheetNameFor(const std::string& fileName);

// The folder exports go to: $XDG_CACHE_HOME (~/.cache when unset) + "/Zandrel/exports/".
std::string SpreadsheetExportFolder();

// "<folder><base>-<n>.xlsx" with n the lowest number from 1 not in use (a link at a name
// counts as use).
std::string NextExportPath(const std::string& folder, const std::string& baseName);

// Fails, with the limits in its message, for a table beyond the format's limits.
Status CheckSheetSize(const FileGrid& table);

// Every cell of the table into one sheet of a new workbook at `path`: a text that reads
// wholly as a number (C rules) as a number, unless the number would not give the text back
// (a zero before another digit, as in "007", or an integer of more than 15 digits); any
// other non-empty text as a string in UTF-8 (see ToUtf8). Written row by row in the
// library's constant-memory mode. Fails for a table beyond the format's
// limits (nothing written) and with the library's message when writing fails. `path` is a
// name of the program's (NextExportPath): a link there is replaced, never written through.
Status ExportSpreadsheet(const FileGrid& table, const std::string& path,
                         const std::string& sheetName);

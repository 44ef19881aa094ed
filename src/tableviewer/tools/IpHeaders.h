#pragma once

#include <string>
#include <vector>

#include "platform/graphics/TStringGrid.h"

class FileGrid;

// A summary of an IP receiver header (".bi^" beside its ".bin" recording): with `headerOnly`
// the column-name line, else one line per transmitter and receiver station. A file of any
// other extension gives empty text; a header without a needed key gives one line naming it.
std::string BinHeaderSummary(const FileGrid& table, bool headerOnly);

// 6,700,000 added to the northing columns ("C1Y", "C2Y", "P1Y", "P2Y", "PltPt") of every row
// below the label row, in double precision, printed "%9.1f" in columns 0 to 4 and "%9.2f"
// from column 5 on. A cell that is no number counts 0.
void FixNorthings(TStringGrid& grid, int labelRow);

// The bit-test lines of the testing memo.
std::vector<std::string> BitTestLines();

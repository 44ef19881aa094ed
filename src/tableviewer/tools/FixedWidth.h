#pragma once

#include <string>
#include <vector>

#include "foundation/MyFile.h"
#include "platform/core/Status.h"
#include "platform/graphics/TStringGrid.h"

// The file's own lines above the label row, then one line per grid row from the label row
// on, each cell right-aligned in `width` (a cell of `width` or more characters whole).
// Every line ends in CR LF.
std::string FixedWidthText(const std::vector<std::string>& fileLines, const TStringGrid& grid,
                           int labelRow, int width);

// One line per grid row: " %11.5E" of log10(1 / v) for the conductivity v in column 0, or
// " 1.00000E+05" when it is 0, negative or no number.
std::string LogResistivityText(const TStringGrid& grid);

struct LineSplitOptions {
    std::string path;  // the table's file, read again line by line
    SplitRule rule;
    int xColumn = -1;
    int yColumn = -1;
    int headerLines = 0;
    float minDistance = 50.0f;
    std::vector<std::string> inputs;  // files never written over
};

// The table's file cut into line files wherever consecutive points lie further apart than
// the minimum distance: "<path>_Line_<N><ext>", N from 10000 in steps of 10, each with the
// header lines prefixed "Line " and every record prefixed with N. A record without a
// position fix (MyFile::PositionFix) stays on the line; the next fix is measured from the
// last one. `written` gets each file.
Status SplitLinesByDistance(const LineSplitOptions& options, std::vector<std::string>* written);

#pragma once

#include <string>
#include <vector>

#include "foundation/MyFile.h"
#include "platform/core/Status.h"
#include "platform/graphics/TStringGrid.h"

// The field width when the option holds no number.
inline constexpr int kDefaultFixedWidth = 11;
// The widest field the option may ask for: wider than any cell a table shows, and a typo of
// a few more digits would otherwise make a save of gigabytes of blanks.
inline constexpr int kMaxFixedWidth = 1000;

// The field width an option text asks for: kDefaultFixedWidth when it holds no number, else
// the number kept within 1 .. kMaxFixedWidth. `note` gets the message for the user when the
// number had to be brought into that range, and is emptied otherwise.
int FixedFieldWidth(const std::string& optionText, std::string& note);

// The file's own lines above the label row, then one line per grid row from the label row
// on, each cell right-aligned in its column's field: `width` characters, or the column's
// widest cell plus one when that cell has `width` characters or more, so that a blank
// parts every two fields on every line. Every line ends in CR LF.
// Fails, with nothing in `text`, naming the column and the cell, when a cell would not read
// back as one field of its line: a cell holding a blank, a comma or a quote, and an empty
// cell before a filled one (trailing empty cells read back as the empty cells they are).
Status FixedWidthText(const std::vector<std::string>& fileLines, const TStringGrid& grid,
                      int labelRow, int width, std::string& text);

// One line per grid row: " %11.5E" of log10(1 / v) for the conductivity v in column 0, or
// " 1.00000E+05" when it is 0, negative or no number.
std::string LogResistivityText(const TStringGrid& grid);

struct LineSplitOptions {
    std::string path;       // the table's file, which names the line files
    std::string linesPath;  // the file read line by line, when not `path` itself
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
// last one. A record at exactly (0, 0) is a position when it lies within the minimum
// distance of the fix before or after it (a local grid's origin station), else no fix.
// `written` gets each file.
Status SplitLinesByDistance(const LineSplitOptions& options, std::vector<std::string>* written);

#include "tableviewer/tools/FixedWidth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "foundation/AFile.h"
#include "foundation/Conversions.h"
#include "platform/core/TextLines.h"
#include "tableviewer/tools/CellNumbers.h"
#include "tableviewer/tools/SplitByLine.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {
// The resistivity written for a conductivity that gives none: 1 / 0.00001.
constexpr const char* kNoResistivity = " 1.00000E+05";
// The first line number and its step from one line file to the next.
constexpr int kFirstLineNumber = 10000;
constexpr int kLineNumberStep = 10;
}  // namespace

int FixedFieldWidth(const std::string& optionText, std::string& note) {
    note.clear();
    constexpr int kNoInteger = std::numeric_limits<int>::min();
    int width = TextToIntDef(optionText, kNoInteger);
    if (width == kNoInteger) {
        // A text that is no integer means the default, unless it is a number beyond the
        // range ("2e9", or more digits than an integer holds): that is a width asked for.
        const double asked = TextToDouble(optionText, std::nan(""));
        if (std::isnan(asked) || (asked >= 1 && asked <= kMaxFixedWidth))
            return kDefaultFixedWidth;
        width = asked < 1 ? 0 : kMaxFixedWidth + 1;
    }
    if (width >= 1 && width <= kMaxFixedWidth)
        return width;
    const int kept = std::clamp(width, 1, kMaxFixedWidth);
    note = "The fixed-width field width \"" + optionText + "\" is outside 1 to " +
           std::to_string(kMaxFixedWidth) + ": " + std::to_string(kept) + " is used.";
    return kept;
}

namespace {

// The name a message gives a column: its label when the label row is written, else its number.
std::string ColumnName(const TStringGrid& grid, int column, int labelRow) {
    const std::string label(labelRow >= 0 ? grid.CellView(column, labelRow) : std::string_view());
    return label.empty() ? "column " + std::to_string(column + 1) : "column \"" + label + "\"";
}

// Why the cell of `column` in row `row` would not read back as its own field of a
// fixed-width line: the loader parts a line at blanks and commas and reads a quote as the
// start of a quoted cell, and a field left blank vanishes between two others.
std::string Unreadable(const TStringGrid& grid, int column, int row, int labelRow) {
    const std::string_view cell = grid.CellView(column, row);
    if (cell.empty())
        return ColumnName(grid, column, labelRow) + " is empty in row " + std::to_string(row + 1) +
               ", and an empty field between two others does not read back.";
    return ColumnName(grid, column, labelRow) + " holds \"" + std::string(cell) + "\" in row " +
           std::to_string(row + 1) + ": a blank, comma or quote would part it from its field.";
}

}  // namespace

Status FixedWidthText(const std::vector<std::string>& fileLines, const TStringGrid& grid,
                      int labelRow, int width, std::string& text) {
    text.clear();
    const int first = std::max(labelRow, 0);
    // Each column's field: the width asked for, or room for its widest cell and a blank.
    std::vector<std::size_t> fields(static_cast<std::size_t>(std::max(grid.ColCount(), 0)),
                                    static_cast<std::size_t>(std::max(width, 1)));
    // One look at each cell: trailing empty cells read back as the empty cells they are, so
    // an empty one fails only once a filled one follows it.
    for (int r = first; r < grid.RowCount(); ++r) {
        int firstEmpty = -1;
        for (int c = 0; c < grid.ColCount(); ++c) {
            const std::string_view cell = grid.CellView(c, r);
            if (cell.empty()) {
                if (firstEmpty < 0)
                    firstEmpty = c;
                continue;
            }
            const int bad = firstEmpty >= 0                       ? firstEmpty
                            : NeedsQuoting(cell, ',', '"', false) ? c
                                                                  : -1;
            if (bad >= 0)
                return Status::Fail("Not saved in fixed width: " +
                                    Unreadable(grid, bad, r, labelRow));
            std::size_t& field = fields[static_cast<std::size_t>(c)];
            field = std::max(field, cell.size() + 1);
        }
    }
    std::string out;
    for (int i = 0; i < first && i < static_cast<int>(fileLines.size()); ++i) {
        out += fileLines[static_cast<std::size_t>(i)];
        out += kCrLf;
    }
    for (int r = first; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) {
            const std::string_view cell = grid.CellView(c, r);
            out.append(fields[static_cast<std::size_t>(c)] - cell.size(), ' ');
            out += cell;
        }
        out += kCrLf;
    }
    text = std::move(out);
    return Status::Ok();
}

std::string LogResistivityText(const TStringGrid& grid) {
    std::string text;
    char line[64];
    for (int r = 0; r < grid.RowCount(); ++r) {
        const std::optional<double> v = CellNumber(grid.CellView(0, r));
        if (!v || *v <= 0.0) {
            text += kNoResistivity;
        } else {
            std::snprintf(line, sizeof line, " %11.5E", std::log10(1.0 / *v));
            text += line;
        }
        text += kCrLf;
    }
    return text;
}

namespace {

// The file the split reads: the lines the grid shows where they differ from the file's.
const std::string& LinesRead(const LineSplitOptions& options) {
    return options.linesPath.empty() ? options.path : options.linesPath;
}

// The records (counted from the first after the header) whose exactly (0, 0) is a station:
// it lies within the split distance of the position fix before or after it, as the origin
// station of a local grid does. Any other (0, 0) is a logger's "no fix", far from the survey.
std::vector<int> OriginStations(const LineSplitOptions& options) {
    MyFile input(LinesRead(options));
    input.Split = options.rule;
    if (!input.OpenRead())
        return {};
    HeaderBlock(input, options.headerLines, -1, "");
    const auto nearOrigin = [&options](double x, double y) {
        return std::hypot(x, y) <= options.minDistance;
    };
    std::vector<int> stations;
    std::vector<int> waiting;  // (0, 0) records far from the fix before them
    std::optional<std::pair<double, double>> lastFix;
    for (int record = 0; input.ReadLine(true); ++record) {
        double x = 0.0, y = 0.0;
        if (!input.PositionNumbers(options.xColumn, options.yColumn, x, y))
            continue;
        if (x == 0.0 && y == 0.0) {
            if (lastFix && nearOrigin(lastFix->first, lastFix->second))
                stations.push_back(record);
            else
                waiting.push_back(record);
            continue;
        }
        if (nearOrigin(x, y))
            stations.insert(stations.end(), waiting.begin(), waiting.end());
        waiting.clear();
        lastFix.emplace(x, y);
    }
    std::sort(stations.begin(), stations.end());
    return stations;
}

}  // namespace

Status SplitLinesByDistance(const LineSplitOptions& options, std::vector<std::string>* written) {
    const std::vector<int> originStations = OriginStations(options);
    auto nextOrigin = originStations.begin();
    MyFile input(LinesRead(options));
    input.Split = options.rule;
    if (!input.OpenRead())
        return Status::Fail("Unable to read input file!");
    const std::string header = HeaderBlock(input, options.headerLines, -1, "Line ");
    std::string folder, fileName, baseName, ext;
    SplitPath(options.path, folder, fileName, baseName, ext);
    std::unique_ptr<ToolStream> output;
    int number = kFirstLineNumber;
    int records = 0;
    std::string prefix;  // "<line number> ", the same for every record of a line file
    // The last record with a position fix: a record without one stays on the line, and the
    // next fix is measured from the last, so a line change across it is still seen.
    std::optional<std::pair<double, double>> lastFix;
    while (input.ReadLine(true)) {
        double x = 0.0, y = 0.0;
        double step = 0.0;
        bool fix = input.PositionFix(options.xColumn, options.yColumn, x, y);
        if (nextOrigin != originStations.end() && *nextOrigin == records) {
            ++nextOrigin;
            fix = true;
            x = y = 0.0;
        }
        if (fix) {
            if (lastFix)
                step = std::hypot(x - lastFix->first, y - lastFix->second);
            lastFix.emplace(x, y);
        }
        if (step > options.minDistance || records == 0) {
            if (output) {
                if (Status closed = output->Close(); !closed)
                    return closed;
                number += kLineNumberStep;
            }
            const std::string path = options.path + "_Line_" + std::to_string(number) + ext;
            if (Status refused = RefuseInputFile(path, options.inputs); !refused)
                return refused;
            output = std::make_unique<ToolStream>(path, NameOrigin::Program);
            if (Status opened = output->Open(false); !opened)
                return opened;
            if (written)
                written->push_back(path);
            WriteWithFileLineEnds(*output, input, header);
            prefix = std::to_string(number) + " ";
        }
        output->WriteAsIs(prefix);
        WriteLineAsRead(*output, input);
        ++records;
    }
    // The line file being written is dropped unfinished.
    if (!input.FinishReading())
        return InputReadFailure(LinesRead(options));
    return output ? output->Close() : Status::Ok();
}

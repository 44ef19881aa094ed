#include "tableviewer/tools/FixedWidth.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "foundation/AFile.h"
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

std::string FixedWidthText(const std::vector<std::string>& fileLines, const TStringGrid& grid,
                           int labelRow, int width) {
    std::string text;
    const int first = std::max(labelRow, 0);
    for (int i = 0; i < first && i < static_cast<int>(fileLines.size()); ++i) {
        text += fileLines[static_cast<std::size_t>(i)];
        text += kCrLf;
    }
    for (int r = first; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) {
            const std::string_view cell = grid.CellView(c, r);
            if (static_cast<int>(cell.size()) < width)
                text.append(static_cast<std::size_t>(width) - cell.size(), ' ');
            text += cell;
        }
        text += kCrLf;
    }
    return text;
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

Status SplitLinesByDistance(const LineSplitOptions& options, std::vector<std::string>* written) {
    MyFile input(options.path);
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
        if (input.PositionFix(options.xColumn, options.yColumn, x, y)) {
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
            output = std::make_unique<ToolStream>(path);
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
        return InputReadFailure(options.path);
    return output ? output->Close() : Status::Ok();
}

/*
 * Keeps the records whose x and y fall inside any region of a MapInfo table, in one of two ways.
 * The file path streams the input line by line into an AtomicFile, batching output in blocks. The
 * table path builds the whole text in memory from the loaded table's raw lines, then writes it
 * together with the definition copies. Both take regions from LoadPolygonRegions and keep header
 * lines above `firstDataLine` as they are.
 */
#include "tableviewer/tools/InsidePolygon.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/AFile.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "grid/PolygonCells.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TStringList.h"
#include "platform/core/WriteTogether.h"
#include "tableviewer/tools/LasWriter.h"
#include "tableviewer/tools/ShownLines.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {

// A coordinate that is no number; such a record is never written.
constexpr double kNoCoordinate = -1.0e32;
// Output buffer of the streamed filter.
constexpr std::size_t kWriteBuffer = std::size_t{1} << 20;
constexpr const char* kLineBreak = "\r\n";

// Stops at the first region that holds the point, so a point in overlapping regions still counts
// once.
bool InsideAny(const std::vector<PolygonIndex>& regions, double x, double y) {
    for (const PolygonIndex& region : regions)
        if (region.Contains(x, y))
            return true;
    return false;
}

// The field `index` of `line` by the split rule, without copying it.

// Fields x and y of one line in one scan.
void TwoFields(std::string_view line, SplitRule rule, int a, int b, std::string_view& first,
               std::string_view& second) {
    // Cleared first: a line with too few fields leaves the missing view empty, which
    // `TextToDouble` turns into `kNoCoordinate`.
    first = {};
    second = {};
    // Counts every field, quoted or not. With `a == b`, both views get the same field.
    int current = 0;
    ScanDelimited(line, rule.delimiter, '"', rule.strict,
                  [&](std::size_t begin, std::size_t end, bool) {
                      if (current == a)
                          first = line.substr(begin, end - begin);
                      if (current == b)
                          second = line.substr(begin, end - begin);
                      ++current;
                  });
}

}  // namespace

Status LoadPolygonRegions(const std::string& tabPath, std::vector<PolygonIndex>& regions) {
    // Emptied before the read, so a failed load leaves no regions from an earlier table.
    regions.clear();
    TabGrid table(tabPath, true, false, false, false, false, false);
    if (!table.loaded || !table.isVector)
        return Status::Fail("Unable to read polygon file: " + tabPath);
    // Only region features are indexed; any other feature is passed over.
    for (const auto& feature : table.features)
        if (IsRegion(*feature))
            regions.emplace_back(*feature);
    return Status::Ok();
}

Status SaveInsidePolygonFromFile(const std::string& input, SplitRule rule,
                                 const std::vector<PolygonIndex>& regions,
                                 const InsidePolygonOptions& options, const std::string& output) {
    MyFile in(input);
    if (!in.OpenRead())
        return Status::Fail("Unable to read input file!");
    AtomicFile out(output);
    if (!out.Open())
        return Status::Fail("Error!");
    // A large table gives millions of short lines: they go out in blocks, not one by one.
    std::string block;
    block.reserve(kWriteBuffer);
    // A line ending in a line feed is written with `kLineBreak` in its place; one without, such as
    // a file's last line, is written as it is.
    const auto writeLine = [&](const std::string& line) {
        std::string_view text(line);
        const bool broken = !text.empty() && text.back() == '\n';
        if (broken)
            text.remove_suffix(1);
        block += text;
        if (broken)
            block += kLineBreak;
        // Flushes once the block reaches `kWriteBuffer` (1 MiB); what remains goes out after the
        // loop.
        if (block.size() >= kWriteBuffer) {
            out.Write(block);
            block.clear();
        }
    };
    int lineIndex = 0;
    while (in.ReadLine(false)) {
        const std::string& line = *in.CurrentLine;
        if (lineIndex++ < options.firstDataLine) {
            writeLine(line);
            continue;
        }
        // The line feed is cut off so that the last field's number parses.
        std::string_view record(line);
        if (!record.empty() && record.back() == '\n')
            record.remove_suffix(1);
        std::string_view xText, yText;
        TwoFields(record, rule, options.xColumn, options.yColumn, xText, yText);
        const double x = TextToDouble(xText, kNoCoordinate);
        const double y = TextToDouble(yText, kNoCoordinate);
        // A record whose x or y text is no number, or is missing, is dropped.
        if (x != kNoCoordinate && y != kNoCoordinate && InsideAny(regions, x, y))
            writeLine(line);
    }
    // Returns before `Commit`, so a read failure leaves no output behind.
    if (!in.FinishReading())
        return InputReadFailure(input);
    // The last partial block, which may be empty.
    out.Write(block);
    if (!out.Commit())
        return Status::Fail("Error!");
    return Status::Ok();
}

Status SaveInsidePolygonFromTable(const FileGrid& table, const std::vector<PolygonIndex>& regions,
                                  const InsidePolygonOptions& options, const std::string& output) {
    std::string text;
    const auto append = [&](std::string_view line) {
        text += line;
        text += kLineBreak;
    };
    // Both checks run before any text is built, so a refused table writes nothing.
    if (Status fits = table.LinesFitFieldWidths(); !fits)
        return fits;
    if (Status curves = LasColumnsHaveCurves(table); !curves)
        return curves;
    // A LAS table's own header stands above its data; its name and unit rows are no lines of
    // the file.
    if (table.isLas)
        for (int i = 0; i < table.headerLines->Count(); ++i)
            append(OneLineStepHeaderLine(table.headerLines->Strings(i)));
    else if (!table.hasDefinition)
        for (int r = 0; r < options.firstDataLine && r < table.rawLines->Count(); ++r)
            append(table.GetLine(r));
    // A negative first data line starts at row 0. A table row and its raw line share the index
    // `r`.
    for (int r = std::max(options.firstDataLine, 0); r < table.rowCount; ++r) {
        const double x = TextToDouble(table.GetCell(options.xColumn, r), kNoCoordinate);
        const double y = TextToDouble(table.GetCell(options.yColumn, r), kNoCoordinate);
        if (x == kNoCoordinate || y == kNoCoordinate)
            continue;
        // Unlike the streamed filter, each region holding the point appends the line again. With
        // two overlapping regions, the line appears twice.
        for (const PolygonIndex& region : regions)
            if (region.Contains(x, y))
                append(table.GetLine(r));
    }
    if (table.isLas)
        for (int i = 0; i < table.lasLaterLines->Count(); ++i)
            append(table.lasLaterLines->Strings(i));
    // The definition files go with the data, or the data cannot be read as the input was.
    std::vector<DefinitionCopy> copies;
    if (Status read = DefinitionCopies(table, output, copies); !read)
        return Status::Fail("Error!");
    // The output text is listed first, then the definition copies beside it; all are written or
    // none.
    std::vector<FileToWrite> files{{output, text}};
    AddDefinitionCopies(copies, output, files);
    std::string error;
    if (!WriteFilesTogether(files, error))
        return Status::Fail("Error!");
    return Status::Ok();
}

#include "tableviewer/tools/InsidePolygon.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/AFile.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "grid/PolygonCells.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TStringList.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {

// A coordinate that is no number; such a record is never written.
constexpr double kNoCoordinate = -1.0e32;
// Output buffer of the streamed filter.
constexpr std::size_t kWriteBuffer = 1 << 20;
constexpr const char* kLineBreak = "\r\n";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string TemporaryBeside(const std::string& path) {
    return path + ".tmp" + std::to_string(::getpid());
}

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
    first = {};
    second = {};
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

std::string CompanionOfOutput(const std::string& output, const std::string& extension) {
    std::string folder, name, base, ext;
    SplitPath(output, folder, name, base, ext);
    if (base.empty())
        base = name;
    return folder + base + extension;
}

}  // namespace

Status LoadPolygonRegions(const std::string& tabPath, std::vector<PolygonIndex>& regions) {
    regions.clear();
    TabGrid table(tabPath, true, false, false, false, false, false);
    if (!table.loaded || !table.isVector)
        return Status::Fail("Unable to read polygon file: " + tabPath);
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
    const std::string temp = TemporaryBeside(output);
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(temp.c_str(), "wb"));
    if (!out)
        return Status::Fail("Error!");
    std::setvbuf(out.get(), nullptr, _IOFBF, kWriteBuffer);
    bool written = true;
    const auto writeLine = [&](const std::string& line) {
        std::string_view text(line);
        const bool broken = !text.empty() && text.back() == '\n';
        if (broken)
            text.remove_suffix(1);
        written = written && std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
        if (broken)
            written = written && std::fputs(kLineBreak, out.get()) >= 0;
    };
    int lineIndex = 0;
    while (in.ReadLine(false)) {
        const std::string& line = *in.CurrentLine;
        if (lineIndex++ < options.firstDataLine) {
            writeLine(line);
            continue;
        }
        std::string_view record(line);
        if (!record.empty() && record.back() == '\n')
            record.remove_suffix(1);
        std::string_view xText, yText;
        TwoFields(record, rule, options.xColumn, options.yColumn, xText, yText);
        const double x = TextToDouble(xText, kNoCoordinate);
        const double y = TextToDouble(yText, kNoCoordinate);
        if (x != kNoCoordinate && y != kNoCoordinate && InsideAny(regions, x, y))
            writeLine(line);
    }
    if (!in.FinishReading()) {
        out.reset();
        std::remove(temp.c_str());
        return InputReadFailure(input);
    }
    const bool flushed = std::fflush(out.get()) == 0;
    const bool closed = std::fclose(out.release()) == 0;
    if (!written || !flushed || !closed || std::rename(temp.c_str(), output.c_str()) != 0) {
        std::remove(temp.c_str());
        return Status::Fail("Error!");
    }
    return Status::Ok();
}

Status SaveInsidePolygonFromTable(const FileGrid& table, const std::vector<PolygonIndex>& regions,
                                  const InsidePolygonOptions& options, const std::string& output) {
    std::string text;
    const auto append = [&](const std::string& line) {
        text += line;
        text += kLineBreak;
    };
    if (!table.hasDefinition)
        for (int r = 0; r < options.firstDataLine && r < table.rawLines->Count(); ++r)
            append(table.GetLine(r));
    for (int r = std::max(options.firstDataLine, 0); r < table.rowCount; ++r) {
        const double x = TextToDouble(table.GetCell(options.xColumn, r), kNoCoordinate);
        const double y = TextToDouble(table.GetCell(options.yColumn, r), kNoCoordinate);
        if (x == kNoCoordinate || y == kNoCoordinate)
            continue;
        for (const PolygonIndex& region : regions)
            if (region.Contains(x, y))
                append(table.GetLine(r));
    }
    // The definition files go with the data, or the data cannot be read as the input was.
    struct Copy {
        std::string source;
        std::string target;
    };
    std::vector<Copy> copies;
    if (table.hasDefinition) {
        const std::string dfn = FindSibling(table.folder + table.baseName + ".dfn");
        if (!dfn.empty()) {
            copies.push_back({dfn, CompanionOfOutput(output, ".dfn")});
            for (const char* extension : {".des", ".ddf"}) {
                const std::string companion =
                    FindSibling(table.folder + table.baseName + extension);
                if (!companion.empty())
                    copies.push_back({companion, CompanionOfOutput(output, extension)});
            }
        }
    }
    std::vector<std::string> contents(copies.size());
    std::string error;
    for (std::size_t i = 0; i < copies.size(); ++i)
        if (!ReadWholeFile(copies[i].source, contents[i], error))
            return Status::Fail("Error!");
    if (!WriteWholeFileAtomic(output, text, error))
        return Status::Fail("Error!");
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (!WriteWholeFileAtomic(copies[i].target, contents[i], error)) {
            std::remove(output.c_str());
            for (std::size_t j = 0; j < i; ++j)
                std::remove(copies[j].target.c_str());
            return Status::Fail("Error!");
        }
    }
    return Status::Ok();
}

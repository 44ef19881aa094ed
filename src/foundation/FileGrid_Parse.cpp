#include <algorithm>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/PrintfC.h"
#include "foundation/TEMHeader.h"
#include "platform/core/TextCase.h"
#include "platform/core/UiServices.h"

namespace {

// How many lines the TEM header search looks at.
constexpr int kTemHeaderSearchLines = 10;
// Lines shorter than this are no TEM records.
constexpr std::size_t kTemMinLineLength = 5;
// A definition's repeat count is capped so that a corrupt count cannot make millions of
// columns; real arrays (spectra, layered models) stay far below it.
constexpr int kMaxRepeatCount = 100000;

// The text between a LAS line's first "." (the start when there is none) and the first ":"
// after it; empty without such a ":".
std::string_view LasValueText(std::string_view line) {
    const std::size_t dot = line.find('.');
    const std::size_t start = dot == std::string_view::npos ? 0 : dot + 1;
    const std::size_t colon = line.find(':', start);
    if (colon == std::string_view::npos)
        return {};
    return line.substr(start, colon - start);
}

// The ~VERSION section's "WRAP. YES": a depth step runs over several lines.
bool IsWrappedLas(const TStringList& header) {
    for (int i = 0; i < header.Count(); ++i) {
        const std::string_view line = header[i];
        const std::size_t dot = line.find('.');
        if (dot != std::string_view::npos && SameText(Trim(line.substr(0, dot)), "WRAP"))
            return StartsWithIgnoreCase(Trim(LasValueText(line)), "YES");
    }
    return false;
}

// Joins the data lines of a wrapped LAS file (from line 2, below the name and unit rows) so
// that each depth step is one line of `curves` values, and so one row. A blank line ends a
// step early, and a step the file leaves short stays short.
void JoinWrappedRecords(TableLines& lines, std::size_t curves) {
    constexpr int kFirstDataLine = 2;
    std::vector<char> drop(static_cast<std::size_t>(lines.Count()), 0);
    std::vector<std::string> cells;
    auto valueCount = [&cells](std::string_view line) {
        cells.clear();
        SplitDelimited(line, ',', '"', false, cells);
        return cells.size();
    };
    int k = kFirstDataLine;
    while (k < lines.Count()) {
        std::size_t have = valueCount(lines[k]);
        int next = k + 1;
        if (have > 0 && have < curves) {
            std::string step(lines[k]);
            for (; next < lines.Count() && have < curves; ++next) {
                const std::size_t more = valueCount(lines[next]);
                if (more == 0)
                    break;
                step.push_back(' ');
                step.append(lines[next]);
                have += more;
                drop[static_cast<std::size_t>(next)] = 1;
            }
            lines.SetString(k, step);
        }
        k = next;
    }
    lines.DeleteMarked(drop);
}

}  // namespace

void FileGrid::Parse() {
    ClearRows();
    headerRow = 0;
    firstDataRow = 1;
    cellNull = kCellNull;
    rowCount = rawLines->Count();
    ResetStats();
    if (isLas) {
        ParseLas();
    } else {
        SplitRawLines();
    }
    if (isDefinition)
        ParseDefinitions();
    if (SameText(extension, ".nam"))
        ParseNames();
    if (isTem)
        ParseTem();
}

void FileGrid::LineRule(int index, char& delimiter, bool& strict) const {
    delimiter = ',';
    strict = false;
    // LAS and TEM tables, and a name row of our own making, are comma text.
    if (isLas || isTem || (index == 0 && m_namesInserted))
        return;
    if (tabDelimited) {
        delimiter = '\t';
        strict = true;
    } else if (strictComma) {
        strict = true;
    } else if (customDelimited && !customDelimiter.empty()) {
        delimiter = customDelimiter[0];
        strict = true;
    }
}

void FileGrid::SplitRawLines() {
    char delimiter = ',';
    bool strict = false;
    // Any line past a name row follows the delimiter settings.
    LineRule(1, delimiter, strict);
    const TableLines& lines = *rawLines;
    int count = lines.Count();
    // An empty last line stays a raw line but makes no row.
    if (count > 0 && lines[count - 1].empty())
        --count;

    // Reserve the cell store from the first lines' cells per byte, so that a large file is
    // not copied as the store grows.
    constexpr int kSampleLines = 200;
    std::size_t sampleBytes = 0;
    std::size_t sampleCells = 0;
    std::size_t totalBytes = 0;
    for (int i = 0; i < count; ++i) {
        totalBytes += lines[i].size() + 1;
        if (i < kSampleLines) {
            std::vector<std::string> cells;
            SplitDelimited(lines[i], delimiter, '"', strict, cells);
            sampleBytes += lines[i].size() + 1;
            sampleCells += cells.size();
        }
    }
    const double cellsPerByte =
        sampleBytes > 0 ? static_cast<double>(sampleCells) / static_cast<double>(sampleBytes) : 0;
    constexpr double kReserveMargin = 1.02;
    rows.Reserve(
        static_cast<std::size_t>(count),
        static_cast<std::size_t>(cellsPerByte * static_cast<double>(totalBytes) * kReserveMargin));
    rows.KeepAlive(rawLines->Pool());
    for (int i = 0; i < count; ++i) {
        if (i == 0 && m_namesInserted) {
            columnCount = std::max(columnCount, rows.AddSplit(lines[i], ',', false));
            continue;
        }
        columnCount = std::max(columnCount, rows.AddSplit(lines[i], delimiter, strict));
    }
    rowCount = rows.Count();
}

void FileGrid::ParseLas() {
    TableLines& lines = *rawLines;
    if (headerLines->Count() == 0) {
        cellNull = kLasNull;
        auto readNull = [this](std::string_view line) {
            if (FindIgnoreCase(line, "NULL") != std::string_view::npos)
                cellNull = TextToFloatDef(Trim(LasValueText(line)), cellNull);
        };
        const int n = lines.Count();
        int i = 0;
        // LAS 2.0 allows the section to be named by its first letter only.
        while (i < n && !StartsWithIgnoreCase(lines[i], "~C")) {
            readNull(lines[i]);
            ++i;
        }
        if (i == n) {
            rowCount = 0;
            Ui().ShowMessage("The LAS file \"" + filePath +
                             "\" cannot be read: it has no ~CURVE section.");
            return;
        }
        std::vector<std::string> names;
        std::vector<std::string> units;
        for (++i; i < n && !lines[i].starts_with('~'); ++i) {
            const std::string_view line = lines[i];
            readNull(line);
            if (line.starts_with('#'))
                continue;
            const std::size_t dot = line.find('.');
            names.emplace_back(dot == std::string_view::npos ? std::string_view()
                                                             : Trim(line.substr(0, dot)));
            units.emplace_back(Trim(LasValueText(line)));
        }
        while (i < n && !StartsWithIgnoreCase(lines[i], "~A")) {
            readNull(lines[i]);
            ++i;
        }
        if (i == n) {
            rowCount = 0;
            Ui().ShowMessage("The LAS file \"" + filePath +
                             "\" cannot be read: it has no ~A (data) section.");
            return;
        }
        auto joinWithCommas = [](const std::vector<std::string>& parts) {
            std::string out;
            for (std::size_t k = 0; k < parts.size(); ++k) {
                if (k > 0)
                    out.push_back(',');
                out.append(parts[k]);
            }
            return out;
        };
        const std::string namesText = joinWithCommas(names);
        for (int k = 0; k <= i; ++k)
            headerLines->Add(std::string(lines[k]));
        lines.DeleteRange(0, i + 1);
        lines.Insert(0, namesText);
        lines.Insert(1, joinWithCommas(units));
        lines.RemoveIf([](std::string_view line) { return line.starts_with('#'); });
        if (IsWrappedLas(*headerLines)) {
            std::vector<std::string> cells;
            SplitDelimited(namesText, ',', '"', false, cells);
            JoinWrappedRecords(lines, cells.size());
        }
        m_lasNull = cellNull;
    } else {
        // The header moved out on the first parse; the table is its name and unit rows and
        // the data, split again the same way.
        cellNull = m_lasNull;
    }

    rows.Reserve(static_cast<std::size_t>(lines.Count()), 0);
    rows.KeepAlive(lines.Pool());
    for (int k = 0; k < lines.Count(); ++k)
        rows.AddSplit(lines[k], ',', false);
    // The curves fix the column count, whatever the data rows hold.
    columnCount = rows.Count() > 0 ? rows.CellCount(0) : 0;
    rowCount = lines.Count();
    headerRow = 0;
    firstDataRow = 2;
    CalculateStats(-1);
}

void FileGrid::ParseDefinitions() {
    // A parse rebuilds the definitions, so a second parse does not repeat them.
    columnNames->Clear();
    columnFormats->Clear();
    const TableLines& lines = *rawLines;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t marker = line.find("RT=;");
        if (marker == std::string_view::npos)
            continue;
        const std::string_view rest = line.substr(marker + 4);
        const std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos)
            continue;  // the end-of-definition line, or a definition without a name
        // Published files often set blanks around the name and the format.
        const std::string_view name = Trim(rest.substr(0, colon));
        const std::string_view afterName = rest.substr(colon + 1);
        const std::size_t nextColon = afterName.find(':');
        std::string format;
        int count = 1;
        if (nextColon != std::string_view::npos) {
            format = std::string(Trim(afterName.substr(0, nextColon)));
            if (!format.empty()) {
                const std::string cleaned = CleanNumberText(format, false);
                const std::size_t blank = cleaned.find(' ');
                if (cleaned.size() == format.size() && blank != std::string::npos) {
                    const std::string_view before = std::string_view(cleaned).substr(0, blank);
                    count = std::clamp(TextToIntDef(before, 1), 1, kMaxRepeatCount);
                    format = format.substr(blank);
                }
            }
        }
        const std::string base(name);
        for (int k = 1; k <= count; ++k) {
            std::string columnName = base;
            if (count >= 100) {
                columnName = PrintfC("%s_%03d", base.c_str(), k);
            } else if (count >= 10) {
                columnName = PrintfC("%s_%02d", base.c_str(), k);
            } else if (count >= 2) {
                columnName = PrintfC("%s_%d", base.c_str(), k);
            }
            auto field = std::make_unique<FieldType>();
            field->SetName(columnName);
            field->SetFormat(format);
            columnNames->Add(columnName);
            columnFormats->AddObject(format, field.release());
        }
    }
}

void FileGrid::ParseNames() {
    const TableLines& lines = *rawLines;
    for (int i = 0; i < lines.Count(); ++i)
        columnNames->Add(std::string(lines[i]));
}

void FileGrid::ParseTem() {
    TableLines& lines = *rawLines;
    lines.RemoveIf([](std::string_view line) {
        return line.starts_with('/') || line.size() < kTemMinLineLength;
    });
    ClearRows();
    headerRow = 0;
    firstDataRow = 1;
    rows.KeepAlive(lines.Pool());
    const int searchLines = std::min(kTemHeaderSearchLines, lines.Count());
    for (int i = 0; i < searchLines; ++i)
        columnCount = std::max(columnCount, rows.AddSplit(lines[i], ',', false));
    rowCount = rows.Count();

    isTem = tem->Parse(*this);

    lines.DeleteRange(0, std::max<int>(headerRow, 0));
    headerRow = 0;
    ClearRows();
    rows.KeepAlive(lines.Pool());
    rows.Reserve(static_cast<std::size_t>(lines.Count()), 0);
    for (int i = 0; i < lines.Count(); ++i)
        columnCount = std::max(columnCount, rows.AddSplit(lines[i], ',', false));
    firstDataRow = 1;
    rowCount = lines.Count();
    // The component ranges are taken over the final rows, not the few header-search rows.
    if (isTem)
        tem->RefreshComponents(*this);
}

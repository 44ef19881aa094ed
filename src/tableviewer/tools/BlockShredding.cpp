#include "tableviewer/tools/BlockShredding.h"

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/core/TextCase.h"

namespace {

struct Entry {
    std::string key;
    std::string column;
    std::string value;
};

// The text before the strip text, when that comes after as many characters as it has.
std::string StripEnd(std::string value, const std::string& strip) {
    if (strip.empty())
        return value;
    const std::size_t at = value.find(strip);
    if (at != std::string::npos && at + 1 > strip.size())
        value.resize(at);
    return value;
}

std::string After(const std::string& line, std::size_t length) {
    return line.size() > length ? line.substr(length) : std::string();
}

}  // namespace

BlockShredResult ShredBlocks(const FileGrid& table, const BlockShredOptions& options) {
    BlockShredResult result;
    const int rows = table.rowCount;
    auto firstCell = [&](int r) { return table.GetCell(0, r); };
    auto isHeader = [&](int r) {
        const std::string cell = firstCell(r);
        return !cell.empty() && cell.compare(0, options.headerChar.size(), options.headerChar) == 0;
    };

    int r = 0;
    int starter = -1;
    for (int i = 0; i < rows && starter < 0; ++i) {
        if (FindIgnoreCase(firstCell(i), options.starter) != std::string::npos)
            starter = i;
    }
    if (starter > 0) {
        for (int i = 0; i < starter; ++i)
            result.comments.push_back("COMM " + table.GetLine(i));
    }
    r = std::max(starter, 0);

    std::vector<Entry> entries;
    for (; r < rows && isHeader(r); ++r) {
        const std::string cell = firstCell(r);
        for (const auto& [key, column] : options.map) {
            if (FindIgnoreCase(cell, key) == std::string::npos)
                continue;
            std::string value(Trim(After(table.GetLine(r), key.size())));
            const std::size_t blank = value.find(' ');
            if (blank != std::string::npos)
                value.resize(blank);
            entries.push_back({key, column, StripEnd(value, options.strip)});
        }
    }

    bool namesLine = true;
    const std::size_t columns = static_cast<std::size_t>(std::max(table.columnCount, 0));
    while (r < rows) {
        if (table.GetLine(r) == options.endText) {
            ++r;
            namesLine = false;
            for (; r < rows && isHeader(r); ++r) {
                const std::string cell = firstCell(r);
                for (Entry& entry : entries) {
                    if (FindIgnoreCase(cell, entry.key) != std::string::npos)
                        entry.value =
                            StripEnd(After(table.GetLine(r), entry.key.size()), options.strip);
                }
            }
            ++r;  // the block's own column-header line
            if (r >= rows)
                break;
        }
        const std::string raw = table.GetLine(r);
        std::string line;
        for (const Entry& entry : entries)
            line += (namesLine ? entry.column : entry.value) + ",";
        line += raw;
        namesLine = false;
        if (raw.size() > columns)
            result.block.push_back(std::move(line));
        ++r;
    }
    return result;
}

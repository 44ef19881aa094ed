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

// The text after the block string on a header line, found where the line holds it, so that
// the header character before it ("$MEM: 12") stays out of the value. A line that holds it
// only once unquoted loses as many characters as the string has.
std::string ValueAfter(const std::string& line, const std::string& key) {
    const std::size_t at = FindIgnoreCase(line, key);
    const std::size_t from = at == std::string::npos ? key.size() : at + key.size();
    return line.size() > from ? line.substr(from) : std::string();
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
    // The end line, or an empty or blank one: files part their blocks with either.
    auto endsBlock = [&](int r) {
        const std::string line = table.GetLine(r);
        return line == options.endText || Trim(line).empty();
    };
    // A key is looked for where its value is taken, anywhere in the header line: a first
    // cell of "$LINE" never held "LINE TX:".
    auto holds = [&](int r, const std::string& key) {
        return FindIgnoreCase(table.GetLine(r), key) != std::string::npos;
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
        for (const auto& [key, column] : options.map) {
            if (!holds(r, key))
                continue;
            std::string value(Trim(ValueAfter(table.GetLine(r), key)));
            const std::size_t blank = value.find(' ');
            if (blank != std::string::npos)
                value.resize(blank);
            entries.push_back({key, column, StripEnd(value, options.strip)});
        }
    }

    bool namesLine = true;
    const std::size_t columns = static_cast<std::size_t>(std::max(table.columnCount, 0));
    while (r < rows) {
        if (endsBlock(r)) {
            while (r < rows && endsBlock(r))
                ++r;
            namesLine = false;
            // Without header lines after it no block starts: an empty line among the data
            // leaves the next data line where it is.
            if (r < rows && isHeader(r)) {
                for (; r < rows && isHeader(r); ++r) {
                    for (Entry& entry : entries) {
                        if (holds(r, entry.key))
                            entry.value =
                                StripEnd(ValueAfter(table.GetLine(r), entry.key), options.strip);
                    }
                }
                ++r;  // the block's own column-header line
            }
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

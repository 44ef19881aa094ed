#include "foundation/TEMHeader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/PrintfC.h"
#include "foundation/Registry.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/core/UiServices.h"

namespace {

constexpr std::string_view kChannelFileKey = "ChannelFile:";
constexpr const char* kDefaultChannelFile = "SmartTEM_0p5Hz.chn";
// A gate whose width is missing or negative gets this width.
constexpr float kDefaultGateWidth = 0.1f;
// What a channel-file line that opens with no number (a title, "NUMTIMES=68") reads as.
constexpr float kNoGateTime = std::numeric_limits<float>::quiet_NaN();
// Start values of the lowest and highest found row, outside any header-search row.
constexpr int kNoLowRow = 100;
constexpr int kNoHighRow = -100;
// Station, line, east, north and elevation must all be found.
constexpr int kMandatoryRoles = 5;

const char* const kNoChannelFile = "ERR# My Utils TC01 - No Channel file specified in TEM file!";
const char* const kNoColumns = "ERR# 0046 - column indexes cannot be determined!";
const char* const kTimeCountDiffers =
    "ERR# My Utils TC02 - Time count is different; times in .TEM dont match times in .chn";
const char* const kTooFewColumns =
    "ERR# My Utils TF01 - Haven't found enough data columns - need Line, Station, East/x, "
    "North/y, DEM[DTM/RL], [Current], [C], Ch1 to Ch";

// Channel counts and column numbers are kept as 16-bit values; anything past this is refused
// rather than clamped onto another column.
constexpr int kMaxShort = std::numeric_limits<short>::max();

short ToShort(int value) {
    return static_cast<short>(std::clamp<int>(value, std::numeric_limits<short>::min(), kMaxShort));
}

// The cells of one header row, folded to lower case, each with the first column holding it,
// so that thousands of channel names are found in one pass over the row.
std::unordered_map<std::string, int> HeaderColumns(const FileGrid& table, int row) {
    std::unordered_map<std::string, int> columns;
    if (row < 0 || row >= table.rows.Count())
        return columns;
    const TableRow cells = table.rows[row];
    const int last = std::min(table.columnCount, cells.Count());
    columns.reserve(static_cast<std::size_t>(last));
    for (int c = 0; c < last; ++c)
        columns.emplace(LowerCase(cells[c]), c);
    return columns;
}

}  // namespace

TEMHeader::TEMHeader() : components(std::make_unique<TStringList>(true)) {}

void TEMHeader::Reset() {
    lineColumn = stationColumn = eastColumn = northColumn = elevationColumn = -1;
    componentColumn = currentColumn = firstChannelColumn = lastChannelColumn = -1;
    components = std::make_unique<TStringList>(true);
    channelCount = -1;
    hasComponent = false;
    hasCurrent = false;
    channelColumns.clear();
    gateCentres.clear();
    gateWidths.clear();
}

std::string TEMHeader::ChannelFilePath(const FileGrid& table) const {
    std::string found;
    int column = -1;
    int row = -1;
    if (table.FindCell(std::string(kChannelFileKey), found, column, row, false, -1, -1, -1, 0, 0,
                       false)) {
        // The name follows the keyword, in the same cell or, when that ends there, the next.
        const std::size_t at = FindIgnoreCase(found, kChannelFileKey);
        std::string name(Trim(std::string_view(found).substr(at + kChannelFileKey.size())));
        if (name.empty())
            name = std::string(Trim(table.GetCell(column + 1, row)));
        std::string resolved;
        ResolveStoredPath(name, resolved, table.folder);
        RegWriteString("ChannelFile", resolved, "ZandrelUtils");
        return resolved;
    }
    const std::vector<std::string> listed = ListFolder(table.folder, "*.chn", ListKinds::Files);
    if (!listed.empty())
        return table.folder + listed.front();
    const std::string fallback = FindSibling(table.folder + kDefaultChannelFile);
    return fallback.empty() ? table.folder + kDefaultChannelFile : fallback;
}

bool TEMHeader::ReadChannelFile(const std::string& path) {
    FileGrid channels(path);
    // Every line that opens with a number is a gate, negative times too: modelling exports
    // list the on-time gates (before the turn-off) first, and the n-th gate is CHn's.
    for (int r = 0; r < channels.rowCount; ++r) {
        const float centre = TextToFloatDef(channels.GetCell(0, r), kNoGateTime);
        if (std::isnan(centre))
            continue;
        float width = TextToFloatDef(channels.GetCell(1, r), NullValue);
        if (width < 0)
            width = kDefaultGateWidth;
        gateCentres.push_back(centre);
        gateWidths.push_back(width);
    }
    if (gateCentres.empty()) {
        Ui().ShowMessage("The channel file \"" + path +
                         "\" cannot be used: it holds no gate times.");
        return false;
    }
    if (gateCentres.size() > static_cast<std::size_t>(kMaxShort)) {
        Ui().ShowMessage("The channel file \"" + path + "\" cannot be used: it holds " +
                         std::to_string(gateCentres.size()) + " gate times, more than the " +
                         std::to_string(kMaxShort) + " a TEM table can hold.");
        return false;
    }
    channelCount = static_cast<short>(gateCentres.size());
    return true;
}

bool TEMHeader::Parse(FileGrid& table) {
    Reset();
    if (!table.isTem)
        return false;

    const std::string channelPath = ChannelFilePath(table);
    if (!FileExists(channelPath)) {
        Ui().ShowMessage(kNoChannelFile);
        return false;
    }
    if (!ReadChannelFile(channelPath))
        return false;
    const std::string cannotRead =
        "The TEM file \"" + table.filePath + "\" cannot be read as TEM data: ";
    auto refuseColumn = [&](int column) {
        Ui().ShowMessage(cannotRead + "its column " + std::to_string(column + 1) + " (\"" +
                         table.GetCell(column, table.headerRow) + "\") lies past column " +
                         std::to_string(kMaxShort + 1) + ", the last a TEM table can use.");
        return false;
    };

    std::vector<int> foundRows;
    int fixedRow = -1;
    int foundColumn = -1;
    int farColumn = -1;  // the first role found past the 16-bit limit
    auto search = [&](const char* word, bool exact) {
        std::string found;
        int row = -1;
        if (!table.FindCell(word, found, foundColumn, row, exact, -1, fixedRow, -1, 0, 0, false))
            return false;
        foundRows.push_back(row);
        table.headerRow = ToShort(row);
        table.firstDataRow = ToShort(row + 1);
        return true;
    };
    auto roleColumn = [&]() {
        if (foundColumn > kMaxShort && farColumn < 0)
            farColumn = foundColumn;
        return ToShort(foundColumn);
    };
    auto rolePass = [&]() {
        foundRows.clear();
        farColumn = -1;
        if (search("STATION", false) || search("STN", false))
            stationColumn = roleColumn();
        if (search("LINE", false) || search("NORTH", false))
            lineColumn = roleColumn();
        if (search("EAST", false) || search("X", true))
            eastColumn = roleColumn();
        if (search("NORTH", false) || search("Y", true))
            northColumn = roleColumn();
        if (search("DEM", true) || search("DTM", true) || search("RL", true))
            elevationColumn = roleColumn();
        hasComponent = false;
        if (search("C", true) || search("COMP", true)) {
            componentColumn = roleColumn();
            hasComponent = true;
            components = table.UniqueValues(foundColumn, table.firstDataRow);
        }
        hasCurrent = false;
        if (search("CURRENT", true) || search("CURR", true)) {
            currentColumn = roleColumn();
            hasCurrent = true;
        }
        int low = kNoLowRow;
        int high = kNoHighRow;
        for (int row : foundRows) {
            low = std::min(low, row);
            high = std::max(high, row);
        }
        fixedRow = high;
        return low == high;
    };
    if (!rolePass() && !rolePass()) {
        Ui().ShowMessage(kNoColumns);
        return false;
    }
    if (farColumn >= 0)
        return refuseColumn(farColumn);

    // The gates are named CH1.. or CH01.. in the header row, each looked up once.
    const std::unordered_map<std::string, int> header = HeaderColumns(table, fixedRow);
    auto channelColumn = [&header](int n) {
        for (const char* form : {"ch%d", "ch%02d"}) {
            const auto it = header.find(PrintfC(form, n));
            if (it != header.end())
                return it->second;
        }
        return -1;
    };
    for (int n = 1; n <= channelCount; ++n) {
        const int column = channelColumn(n);
        if (column < 0)
            break;
        if (column > kMaxShort)
            return refuseColumn(column);
        foundRows.push_back(fixedRow);
        channelColumns.push_back(static_cast<short>(column));
    }
    // No channel column at all is the shortest count of times that differs.
    if (channelColumns.empty()) {
        Ui().ShowMessage(kTimeCountDiffers);
        return false;
    }
    firstChannelColumn = channelColumns.front();
    lastChannelColumn = channelColumns.back();
    if (static_cast<int>(channelColumns.size()) != channelCount) {
        Ui().ShowMessage(kTimeCountDiffers);
        return false;
    }
    const int expected =
        channelCount + kMandatoryRoles + (hasCurrent ? 1 : 0) + (hasComponent ? 1 : 0);
    if (static_cast<int>(foundRows.size()) != expected) {
        Ui().ShowMessage(kTooFewColumns + std::to_string(channelCount));
        return false;
    }
    return true;
}

void TEMHeader::RefreshComponents(const FileGrid& table) {
    if (hasComponent && componentColumn >= 0)
        components = table.UniqueValues(componentColumn, table.firstDataRow);
}

#include "foundation/TEMHeader.h"

#include <algorithm>
#include <limits>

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

short ToShort(int value) {
    return static_cast<short>(std::clamp<int>(value, std::numeric_limits<short>::min(),
                                              std::numeric_limits<short>::max()));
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

void TEMHeader::ReadChannelFile(const std::string& path) {
    FileGrid channels(path);
    for (int r = 0; r < channels.rowCount; ++r) {
        const float centre = TextToFloatDef(channels.GetCell(0, r), NullValue);
        if (!(centre >= 0))
            continue;
        float width = TextToFloatDef(channels.GetCell(1, r), NullValue);
        if (width < 0)
            width = kDefaultGateWidth;
        gateCentres.push_back(centre);
        gateWidths.push_back(width);
    }
    channelCount = ToShort(static_cast<int>(gateCentres.size()));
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
    ReadChannelFile(channelPath);

    std::vector<int> foundRows;
    int fixedRow = -1;
    int foundColumn = -1;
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
    auto rolePass = [&]() {
        foundRows.clear();
        if (search("STATION", false) || search("STN", false))
            stationColumn = ToShort(foundColumn);
        if (search("LINE", false) || search("NORTH", false))
            lineColumn = ToShort(foundColumn);
        if (search("EAST", false) || search("X", true))
            eastColumn = ToShort(foundColumn);
        if (search("NORTH", false) || search("Y", true))
            northColumn = ToShort(foundColumn);
        if (search("DEM", true) || search("DTM", true) || search("RL", true))
            elevationColumn = ToShort(foundColumn);
        hasComponent = false;
        if (search("C", true) || search("COMP", true)) {
            componentColumn = ToShort(foundColumn);
            hasComponent = true;
            components = table.UniqueValues(componentColumn, table.firstDataRow);
        }
        hasCurrent = false;
        if (search("CURRENT", true) || search("CURR", true)) {
            currentColumn = ToShort(foundColumn);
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

    for (int n = 1; n <= channelCount; ++n) {
        if (!search(PrintfC("CH%d", n).c_str(), true) &&
            !search(PrintfC("CH%02d", n).c_str(), true))
            break;
        channelColumns.push_back(ToShort(foundColumn));
    }
    if (!channelColumns.empty()) {
        firstChannelColumn = channelColumns.front();
        lastChannelColumn = channelColumns.back();
    }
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

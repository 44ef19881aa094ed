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
    // A file opened by a bare name lies in the current folder.
    const std::vector<std::string> listed =
        ListFolder(table.folder.empty() ? "." : table.folder, "*.chn", ListKinds::Files);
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

namespace {

// Refuses the table for a role or gate in `column`, past what a short can number.
bool RefuseColumn(const FileGrid& table, int column) {
    const std::string cannotRead =
        "The TEM file \"" + table.filePath + "\" cannot be read as TEM data: ";
    Ui().ShowMessage(cannotRead + "its column " + std::to_string(column + 1) + " (\"" +
                     table.GetCell(column, table.headerRow) + "\") lies past column " +
                     std::to_string(kMaxShort + 1) + ", the last a TEM table can use.");
    return false;
}

// The search of a table's rows for the words that name the column roles; each word found
// moves the table's header to its row.
class RoleSearch {
  public:
    explicit RoleSearch(FileGrid& table) : m_table(table) {}

    // One pass over the roles, setting the columns of those found; true when they were all
    // found in one row. A pass after the first searches the row the one before fixed.
    bool Pass(TEMHeader& header) {
        m_foundRows.clear();
        m_farColumn = -1;
        if (Search("STATION", false) || Search("STN", false))
            header.stationColumn = RoleColumn();
        if (Search("LINE", false) || Search("NORTH", false))
            header.lineColumn = RoleColumn();
        if (Search("EAST", false) || Search("X", true))
            header.eastColumn = RoleColumn();
        if (Search("NORTH", false) || Search("Y", true))
            header.northColumn = RoleColumn();
        if (Search("DEM", true) || Search("DTM", true) || Search("RL", true))
            header.elevationColumn = RoleColumn();
        header.hasComponent = false;
        if (Search("C", true) || Search("COMP", true)) {
            header.componentColumn = RoleColumn();
            header.hasComponent = true;
            header.components = m_table.UniqueValues(m_foundColumn, m_table.firstDataRow);
        }
        header.hasCurrent = false;
        if (Search("CURRENT", true) || Search("CURR", true)) {
            header.currentColumn = RoleColumn();
            header.hasCurrent = true;
        }
        int low = kNoLowRow;
        int high = kNoHighRow;
        for (int row : m_foundRows) {
            low = std::min(low, row);
            high = std::max(high, row);
        }
        m_fixedRow = high;
        return low == high;
    }

    // The row the roles were searched in last.
    int FixedRow() const { return m_fixedRow; }
    // The rows each role (and then each gate) was found in.
    std::vector<int>& FoundRows() { return m_foundRows; }
    // The first role found past the 16-bit limit, or -1.
    int FarColumn() const { return m_farColumn; }

  private:
    bool Search(const char* word, bool exact) {
        std::string found;
        int row = -1;
        if (!m_table.FindCell(word, found, m_foundColumn, row, exact, -1, m_fixedRow, -1, 0, 0,
                              false))
            return false;
        m_foundRows.push_back(row);
        m_table.headerRow = ToShort(row);
        m_table.firstDataRow = ToShort(row + 1);
        return true;
    }

    short RoleColumn() {
        if (m_foundColumn > kMaxShort && m_farColumn < 0)
            m_farColumn = m_foundColumn;
        return ToShort(m_foundColumn);
    }

    FileGrid& m_table;
    std::vector<int> m_foundRows;
    int m_fixedRow = -1;
    int m_foundColumn = -1;
    int m_farColumn = -1;
};

// The gates are named CH1.. or CH01.. in the header row, each looked up once. Adds the
// columns of the gates in order until one is missing, and the header row for each to
// `foundRows`; returns the first gate column past the 16-bit limit, or -1.
int FindChannelColumns(TEMHeader& header, const FileGrid& table, int headerRow,
                       std::vector<int>& foundRows) {
    const std::unordered_map<std::string, int> names = HeaderColumns(table, headerRow);
    auto channelColumn = [&names](int n) {
        for (const char* form : {"ch%d", "ch%02d"}) {
            const auto it = names.find(PrintfC(form, n));
            if (it != names.end())
                return it->second;
        }
        return -1;
    };
    for (int n = 1; n <= header.channelCount; ++n) {
        const int column = channelColumn(n);
        if (column < 0)
            break;
        if (column > kMaxShort)
            return column;
        foundRows.push_back(headerRow);
        header.channelColumns.push_back(static_cast<short>(column));
    }
    return -1;
}

}  // namespace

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

    RoleSearch roles(table);
    if (!roles.Pass(*this) && !roles.Pass(*this)) {
        Ui().ShowMessage(kNoColumns);
        return false;
    }
    if (roles.FarColumn() >= 0)
        return RefuseColumn(table, roles.FarColumn());
    std::vector<int>& foundRows = roles.FoundRows();
    const int farChannel = FindChannelColumns(*this, table, roles.FixedRow(), foundRows);
    if (farChannel >= 0)
        return RefuseColumn(table, farChannel);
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

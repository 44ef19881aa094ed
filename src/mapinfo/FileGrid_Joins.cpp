// Column joins of the table type: coordinates from a station file, the columns of a sample
// file by key, longitude and latitude from MGA coordinates. Declared with FileGrid; they
// live here because they need the grid conversion of this library.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "mapinfo/Coords.h"
#include "mapinfo/JoinIndex.h"
#include "platform/core/FileSystem.h"

namespace {

// Station file columns.
constexpr int kStationColumn = 0;
constexpr int kEastColumn = 1;
constexpr int kNorthColumn = 2;
constexpr int kElevationColumn = 3;
// East, North and Elev.
constexpr std::size_t kCoordinateColumns = 3;
// The sample file's key column and the row of its names.
constexpr int kSampleKeyColumn = 0;
constexpr int kSampleNameRow = 0;
constexpr int kPlanDecimals = 1;
constexpr int kElevationDecimals = 2;
constexpr int kDegreeDecimals = 12;

std::string FixedText(double value, int decimals) {
    std::string text;
    AppendFixedText(text, value, 0, decimals);
    return text;
}

// No number, -99999 or the table's null: a coordinate that gives no position. Converted
// all the same it would give a plausible point hundreds of kilometres away.
bool MissingCoordinate(double value, float tableNull) {
    return value == NullValue || IsFloatNull(value, tableNull);
}

// A join reads its key column and writes new columns after the widest row.
bool CanJoin(const FileGrid& table, int column, const std::string& path) {
    return table.IsColumn(column) && table.headerRow >= 0 && FileExists(path);
}

// The new columns start after the widest row, whatever the last parse counted: a join right
// after another one must not write its columns over the ones that one added.
int JoinStart(const FileGrid& table) {
    int widest = table.columnCount;
    const int stored = std::min(table.rowCount, table.rows.Count());
    for (int r = 0; r < stored; ++r)
        widest = std::max(widest, table.rows.CellCount(r));
    return widest;
}

// Puts the joined cells of one row at `first`, a shorter row filled with empty cells up to
// it, so that every cell stands under its own column's name.
void PutJoined(FileGrid& table, int row, int first, const std::vector<std::string_view>& cells) {
    if (row >= table.rows.Count())
        return;
    const int have = std::min(table.rows.CellCount(row), first);
    std::vector<std::string_view> texts(static_cast<std::size_t>(first - have));
    texts.insert(texts.end(), cells.begin(), cells.end());
    table.PutCells(have, row, texts);
}

// The point `distance` along the stations' plan segment and the elevation the same distance
// along the vertical one. Station values are distances in the coordinate unit.
//
// The direction is taken from the segment's own differences rather than through a bearing
// angle, so that a point on a line along an axis keeps that axis's coordinate exactly
// ("0.0", not "-0.0"). A segment of no length points east, as its bearing of 90 degrees.
struct StationPoint {
    double east;
    double north;
    double elevation;
};

bool HasPosition(const StationPoint& point, float tableNull) {
    return !MissingCoordinate(point.east, tableNull) && !MissingCoordinate(point.north, tableNull);
}

void Interpolate(const StationPoint& from, const StationPoint& to, double distance, double& east,
                 double& north, double& elevation) {
    const double e0 = from.east;
    const double n0 = from.north;
    const double z0 = from.elevation;
    const double e1 = to.east;
    const double n1 = to.north;
    const double z1 = to.elevation;
    const double length = std::hypot(e1 - e0, n1 - n0);
    if (length == 0.0) {
        east = e0 + distance;
        north = n0;
    } else {
        east = e0 + distance * (e1 - e0) / length;
        north = n0 + distance * (n1 - n0) / length;
    }
    if (z0 == z1) {
        elevation = z0;
        return;
    }
    const double horizontal = e0 != e1 ? e1 - e0 : n1 - n0;
    const double rise = z1 - z0;
    elevation = z0 + distance * rise / std::hypot(horizontal, rise);
}

}  // namespace

void FileGrid::AddCoordinates(int column, const std::string& path) {
    if (!CanJoin(*this, column, path))
        return;
    const int first = JoinStart(*this);
    PutJoined(*this, headerRow, first, {"East", "North", "Elev"});

    const FileGrid stations(path);
    // Read once: a million rows may fall between the same few stations.
    std::vector<double> values(static_cast<std::size_t>(std::max(stations.rowCount, 0)));
    std::vector<StationPoint> points(values.size());
    for (int r = 0; r < stations.rowCount; ++r) {
        values[static_cast<std::size_t>(r)] = stations.GetCellDouble(kStationColumn, r);
        points[static_cast<std::size_t>(r)] = {stations.GetCellDouble(kEastColumn, r),
                                               stations.GetCellDouble(kNorthColumn, r),
                                               stations.GetCellDouble(kElevationColumn, r)};
    }
    const StationIndex index(values, NullValue);

    const std::vector<std::string_view> unmatched(kCoordinateColumns);
    for (int row = headerRow + 1; row < rowCount; ++row) {
        const double station = TextToDouble(rows.Cell(row, column), NullValue);
        const StationMatch match = station == NullValue ? StationMatch{} : index.Find(station);
        if (match.kind == StationMatch::Exact) {
            PutJoined(*this, row, first,
                      {stations.rows.Cell(match.row, kEastColumn),
                       stations.rows.Cell(match.row, kNorthColumn),
                       stations.rows.Cell(match.row, kElevationColumn)});
        } else if (match.kind == StationMatch::Between &&
                   HasPosition(points[static_cast<std::size_t>(match.row)], stations.cellNull) &&
                   HasPosition(points[static_cast<std::size_t>(match.nextRow)],
                               stations.cellNull)) {
            const double distance = station - values[static_cast<std::size_t>(match.row)];
            double east = 0.0;
            double north = 0.0;
            double elevation = 0.0;
            Interpolate(points[static_cast<std::size_t>(match.row)],
                        points[static_cast<std::size_t>(match.nextRow)], distance, east, north,
                        elevation);
            const std::string texts[] = {FixedText(east, kPlanDecimals),
                                         FixedText(north, kPlanDecimals),
                                         FixedText(elevation, kElevationDecimals)};
            PutJoined(*this, row, first, {texts[0], texts[1], texts[2]});
        } else {
            PutJoined(*this, row, first, unmatched);
        }
    }
    columnCount = first + static_cast<int>(kCoordinateColumns);
}

void FileGrid::AddSample(int column, const std::string& path) {
    if (!CanJoin(*this, column, path))
        return;
    const std::string keyName = GetCell(column, headerRow);
    const FileGrid sample(path);
    std::string found;
    int foundColumn = -1;
    int foundRow = -1;
    if (!sample.FindCell(keyName, found, foundColumn, foundRow, true, -1, kSampleNameRow, -1, 0, 0,
                         false))
        return;
    const int first = JoinStart(*this);
    const int width = std::max(sample.columnCount, 0);
    std::vector<std::string_view> cells(static_cast<std::size_t>(width));
    auto putSampleRow = [&](int row, int sampleRow) {
        for (int c = 0; c < width; ++c)
            cells[static_cast<std::size_t>(c)] = sample.rows.Cell(sampleRow, c);
        PutJoined(*this, row, first, cells);
    };
    putSampleRow(headerRow, kSampleNameRow);

    std::vector<std::string> keys;
    for (int r = kSampleNameRow + 1; r < sample.rowCount; ++r)
        keys.push_back(sample.GetCell(kSampleKeyColumn, r));
    const KeyIndex index(std::move(keys));

    const std::vector<std::string_view> unmatched(static_cast<std::size_t>(width));
    for (int row = headerRow + 1; row < rowCount; ++row) {
        const int match = index.Find(rows.Cell(row, column));
        if (match < 0)
            PutJoined(*this, row, first, unmatched);
        else
            putSampleRow(row, kSampleNameRow + 1 + match);
    }
    columnCount = first + width;
}

void FileGrid::AddLatLong(int zone, int eastColumn, int northColumn) {
    if (!IsColumn(eastColumn) || !IsColumn(northColumn) || headerRow < 0)
        return;
    const TMParams params;
    // Short rows (stations written without a trailing comment) are filled up to the new
    // columns like the other joins', so every row and the header get their cells.
    const int first = JoinStart(*this);
    PutJoined(*this, headerRow, first, {"Long", "Lat"});
    for (int row = headerRow + 1; row < rowCount; ++row) {
        const double east = GetCellDouble(eastColumn, row);
        const double north = GetCellDouble(northColumn, row);
        // A column's declared null (a GDF field's) gives no position either.
        if (MissingCoordinate(east, cellNull) || MissingCoordinate(north, cellNull) ||
            IsNull(eastColumn, row) || IsNull(northColumn, row)) {
            PutJoined(*this, row, first, {"", ""});
            continue;
        }
        double longitude = 0.0;
        double latitude = 0.0;
        GridToLatLong(params, east, north, zone, longitude, latitude);
        const std::string texts[] = {FixedText(longitude, kDegreeDecimals),
                                     FixedText(latitude, kDegreeDecimals)};
        PutJoined(*this, row, first, {texts[0], texts[1]});
    }
    Parse();
}

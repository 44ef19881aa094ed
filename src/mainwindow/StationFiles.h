#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "grid/GridRanges.h"
#include "mapinfo/POLYGON.h"

// The station files of a grid: survey lines at a fixed spacing from a start line, stations
// along each line at a fixed spacing, and for every station inside an overlay region one
// line with the grid's value there.
struct StationParameters {
    bool northSouth = true;  // lines run north-south (one per easting), else east-west
    int lineSpacing = 200;
    int stationSpacing = 50;
    int startLine = 529000;
    // The grid's cell sizes: eastings and northings print with the decimals that tell its
    // cells apart, one at least (0: one).
    double eastCellSize = 0;
    double northCellSize = 0;
};

// One survey line's file: its name ("529000E.stn", "6120000N.stn") and its text, each line
// ending in CR LF; empty when no station of the line lies in a region.
struct StationFile {
    std::string name;
    std::string text;
};

// "NS" or "EW" in any case; false for anything else.
bool ParseLineDirection(const std::string& text, bool& northSouth);
// A whole number of at least 1; false for anything else.
bool ParsePositiveInt(const std::string& text, int& value);

// Lines from the start line while below both the grid's and the overlay's maximum along
// the line axis; stations from the grid's minimum rounded down to the station spacing while
// below the grid's maximum. A station inside several regions is written once per region.
// `valueAt(east, north)` gives the grid's value, or nothing where the grid holds no valid
// cell: such a station's value reads "NULL".
std::vector<StationFile> PlanStationFiles(
    const GridRanges& grid, const POLYGONS& regions, double overlayMaxEast, double overlayMaxNorth,
    const StationParameters& parameters,
    const std::function<std::optional<float>(double, double)>& valueAt);

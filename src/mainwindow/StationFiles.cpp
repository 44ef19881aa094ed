/*
 * Turns the station parameters into one file per survey line, held in memory. ParseLineDirection
 * and ParsePositiveInt check the typed direction and spacings; PlanStationFiles steps lines across
 * one axis and stations along the other, asking valueAt for every station inside each region.
 * Nothing is written to disk here: each StationFile carries its name and text for the caller.
 */
#include "mainwindow/StationFiles.h"

#include <charconv>
#include <cmath>

#include "foundation/PrintfC.h"
#include "mainwindow/CoordinateDecimals.h"
#include "platform/core/TextCase.h"

bool ParseLineDirection(const std::string& text, bool& northSouth) {
    if (SameText(text, "NS")) {
        northSouth = true;
        return true;
    }
    if (SameText(text, "EW")) {
        northSouth = false;
        return true;
    }
    return false;
}

// from_chars must use up every character: "12x", " 12", "+12", an empty text or a number beyond
// int's range all fail, and so do 0 and negatives.
bool ParsePositiveInt(const std::string& text, int& value) {
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || rest != end || parsed < 1)
        return false;
    value = parsed;
    return true;
}

std::vector<StationFile> PlanStationFiles(
    const GridRanges& grid, const POLYGONS& regions, double overlayMaxEast, double overlayMaxNorth,
    const StationParameters& p,
    const std::function<std::optional<float>(double, double)>& valueAt) {
    std::vector<StationFile> files;
    // The line axis is easting for north-south lines, so those lines stop below the smaller of the
    // grid's and the overlay's east maxima.
    const double lineLimit = p.northSouth ? std::min(grid.MaxEast, overlayMaxEast)
                                          : std::min(grid.MaxNorth, overlayMaxNorth);
    const double stationMin = p.northSouth ? grid.MinNorth : grid.MinEast;
    const double stationMax = p.northSouth ? grid.MaxNorth : grid.MaxEast;
    // Non-finite limits give no files, as do spacings below 1, which would otherwise never advance
    // the loops.
    if (!std::isfinite(lineLimit) || !std::isfinite(stationMin) || !std::isfinite(stationMax) ||
        p.lineSpacing < 1 || p.stationSpacing < 1)
        return files;
    // Rounded towards zero, then down to the spacing with the remainder's sign.
    const double whole = std::trunc(stationMin);
    // Example: minimum 1234.7 with spacing 50 gives whole 1234 and 1234 - 34 = 1200; minimum
    // -1234.7 gives -1234 - (-34) = -1200.
    const double firstStation = whole - std::fmod(whole, p.stationSpacing);
    // Station files have always printed their coordinates with one decimal.
    constexpr int kStationDecimals = 1;
    const int eastDecimals = CoordinateDecimals(p.eastCellSize, kStationDecimals);
    const int northDecimals = CoordinateDecimals(p.northCellSize, kStationDecimals);
    for (double line = p.startLine; line < lineLimit; line += p.lineSpacing) {
        StationFile file;
        file.name = PrintfC("%.0f", line) + (p.northSouth ? "E.stn" : "N.stn");
        for (double station = firstStation; station < stationMax; station += p.stationSpacing) {
            const double east = p.northSouth ? line : station;
            const double north = p.northSouth ? station : line;
            for (const std::unique_ptr<POLYGON>& region : regions) {
                if (!region->Contains(east, north))
                    continue;
                const std::optional<float> value = valueAt(east, north);
                // The value keeps its column's width either way.
                const std::string valueText = value ? PrintfC("%10.4f", static_cast<double>(*value))
                                                    : PrintfC("%10s", "NULL");
                // Each row: the station as a whole number, then easting and northing at the
                // cell-size decimals, then the value text.
                file.text += PrintfC("%9.0f %8.*f %9.*f ", station, eastDecimals, east,
                                     northDecimals, north);
                file.text += valueText + "\r\n";
            }
        }
        // Pushed even when empty, so there is one file for every line stepped.
        files.push_back(std::move(file));
    }
    return files;
}

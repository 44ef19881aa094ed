/*
 * Turns a click on the square sun dial into whole-degree azimuth and inclination, and formats
 * either as fixed three-digit text for display.
 */
#include "mainwindow/SunDial.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/PrintfC.h"

namespace {
constexpr double kFullTurn = 360.0;
constexpr double kZenith = 90.0;
}  // namespace

SunAngles SunDialAngles(int x, int y, int width) {
    SunAngles angles;
    if (width <= 0)
        return angles;
    const double centre = width / 2.0;
    const double east = x - centre;
    const double north = centre - y;
    // atan2(east, north), not (north, east), measures clockwise from up: a point straight right of
    // centre gives 90, one straight below 180.
    double bearing = std::atan2(east, north) * 180.0 / std::numbers::pi;
    if (bearing < 0)
        bearing += kFullTurn;
    // Truncated; a bearing a rounding step below a full turn is still north-west of north.
    angles.azimuth = static_cast<int>(bearing) % static_cast<int>(kFullTurn);
    const double reach = std::min(std::hypot(east, north) / width, 1.0);
    // Example: width 200 and a point 50 from the centre give reach 0.25 and 90 - 22.5 = 67.5,
    // truncated to 67; a point a width or more away gives 0.
    angles.inclination = static_cast<int>(kZenith - kZenith * reach);
    return angles;
}

std::string AzimuthText(int azimuth) {
    return PrintfC("Az: %03d", azimuth);
}

std::string InclinationText(int inclination) {
    return PrintfC("Inc: %03d", inclination);
}

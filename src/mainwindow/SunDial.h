#pragma once

#include <string>

// The sun's direction picked on the sun dial: a point on a square dial of `width` pixels.
struct SunAngles {
    int azimuth = 0;      // whole degrees clockwise from north (up), 0..359
    int inclination = 0;  // whole degrees above the horizon, 0..90
};

// The azimuth is the bearing of (x, y) from the dial's centre, truncated to whole degrees;
// the inclination is 90 - 90 x (distance from the centre / width, at most 1), truncated.
// Screen y grows downwards: a point above the centre lies to the north.
SunAngles SunDialAngles(int x, int y, int width);

// "Az: %03d" and "Inc: %03d".
std::string AzimuthText(int azimuth);
std::string InclinationText(int inclination);

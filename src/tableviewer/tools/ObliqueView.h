#pragma once

#include <vector>

#include "platform/core/TRect.h"

// Points in space drawn on a flat picture: (X, Y, Z) goes to x' = X + 0.5 Z cos 45°,
// y' = Y + 0.5 Z sin 45°, and the whole set is fitted into the picture with its aspect kept
// (north up), leaving a margin for the circles drawn around the centres.
struct SpacePoint {
    int x = 0;
    int y = 0;
    int z = 0;
};
inline constexpr int kObliqueMarginPixels = 10;
std::vector<TPoint> ObliqueCentres(const std::vector<SpacePoint>& points, int width, int height);

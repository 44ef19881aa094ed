/*
 * Projects each space point obliquely, adding half its depth along the 45° diagonal to both x and
 * y, and maps the projected set into a `width` by `height` picture. One uniform scale fits the
 * larger relative span into the area inside the margin, so the aspect is kept. The set is centred,
 * and y is flipped so that larger Y lies higher. The centres come back in the order of `points`.
 */
#include "tableviewer/tools/ObliqueView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Depth drawn at half scale along the 45° diagonal.
constexpr double kDepthScale = 0.5;
// Equal factors on x and y make the depth shift run exactly along the diagonal: a point (0, 0, 10)
// projects to about (3.54, 3.54).
const double kDiagonal = std::sqrt(0.5);  // cos 45° = sin 45°

}  // namespace

std::vector<TPoint> ObliqueCentres(const std::vector<SpacePoint>& points, int width, int height) {
    std::vector<TPoint> centres;
    if (points.empty())
        return centres;
    std::vector<double> xs, ys;
    // maxX starts at the lowest double, so the first projected point sets all four bounds.
    double minX = std::numeric_limits<double>::max(), maxX = -minX;
    double minY = minX, maxY = -minX;
    for (const SpacePoint& p : points) {
        const double x = p.x + kDepthScale * p.z * kDiagonal;
        const double y = p.y + kDepthScale * p.z * kDiagonal;
        xs.push_back(x);
        ys.push_back(y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // A picture no wider than both margins still gets one usable pixel, so the scale stays
    // positive.
    const double usableWidth = std::max(1, width - 2 * kObliqueMarginPixels);
    const double usableHeight = std::max(1, height - 2 * kObliqueMarginPixels);
    const double spanX = maxX - minX;
    const double spanY = maxY - minY;
    double scale = 1.0;
    // An axis with no span gives no limit. When both spans are zero, scale stays 1 and every point
    // lands at the picture's centre. Example: usable 200 by 100 with spans 50 and 10 gives min(4,
    // 10) = 4.
    if (spanX > 0 || spanY > 0)
        scale = std::min(spanX > 0 ? usableWidth / spanX : std::numeric_limits<double>::max(),
                         spanY > 0 ? usableHeight / spanY : std::numeric_limits<double>::max());
    // Centred in the picture, north up.
    const double offsetX = kObliqueMarginPixels + (usableWidth - spanX * scale) / 2;
    // With that example, offsetY = 10 + (100 - 40) / 2 = 40, centring the narrower axis.
    const double offsetY = kObliqueMarginPixels + (usableHeight - spanY * scale) / 2;
    // Subtracting from maxY turns the largest Y into the top row.
    for (std::size_t i = 0; i < xs.size(); ++i)
        centres.push_back({static_cast<int>(std::lround(offsetX + (xs[i] - minX) * scale)),
                           static_cast<int>(std::lround(offsetY + (maxY - ys[i]) * scale))});
    return centres;
}

/*
 * Bounds the zoom factor for a set of shown images and turns factors into sizes, placements and
 * box zooms. A factor divides sizes, so one below 1 enlarges.
 */
#include "mainwindow/ImageZoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Clamping to int's range before the cast keeps a huge quotient from overflowing; NaN gives 0.
int TruncToInt(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(value, kLowest, kHighest)));
}

// A zoomed side may reach kMaxZoomPanels panels but never kMaxZoomPixels; a panel side under 1
// counts as 1.
double LargestSide(int panelSide) {
    return std::min(static_cast<double>(kMaxZoomPixels),
                    static_cast<double>(kMaxZoomPanels) * std::max(panelSide, 1));
}

}  // namespace

double LimitZoomFactor(double factor, const std::vector<ZoomedImage>& images) {
    // 0.0 comes back whenever no factor fits: here for a bad factor or no images, below for a too
    // small image or clashing limits.
    if (!std::isfinite(factor) || factor <= 0.0 || images.empty())
        return 0.0;
    // Sizes are divided by the factor: the largest allowed size sets its lowest value, the
    // smallest allowed size its highest.
    double lowest = 0.0;
    double highest = std::numeric_limits<double>::infinity();
    for (const ZoomedImage& image : images) {
        if (image.width < kMinZoomPixels || image.height < kMinZoomPixels)
            return 0.0;
        lowest = std::max({lowest, image.width / LargestSide(image.panelWidth),
                           image.height / LargestSide(image.panelHeight)});
        highest = std::min({highest, static_cast<double>(image.width) / kMinZoomPixels,
                            static_cast<double>(image.height) / kMinZoomPixels});
    }
    if (lowest > highest)
        return 0.0;
    return std::clamp(factor, lowest, highest);
}

int ZoomedSize(int size, double factor) {
    return TruncToInt(size / factor);
}

BoxZoom BoxZoomFor(TPoint start, TPoint end, int panelWidth, int panelHeight) {
    BoxZoom zoom;
    if (end == start)
        return zoom;
    // Only a drag down and to the right zooms, by the box's longer side over the panel's: a 100 x
    // 50 box on a 400-wide panel gives 0.25, fourfold. Other drags ask for the extents.
    if (end.x > start.x && end.y > start.y) {
        const int w = end.x - start.x;
        const int h = end.y - start.y;
        if (w >= h && panelWidth > 0)
            zoom.factor = static_cast<double>(w) / panelWidth;
        else if (w < h && panelHeight > 0)
            zoom.factor = static_cast<double>(h) / panelHeight;
        zoom.kind = zoom.factor != 0.0 ? BoxZoom::Zoom : BoxZoom::None;
        return zoom;
    }
    zoom.kind = BoxZoom::Extents;
    return zoom;
}

// The picture's offset for a zoom: the start position divided by the factor and negated.
int ZoomPlacement(int start, double factor) {
    return TruncToInt(-start / factor);
}

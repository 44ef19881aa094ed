#include "mapinfo/MAPPLAN.h"

#include <cmath>

#include "platform/core/Truncation.h"

namespace {

// Stands in for a scale or range of exactly 0, which would divide by zero or draw nothing.
constexpr float kSmallestScale = 0.001f;

float NonZero(float value) {
    return value == 0.0f ? kSmallestScale : value;
}

}  // namespace

void FitPlanScales(const MinMax& worldX, const MinMax& worldY, const MinMax& pixelWidth,
                   const MinMax& pixelHeight, float& scaleX, float& scaleY) {
    scaleX = pixelWidth.Range();
    scaleY = pixelHeight.Range();
    const float worldAspect = worldX.Range() / worldY.Range();
    const float pixelAspect = pixelWidth.Range() / pixelHeight.Range();
    if (pixelAspect > worldAspect)
        scaleX = scaleY * worldAspect;
    else
        scaleY = scaleX / worldAspect;
    scaleX = NonZero(scaleX);
    scaleY = NonZero(scaleY);
}

// Positions are worked out in single precision, as the truncated pixels always were; only
// a vertex so far away that single precision overflows is placed in double instead.
double PlanXToPixelPosition(const MinMax& worldX, float scaleX, float x) {
    const float rx = NonZero(worldX.Range());
    const float column = (x - worldX.Min) / rx * scaleX;
    if (std::isfinite(column) || !std::isfinite(x))
        return column;
    return (static_cast<double>(x) - worldX.Min) / rx * scaleX;
}

double PlanYToPixelPosition(const MinMax& worldY, float scaleY, float y) {
    const float ry = NonZero(worldY.Range());
    const float row = scaleY - (y - worldY.Min) / ry * scaleY;
    if (std::isfinite(row) || !std::isfinite(y))
        return row;
    return scaleY - (static_cast<double>(y) - worldY.Min) / ry * scaleY;
}

int PlanXToPixel(const MinMax& worldX, float scaleX, float x) {
    return TruncateToInt(PlanXToPixelPosition(worldX, scaleX, x));
}

int PlanYToPixel(const MinMax& worldY, float scaleY, float y) {
    return TruncateToInt(PlanYToPixelPosition(worldY, scaleY, y));
}

void MAPPLAN::FitScales() {
    FitPlanScales(World[WorldX], World[WorldY], Pixel[PixelWidth], Pixel[PixelHeight], ScaleX,
                  ScaleY);
}

int MAPPLAN::XToPixel(float x) {
    return PlanXToPixel(World[WorldX], ScaleX, x);
}

int MAPPLAN::YToPixel(float y) {
    return PlanYToPixel(World[WorldY], ScaleY, y);
}

double MAPPLAN::XToPixelPosition(float x) {
    return PlanXToPixelPosition(World[WorldX], ScaleX, x);
}

double MAPPLAN::YToPixelPosition(float y) {
    return PlanYToPixelPosition(World[WorldY], ScaleY, y);
}

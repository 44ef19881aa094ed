#include "mapinfo/MAPPLAN.h"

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

int PlanXToPixel(const MinMax& worldX, float scaleX, float x) {
    const float rx = NonZero(worldX.Range());
    const float column = (x - worldX.Min) / rx * scaleX;
    return TruncateToInt(column);
}

int PlanYToPixel(const MinMax& worldY, float scaleY, float y) {
    const float ry = NonZero(worldY.Range());
    const float row = scaleY - (y - worldY.Min) / ry * scaleY;
    return TruncateToInt(row);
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

#include "mapinfo/MAPPLAN.h"

#include "platform/Truncation.h"

namespace {

// Stands in for a scale or range of exactly 0, which would divide by zero or draw nothing.
constexpr float kSmallestScale = 0.001f;

float NonZero(float value) {
    return value == 0.0f ? kSmallestScale : value;
}

}  // namespace

void MAPPLAN::FitScales() {
    ScaleX = Pixel[PixelWidth].Range();
    ScaleY = Pixel[PixelHeight].Range();
    const float worldAspect = World[WorldX].Range() / World[WorldY].Range();
    const float pixelAspect = Pixel[PixelWidth].Range() / Pixel[PixelHeight].Range();
    if (pixelAspect > worldAspect)
        ScaleX = ScaleY * worldAspect;
    else
        ScaleY = ScaleX / worldAspect;
    ScaleX = NonZero(ScaleX);
    ScaleY = NonZero(ScaleY);
}

int MAPPLAN::XToPixel(float x) {
    const MinMax& range = World[WorldX];
    const float rx = NonZero(range.Range());
    const float column = (x - range.Min) / rx * ScaleX;
    return TruncateToInt(column);
}

int MAPPLAN::YToPixel(float y) {
    const MinMax& range = World[WorldY];
    const float ry = NonZero(range.Range());
    const float row = ScaleY - (y - range.Min) / ry * ScaleY;
    return TruncateToInt(row);
}

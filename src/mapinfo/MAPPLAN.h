#pragma once

#include "foundation/MinMax.h"

// World coordinates (eastings, northings; y grows northward) to the columns and rows of
// an image (y grows downward), keeping the world's aspect ratio.
class MAPPLAN {
  public:
    static constexpr int WorldX = 0;
    static constexpr int WorldY = 1;
    static constexpr int PixelWidth = 4;
    static constexpr int PixelHeight = 5;

    MinMaxMap World;      // keys WorldX and WorldY
    MinMaxMap Pixel;      // keys PixelWidth (0..image width) and PixelHeight (0..image height)
    float ScaleX = 0.0f;  // pixels spanned by the whole world x range
    float ScaleY = 0.0f;

    // The largest scales of the world's aspect that fit the pixel ranges.
    void FitScales();
    // Measured from the image's top-left corner (the pixel ranges' Min is not added);
    // truncated toward zero.
    int XToPixel(float x);
    int YToPixel(float y);
    // The same positions before truncation, for drawing: far-away or non-finite vertices
    // stay what they are instead of pinning at int's limits.
    double XToPixelPosition(float x);
    double YToPixelPosition(float y);
};

// The same rules on ranges and scales held elsewhere (overlay tables keep their own).
void FitPlanScales(const MinMax& worldX, const MinMax& worldY, const MinMax& pixelWidth,
                   const MinMax& pixelHeight, float& scaleX, float& scaleY);
int PlanXToPixel(const MinMax& worldX, float scaleX, float x);
int PlanYToPixel(const MinMax& worldY, float scaleY, float y);
double PlanXToPixelPosition(const MinMax& worldX, float scaleX, float x);
double PlanYToPixelPosition(const MinMax& worldY, float scaleY, float y);

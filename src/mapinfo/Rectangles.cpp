/*
 * Width and height are Right minus Left and Bottom minus Top. The aspect fit keeps the target's
 * top-left corner and trims whichever side is too long for the source's ratio.
 */
#include "mapinfo/Rectangles.h"

#include "platform/core/Truncation.h"

int RectWidth(const TRect& rect) {
    return rect.Right - rect.Left;
}

int RectHeight(const TRect& rect) {
    return rect.Bottom - rect.Top;
}

TRect& FitRectToAspect(const TRect& source, TRect& target) {
    const float aspect =
        static_cast<float>(RectWidth(source)) / static_cast<float>(RectHeight(source));
    int width = RectWidth(target);
    int height = RectHeight(target);
    // Fitting a 200x100 source (aspect 2) into a 100x100 target: 1 is not above 2, so the height
    // becomes trunc(100 / 2) = 50.
    if (static_cast<float>(width) / static_cast<float>(height) > aspect)
        width = TruncateToInt(static_cast<float>(height) * aspect);
    else
        height = TruncateToInt(static_cast<float>(width) / aspect);
    target.Right = target.Left + width;
    target.Bottom = target.Top + height;
    return target;
}

#pragma once

#include "platform/core/TRect.h"

// Rectangle arithmetic for fitting pictures into image areas.

int RectWidth(const TRect& rect);
int RectHeight(const TRect& rect);
// Shrinks `target` to the largest rectangle of `source`'s aspect ratio that fits it; its
// top-left corner never moves. Returns `target`.
TRect& FitRectToAspect(const TRect& source, TRect& target);

#pragma once

#include "platform/graphics/TColor.h"

// Hue, luminance and saturation on the 0..240 scale, in integer arithmetic (divisions
// truncate toward zero), so that derived highlight colours come out the same everywhere.
// Grey has saturation 0 and hue 160, which stands for no hue.

// Results in the order hue, saturation, luminance.
void RGBToHLS(TColor colour, int& hue, int& saturation, int& luminance);
TColor HLSToRGB(int hue, int luminance, int saturation);
// One colour component on the 0..240 scale; a step of HLSToRGB.
short HueToRGB(short m1, short m2, short hue);
// The colour with the same hue and saturation at another luminance.
TColor ColourWithLuminance(TColor colour, int luminance);

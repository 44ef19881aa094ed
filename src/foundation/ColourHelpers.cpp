/*
 * Converts between RGB colours and hue, luminance and saturation on a 0..240 integer scale,
 * rounding each division by adding half the divisor first. HLSToRGB works out each component
 * through HueToRGB, at the hue shifted by a third either way, and ColourWithLuminance chains
 * RGBToHLS into HLSToRGB to relight a colour.
 */
#include "foundation/ColourHelpers.h"

#include <algorithm>

namespace {

// The scale of hue, luminance and saturation, and the fixed points on it.
constexpr int kScale = 240;
constexpr int kHalf = 120;
constexpr int kNoHue = 160;
constexpr int kSixth = 40;
constexpr int kThird = 80;
constexpr int kByteMax = 255;

// A single add or subtract of 240, so only inputs from -240 to 480 land in 0..240; 240 itself is
// kept.
int WrapHue(int hue) {
    if (hue < 0)
        hue += kScale;
    if (hue > kScale)
        hue -= kScale;
    return hue;
}

// Rescales 0..240 to 0..255 with rounding: 240 gives 255 and 120 gives 128.
int ComponentFromScale(short value) {
    return (value * kByteMax + kHalf) / kScale;
}

}  // namespace

void RGBToHLS(TColor colour, int& hue, int& saturation, int& luminance) {
    const int r = GetRValue(colour);
    const int g = GetGValue(colour);
    const int b = GetBValue(colour);
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    // The rounded mean of max and min, rescaled: white gives (510*240+255)/510 = 240.
    luminance = ((mx + mn) * kScale + kByteMax) / (2 * kByteMax);
    if (mx == mn) {
        saturation = 0;
        hue = kNoHue;
        return;
    }
    const int sum = mx + mn;
    const int d = mx - mn;
    if (luminance <= kHalf)
        saturation = (d * kScale + sum / 2) / sum;
    else
        saturation = (d * kScale + (2 * kByteMax - sum) / 2) / (2 * kByteMax - sum);
    // Each component's distance below the maximum, on a 0..40 scale; the hue is then placed around
    // the leading primary (red 0, green 80, blue 160), and a negative red-led hue wraps up.
    const int rd = ((mx - r) * kSixth + d / 2) / d;
    const int gd = ((mx - g) * kSixth + d / 2) / d;
    const int bd = ((mx - b) * kSixth + d / 2) / d;
    if (r == mx)
        hue = bd - gd;
    else if (g == mx)
        hue = kThird + rd - bd;
    else
        hue = kNoHue + gd - rd;
    hue = WrapHue(hue);
}

short HueToRGB(short m1, short m2, short hue) {
    const int h = WrapHue(hue);
    // Ramps from m1 to m2 over 0..40, holds m2 to 120, ramps back down by 160, and is m1 after
    // that.
    int result = m1;
    if (h < kSixth)
        result = m1 + ((m2 - m1) * h + kSixth / 2) / kSixth;
    else if (h < kHalf)
        result = m2;
    else if (h < kNoHue)
        result = m1 + ((m2 - m1) * (kNoHue - h) + kSixth / 2) / kSixth;
    return static_cast<short>(result);
}

TColor HLSToRGB(int hue, int luminance, int saturation) {
    if (saturation == 0) {
        const int grey = (luminance * kByteMax / kScale) & 0xFF;
        return ColorFromRgb(grey, grey, grey);
    }
    // Example: hue 0, luminance 120, saturation 240 give m2 240 and m1 0. Red reads hue 80 (m2, so
    // 255), green reads hue 0 (0), and blue reads -80 wrapped to 160 (0): pure red.
    const int m2wide = luminance <= kHalf
                           ? (luminance * (kScale + saturation) + kHalf) / kScale
                           : luminance + saturation - (luminance * saturation + kHalf) / kScale;
    const auto m2 = static_cast<short>(m2wide);
    const auto m1 = static_cast<short>(2 * luminance - m2);
    const int red = ComponentFromScale(HueToRGB(m1, m2, static_cast<short>(hue + kThird)));
    const int green = ComponentFromScale(HueToRGB(m1, m2, static_cast<short>(hue)));
    const int blue = ComponentFromScale(HueToRGB(m1, m2, static_cast<short>(hue - kThird)));
    return ColorFromRgb(red, green, blue);
}

TColor ColourWithLuminance(TColor colour, int luminance) {
    int hue = 0;
    int saturation = 0;
    int unused = 0;
    // RGBToHLS gives hue, saturation, luminance, while HLSToRGB takes hue, luminance, saturation;
    // the colour's own luminance is dropped.
    RGBToHLS(colour, hue, saturation, unused);
    return HLSToRGB(hue, luminance, saturation);
}

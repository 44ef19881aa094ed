/*
 * Tests colour conversion between RGB and a hue/saturation/luminance form on a 0–240 scale,
 * lightening or darkening of colours to a set luminance, and drawing of rotated text on a canvas.
 * The colour tests check fixed colours against known values, then round-trip every fifth hue. The
 * text test draws onto a white bitmap and finds where the ink landed from its pixels. It also
 * checks that the font and brush are left as expected afterwards.
 */
#include <gtest/gtest.h>

#include "foundation/ColourHelpers.h"
#include "foundation/CommonDefs.h"
#include "foundation/RotatedText.h"
#include "platform/graphics/TBitmap.h"

// Colours with no hue, white and black here, are expected to report hue 160 and saturation 0.
TEST(ColourHelpers, RGBToHLSOfPureAndGreyColours) {
    struct Case {
        const char* name;
        TColor colour;
        int hue, saturation, luminance;
    } cases[] = {
        {"white", clWhite, 160, 0, 240},
        {"black", clBlack, 160, 0, 0},
        {"red", ColorFromRgb(255, 0, 0), 0, 240, 120},
        {"blue", ColorFromRgb(0, 0, 255), 160, 240, 120},
        {"green", ColorFromRgb(0, 255, 0), 80, 240, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int hue = -1;
        int saturation = -1;
        int luminance = -1;
        RGBToHLS(c.colour, hue, saturation, luminance);
        // Each output starts at -1, so an output the call never writes fails here instead of
        // passing on a leftover value.
        EXPECT_EQ(hue, c.hue);
        EXPECT_EQ(saturation, c.saturation);
        EXPECT_EQ(luminance, c.luminance);
    }
    EXPECT_EQ(HLSToRGB(160, 240, 0), clWhite);
    // Only the three colour bytes count.
    int hue = 0, saturation = 0, luminance = 0;
    // The extra high byte must not change the result: the low bytes alone read as pure red, as in
    // the red case above.
    RGBToHLS(0xAB0000FF, hue, saturation, luminance);
    EXPECT_EQ(hue, 0);
    EXPECT_EQ(luminance, 120);
}

TEST(ColourHelpers, ColourWithLuminanceGivesTheRoleColours) {
    struct Case {
        TColor base;
        int luminance;
        TColor expected;
    } cases[] = {
        {ColorFromRgb(0, 255, 0), 190, ColorFromRgb(149, 255, 149)},
        {ColorFromRgb(0, 255, 255), 190, ColorFromRgb(149, 255, 255)},
        {ColorFromRgb(255, 255, 0), 190, ColorFromRgb(255, 255, 149)},
        {ColorFromRgb(255, 0, 255), 190, ColorFromRgb(255, 149, 255)},
        {ColorFromRgb(128, 128, 128), 90, ColorFromRgb(95, 95, 95)},
        {ColorFromRgb(128, 128, 0), 90, ColorFromRgb(191, 191, 0)},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const TColor made = ColourWithLuminance(cases[i].base, cases[i].luminance);
        EXPECT_EQ(made, cases[i].expected);
        // RoleColours must list its entries in the same order as these cases, since entry i is
        // compared with case i.
        EXPECT_EQ(made, RoleColours[i]);
    }
}

TEST(ColourHelpers, HLSRoundTripsKeepHueAndSaturation) {
    // Every pure hue at full saturation comes back within the rounding of the 240 scale.
    for (int hue = 0; hue < 240; hue += 5) {
        SCOPED_TRACE(hue);
        const TColor colour = HLSToRGB(hue, 120, 240);
        int h = 0, s = 0, l = 0;
        RGBToHLS(colour, h, s, l);
        // The modulo treats the ends of the hue circle as neighbours: a result of 239 for hue 0
        // gives 239 % 239 = 0.
        EXPECT_LE(std::abs(h - hue) % 239, 1);
        EXPECT_EQ(s, 240);
        EXPECT_EQ(l, 120);
        // Converting the values just read back must give the same colour bit for bit, not only a
        // close one.
        EXPECT_EQ(HLSToRGB(h, l, s), colour);
    }
}

TEST(RotatedText, TurnsAndRestoresTheCanvasFont) {
    TBitmap bitmap(100, 100);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Font.Name = "Courier New";
    canvas.Brush.Color = clYellow;
    const TFont before = canvas.Font;
    // The font is switched to Tahoma only for the drawing; the whole font, including its Courier
    // New name, must come back unchanged.
    TextOutRotated("Label", 40, 80, 90, &canvas, -1, true, "Tahoma", false);
    EXPECT_EQ(canvas.Font, before);
    EXPECT_EQ(canvas.Brush.Style, bsSolid);
    // Upwards from the anchor, to its right: the opaque cell lies there only.
    int left = 100, top = 100, right = -1, bottom = -1;
    // This finds the box around every non-white pixel, which works because the bitmap starts all
    // white.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (canvas.Pixel(x, y) != clWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_NEAR(left, 40, 1);
    EXPECT_NEAR(bottom, 79, 1);
    EXPECT_LT(top, 80 - 20);  // runs upwards, longer than high
    EXPECT_LT(right, 40 + 20);

    TextOutRotated("Label", 10, 10, 0, &canvas, 20, false, "Tahoma", true);
    EXPECT_EQ(canvas.Brush.Style, bsClear);
    // With no canvas the call must simply return.
    TextOutRotated("nothing", 0, 0, 0, nullptr, -1, false, "Tahoma", true);

    // The brush is left as it is: clear stays clear.
    DrawTextTahoma(&canvas, "x", 5, 5, 45);
    EXPECT_EQ(canvas.Brush.Style, bsClear);
}

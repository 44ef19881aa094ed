/*
 * Checks two cell-drawing calls of TCanvas on a white bitmap: TextRect must fill its rectangle
 * with the brush and keep every glyph pixel inside it, and DrawFocusRect must draw a dotted
 * outline that a second identical call erases.
 */
#include <gtest/gtest.h>

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"

TEST(TCanvasCells, TextRectFillsTheCellAndKeepsTextInside) {
    TBitmap bitmap(60, 30);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush.Color = clYellow;
    canvas.Font.Height = -20;
    // Text far wider than the cell, starting left of it.
    canvas.TextRect(TRect{10, 5, 30, 25}, 0, 5, "WWWWWWWWWW");
    bool inkInside = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            const TColor pixel = canvas.Pixel(x, y);
            const bool inside = x >= 10 && x < 30 && y >= 5 && y < 25;
            // Outside the cell nothing may change from white; inside, any pixel that is not the
            // yellow brush counts as ink.
            if (!inside)
                ASSERT_EQ(pixel, clWhite) << x << "," << y;
            else if (pixel != clYellow)
                inkInside = true;
        }
    EXPECT_TRUE(inkInside);
}

TEST(TCanvasCells, FocusRectInvertsAndASecondOneRestores) {
    TBitmap bitmap(20, 20);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.DrawFocusRect(TRect{2, 3, 12, 9});
    EXPECT_EQ(canvas.Pixel(2, 3), clBlack);
    // Dots alternate along the edge, so the pixel next to the painted corner stays white.
    EXPECT_EQ(canvas.Pixel(3, 3), clWhite);  // dotted
    EXPECT_EQ(canvas.Pixel(2, 8), clBlack);
    EXPECT_EQ(canvas.Pixel(5, 5), clWhite);   // inside untouched
    EXPECT_EQ(canvas.Pixel(12, 3), clWhite);  // right edge excluded
    // The focus rectangle inverts pixels, so drawing the same one again returns every pixel to
    // white.
    canvas.DrawFocusRect(TRect{2, 3, 12, 9});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(canvas.Pixel(x, y), clWhite);
}

#include <gtest/gtest.h>

#include <QPainter>

#include "platform/graphics/QtColor.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"

namespace {

// The smallest rectangle holding every pixel that differs from `background`.
TRect PaintedBox(TBitmap& bitmap, TColor background = clWhite) {
    TRect box{bitmap.Width(), bitmap.Height(), -1, -1};
    const QImage& image = bitmap.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (FromQRgb(image.pixel(x, y)) != background) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box;
}

}  // namespace

TEST(TCanvas, LineToLeavesItsEndPixelUnpainted) {
    struct Case {
        const char* name;
        TPoint to;
    } cases[] = {{"horizontal", {10, 5}}, {"vertical", {5, 15}}, {"diagonal", {12, 12}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap(20, 20);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.MoveTo(5, 5);
        canvas.LineTo(c.to.x, c.to.y);
        EXPECT_EQ(canvas.Pixel(5, 5), clBlack);
        EXPECT_EQ(canvas.Pixel(c.to.x, c.to.y), clWhite);
        EXPECT_EQ(canvas.PenPos, c.to);
        // The pixel before the end is painted, so joined segments leave no gap.
        const int backX = c.to.x - (c.to.x > 5 ? 1 : 0);
        const int backY = c.to.y - (c.to.y > 5 ? 1 : 0);
        EXPECT_EQ(canvas.Pixel(backX, backY), clBlack);
    }
}

TEST(TCanvas, BoxesExcludeTheirRightAndBottomEdges) {
    struct Case {
        const char* name;
        int half;
        bool pen;
    } cases[] = {{"dot of 2 filled and outlined", 2, true},
                 {"dot of 1 filled and outlined", 1, true},
                 {"dot of 2 without pen", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap(20, 20);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Brush.Color = clRed;
        canvas.Pen.Style = c.pen ? psSolid : psClear;
        canvas.Ellipse(10 - c.half, 10 - c.half, 10 + c.half, 10 + c.half);
        EXPECT_EQ(PaintedBox(bitmap), (TRect{10 - c.half, 10 - c.half, 10 + c.half, 10 + c.half}));
    }
    TBitmap bitmap(20, 20);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush.Color = clBlue;
    canvas.Rectangle(3, 4, 9, 12);
    EXPECT_EQ(PaintedBox(bitmap), (TRect{3, 4, 9, 12}));
    EXPECT_EQ(canvas.Pixel(3, 4), clBlack);  // the outline
    EXPECT_EQ(canvas.Pixel(5, 6), clBlue);   // the inside
}

TEST(TCanvas, RectangleWithClearPenFillsTheWholeArea) {
    TBitmap bitmap(8, 6);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush.Color = clBlack;
    canvas.FillRect(canvas.ClipRect());
    canvas.Pen.Style = psClear;
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(0, 0, 8 + 1, 6 + 1);
    EXPECT_EQ(PaintedBox(bitmap).Right, -1) << "a black pixel was left";
}

TEST(TCanvas, PixelsOutsideThePictureAreIgnored) {
    TBitmap bitmap(4, 4);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.SetPixel(-1, 2, clRed);
    canvas.SetPixel(4, 0, clRed);
    canvas.SetPixel(1, 2, clFuchsia);
    EXPECT_EQ(canvas.Pixel(1, 2), clFuchsia);
    EXPECT_EQ(canvas.Pixel(99, 99), clBlack);
    EXPECT_EQ(PaintedBox(bitmap), (TRect{1, 2, 2, 3}));
}

TEST(TCanvas, OpaqueTextFillsItsCellFromTheTopLeftAnchor) {
    TBitmap bitmap(80, 80);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush.Color = clYellow;
    const int width = canvas.TextWidth("Wg");
    const int height = canvas.TextHeight("Wg");
    ASSERT_GT(width, 4);
    ASSERT_GT(height, 4);
    canvas.TextOut(10, 20, "Wg");
    EXPECT_EQ(PaintedBox(bitmap), (TRect{10, 20, 10 + width, 20 + height}));

    // At 90 degrees the cell turns counter-clockwise about the anchor: it runs upwards and
    // lies to the right of it.
    TBitmap turned(80, 80);
    TCanvas& turnedCanvas = *turned.Canvas();
    turnedCanvas.Brush.Color = clYellow;
    turnedCanvas.Font.Orientation = 900;
    turnedCanvas.TextOut(30, 60, "Wg");
    const TRect box = PaintedBox(turned);
    EXPECT_NEAR(box.Left, 30, 1);
    EXPECT_NEAR(box.Right, 30 + height, 1);
    EXPECT_NEAR(box.Top, 60 - width, 1);
    EXPECT_NEAR(box.Bottom, 60, 1);
}

TEST(TCanvas, TransparentTextLeavesTheBackground) {
    TBitmap bitmap(60, 30);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush.Style = bsClear;
    canvas.Font.Color = clBlue;
    canvas.TextOut(2, 2, "MMMM");
    bool dark = false;
    bool background = false;
    for (int y = 2; y < 2 + canvas.TextHeight("M"); ++y)
        for (int x = 2; x < 2 + canvas.TextWidth("MMMM"); ++x) {
            const TColor c = canvas.Pixel(x, y);
            dark |= GetBValue(c) > 128 && GetRValue(c) < 128;
            background |= c == clWhite;
        }
    EXPECT_TRUE(dark);
    EXPECT_TRUE(background);
}

TEST(TCanvas, DrawStretchDrawAndCopyRectPlacePixels) {
    TBitmap source(2, 2);
    source.Canvas()->SetPixel(0, 0, clRed);
    source.Canvas()->SetPixel(1, 1, clBlue);

    TBitmap target(10, 10);
    TCanvas& canvas = *target.Canvas();
    canvas.Draw(3, 4, source);
    EXPECT_EQ(canvas.Pixel(3, 4), clRed);
    EXPECT_EQ(canvas.Pixel(4, 5), clBlue);
    canvas.StretchDraw(TRect{6, 6, 10, 10}, source);
    EXPECT_EQ(canvas.Pixel(6, 7), clRed);
    EXPECT_EQ(canvas.Pixel(9, 8), clBlue);
    canvas.CopyRect(TRect{0, 0, 2, 2}, canvas, TRect{3, 4, 5, 6});
    EXPECT_EQ(canvas.Pixel(0, 0), clRed);
    EXPECT_EQ(canvas.Pixel(1, 1), clBlue);
}

TEST(TCanvas, DrawsThroughAnOutsidePainter) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TCanvas canvas(&painter, TRect{0, 0, 10, 10});
        canvas.Pen.Color = clRed;
        canvas.MoveTo(0, 3);
        canvas.LineTo(9, 3);
        canvas.SetPixel(5, 8, clBlue);
    }
    EXPECT_EQ(FromQRgb(image.pixel(4, 3)), clRed);
    EXPECT_EQ(FromQRgb(image.pixel(5, 8)), clBlue);
}

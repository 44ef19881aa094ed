/*
 * Checks TCanvas drawing on TBitmap surfaces pixel by pixel: line ends, box edges, text cells and
 * font changes, drawing through an outside QPainter, and shapes whose coordinates lie far off the
 * surface or at int's limits. Helpers turn a bitmap into the box or the set of its painted pixels
 * and compare two such sets with one pixel of slack. The TCanvasClip and CanvasLine tests check
 * how segments and outlines in doubles are cut to a box, and how far or non-finite vertices are
 * drawn.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <cfloat>
#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "platform/graphics/QtColor.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TCanvasClip.h"

namespace {

// The smallest rectangle holding every pixel that differs from `background`.
TRect PaintedBox(TBitmap& bitmap, TColor background = clWhite) {
    // The box starts inverted, left at the width and right at -1, so the first painted pixel sets
    // every side; a bitmap with nothing painted returns Right -1, which later tests read as
    // "nothing drawn".
    TRect box{bitmap.Width(), bitmap.Height(), -1, -1};
    const QImage& image = bitmap.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (FromQRgb(image.pixel(x, y)) != background) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                // Right and bottom are stored one past the last painted pixel, so the result is
                // half-open like the TRects the tests expect.
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box;
}

using Pixels = std::set<std::pair<int, int>>;

// The pixels of `area` (in the bitmap's own positions) that differ from `background`,
// given relative to the area's top-left corner.
Pixels PaintedPixels(TBitmap& bitmap, TRect area, TColor background = clWhite) {
    Pixels painted;
    const QImage& image = bitmap.Image();
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (FromQRgb(image.pixel(x, y)) != background)
                painted.insert({x - area.Left, y - area.Top});
    return painted;
}

// Every pixel of `a` has a pixel of `b` at most one step away, and the other way round:
// the same line up to the rounding of an end that was moved. On the border of an area of
// `size` the neighbour may lie just off it.
bool SameUpToOnePixel(const Pixels& a, const Pixels& b, TPoint size) {
    auto covered = [&](const Pixels& from, const Pixels& by) {
        for (const auto& [x, y] : from) {
            // Pixels on the border of the area count as matched, because their neighbour on the
            // other line may lie just outside the area and so be absent from the set.
            bool near = x == 0 || y == 0 || x == size.x - 1 || y == size.y - 1;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = by.count({x + dx, y + dy}) > 0;
            if (!near)
                return false;
        }
        return true;
    };
    // The check runs both ways, so a stray pixel in either set makes the comparison fail.
    return covered(a, b) && covered(b, a);
}

// The row holds x from `from` up to `to` minus one.
Pixels Row(int y, int from, int to) {
    Pixels row;
    for (int x = from; x < to; ++x)
        row.insert({x, y});
    return row;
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
        // For half 2 the ellipse spans (8,8) to (12,12) and paints only columns and rows 8 to 11,
        // with the pen or without it.
        EXPECT_EQ(PaintedBox(bitmap), (TRect{10 - c.half, 10 - c.half, 10 + c.half, 10 + c.half}));
    }
    TBitmap bitmap(20, 20);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush.Color = clBlue;
    // The rectangle paints x 3 to 8 and y 4 to 11; its outline is in the default black pen, its
    // inside in the brush.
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
    // The rectangle reaches one pixel past each far side of the 8 by 6 surface, and the test
    // requires that not one black pixel remains.
    canvas.Rectangle(0, 0, 8 + 1, 6 + 1);
    EXPECT_EQ(PaintedBox(bitmap).Right, -1) << "a black pixel was left";
}

TEST(TCanvas, PixelsOutsideThePictureAreIgnored) {
    TBitmap bitmap(4, 4);
    TCanvas& canvas = *bitmap.Canvas();
    // Writes to positions off the surface are dropped, and reading off the surface gives clBlack;
    // only the one pixel at (1,2) is left painted.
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
    // With an opaque brush the whole cell of TextWidth by TextHeight is filled, with the anchor as
    // its top-left corner.
    EXPECT_EQ(PaintedBox(bitmap), (TRect{10, 20, 10 + width, 20 + height}));

    // At 90 degrees the cell turns counter-clockwise about the anchor: it runs upwards and
    // lies to the right of it.
    TBitmap turned(80, 80);
    TCanvas& turnedCanvas = *turned.Canvas();
    turnedCanvas.Brush.Color = clYellow;
    // Orientation is in tenths of a degree, so 900 turns the text a quarter turn; the one-pixel
    // tolerance below allows for rounding of the turned cell.
    turnedCanvas.Font.Orientation = 900;
    turnedCanvas.TextOut(30, 60, "Wg");
    const TRect box = PaintedBox(turned);
    EXPECT_NEAR(box.Left, 30, 1);
    EXPECT_NEAR(box.Right, 30 + height, 1);
    EXPECT_NEAR(box.Top, 60 - width, 1);
    EXPECT_NEAR(box.Bottom, 60, 1);
}

// The canvas keeps the Qt font it made until the font changes: every change that matters to
// the measures is seen, one after another on the same canvas, and a colour change writes in
// the new colour.
TEST(TCanvas, TextMeasuresFollowEveryFontChange) {
    TBitmap bitmap(120, 40);
    TCanvas& canvas = *bitmap.Canvas();
    const struct {
        const char* what;
        void (*change)(TFont& font);
    } changes[] = {
        {"as made", [](TFont&) {}},
        {"taller", [](TFont& f) { f.Height = -20; }},
        {"bold", [](TFont& f) { f.Bold = true; }},
        {"italic", [](TFont& f) { f.Italic = true; }},
        {"another face", [](TFont& f) { f.Name = "Courier New"; }},
        {"another colour", [](TFont& f) { f.Color = clRed; }},
        {"back to the start", [](TFont& f) { f = TFont(); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // Changes pile up on the same font until the last row resets it to a default TFont.
        change.change(canvas.Font);
        // Metrics built afresh from the font serve as the reference, so a canvas that kept
        // measuring with an older Qt font would fail here.
        const QFontMetrics fresh(ToQFont(canvas.Font));
        EXPECT_EQ(canvas.TextWidth("WWii"), fresh.horizontalAdvance("WWii"));
        EXPECT_EQ(canvas.TextHeight("WWii"), fresh.height());
    }
    // A clear brush leaves the background alone, so only glyph pixels take the font colour of each
    // word.
    canvas.Brush.Style = bsClear;
    canvas.Font.Color = clBlue;
    canvas.TextOut(2, 2, "MMMM");
    canvas.Font.Color = clRed;
    canvas.TextOut(60, 2, "MMMM");
    // Takes the darkest pixel, by the sum of its channels, in a word's area as its ink, since edge
    // pixels of the glyphs are blends with the white background.
    auto strongest = [&canvas](int left) {
        TColor darkest = clWhite;
        for (int y = 2; y < 2 + canvas.TextHeight("M"); ++y)
            for (int x = left; x < left + canvas.TextWidth("MMMM"); ++x)
                if (GetRValue(canvas.Pixel(x, y)) + GetGValue(canvas.Pixel(x, y)) +
                        GetBValue(canvas.Pixel(x, y)) <
                    GetRValue(darkest) + GetGValue(darkest) + GetBValue(darkest))
                    darkest = canvas.Pixel(x, y);
        return darkest;
    };
    // The blue word's ink must lean to blue and the red word's to red, which shows the second
    // TextOut used the changed colour.
    EXPECT_GT(GetBValue(strongest(2)), GetRValue(strongest(2)));
    EXPECT_GT(GetRValue(strongest(60)), GetBValue(strongest(60)));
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
            // The cell must hold both a bluish glyph pixel and untouched white, proving the text
            // left the background as it was.
            dark |= GetBValue(c) > 128 && GetRValue(c) < 128;
            background |= c == clWhite;
        }
    EXPECT_TRUE(dark);
    EXPECT_TRUE(background);
}

TEST(TCanvas, DrawPlacesPixels) {
    TBitmap source(2, 2);
    source.Canvas()->SetPixel(0, 0, clRed);
    source.Canvas()->SetPixel(1, 1, clBlue);

    TBitmap target(10, 10);
    TCanvas& canvas = *target.Canvas();
    // The source's top-left lands on (3,4), so its pixel (1,1) lands on (4,5).
    canvas.Draw(3, 4, source);
    EXPECT_EQ(canvas.Pixel(3, 4), clRed);
    EXPECT_EQ(canvas.Pixel(4, 5), clBlue);
}

TEST(TCanvas, DrawsThroughAnOutsidePainter) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The canvas and then the painter end with the inner block, before the image is read, so
        // all drawing has reached the image.
        QPainter painter(&image);
        TCanvas canvas(&painter, TRect{0, 0, 10, 10});
        canvas.Pen.Color = clRed;
        canvas.MoveTo(0, 3);
        canvas.LineTo(9, 3);
        canvas.SetPixel(5, 8, clBlue);
    }
    // The line from x 0 to x 9 paints up to x 8; a pixel in its middle is checked.
    EXPECT_EQ(FromQRgb(image.pixel(4, 3)), clRed);
    EXPECT_EQ(FromQRgb(image.pixel(5, 8)), clBlue);
}

TEST(TCanvas, LinesWithEndsFarOffTheSurfaceDrawTheirVisiblePart) {
    // Random segments drawn on a small surface, where most of them are cut, against the
    // same segments drawn on a surface large enough that nothing is cut.
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    constexpr int kReach = 300;  // ends up to this far from the surface on either side
    // A fixed seed makes the 300 rounds repeat identically, so a failing segment can be drawn
    // again from its trace.
    std::mt19937 random(20261210);
    std::uniform_int_distribution<int> coordinate(-kReach, kReach);
    for (int round = 0; round < 300; ++round) {
        const TPoint from{coordinate(random), coordinate(random)};
        const TPoint to{coordinate(random), coordinate(random)};
        // Every third round uses a pen 3 pixels wide, so thick lines are cut too.
        const int width = round % 3 == 0 ? 3 : 1;
        SCOPED_TRACE(std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
                     std::to_string(to.x) + "," + std::to_string(to.y) + " pen " +
                     std::to_string(width));
        TBitmap small(kWidth, kHeight);
        small.Canvas()->Pen.Width = width;
        small.Canvas()->MoveTo(from.x, from.y);
        small.Canvas()->LineTo(to.x, to.y);
        // The large surface shifts everything by kReach, so its area at (kReach, kReach) matches
        // the small surface exactly.
        TBitmap large(2 * kReach + kWidth, 2 * kReach + kHeight);
        large.Canvas()->Pen.Width = width;
        large.Canvas()->MoveTo(from.x + kReach, from.y + kReach);
        large.Canvas()->LineTo(to.x + kReach, to.y + kReach);
        // The two are compared with one pixel of slack, and ASSERT stops at the first round that
        // differs.
        ASSERT_TRUE(SameUpToOnePixel(
            PaintedPixels(small, TRect{0, 0, kWidth, kHeight}),
            PaintedPixels(large, TRect{kReach, kReach, kReach + kWidth, kReach + kHeight}),
            TPoint{kWidth, kHeight}));
    }
}

TEST(TCanvas, ShapesAtTheLimitsOfIntDrawOnlyWhatShows) {
    // Positions pinned at int's limits, as far-away vertices once were: differences and
    // sides of such shapes do not fit an int.
    TBitmap bitmap(20, 20);
    TCanvas& canvas = *bitmap.Canvas();
    // The difference between these ends does not fit an int; the whole row 5 across the surface
    // must still be painted and the pen end where it was sent.
    canvas.MoveTo(INT_MIN, 5);
    canvas.LineTo(INT_MAX, 5);
    EXPECT_EQ(PaintedPixels(bitmap, TRect{0, 0, 20, 20}), Row(5, 0, 20));
    EXPECT_EQ(canvas.PenPos, (TPoint{INT_MAX, 5}));

    TBitmap diagonal(20, 20);
    // Starting at INT_MIN + 1 makes the ends opposite each other, so the line passes through (0,0)
    // with slope 1 and paints exactly (i,i).
    diagonal.Canvas()->MoveTo(INT_MIN + 1, INT_MIN + 1);
    diagonal.Canvas()->LineTo(INT_MAX, INT_MAX);
    Pixels expected;
    for (int i = 0; i < 20; ++i)
        expected.insert({i, i});
    EXPECT_EQ(PaintedPixels(diagonal, TRect{0, 0, 20, 20}), expected);

    // A half-plane below the diagonal, filled.
    TBitmap half(20, 20);
    half.Canvas()->Pen.Style = psClear;
    half.Canvas()->Brush.Color = clRed;
    // The triangle's sides are the diagonal y = x and the left and bottom limits, so the fill is
    // the part below the diagonal: (2,15) is inside, (15,2) is not.
    half.Canvas()->Polygon({{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}});
    EXPECT_EQ(half.Canvas()->Pixel(2, 15), clRed);
    EXPECT_EQ(half.Canvas()->Pixel(15, 2), clWhite);

    TBitmap boxes(20, 20);
    TCanvas& boxCanvas = *boxes.Canvas();
    boxCanvas.Brush.Color = clBlue;
    // Only the right side of the outline, at x 9, and the top side at y 5 reach the surface; the
    // left side lies far off it, so column 0 shows the brush.
    boxCanvas.Rectangle(INT_MIN, 5, 10, INT_MAX);
    EXPECT_EQ(PaintedBox(boxes), (TRect{0, 5, 10, 20}));
    EXPECT_EQ(boxCanvas.Pixel(9, 12), clBlack);  // the right side of the outline
    EXPECT_EQ(boxCanvas.Pixel(0, 12), clBlue);   // the left side is far off the surface
    boxCanvas.Brush.Color = clYellow;
    // A fill over the whole int range must leave no pixel other than yellow.
    boxCanvas.FillRect(TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_EQ(PaintedPixels(boxes, TRect{0, 0, 20, 20}, clYellow), Pixels{});

    TBitmap ellipses(20, 20);
    TCanvas& ellipseCanvas = *ellipses.Canvas();
    // Ellipses wholly off the surface at either limit draw nothing; one spanning all of int covers
    // the surface's middle with its brush.
    ellipseCanvas.Ellipse(INT_MAX - 4, INT_MAX - 4, INT_MAX, INT_MAX);
    ellipseCanvas.Ellipse(INT_MIN, INT_MIN, INT_MIN + 4, INT_MIN + 4);
    EXPECT_EQ(PaintedBox(ellipses).Right, -1);
    ellipseCanvas.Brush.Color = clRed;
    ellipseCanvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(ellipseCanvas.Pixel(10, 10), clRed);

    // Text from INT_MAX - 1 would carry the pen past INT_MAX; the test expects the pen position
    // held at INT_MAX.
    canvas.TextOut(INT_MAX - 1, 0, "far");
    EXPECT_EQ(canvas.PenPos, (TPoint{INT_MAX, 0}));
}

TEST(TCanvasClip, SegmentsKeepTheirLineWhenCut) {
    const PixelBox box{0, 0, 100, 100};
    struct Case {
        const char* name;
        PixelPoint from, to;
        bool visible;
        PixelPoint cutFrom, cutTo;
    } cases[] = {
        {"inside stays as it is", {10, 20}, {30, 40}, true, {10, 20}, {30, 40}},
        {"both ends far, level", {-1e30, 7}, {1e30, 7}, true, {0, 7}, {100, 7}},
        {"ends beyond double's differences", {-DBL_MAX, 7}, {DBL_MAX, 7}, true, {0, 7}, {100, 7}},
        {"one end far", {5, 5}, {5 + 1e30, 5 + 0.5e30}, true, {5, 5}, {100, 52.5}},
        {"far end above", {50, 50}, {50 + 1e12, 50 - 2e12}, true, {50, 50}, {75, 0}},
        {"passes beside the box", {-1e6, -1e6 - 500}, {1e6, 1e6 - 500}, false, {}, {}},
        {"wholly to one side", {-5, 0}, {-5, 100}, false, {}, {}},
        {"not a number", {10, NAN}, {30, 40}, false, {}, {}},
        {"infinite", {-INFINITY, 7}, {30, 7}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelPoint from = c.from;
        PixelPoint to = c.to;
        // ClipSegment cuts the two points in place and returns whether any part remains; when
        // nothing remains the points are not checked.
        ASSERT_EQ(ClipSegment(from, to, box), c.visible);
        if (!c.visible)
            continue;
        EXPECT_NEAR(from.x, c.cutFrom.x, 1e-9);
        EXPECT_NEAR(from.y, c.cutFrom.y, 1e-9);
        EXPECT_NEAR(to.x, c.cutTo.x, 1e-9);
        EXPECT_NEAR(to.y, c.cutTo.y, 1e-9);
    }
}

TEST(TCanvasClip, OutlinesKeepTheirInsideWithinTheBox) {
    const PixelBox box{0, 0, 100, 100};
    // A triangle reaching far out, and one vertex that is no number.
    const std::vector<PixelPoint> outline{{50, 50}, {1e30, 50}, {NAN, 3}, {50, 1e30}};
    // The cut outline must still enclose an area, so at least three vertices, each inside the box;
    // a triangle wholly outside leaves an empty outline.
    const std::vector<PixelPoint> inside = ClipOutline(outline, box);
    ASSERT_GE(inside.size(), 3u);
    for (const PixelPoint& p : inside)
        EXPECT_TRUE(box.Contains(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_TRUE(ClipOutline({{-10, -10}, {-5, -10}, {-5, -5}}, box).empty());
}

TEST(CanvasLine, FarAndNonFiniteVerticesDrawOnlyWhatShows) {
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    const TRect surface{0, 0, kWidth, kHeight};
    {
        SCOPED_TRACE("level line between far ends");
        TBitmap bitmap(kWidth, kHeight);
        // CanvasLine takes vertices in doubles and draws them on the canvas it is given.
        CanvasLine line(*bitmap.Canvas());
        line.MoveTo(-1e30, 10.5);
        line.LineTo(1e30, 10.5);
        // A level line at y 10.5 lands on row 10 across the full width.
        EXPECT_EQ(PaintedPixels(bitmap, surface), Row(10, 0, kWidth));
    }
    {
        SCOPED_TRACE("one end far: the same line as to a near point of its direction");
        TBitmap far(kWidth, kHeight);
        CanvasLine farLine(*far.Canvas());
        farLine.MoveTo(2.5, 3.5);
        // The far end has slope 1/4 like the near end (48, 12), and the near end already lies past
        // the right edge of the 40-wide surface, so both show the same visible segment.
        farLine.LineTo(2.5 + 4e12, 3.5 + 1e12);
        TBitmap near(kWidth, kHeight);
        CanvasLine nearLine(*near.Canvas());
        nearLine.MoveTo(2.5, 3.5);
        nearLine.LineTo(2.5 + 48, 3.5 + 12);
        EXPECT_TRUE(SameUpToOnePixel(PaintedPixels(far, surface), PaintedPixels(near, surface),
                                     TPoint{kWidth, kHeight}));
        // The start at (2.5, 3.5) lands on pixel (2,3).
        EXPECT_EQ(far.Canvas()->Pixel(2, 3), clBlack);
    }
    {
        SCOPED_TRACE("a vertex that is no number breaks the line");
        TBitmap bitmap(kWidth, kHeight);
        CanvasLine line(*bitmap.Canvas());
        line.MoveTo(0, 5);
        line.LineTo(NAN, 5);
        line.LineTo(20, 5);
        line.LineTo(30, 5);
        line.LineTo(INFINITY, 20);
        // The segments into and out of the NaN vertex and the one to the infinite vertex are
        // dropped; only 20 to 30 on row 5 is drawn, with its end pixel left unpainted.
        EXPECT_EQ(PaintedPixels(bitmap, surface), Row(5, 20, 30));
    }
    {
        SCOPED_TRACE("point marks");
        TBitmap bitmap(kWidth, kHeight);
        TCanvas& canvas = *bitmap.Canvas();
        DrawPointMark(canvas, 1e10, 1e10, 2);
        DrawPointMark(canvas, -1e300, 5, 2);
        DrawPointMark(canvas, NAN, 5, 2);
        // Marks far off the surface or at a NaN position draw nothing.
        EXPECT_EQ(PaintedPixels(bitmap, surface), Pixels{});
        DrawPointMark(canvas, 10.7, 10.2, 2);
        // The mark at (10.7, 10.2) is placed at (10,10) and spans 2 pixels each way, with right
        // and bottom excluded: columns and rows 8 to 11.
        EXPECT_EQ(PaintedBox(bitmap), (TRect{8, 8, 12, 12}));
        DrawPointMark(canvas, -1.5, 20, 2);  // truncated to -1: its right part shows
        // From -1 the mark spans -3 to 1, so only column 0 of it reaches the surface.
        EXPECT_EQ(canvas.Pixel(0, 20), clBlack);
    }
}

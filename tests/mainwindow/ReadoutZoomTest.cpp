/*
 * Checks the box-zoom arithmetic of the image panels. BoxZoomFor turns a mouse drag into a zoom
 * factor, no action or the Extents kind, and ZoomPlacement gives the offset that puts the box
 * corner on the panel corner. LimitZoomFactor and ZoomedSize together keep repeated zooms between
 * kMinZoomPixels and a largest size of 32 panels or 30,000 pixels. Each table case runs under
 * SCOPED_TRACE, so a failure names its case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mainwindow/ImageZoom.h"

namespace {

TEST(BoxZoom, DragDirectionDecidesBetweenZoomNothingAndExtents) {
    struct Case {
        const char* name;
        TPoint start, end;
        int panelWidth, panelHeight;
        BoxZoom::Kind kind;
        double factor;
    };
    // A factor below one zooms in. The wide box from 10,20 to 110,60 is 100 x 40, so its width
    // sets the factor: 100 / 500 = 0.2. The tall box is 40 x 100, so 100 / 400 = 0.25. Any drag
    // that is not both rightwards and downwards gives Extents, and a zero-width panel gives None.
    const Case cases[] = {
        {"wide box: its width against the panel's",
         {10, 20},
         {110, 60},
         500,
         400,
         BoxZoom::Zoom,
         0.2},
        {"square box counts as wide", {0, 0}, {50, 50}, 500, 100, BoxZoom::Zoom, 0.1},
        {"tall box: its height against the panel's",
         {10, 20},
         {50, 120},
         500,
         400,
         BoxZoom::Zoom,
         0.25},
        {"click", {30, 30}, {30, 30}, 500, 400, BoxZoom::None, 0.0},
        {"up and left", {100, 100}, {20, 30}, 500, 400, BoxZoom::Extents, 0.0},
        {"down and left", {100, 100}, {20, 130}, 500, 400, BoxZoom::Extents, 0.0},
        {"up and right", {100, 100}, {200, 30}, 500, 400, BoxZoom::Extents, 0.0},
        {"only horizontal", {100, 100}, {200, 100}, 500, 400, BoxZoom::Extents, 0.0},
        {"only vertical", {100, 100}, {100, 200}, 500, 400, BoxZoom::Extents, 0.0},
        {"a panel without width", {0, 0}, {50, 10}, 0, 400, BoxZoom::None, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxZoom zoom = BoxZoomFor(c.start, c.end, c.panelWidth, c.panelHeight);
        EXPECT_EQ(zoom.kind, c.kind);
        EXPECT_DOUBLE_EQ(zoom.factor, c.factor);
    }
}

TEST(BoxZoom, PlacementPutsTheBoxCornerOnThePanelCorner) {
    // Image pixel 50 becomes pixel 250 of an image five times larger: the image goes 250 left.
    EXPECT_EQ(ZoomPlacement(50, 0.2), -250);
    EXPECT_EQ(ZoomPlacement(0, 0.2), 0);
    // 7 x 2.0 / 2.0... rather, 7 / 2.0 = 3.5, which becomes 3, and the image moves 3 left.
    EXPECT_EQ(ZoomPlacement(7, 2.0), -3);  // truncated towards zero
    // 1,000,000 / 1e-6 = 1e12 is far beyond int, and the result is expected to stop at int's
    // minimum instead of wrapping.
    EXPECT_EQ(ZoomPlacement(1000000, 1e-6), std::numeric_limits<int>::min());
}

TEST(ZoomLimits, OneFactorHoldsEveryImageBetweenTwoPixelsAndItsLargestSize) {
    // The fields are the image's width and height, then its panel's width and height. A factor
    // divides the image size, so 300 / (300 / 9600) = 9,600.
    const ZoomedImage fitted{400, 300, 500, 300};
    const ZoomedImage other{200, 280, 250, 300};
    struct Case {
        const char* name;
        double factor;
        std::vector<ZoomedImage> images;
        double expected;
    };
    const Case cases[] = {
        {"zoom in within the limits", 0.8, {fitted, other}, 0.8},
        {"zoom out within the limits", 1.25, {fitted, other}, 1.25},
        // 32 x 500 = 16,000 wide and 32 x 300 = 9,600 high: the height binds first.
        {"a one-pixel box is held at 32 panels", 0.002, {fitted}, 300.0 / 9600.0},
        // Huge panels: 30,000 pixels at most.
        {"never past 30,000 pixels", 0.001, {{2000, 1000, 2000, 1000}}, 2000.0 / 30000.0},
        {"the largest image of several binds", 0.01, {fitted, other}, 300.0 / 9600.0},
        {"never under two pixels", 1000.0, {fitted, other}, 100.0},
        {"no factor", 0.0, {fitted}, 0.0},
        {"negative", -0.5, {fitted}, 0.0},
        {"not a number", std::nan(""), {fitted}, 0.0},
        {"no images", 0.8, {}, 0.0},
        {"an image already under two pixels", 0.8, {fitted, {1, 300, 500, 300}}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(LimitZoomFactor(c.factor, c.images), c.expected);
    }
}

// Each pass zooms in by 1.25 and feeds the rounded sizes back in, so without the limits 200 passes
// would overflow int many times over.
TEST(ZoomLimits, RepeatedZoomStopsAtTheLimitsInsteadOfOverflowing) {
    ZoomedImage image{480, 360, 500, 400};
    for (int i = 0; i < 200; ++i) {
        const double f = LimitZoomFactor(0.8, {image});
        ASSERT_GT(f, 0.0);
        image.width = ZoomedSize(image.width, f);
        image.height = ZoomedSize(image.height, f);
    }
    EXPECT_LE(image.width, 32 * 500);
    EXPECT_LE(image.height, 32 * 400);
    // ZoomedSize rounds each step, so the width can end up to two pixels short of 16,000.
    EXPECT_GE(image.width, 32 * 500 - 2);  // it did reach the limit

    for (int i = 0; i < 200; ++i) {
        const double f = LimitZoomFactor(1.25, {image});
        ASSERT_GT(f, 0.0);
        image.width = ZoomedSize(image.width, f);
        image.height = ZoomedSize(image.height, f);
    }
    EXPECT_GE(image.width, kMinZoomPixels);
    EXPECT_GE(image.height, kMinZoomPixels);
}

}  // namespace

#include <gtest/gtest.h>

#include <limits>

#include "mapinfo/MAPPLAN.h"

namespace {

// The drawing sequence: pixel ranges from 0 to the image size, world ranges as given.
MAPPLAN Plan(float minX, float maxX, float minY, float maxY, int width, int height) {
    MAPPLAN plan;
    plan.Pixel[MAPPLAN::PixelWidth].Add(0);
    plan.Pixel[MAPPLAN::PixelWidth].Add(static_cast<float>(width));
    plan.Pixel[MAPPLAN::PixelHeight].Add(0);
    plan.Pixel[MAPPLAN::PixelHeight].Add(static_cast<float>(height));
    plan.World[MAPPLAN::WorldX].Add(minX);
    plan.World[MAPPLAN::WorldX].Add(maxX);
    plan.World[MAPPLAN::WorldY].Add(minY);
    plan.World[MAPPLAN::WorldY].Add(maxY);
    plan.FitScales();
    return plan;
}

TEST(MAPPLAN, ScalesKeepTheWorldAspect) {
    struct Case {
        int width, height;
        float scaleX, scaleY;
    };
    const Case cases[] = {
        {400, 400, 400, 200},  // pixels relatively taller: x fills
        {800, 200, 400, 200},  // pixels relatively wider: y fills
        {400, 300, 400, 200},
        {1000, 500, 1000, 500},
    };
    for (const Case& c : cases) {
        const MAPPLAN plan = Plan(0, 1000, 0, 500, c.width, c.height);
        EXPECT_FLOAT_EQ(plan.ScaleX, c.scaleX) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(plan.ScaleY, c.scaleY) << c.width << "x" << c.height;
    }
}

TEST(MAPPLAN, CornersMapToTheImageEdgesFromTheTopLeft) {
    MAPPLAN plan = Plan(0, 1000, 0, 500, 400, 300);
    EXPECT_EQ(plan.XToPixel(0), 0);
    EXPECT_EQ(plan.XToPixel(1000), 400);
    EXPECT_EQ(plan.YToPixel(500), 0);
    EXPECT_EQ(plan.YToPixel(0), 200);
    EXPECT_EQ(plan.XToPixel(501), 200);
    // Half a pixel left of the range truncates toward zero: column 0, not -1.
    EXPECT_EQ(plan.XToPixel(-1.25f), 0);
    EXPECT_EQ(plan.XToPixel(-2.5f), -1);
    // The pixel ranges' Min is never added.
    MAPPLAN shifted = plan;
    shifted.Pixel[MAPPLAN::PixelWidth].Min = 50;
    EXPECT_EQ(shifted.XToPixel(0), 0);
}

TEST(MAPPLAN, DegenerateAndHugeInputsStayDefined) {
    // A single world point: the range is 0.0001 and nothing divides by zero.
    MAPPLAN point = Plan(5, 5, 7, 7, 100, 100);
    EXPECT_GT(point.ScaleX, 0.0f);
    EXPECT_EQ(point.XToPixel(5), 0);
    // Far outside the world: the nearest end of int rather than undefined behaviour.
    MAPPLAN plan = Plan(0, 1000, 0, 500, 400, 300);
    EXPECT_EQ(plan.XToPixel(1e30f), std::numeric_limits<int>::max());
    EXPECT_EQ(plan.YToPixel(1e30f), std::numeric_limits<int>::min());
    EXPECT_EQ(plan.XToPixel(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MAPPLAN, ReadingAMissingKeyAddsAnEmptyRange) {
    MAPPLAN plan;
    plan.ScaleX = 10;
    plan.XToPixel(1);
    ASSERT_EQ(plan.World.count(MAPPLAN::WorldX), 1u);
    EXPECT_EQ(plan.World[MAPPLAN::WorldX].Count, 0);
}

}  // namespace

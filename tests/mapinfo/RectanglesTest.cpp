/*
 * Checks that FitRectToAspect shrinks a target rectangle in place to the source's aspect, keeping
 * the top-left corner, and that TruncateToInt gives a defined result for every double.
 */
#include <gtest/gtest.h>

#include <limits>

#include "mapinfo/Rectangles.h"
#include "platform/core/Truncation.h"

namespace {

TEST(Rectangles, FitKeepsTheSourceAspectAndTheTopLeftCorner) {
    struct Case {
        const char* name;
        TRect source, target, fitted;
    };
    // Take "truncated": a 3:2 source in a 100×100 target keeps the full width. The height becomes
    // 100·2/3 ≈ 66.7, which truncates to 66.
    const Case cases[] = {
        {"wide into square", Rect(0, 0, 200, 100), Rect(10, 10, 310, 310), Rect(10, 10, 310, 160)},
        {"tall into square", Rect(0, 0, 100, 200), Rect(0, 0, 300, 300), Rect(0, 0, 150, 300)},
        {"same aspect", Rect(5, 5, 45, 25), Rect(0, 0, 400, 200), Rect(0, 0, 400, 200)},
        {"truncated", Rect(0, 0, 3, 2), Rect(0, 0, 100, 100), Rect(0, 0, 100, 66)},
    };
    for (const Case& c : cases) {
        TRect target = c.target;
        // The function returns the same target it changed, so calls can be chained.
        EXPECT_EQ(&FitRectToAspect(c.source, target), &target);
        EXPECT_EQ(target, c.fitted) << c.name;
    }
    EXPECT_EQ(RectWidth(Rect(10, 20, 110, 70)), 100);
    EXPECT_EQ(RectHeight(Rect(10, 20, 110, 70)), 50);
}

TEST(Rectangles, TruncationIsDefinedForEveryValue) {
    struct Case {
        double value;
        int result;
    };
    // Values truncate toward zero. Values beyond the int range, and infinity, clamp to the int
    // limits. NaN gives 0.
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {2147483647.9, 2147483647},
        {1e10, std::numeric_limits<int>::max()},
        {-1e10, std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TruncateToInt(c.value), c.result) << c.value;
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "foundation/EqualBins.h"

namespace {

// The bin by brute force: how many edges lie at or below the value, less one.
int BinByEveryEdge(const EqualBins& bins, double value) {
    int atOrBelow = 0;
    for (int i = 0; i <= bins.count; ++i)
        atOrBelow += bins.Edge(i) <= value ? 1 : 0;
    return atOrBelow - 1;
}

TEST(EqualBins, ValuesOnEdgesOpenTheirBins) {
    // Three bins from 0.1 to 0.4: edges 0.1, 0.2, 0.30000000000000004 and 0.4.
    const EqualBins bins{0.1, (0.4 - 0.1) / 3, 3};
    const struct {
        double value;
        int bin;
    } cases[] = {
        {0.1, 0},
        {0.2, 1},  // the quotient's floor says 0
        {0.3, 1},  // below the edge 0.30000000000000004
        {0.30000000000000004, 2},
        {std::nextafter(0.4, 0.0), 2},
        {0.4, 3},  // at the top edge
        {1e300, 3},
        {std::nextafter(0.1, 0.0), -1},
        {-1e300, -1},
        {std::numeric_limits<double>::quiet_NaN(), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bins.BinOf(c.value), c.bin) << c.value;
}

// Random decimal ranges, with values on every edge and either side of it, and ranges whose
// width is below the rounding of their bottom, where many edges coincide.
TEST(EqualBins, BinAgreesWithEveryEdgeOnRandomRanges) {
    std::mt19937 random(45);
    std::uniform_int_distribution<int> digits(-100000, 100000);
    std::uniform_int_distribution<int> counts(1, 300);
    for (int run = 0; run < 400; ++run) {
        const double scale = std::pow(10.0, run % 5);
        const double bottom = run % 50 == 0 ? 1e16 : digits(random) / scale;
        const double top = bottom + (run % 50 == 0 ? 0.5 : (1 + std::abs(digits(random))) / scale);
        const EqualBins bins{bottom, (top - bottom) / (run % 7 + 1) / 10, counts(random)};
        for (int i = 0; i <= bins.count; ++i) {
            const double edge = bins.Edge(i);
            for (double v : {edge, std::nextafter(edge, -1e300), std::nextafter(edge, 1e300)})
                ASSERT_EQ(bins.BinOf(v), BinByEveryEdge(bins, v))
                    << "run " << run << ", edge " << i << ", value " << v;
        }
    }
}

}  // namespace

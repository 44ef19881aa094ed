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

// A caller's guess of the quotient only speeds the answer: the product with 1 / width, and
// guesses that are plainly wrong, give the bin the division gives.
TEST(EqualBins, AnyGuessOfTheQuotientGivesTheSameBin) {
    std::mt19937_64 random(62);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int n = 0; n < 2000; ++n) {
        const double bottom = (unit(random) - 0.5) * 1e6;
        const EqualBins bins{bottom, unit(random) * 100 + 1e-9, 4096};
        const double top = bins.Edge(bins.count);
        for (int k = 0; k < 50; ++k) {
            const double value = bottom + (unit(random) * 1.2 - 0.1) * (top - bottom);
            const int expected = bins.BinOf(value);
            const double product = (value - bottom) * (1.0 / bins.width);
            for (const double guess : {product, product + 1, product - 1, 0.0, -5.0, 1e9,
                                       std::numeric_limits<double>::quiet_NaN()})
                ASSERT_EQ(bins.BinOf(value, guess), expected) << value << " guess " << guess;
        }
        // The edges themselves, where a rounded quotient most often misses.
        for (const int i : {0, 1, 2047, 4095, 4096}) {
            const double edge = bins.Edge(i);
            ASSERT_EQ(bins.BinOf(edge, (edge - bottom) * (1.0 / bins.width)), bins.BinOf(edge));
        }
    }
}

/*
 * Checks MinMax, a float range that widens as values are added and counts each one, with Range,
 * Mid and Contains read from its bounds; it also checks MinMaxMap, which hands out such ranges by
 * key.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/MinMax.h"

namespace {

TEST(MinMax, ResetRangeIsEmpty) {
    MinMax r;
    // A reset range has its bounds reversed, so Range is negative and Contains is false for any
    // value.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.Min), 0x749DC5AEu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.Max), 0xF49DC5AEu);
    EXPECT_EQ(r.Count, 0);
    EXPECT_EQ(r.Range(), -2.0e32f);
    EXPECT_EQ(r.Mid(), 0.0f);
    EXPECT_FALSE(r.Contains(0.0f));
    EXPECT_FALSE(r.Contains(1.0e32f));
}

TEST(MinMax, SingleValueHasTheSmallRange) {
    MinMax r;
    r.Add(7.5f);
    EXPECT_EQ(r.Min, 7.5f);
    EXPECT_EQ(r.Max, 7.5f);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.Range()), 0x38D1B717u);
    // A zero-width range reports 0.0001 as its range, and Mid is Min plus half of that.
    EXPECT_EQ(r.Mid(), 7.5f + 0.0001f * 0.5f);
    EXPECT_TRUE(r.Contains(7.5f));
    // Nearly equal bounds keep their own tiny difference.
    r.Add(std::nextafter(7.5f, 8.0f));
    EXPECT_LT(r.Range(), 0.0001f);
    EXPECT_GT(r.Range(), 0.0f);
}

TEST(MinMax, AddComparesStrictly) {
    MinMax r;
    r.Add(3);
    r.Add(-2);
    r.Add(3);
    EXPECT_EQ(r.Min, -2.0f);
    EXPECT_EQ(r.Max, 3.0f);
    EXPECT_EQ(r.Count, 3);
    EXPECT_EQ(r.Range(), 5.0f);
    EXPECT_EQ(r.Mid(), 0.5f);

    MinMax n;
    // NaN compares false both ways, so it is counted but moves neither bound.
    n.Add(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(n.Count, 1);
    EXPECT_EQ(n.Min, UnsetMin<>);
    EXPECT_EQ(n.Max, UnsetMax<>);

    MinMax big;
    big.Add(2.0e32f);
    EXPECT_EQ(big.Min, UnsetMin<>);
    EXPECT_EQ(big.Max, 2.0e32f);
}

TEST(MinMax, ResetKeepsTheLabels) {
    MinMax r;
    r.MinRef = "row 3";
    r.Add(1);
    r.Reset();
    EXPECT_EQ(r.MinRef, "row 3");
    EXPECT_EQ(r.Count, 0);
}

TEST(MinMax, MapAddsAResetRangeOnRead) {
    MinMaxMap map;
    // Reading an absent key inserts a reset range, so the map grows to one entry.
    EXPECT_EQ(map[4].Count, 0);
    EXPECT_EQ(map.size(), 1u);
    map[0].Add(10);
    map[0].Add(20);
    EXPECT_EQ(map[0].Range(), 10.0f);
    EXPECT_EQ(map.size(), 2u);
}

}  // namespace

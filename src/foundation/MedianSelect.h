#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/StringGridHelpers_Parallel.h"

// The median of many floats found by a radix select over their sort keys: two counting
// passes that only read the values, so neither their order nor any second copy is needed,
// and the cost stays linear in their number. The result is the one a sort by the same keys
// gives (see SortKey): the middle value, or the mean of the two middle values.
namespace median_select {

// Float keys whose unsigned order is the numeric order (negative values flipped), so that
// the order is total even when a running window pushed a NaN.
inline std::uint32_t SortKey(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

inline float FromSortKey(std::uint32_t key) {
    const std::uint32_t bits = (key & 0x80000000u) ? (key & 0x7FFFFFFFu) : ~key;
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Below this many items a pass stays on the calling thread.
inline constexpr std::size_t kItemsPerWorker = 1 << 20;
// Below this many values the median is found among copies of their keys.
inline constexpr std::uint64_t kSmallCount = 1 << 14;
// A key is found in two counting passes of 16 bits each.
inline constexpr int kHalfBits = 16;
inline constexpr std::size_t kHalfBuckets = std::size_t{1} << kHalfBits;

// Counts of the kept keys by `bucket(key)` (a bucket index, or kHalfBuckets to skip the key),
// in blocks on up to `workers` threads.
template <typename Keep, typename Bucket>
void CountKeys(std::span<const float> items, Keep keep, Bucket bucket, std::size_t workers,
               std::vector<std::uint64_t>& total) {
    total.assign(kHalfBuckets, 0);
    std::mutex merge;
    grid_parallel::ForEachBlock(items.size(), workers, [&](std::size_t from, std::size_t to) {
        std::vector<std::uint64_t> counts(kHalfBuckets + 1);
        for (std::size_t i = from; i < to; ++i) {
            const float v = items[i];
            if (keep(v))
                ++counts[bucket(SortKey(v))];
        }
        const std::lock_guard<std::mutex> lock(merge);
        for (std::size_t b = 0; b < kHalfBuckets; ++b)
            total[b] += counts[b];
    });
}

// The bucket holding rank `rank` of the counts, and `rank` made relative to it.
inline std::uint32_t BucketOfRank(const std::vector<std::uint64_t>& counts, std::uint64_t& rank) {
    std::uint32_t bucket = 0;
    while (rank >= counts[bucket])
        rank -= counts[bucket++];
    return bucket;
}

// The keys of ranks `lower` <= `upper` (zero-based, in key order) among the items that
// `keep` takes; both ranks must be below the kept count. The high half of each key is
// found in one counting pass, the low half in a second that counts only keys under those
// high halves.
template <typename Keep>
std::pair<std::uint32_t, std::uint32_t> SelectKeys(std::span<const float> items, Keep keep,
                                                   std::uint64_t lower, std::uint64_t upper,
                                                   std::size_t workers) {
    workers = std::max<std::size_t>(1, std::min(workers, items.size() / kItemsPerWorker));
    std::vector<std::uint64_t> high;
    CountKeys(
        items, keep, [](std::uint32_t key) { return key >> kHalfBits; }, workers, high);
    const std::uint32_t highLower = BucketOfRank(high, lower);
    const std::uint32_t highUpper = BucketOfRank(high, upper);
    // The low halves under each high half: one pass when both ranks share it, as they
    // nearly always do.
    std::vector<std::uint64_t> lowOfLower;
    CountKeys(
        items, keep,
        [highLower](std::uint32_t key) {
            return (key >> kHalfBits) == highLower ? (key & (kHalfBuckets - 1)) : kHalfBuckets;
        },
        workers, lowOfLower);
    const std::uint32_t lowLower = BucketOfRank(lowOfLower, lower);
    std::uint32_t lowUpper = 0;
    if (highUpper == highLower) {
        lowUpper = BucketOfRank(lowOfLower, upper);
    } else {
        std::vector<std::uint64_t> lowOfUpper;
        CountKeys(
            items, keep,
            [highUpper](std::uint32_t key) {
                return (key >> kHalfBits) == highUpper ? (key & (kHalfBuckets - 1)) : kHalfBuckets;
            },
            workers, lowOfUpper);
        lowUpper = BucketOfRank(lowOfUpper, upper);
    }
    return {(highLower << kHalfBits) | lowLower, (highUpper << kHalfBits) | lowUpper};
}

// The median of the `count` items that `keep` takes from `items`; 0 when there are none.
template <typename Keep>
float Median(std::span<const float> items, Keep keep, std::uint64_t count,
             std::size_t workers = 1) {
    if (count == 0)
        return 0;
    const std::uint64_t upper = count / 2;
    const std::uint64_t lower = count % 2 == 1 ? upper : upper - 1;
    std::uint32_t lowerKey = 0;
    std::uint32_t upperKey = 0;
    if (count < kSmallCount) {
        // Few values: their keys copied and partly ordered cost less than clearing the
        // counting tables.
        std::vector<std::uint32_t> keys;
        keys.reserve(static_cast<std::size_t>(count));
        for (const float v : items)
            if (keep(v))
                keys.push_back(SortKey(v));
        const auto middle = keys.begin() + static_cast<std::ptrdiff_t>(upper);
        std::nth_element(keys.begin(), middle, keys.end());
        upperKey = *middle;
        lowerKey = lower == upper ? upperKey : *std::max_element(keys.begin(), middle);
    } else {
        std::tie(lowerKey, upperKey) = SelectKeys(items, keep, lower, upper, workers);
    }
    if (count % 2 == 1)
        return FromSortKey(upperKey);
    return (FromSortKey(lowerKey) + FromSortKey(upperKey)) * 0.5f;
}

inline float Median(std::span<const float> values, std::size_t workers = 1) {
    return Median(
        values, [](float) { return true; }, values.size(), workers);
}

}  // namespace median_select

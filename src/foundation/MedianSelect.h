#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/StringGridHelpers_Parallel.h"

// The median of many floats or doubles found by a radix select over their sort keys:
// counting passes that only read the values, 16 bits of the key each, so neither their
// order nor any second copy is needed, and the cost stays linear in their number. The
// result is the one a sort by the same keys gives (see SortKey): the middle value, or the
// mean of the two middle values.
namespace median_select {

// Unsigned keys of the same width as the value.
template <typename T>
using KeyOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

// Keys whose unsigned order is the numeric order (negative values flipped), so that the
// order is total even when a running window pushed a NaN.
template <typename T>
KeyOf<T> SortKey(T v) {
    using Key = KeyOf<T>;
    constexpr Key kSign = Key{1} << (sizeof(Key) * 8 - 1);
    Key bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits & kSign) ? ~bits : (bits | kSign);
}

template <typename T>
T FromSortKey(KeyOf<T> key) {
    using Key = KeyOf<T>;
    constexpr Key kSign = Key{1} << (sizeof(Key) * 8 - 1);
    const Key bits = (key & kSign) ? (key & ~kSign) : ~key;
    T v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Below this many items a pass stays on the calling thread.
inline constexpr std::size_t kItemsPerWorker = 1 << 20;
// Below this many values the median is found among copies of their keys.
inline constexpr std::uint64_t kSmallCount = 1 << 14;
// Each counting pass settles 16 bits of the key.
inline constexpr int kPassBits = 16;
inline constexpr std::size_t kPassBuckets = std::size_t{1} << kPassBits;

// Counts of the kept keys by `bucket(key)` (a bucket index below `buckets`, or `buckets` to
// skip the key), in blocks on up to `workers` threads.
template <typename T, typename Keep, typename Bucket>
void CountKeys(std::span<const T> items, Keep keep, Bucket bucket, std::size_t buckets,
               std::size_t workers, std::vector<std::uint64_t>& total) {
    total.assign(buckets, 0);
    std::mutex merge;
    // A block's counts in `Count`: 32 bits where they cannot overflow, which halves the
    // table the increments scatter over.
    const auto countBlock = [&]<typename Count>(std::size_t from, std::size_t to, Count) {
        std::vector<Count> counts(buckets + 1);
        for (std::size_t i = from; i < to; ++i) {
            const T v = items[i];
            if (keep(v))
                ++counts[bucket(SortKey(v))];
        }
        const std::lock_guard<std::mutex> lock(merge);
        for (std::size_t b = 0; b < buckets; ++b)
            total[b] += counts[b];
    };
    grid_parallel::ForEachBlock(items.size(), workers, [&](std::size_t from, std::size_t to) {
        if (to - from <= std::numeric_limits<std::uint32_t>::max())
            countBlock(from, to, std::uint32_t{});
        else
            countBlock(from, to, std::uint64_t{});
    });
}

// The bucket holding rank `rank` of the counts, and `rank` made relative to it.
inline std::size_t BucketOfRank(const std::uint64_t* counts, std::uint64_t& rank) {
    std::size_t bucket = 0;
    while (rank >= counts[bucket])
        rank -= counts[bucket++];
    return bucket;
}

// The keys of ranks `low` and `high` (zero-based, in key order, low <= high) among the items
// that `keep` takes; `high` must be below the kept count. Each pass counts, among the keys
// that begin with the bits found so far for a rank, the next 16 bits: once the two ranks
// part, their two groups are counted side by side in the same pass, so that both keys are
// known after the passes one key takes.
template <typename T, typename Keep>
std::pair<KeyOf<T>, KeyOf<T>> SelectKeys(std::span<const T> items, Keep keep, std::uint64_t low,
                                         std::uint64_t high, std::size_t workers) {
    using Key = KeyOf<T>;
    constexpr int kBits = static_cast<int>(sizeof(Key) * 8);
    Key prefix[2] = {0, 0};
    std::uint64_t rank[2] = {low, high};
    std::vector<std::uint64_t> counts;
    for (int shift = kBits - kPassBits; shift >= 0; shift -= kPassBits) {
        const int above = shift + kPassBits;  // the bits above this pass's are known
        const bool apart = prefix[0] != prefix[1];
        const Key first = prefix[0];
        const Key second = prefix[1];
        const std::size_t buckets = apart ? 2 * kPassBuckets : kPassBuckets;
        CountKeys(
            items, keep,
            [first, second, shift, above, apart, buckets](Key key) -> std::size_t {
                const auto bits = static_cast<std::size_t>((key >> shift) & (kPassBuckets - 1));
                // The first pass knows nothing yet: every key counts.
                if (above >= kBits || (key >> above) == (first >> above))
                    return bits;
                if (apart && (key >> above) == (second >> above))
                    return kPassBuckets + bits;
                return buckets;
            },
            buckets, workers, counts);
        for (int k = 0; k < 2; ++k) {
            const std::uint64_t* group = counts.data() + (apart && k == 1 ? kPassBuckets : 0);
            prefix[k] |= static_cast<Key>(BucketOfRank(group, rank[k])) << shift;
        }
    }
    return {prefix[0], prefix[1]};
}

// The mean of two middle values, summed wider than T: two floats near the largest float, or
// two doubles near the largest double, would overflow their own type's sum.
template <typename T>
T MeanOfTwo(T a, T b) {
    return static_cast<T>((static_cast<long double>(a) + static_cast<long double>(b)) / 2);
}

// The median of the `count` items that `keep` takes from `items`; 0 when there are none.
template <typename T, typename Keep>
T Median(std::span<const T> items, Keep keep, std::uint64_t count, std::size_t workers = 1) {
    using Key = KeyOf<T>;
    if (count == 0)
        return 0;
    const std::uint64_t upper = count / 2;
    const std::uint64_t lower = count % 2 == 1 ? upper : upper - 1;
    Key lowerKey = 0;
    Key upperKey = 0;
    if (count < kSmallCount) {
        // Few values: their keys copied and partly ordered cost less than clearing the
        // counting tables.
        std::vector<Key> keys;
        keys.reserve(static_cast<std::size_t>(count));
        for (const T v : items)
            if (keep(v))
                keys.push_back(SortKey(v));
        const auto middle = keys.begin() + static_cast<std::ptrdiff_t>(upper);
        std::nth_element(keys.begin(), middle, keys.end());
        upperKey = *middle;
        lowerKey = lower == upper ? upperKey : *std::max_element(keys.begin(), middle);
    } else {
        workers = std::max<std::size_t>(1, std::min(workers, items.size() / kItemsPerWorker));
        std::tie(lowerKey, upperKey) = SelectKeys(items, keep, lower, upper, workers);
    }
    if (count % 2 == 1)
        return FromSortKey<T>(upperKey);
    return MeanOfTwo(FromSortKey<T>(lowerKey), FromSortKey<T>(upperKey));
}

template <typename T>
T Median(std::span<const T> values, std::size_t workers = 1) {
    return Median(
        values, [](T) { return true; }, values.size(), workers);
}

}  // namespace median_select

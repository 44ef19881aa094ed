#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <span>
#include <vector>

#include "foundation/StringGridHelpers_Parallel.h"

// The median of many floats found by a radix select over their sort keys: a few counting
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

// The key of rank `rank` (zero-based, in key order) among the items that `keep` takes from
// `items`, and how many kept keys are smaller than it. `rank` must be below the kept count.
// The three passes narrow 11, 11 and 10 bits of the key; each runs in blocks on up to
// `workers` threads.
template <typename Keep>
std::uint32_t SelectKey(std::span<const float> items, Keep keep, std::uint64_t rank,
                        std::size_t workers, std::uint64_t& smaller) {
    struct Level {
        int shift;
        int bits;
    };
    constexpr std::array<Level, 3> kLevels = {{{21, 11}, {10, 11}, {0, 10}}};
    constexpr std::size_t kMaxBuckets = std::size_t{1} << 11;
    std::uint32_t prefix = 0;
    int known = 0;  // high bits of the key fixed so far
    smaller = 0;
    workers = std::max<std::size_t>(1, std::min(workers, items.size() / kItemsPerWorker));
    std::vector<std::uint64_t> total(kMaxBuckets);
    std::mutex merge;
    for (const Level level : kLevels) {
        const std::uint32_t mask = (1u << level.bits) - 1;
        const int unknown = 32 - known;
        const std::uint32_t wanted = prefix;
        std::fill(total.begin(), total.end(), 0);
        grid_parallel::ForEachBlock(items.size(), workers, [&](std::size_t from, std::size_t to) {
            std::vector<std::uint64_t> counts(kMaxBuckets);
            for (std::size_t i = from; i < to; ++i) {
                const float v = items[i];
                if (!keep(v))
                    continue;
                const std::uint32_t key = SortKey(v);
                // A shift by 32 is undefined: no bits known yet means every key belongs.
                if (known == 0 || (key >> unknown) == wanted)
                    ++counts[(key >> level.shift) & mask];
            }
            const std::lock_guard<std::mutex> lock(merge);
            for (std::size_t b = 0; b <= mask; ++b)
                total[b] += counts[b];
        });
        std::uint32_t bucket = 0;
        while (rank >= total[bucket]) {
            rank -= total[bucket];
            smaller += total[bucket];
            ++bucket;
        }
        prefix = (prefix << level.bits) | bucket;
        known += level.bits;
    }
    return prefix;
}

// The largest kept key below `key`, for the lower middle of an even count.
template <typename Keep>
std::uint32_t LargestKeyBelow(std::span<const float> items, Keep keep, std::uint32_t key,
                              std::size_t workers) {
    workers = std::max<std::size_t>(1, std::min(workers, items.size() / kItemsPerWorker));
    std::uint32_t best = 0;
    std::mutex merge;
    grid_parallel::ForEachBlock(items.size(), workers, [&](std::size_t from, std::size_t to) {
        std::uint32_t local = 0;
        for (std::size_t i = from; i < to; ++i) {
            const float v = items[i];
            if (!keep(v))
                continue;
            const std::uint32_t k = SortKey(v);
            if (k < key && k > local)
                local = k;
        }
        const std::lock_guard<std::mutex> lock(merge);
        best = std::max(best, local);
    });
    return best;
}

// The median of the `count` items that `keep` takes from `items`; 0 when there are none.
template <typename Keep>
float Median(std::span<const float> items, Keep keep, std::uint64_t count,
             std::size_t workers = 1) {
    if (count == 0)
        return 0;
    std::uint64_t smaller = 0;
    const std::uint32_t upper = SelectKey(items, keep, count / 2, workers, smaller);
    if (count % 2 == 1)
        return FromSortKey(upper);
    // The lower middle equals the upper one unless fewer keys than half lie below it.
    const std::uint32_t lower =
        smaller <= count / 2 - 1 ? upper : LargestKeyBelow(items, keep, upper, workers);
    return (FromSortKey(lower) + FromSortKey(upper)) * 0.5f;
}

inline float Median(std::span<const float> values, std::size_t workers = 1) {
    return Median(
        values, [](float) { return true; }, values.size(), workers);
}

}  // namespace median_select

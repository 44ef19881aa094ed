#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>

// How many threads a pass over a whole table or grid takes: every hardware thread, but no
// more than leaves each at least `minPerWorker` items, so a small job stays on the calling
// thread.
inline std::size_t HardwareThreads() {
    return std::max(1u, std::thread::hardware_concurrency());
}

inline std::size_t WorkersFor(std::size_t items, std::size_t minPerWorker) {
    return std::max<std::size_t>(
        1, std::min(HardwareThreads(), items / std::max<std::size_t>(minPerWorker, 1)));
}

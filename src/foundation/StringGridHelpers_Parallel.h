#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// Work on a whole grid shared out over a few threads in blocks of neighbouring items; a
// small job stays on the calling thread. Every worker is joined before this returns, and
// `work(from, to)` must only read what the others write to (the grid's cells are safe to
// read from several threads).
namespace grid_parallel {

// A handful of workers already take most of the gain on memory-bound passes over cells;
// more would crowd out a machine that is busy with other things.
inline constexpr std::size_t kMaxWorkers = 4;

inline std::size_t WorkerCount(std::size_t items, std::size_t minPerWorker) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(
        1, std::min({cores, kMaxWorkers, items / std::max<std::size_t>(minPerWorker, 1)}));
}

// Calls work(from, to) for `workers` blocks covering [0, items), block w on its own thread
// and block 0 on the calling one.
template <typename Work>
void ForEachBlock(std::size_t items, std::size_t workers, Work&& work) {
    auto start = [&](std::size_t w) { return items * w / workers; };
    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (std::size_t w = 1; w < workers; ++w)
        threads.emplace_back([&work, from = start(w), to = start(w + 1)] { work(from, to); });
    work(start(0), start(1));
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace grid_parallel

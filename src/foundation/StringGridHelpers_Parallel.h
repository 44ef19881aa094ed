#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/CarriedException.h"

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
// and block 0 on the calling one. No items still make one (empty) call on the calling
// thread, and a worker count of 0 counts as 1, so a caller that sized its workers from an
// empty table divides by nothing. An exception thrown by any block is thrown here once every
// thread has been joined; a block whose thread cannot be started runs on the calling thread.
template <typename Work>
void ForEachBlock(std::size_t items, std::size_t workers, Work&& work) {
    workers = std::clamp<std::size_t>(workers, 1, std::max<std::size_t>(items, 1));
    auto start = [&](std::size_t w) { return items * w / workers; };
    CarriedException failure;
    std::vector<std::jthread> threads;
    threads.reserve(workers);
    std::size_t w = 1;
    try {
        for (; w < workers; ++w)
            threads.emplace_back([&work, &failure, from = start(w), to = start(w + 1)] {
                failure.Run([&] { work(from, to); });
            });
    } catch (const std::system_error&) {
        // Out of threads: the blocks not started yet run below, after block 0.
    }
    failure.Run([&] { work(start(0), start(1)); });
    for (; w < workers; ++w)
        failure.Run([&] { work(start(w), start(w + 1)); });
    threads.clear();  // joins them
    failure.Rethrow();
}

}  // namespace grid_parallel

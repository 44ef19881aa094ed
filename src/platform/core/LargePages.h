#pragma once

#include <cstddef>
#include <cstdint>

// The large page size of x86-64 and most 64-bit Arm systems.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// Asks the system to back a large, not yet touched buffer with large pages: filling it
// then takes a few hundred page faults instead of a hundred thousand, and the first pass
// that reads it meets no page-table misses. Only the whole large pages inside the buffer
// are asked for. Only a hint: nothing changes when the system declines.
void PreferLargePages(void* data, std::int64_t bytes);

// The same for the whole capacity of a vector.
template <typename Vector>
void PreferLargePagesFor(Vector& items) {
    PreferLargePages(items.data(),
                     static_cast<std::int64_t>(items.capacity() * sizeof(*items.data())));
}

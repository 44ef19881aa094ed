/*
 * Trims the buffer inward to whole large pages and advises huge-page backing for that span only.
 */
#include "platform/core/LargePages.h"

#include <sys/mman.h>

void PreferLargePages(void* data, std::int64_t bytes) {
    constexpr std::uintptr_t kLargePage = kLargePageBytes;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // Rounds up: a begin of 0x100001 gives 0x200000.
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + static_cast<std::uintptr_t>(bytes)) & ~(kLargePage - 1);
    if (bytes > 0 && last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

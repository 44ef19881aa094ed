#include "platform/core/LargePages.h"

#include <sys/mman.h>

namespace {

// The large page size of x86-64 and most 64-bit Arm systems.
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

}  // namespace

void PreferLargePages(void* data, std::int64_t bytes) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + static_cast<std::uintptr_t>(bytes)) & ~(kLargePage - 1);
    if (bytes > 0 && last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

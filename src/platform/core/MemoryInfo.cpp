#include "platform/core/MemoryInfo.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>

namespace {

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::uint64_t>& Override() {
    static std::optional<std::uint64_t> bytes;
    return bytes;
}

// The "MemAvailable:" line of /proc/meminfo, given in kB.
std::optional<std::uint64_t> KernelAvailable() {
    constexpr std::uint64_t kKilobyte = 1024;
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t value = 0;
    std::string unit;
    while (in >> key >> value) {
        std::getline(in, unit);
        if (key == "MemAvailable:")
            return value * kKilobyte;
    }
    return std::nullopt;
}

// A number read from a control group file; none for "max" or a file that is not there.
std::optional<std::uint64_t> CgroupValue(const char* path) {
    std::ifstream in(path);
    std::uint64_t value = 0;
    if (in >> value)
        return value;
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> AvailableMemoryBytes() {
    {
        const std::lock_guard lock(OverrideMutex());
        if (Override())
            return Override();
    }
    std::optional<std::uint64_t> available = KernelAvailable();
    // Version 2 control groups, as containers and desktop session slices set them.
    const auto limit = CgroupValue("/sys/fs/cgroup/memory.max");
    const auto used = CgroupValue("/sys/fs/cgroup/memory.current");
    if (limit && used) {
        const std::uint64_t left = *limit > *used ? *limit - *used : 0;
        available = available ? std::min(*available, left) : left;
    }
    return available;
}

void OverrideAvailableMemory(std::optional<std::uint64_t> bytes) {
    const std::lock_guard lock(OverrideMutex());
    Override() = bytes;
}

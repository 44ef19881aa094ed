#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/MemoryInfo.h"

// While it lives, the memory available is `bytes`, whatever the machine has.
class MemoryOverride {
  public:
    explicit MemoryOverride(std::uint64_t bytes) { OverrideAvailableMemory(bytes); }
    ~MemoryOverride() { OverrideAvailableMemory(std::nullopt); }
    MemoryOverride(const MemoryOverride&) = delete;
    MemoryOverride& operator=(const MemoryOverride&) = delete;
};

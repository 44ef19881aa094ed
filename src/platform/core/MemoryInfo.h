#pragma once

#include <cstdint>
#include <optional>

// Bytes the system can still give the program without swapping: the kernel's estimate
// ("MemAvailable" of /proc/meminfo), or what the program's control group leaves when that
// is less. std::nullopt when neither can be read.
std::optional<std::uint64_t> AvailableMemoryBytes();

// Tests decide what AvailableMemoryBytes answers; std::nullopt gives the system's figure back.
void OverrideAvailableMemory(std::optional<std::uint64_t> bytes);

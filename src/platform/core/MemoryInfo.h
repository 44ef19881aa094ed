#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Bytes the system can still give the program without swapping: the kernel's estimate
// ("MemAvailable" of /proc/meminfo), or what the program's own control group (and every
// group above it) leaves when that is less, for version 2 groups (memory.max less
// memory.current) and version 1 groups (memory.limit_in_bytes less memory.usage_in_bytes)
// alike, with the inactive page cache the group's usage counts taken as room, since the
// kernel drops it before it refuses memory. std::nullopt when none of them can be read.
std::optional<std::uint64_t> AvailableMemoryBytes();

// The same read from a copy of /proc and the control group folders under `systemRoot`, so
// that tests can lay out the groups of any machine.
std::optional<std::uint64_t> AvailableMemoryBytesUnder(const std::string& systemRoot);

// Tests decide what AvailableMemoryBytes answers; std::nullopt gives the system's figure back.
void SetAvailableMemoryForTests(std::optional<std::uint64_t> bytes);

// Whether `bytes` more can be had: true when they fit in AvailableMemoryBytes or nothing is
// known of the memory.
bool MemoryCanHold(std::uint64_t bytes);

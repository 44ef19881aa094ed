#pragma once

// The files the driver opens for a table, checked before it opens any. Internal to the
// mitab library.

#include <filesystem>
#include <string>

// Why the table at `path` must not be handed to the driver ("" when it may): the message
// names the first file of its set (a .tab with its .dat, .map, .id and .ind, and its .dbf
// when its header says "Type DBF"; a .mif with its .mid; any case) that exists but is no
// regular file. The driver opens those files itself, and a pipe among them would block it
// in open() for good; a folder or a device is no part of a table either.
std::string UnreadableTableFile(const std::filesystem::path& path);

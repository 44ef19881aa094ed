#pragma once

// The files the driver opens for a table, checked before it opens any. Internal to the
// mitab library.

#include <filesystem>
#include <string>

// Why the table at `path` must not be handed to the driver ("" when it may): the message
// names the first file it might open that exists but is no regular file. Those are the files
// of the table's folder named as the table plus any extension, any case, and the same of
// each table it opens with it: the tables a view names, the parts a table of tables lists.
// The driver opens them itself, and a pipe among them would block it in open() for good; a
// folder or a device is no part of a table either.
std::string UnreadableTableFile(const std::filesystem::path& path);

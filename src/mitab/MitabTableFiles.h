#pragma once

// The file set of a native table on disk, and moving a set written under temporary names
// into place. Internal to the mitab library.

#include <filesystem>
#include <string>
#include <vector>

// The existing files of the table set at `tabPath`: the same folder and base name, with one
// of kMitabTableExtensions in any case.
std::vector<std::filesystem::path> TableFiles(const std::filesystem::path& tabPath);

// A .tab path beside `tabPath` whose file set does not exist yet, hidden and named after
// `tabPath` with `purpose` ("new", "old") in it.
std::filesystem::path UnusedTablePath(const std::filesystem::path& tabPath, const char* purpose);

// Removes every file of the set at `tabPath`; failures are ignored.
void RemoveTableFiles(const std::filesystem::path& tabPath);

// Moves the set at `writtenTab` into place at `finalTab`: the old set goes aside first, the
// new files take the final names, then the old files are removed. When a move fails, what
// was moved goes back, the written set is removed, and `why` says what failed; the old set
// is then as it was.
bool ReplaceTableFiles(const std::filesystem::path& writtenTab,
                       const std::filesystem::path& finalTab, std::string& why);

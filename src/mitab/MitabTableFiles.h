#pragma once

// The file set of a native table on disk, and moving a set written under temporary names
// into place. Internal to the mitab library.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/NameOrigin.h"

// The existing files of the table set at `tabPath`: the same folder and base name, with one
// of kMitabTableExtensions in any case.
std::vector<std::filesystem::path> TableFiles(const std::filesystem::path& tabPath);

// The .tab path, named as `tabPath`, in a new folder beside it that only this user may
// enter; "" with `why` set when the folder cannot be made.
std::filesystem::path PrivateTablePath(const std::filesystem::path& tabPath, std::string& why);

// Removes the folder of a table set written at a PrivateTablePath, with all it holds.
void DiscardWrittenTable(const std::filesystem::path& writtenTab);

// Moves the set at `writtenTab` into place at `finalTab`, as one FileSetReplacement: each
// new file replaces the old file of its kind by the rules of every save (permissions kept,
// pipes refused; a link at the .tab written through when `tabOrigin` is the user's, a link
// at another file only when SiblingOrigin finds it the user's), old files of kinds the new
// set lacks go, and when any step fails the old set is as it was and `why` says what failed.
// The written set is removed either way.
bool ReplaceTableFiles(const std::filesystem::path& writtenTab,
                       const std::filesystem::path& finalTab, NameOrigin tabOrigin,
                       std::string& why);

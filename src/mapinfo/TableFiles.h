#pragma once

#include <string>

// True when `path` is one of the files of the MapInfo table at `tabPath`: the same folder
// and base name with one of the table's extensions (.tab .map .dat .id .ind, any case).
// Creating that table deletes them all, so a table written over its own input would
// destroy it; writers refuse such an output.
bool TableFilesInclude(const std::string& tabPath, const std::string& path);

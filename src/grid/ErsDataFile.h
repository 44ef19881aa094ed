#pragma once

#include <string>

class FileGrid;

// The raw data file of the .ers header `headerPath` (read as `header`), or "" with the
// reason in `problem`. The header's "DataFile" key names it; without that key it is the
// header's name without its extension. Only a file beside the header is taken.
std::string ErsDataPath(const FileGrid& header, const std::string& headerPath,
                        std::string& problem);

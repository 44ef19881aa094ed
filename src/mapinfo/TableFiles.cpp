#include "mapinfo/TableFiles.h"

#include <filesystem>

#include "mitab/mitab_c.h"
#include "platform/core/TextCase.h"

namespace {

namespace fs = std::filesystem;

// The folder as it is on disk (links and "..", relative paths resolved), so that two
// spellings of one folder compare equal.
fs::path RealFolder(const fs::path& path) {
    std::error_code error;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const fs::path real = fs::weakly_canonical(fs::absolute(folder, error), error);
    return error ? folder.lexically_normal() : real;
}

}  // namespace

bool TableFilesInclude(const std::string& tabPath, const std::string& path) {
    if (tabPath.empty() || path.empty())
        return false;
    const fs::path table(tabPath);
    const fs::path other(path);
    if (table.stem() != other.stem())
        return false;
    bool tableFile = false;
    for (const char* extension : kMitabTableExtensions)
        tableFile = tableFile || SameText(other.extension().string(), extension);
    return tableFile && RealFolder(table) == RealFolder(other);
}

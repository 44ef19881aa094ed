#include "mitab/MitabSiblingFiles.h"

#include <sys/stat.h>

#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

#include "mitab/MitabStyle.h"
#include "mitab/mitab_c.h"

namespace fs = std::filesystem;

namespace {

// A .mif's data stand in its .mid; every other table is a native one.
constexpr const char* kMifExtensions[] = {".mif", ".mid"};

std::vector<std::string_view> SetExtensions(const fs::path& path) {
    if (SameAscii(path.extension().string(), ".mif"))
        return {std::begin(kMifExtensions), std::end(kMifExtensions)};
    return {std::begin(kMitabTableExtensions), std::end(kMitabTableExtensions)};
}

}  // namespace

std::string UnreadableTableFile(const fs::path& path) {
    const std::string stem = path.stem().string();
    const std::vector<std::string_view> extensions = SetExtensions(path);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        bool member = false;
        for (const std::string_view extension : extensions)
            member = member || SameAscii(name, stem + std::string(extension));
        if (!member)
            continue;
        // Followed as the driver follows it; a link to nothing is no file it could open.
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) != 0 || S_ISREG(info.st_mode))
            continue;
        return "Cannot read \"" + (folder / name).string() + "\": it is not a regular file";
    }
    return "";
}

#include "mitab/MitabSiblingFiles.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "mitab/MitabStyle.h"
#include "mitab/mitab_c.h"

namespace fs = std::filesystem;

namespace {

// A .mif's data stand in its .mid; every other table is a native one.
constexpr const char* kMifExtensions[] = {".mif", ".mid"};

// A table of "Type DBF" keeps its records in a dBASE file of its own name, which the driver
// opens beside the .tab. Only such a table owns that file: a .dbf of the same name beside a
// native table belongs to a shapefile.
constexpr const char* kDbfExtension = ".dbf";
// The table's type stands near the top of its header, which is a few lines of text.
constexpr std::streamsize kHeaderBytesRead = 64 * 1024;

std::vector<std::string_view> SetExtensions(const fs::path& path) {
    if (SameAscii(path.extension().string(), ".mif"))
        return {std::begin(kMifExtensions), std::end(kMifExtensions)};
    return {std::begin(kMitabTableExtensions), std::end(kMitabTableExtensions)};
}

// Whether the .tab's "Type" line names DBF (read only once the .tab is known to be a file).
bool DeclaresDbf(const fs::path& tab) {
    std::ifstream in(tab, std::ios::binary);
    std::string header(static_cast<std::size_t>(kHeaderBytesRead), '\0');
    in.read(header.data(), kHeaderBytesRead);
    header.resize(static_cast<std::size_t>(in.gcount()));
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key, type;
        if (words >> key >> type && SameAscii(key, "Type"))
            return SameAscii(type, "DBF");
    }
    return false;
}

std::string FirstUnreadable(const fs::path& folder, const std::string& stem,
                            const std::vector<std::string_view>& extensions) {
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

}  // namespace

std::string UnreadableTableFile(const fs::path& path) {
    const std::string stem = path.stem().string();
    const std::vector<std::string_view> extensions = SetExtensions(path);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (std::string refusal = FirstUnreadable(folder, stem, extensions); !refusal.empty())
        return refusal;
    if (SameAscii(path.extension().string(), ".mif") || !fs::is_regular_file(path) ||
        !DeclaresDbf(path))
        return "";
    return FirstUnreadable(folder, stem, {kDbfExtension});
}

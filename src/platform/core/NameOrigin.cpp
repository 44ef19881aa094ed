#include "platform/core/NameOrigin.h"

#include <filesystem>
#include <system_error>

#include "platform/core/FileSystem.h"

namespace fs = std::filesystem;

NameOrigin SiblingOrigin(const std::string& userPath, const std::string& sibling) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(sibling, error)))
        return NameOrigin::Program;
    // The sibling's name past the base name it shares with the user's (".dfn", ".DAT").
    const std::string stem = fs::path(userPath).stem().string();
    const std::string name = fs::path(sibling).filename().string();
    if (name.compare(0, stem.size(), stem) != 0)
        return NameOrigin::Program;
    const fs::path userFile = fs::weakly_canonical(userPath, error);
    if (error)
        return NameOrigin::Program;
    const fs::path expected =
        userFile.parent_path() / (userFile.stem().string() + name.substr(stem.size()));
    // The file the link's chain ends at, even one that is missing; the expected name is taken
    // as it stands, since beside a plain file it is the link itself.
    std::string end, reason;
    if (!ResolveWriteTarget(sibling, end, reason))
        return NameOrigin::Program;
    const fs::path linked = fs::weakly_canonical(end, error);
    return !error && linked == expected ? NameOrigin::User : NameOrigin::Program;
}

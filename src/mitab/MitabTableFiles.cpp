#include "mitab/MitabTableFiles.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>

#include <system_error>
#include <utility>

#include "mitab/MitabStyle.h"
#include "mitab/mitab_c.h"

namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const fs::path& tabPath) {
    return tabPath.has_parent_path() ? tabPath.parent_path() : fs::path(".");
}

// The same file name with another stem, keeping the extension as it is spelt.
fs::path WithStem(const fs::path& file, const fs::path& tabPath) {
    return FolderOf(tabPath) / (tabPath.stem().string() + file.extension().string());
}

// Renames `from` to `to` in order; on a failure renames back what was moved and answers why.
bool RenameAll(const std::vector<std::pair<fs::path, fs::path>>& moves, std::string& why) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        std::error_code error;
        fs::rename(moves[i].first, moves[i].second, error);
        if (!error)
            continue;
        why = "Cannot rename " + moves[i].first.string() + " to " + moves[i].second.string() +
              ": " + error.message();
        for (std::size_t k = i; k-- > 0;) {
            std::error_code ignored;
            fs::rename(moves[k].second, moves[k].first, ignored);
        }
        return false;
    }
    return true;
}

}  // namespace

std::vector<fs::path> TableFiles(const fs::path& tabPath) {
    std::vector<fs::path> files;
    std::error_code error;
    const std::string stem = tabPath.stem().string();
    for (const fs::directory_entry& entry : fs::directory_iterator(FolderOf(tabPath), error)) {
        const fs::path& name = entry.path();
        if (!entry.is_regular_file(error) || name.stem().string() != stem)
            continue;
        const std::string extension = name.extension().string();
        for (const char* tableExtension : kMitabTableExtensions)
            if (SameAscii(extension, tableExtension))
                files.push_back(name);
    }
    return files;
}

fs::path PrivateTablePath(const fs::path& tabPath, std::string& why) {
    // mkdtemp makes the folder for this user alone, under a name nobody can guess: what the
    // driver creates there by name cannot be redirected through a planted link.
    std::string pattern =
        (FolderOf(tabPath) / ("." + tabPath.stem().string() + ".tmpXXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        why = "Cannot create a folder beside " + tabPath.string() + ": " + std::strerror(errno);
        return {};
    }
    return fs::path(pattern) / tabPath.filename();
}

void DiscardWrittenTable(const fs::path& writtenTab) {
    std::error_code error;
    fs::remove_all(writtenTab.parent_path(), error);
}

bool ReplaceTableFiles(const fs::path& writtenTab, const fs::path& finalTab, std::string& why) {
    const fs::path asideTab = writtenTab.parent_path() / ("old-" + finalTab.filename().string());
    std::vector<std::pair<fs::path, fs::path>> aside;
    for (const fs::path& file : TableFiles(finalTab))
        aside.emplace_back(file, WithStem(file, asideTab));
    std::vector<std::pair<fs::path, fs::path>> into;
    for (const fs::path& file : TableFiles(writtenTab))
        into.emplace_back(file, WithStem(file, finalTab));
    bool replaced = RenameAll(aside, why);
    if (replaced && !RenameAll(into, why)) {
        std::string ignored;
        std::vector<std::pair<fs::path, fs::path>> back;
        for (const auto& [from, to] : aside)
            back.emplace_back(to, from);
        RenameAll(back, ignored);
        replaced = false;
    }
    DiscardWrittenTable(writtenTab);
    return replaced;
}

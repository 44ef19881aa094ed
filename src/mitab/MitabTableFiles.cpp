#include "mitab/MitabTableFiles.h"

#include <unistd.h>

#include <atomic>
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

fs::path UnusedTablePath(const fs::path& tabPath, const char* purpose) {
    static std::atomic<unsigned> counter{0};
    for (;;) {
        const fs::path candidate =
            FolderOf(tabPath) /
            ("." + tabPath.stem().string() + "." + purpose + std::to_string(::getpid()) + "_" +
             std::to_string(counter++) + tabPath.extension().string());
        if (TableFiles(candidate).empty())
            return candidate;
    }
}

void RemoveTableFiles(const fs::path& tabPath) {
    std::error_code error;
    for (const fs::path& file : TableFiles(tabPath))
        fs::remove(file, error);
}

bool ReplaceTableFiles(const fs::path& writtenTab, const fs::path& finalTab, std::string& why) {
    const fs::path asideTab = UnusedTablePath(finalTab, "old");
    std::vector<std::pair<fs::path, fs::path>> aside;
    for (const fs::path& file : TableFiles(finalTab))
        aside.emplace_back(file, WithStem(file, asideTab));
    std::vector<std::pair<fs::path, fs::path>> into;
    for (const fs::path& file : TableFiles(writtenTab))
        into.emplace_back(file, WithStem(file, finalTab));
    if (!RenameAll(aside, why)) {
        RemoveTableFiles(writtenTab);
        return false;
    }
    if (!RenameAll(into, why)) {
        RemoveTableFiles(writtenTab);
        std::string ignored;
        std::vector<std::pair<fs::path, fs::path>> back;
        for (const auto& [from, to] : aside)
            back.emplace_back(to, from);
        RenameAll(back, ignored);
        return false;
    }
    RemoveTableFiles(asideTab);
    return true;
}

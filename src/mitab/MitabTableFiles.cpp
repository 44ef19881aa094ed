#include "mitab/MitabTableFiles.h"

#include <stdlib.h>

#include <algorithm>

#include <cerrno>
#include <cstring>

#include <system_error>
#include <utility>

#include "mitab/MitabStyle.h"
#include "mitab/mitab_c.h"
#include "platform/core/WriteTogether.h"

namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const fs::path& tabPath) {
    return tabPath.has_parent_path() ? tabPath.parent_path() : fs::path(".");
}

// The same file name with another stem, keeping the extension as it is spelt.
fs::path WithStem(const fs::path& file, const fs::path& tabPath) {
    return FolderOf(tabPath) / (tabPath.stem().string() + file.extension().string());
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

bool ReplaceTableFiles(const fs::path& writtenTab, const fs::path& finalTab, NameOrigin tabOrigin,
                       std::string& why) {
    std::vector<fs::path> written = TableFiles(writtenTab);
    // The .tab is named as the user chose, which may have another extension.
    if (std::ranges::none_of(
            written,
            [&](const fs::path& file) { return file.filename() == writtenTab.filename(); }) &&
        fs::is_regular_file(writtenTab))
        written.insert(written.begin(), writtenTab);
    std::vector<fs::path> old = TableFiles(finalTab);
    FileSetReplacement set;
    // The written .tab takes the name the user chose; every other new file takes the name of
    // the old file of its kind, spelt as the user has it, so that permissions are kept and a
    // table kept elsewhere and linked into place file by file stays linked. A link at any
    // other name beside the .tab was planted and is replaced. Old files of kinds the new set
    // lacks (an index the new table has none of) go with it.
    const auto oldOfKind = [&old](const fs::path& file, bool tab) {
        for (auto it = old.begin(); it != old.end(); ++it)
            if (tab ? it->filename() == file.filename()
                    : SameAscii(it->extension().string(), file.extension().string()))
                return it;
        return old.end();
    };
    for (const fs::path& file : written) {
        const bool tab = file.filename() == writtenTab.filename();
        fs::path target = tab ? finalTab : WithStem(file, finalTab);
        if (const auto match = oldOfKind(tab ? finalTab : file, tab); match != old.end()) {
            if (!tab)
                target = *match;
            old.erase(match);
        }
        const NameOrigin origin = tabOrigin == NameOrigin::Program ? NameOrigin::Program
                                  : tab                            ? NameOrigin::User
                                        : SiblingOrigin(finalTab.string(), target.string());
        if (!set.Copy(target.string(), file.string(), origin))
            break;
    }
    for (const fs::path& file : old)
        set.Remove(file.string());
    const bool replaced = set.Error().empty() && set.Commit();
    why = set.Error();
    DiscardWrittenTable(writtenTab);
    return replaced;
}

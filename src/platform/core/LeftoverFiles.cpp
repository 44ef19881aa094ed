/*
 * Finds and undoes what a stopped set replacement left beside a path. FindStoppedReplacement
 * collects regular files named target, tag and letters whose target's stem matches the path's,
 * sorts them by path, and files each kept one's target under replaced or unchanged by whether it
 * still shares an inode with that name. PutBackOldFiles removes unmoved new files and, for each
 * kept file, deletes the second name or renames it back.
 */
#include "platform/core/LeftoverFiles.h"

#include <sys/stat.h>

#include <dirent.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/core/AtomicFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/core/WriteTogether.h"

namespace {

// Only ASCII letters and digits count, so a '.' or '-' among the last letters means no leftover.
bool IsUniqueLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The name a leftover was made for, when `name` is "<target><tag><letters>" for one of the
// two tags; "" otherwise.
std::string TargetOf(std::string_view name, bool& kept) {
    for (const std::string_view tag : {kKeptTag, kTemporaryTag}) {
        const std::size_t suffix = tag.size() + kUniqueLetters;
        // At least one character must precede the tag; a name of only tag and letters has no
        // target.
        if (name.size() <= suffix)
            continue;
        const std::string_view letters = name.substr(name.size() - kUniqueLetters);
        if (name.substr(name.size() - suffix, tag.size()) != tag ||
            !std::all_of(letters.begin(), letters.end(), IsUniqueLetter))
            continue;
        // kept is written only on a match, so a caller's default stays when "" is returned.
        kept = tag == kKeptTag;
        return std::string(name.substr(0, name.size() - suffix));
    }
    return "";
}

// The name up to its extension: "survey" of "survey.dat".
std::string_view Stem(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // A leading dot is no extension: ".profile" is its own stem.
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// Whether a kept old file is still the file at the name it was kept for (a second name of
// it, made by the save before it moved the new file in).
bool StillAtItsName(const LeftoverFile& file) {
    struct stat left {};
    struct stat atName {};
    // lstat compares the entries themselves, not what links lead to; either name missing gives
    // false.
    return ::lstat(file.path.c_str(), &left) == 0 && ::lstat(file.target.c_str(), &atName) == 0 &&
           left.st_dev == atName.st_dev && left.st_ino == atName.st_ino;
}

void Add(std::vector<std::string>& list, const std::string& path) {
    // Several kept files can share one target; it is listed once.
    if (std::find(list.begin(), list.end(), path) == list.end())
        list.push_back(path);
}

}  // namespace

bool StoppedReplacement::NewSetInPlace() const {
    // True only when some kept file was replaced, none still sits at its name, and no unmoved new
    // file remains.
    return !replaced.empty() && unchanged.empty() &&
           std::none_of(leftovers.begin(), leftovers.end(),
                        [](const LeftoverFile& file) { return !file.kept; });
}

StoppedReplacement FindStoppedReplacement(const std::string& path) {
    StoppedReplacement stopped;
    const std::string folder = FolderOfPath(path);
    const std::string_view stem = Stem(std::string_view(path).substr(folder.size()));
    std::unique_ptr<DIR, decltype(&::closedir)> listing(
        ::opendir(folder.empty() ? "." : folder.c_str()), &::closedir);
    // A path ending in '/' has an empty stem, so nothing is searched.
    if (!listing || stem.empty())
        return stopped;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        LeftoverFile file;
        const std::string target = TargetOf(name, file.kept);
        // For survey.dat, survey.DFN.old<letters> gives target survey.DFN, whose stem survey
        // matches.
        if (target.empty() || !SameText(Stem(target), stem))
            continue;
        file.path = folder + std::string(name);
        file.target = folder + target;
        struct stat left {};
        if (::lstat(file.path.c_str(), &left) != 0 || !S_ISREG(left.st_mode))
            continue;
        stopped.leftovers.push_back(file);
    }
    // In name order, so that messages list them alike each time.
    std::sort(stopped.leftovers.begin(), stopped.leftovers.end(),
              [](const LeftoverFile& a, const LeftoverFile& b) { return a.path < b.path; });
    for (const LeftoverFile& file : stopped.leftovers) {
        if (!file.kept)
            continue;
        const bool there = StillAtItsName(file);
        Add(there ? stopped.unchanged : stopped.replaced, file.target);
    }
    return stopped;
}

bool PutBackOldFiles(const StoppedReplacement& stopped, std::string& error) {
    error.clear();
    const auto fail = [&error](const std::string& what, const std::string& file) {
        if (error.empty())
            error = "Cannot " + what + " \"" + file + "\": " + std::strerror(errno ? errno : EIO);
    };
    for (const LeftoverFile& file : stopped.leftovers) {
        // Cleared so the message shows this call's error, not an earlier one.
        errno = 0;
        if (!file.kept) {
            if (std::remove(file.path.c_str()) != 0)
                fail("remove the unfinished file", file.path);
            continue;
        }
        // Checked again rather than read from unchanged, so the state at this moment picks removal
        // or rename.
        const bool there = StillAtItsName(file);
        if (there ? std::remove(file.path.c_str()) != 0
                  : std::rename(file.path.c_str(), file.target.c_str()) != 0)
            fail(there ? "remove the second name" : "put back the old file", file.path);
    }
    return error.empty();
}

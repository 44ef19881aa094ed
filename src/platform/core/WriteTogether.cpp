#include "platform/core/WriteTogether.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr mode_t kPermissionBits = 07777;

struct Staged {
    std::string temp;
    std::string kept;  // a second name of the file being replaced, empty when there was none
};

std::string Reason() {
    return std::strerror(errno != 0 ? errno : EIO);
}

// The contents under `temp`, flushed to disk; false with `error` set.
bool WriteTemp(const FileToWrite& file, const std::string& temp, const struct stat* existing,
               std::string& error) {
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "Cannot create file \"" + file.path + "\": " + Reason();
        return false;
    }
    if (existing)
        ::fchmod(fileno(f), existing->st_mode & kPermissionBits);
    errno = 0;
    const bool written =
        std::fwrite(file.contents.data(), 1, file.contents.size(), f) == file.contents.size() &&
        std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    const std::string reason = Reason();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = "Cannot write file \"" + file.path + "\": " + (written ? Reason() : reason);
        return false;
    }
    return true;
}

void RemoveAll(const std::vector<Staged>& staged) {
    for (const Staged& s : staged) {
        std::remove(s.temp.c_str());
        if (!s.kept.empty())
            std::remove(s.kept.c_str());
    }
}

}  // namespace

bool WriteFilesTogether(const std::vector<FileToWrite>& files, std::string& error) {
    const std::string suffix = std::to_string(::getpid());
    std::vector<Staged> staged;
    for (const FileToWrite& file : files) {
        struct stat existing {};
        const bool exists = ::stat(file.path.c_str(), &existing) == 0;
        if (exists && !S_ISREG(existing.st_mode)) {
            error = "Cannot write \"" + file.path + "\": it is not a regular file";
            RemoveAll(staged);
            return false;
        }
        staged.push_back({file.path + ".tmp" + suffix, {}});
        if (!WriteTemp(file, staged.back().temp, exists ? &existing : nullptr, error)) {
            RemoveAll(staged);
            return false;
        }
        // A second name keeps the old file reachable until every new one is in place; where
        // the file system has no links, the old file cannot be put back after a failed rename.
        if (exists) {
            staged.back().kept = file.path + ".old" + suffix;
            std::remove(staged.back().kept.c_str());
            if (::link(file.path.c_str(), staged.back().kept.c_str()) != 0)
                staged.back().kept.clear();
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(staged[i].temp.c_str(), files[i].path.c_str()) == 0)
            continue;
        error = "Cannot replace file \"" + files[i].path + "\": " + Reason();
        for (std::size_t j = 0; j < i; ++j) {
            if (!staged[j].kept.empty())
                std::rename(staged[j].kept.c_str(), files[j].path.c_str());
            else
                std::remove(files[j].path.c_str());
        }
        RemoveAll(staged);
        return false;
    }
    RemoveAll(staged);
    return true;
}

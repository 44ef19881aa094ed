/*
 * Path and folder helpers built on POSIX stat, lstat, readdir, readlink and getcwd. A folder is
 * read once into a sorted list of entries, and that list serves the wildcard listing as well as
 * the case-insensitive lookups of FindSibling and ResolveStoredPath. ResolveWriteTarget follows a
 * chain of symbolic links one hop at a time, so that a write reaches the file a link names. The
 * user folders follow the XDG variables. ProgramFilePath prefers a test override, then the
 * executable's folder, then the installed share folder, and that override is the only state kept
 * between calls.
 */
#include "platform/core/FileSystem.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "BuildConfig.h"
#include "platform/core/TextCase.h"

namespace {

// Set only by SetProgramFilesFolderForTests; empty means no override.
std::string g_programFilesOverride;

// An empty path counts as absent without calling stat. Because stat follows links, a link reports
// what it names, and a dangling link is absent.
bool StatPath(const std::string& path, struct stat& info) {
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

struct DirEntry {
    std::string name;
    bool folder;
};

// Every entry of a folder except "." and "..", in the program's listing order.
std::vector<DirEntry> ReadFolder(const std::string& folder) {
    std::vector<DirEntry> entries;
    // An empty folder means the current one; any other gets a separator so that base + name forms
    // a path.
    const std::string base = folder.empty() ? std::string("./") : WithTrailingSeparator(folder);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(base.c_str()), &::closedir);
    // A folder that cannot be opened gives the same empty list as an empty folder.
    if (!dir)
        return entries;
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = false;
        // DT_UNKNOWN comes from file systems that do not fill d_type, and DT_LNK is a link; for
        // both, stat decides whether the entry leads to a folder, and a dangling link counts as a
        // file.
        if (e->d_type == DT_DIR) {
            isFolder = true;
        } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat info {};
            isFolder = StatPath(base + name, info) && S_ISDIR(info.st_mode);
        }
        entries.push_back({name, isFolder});
    }
    // Case-insensitive order first, with bytes breaking ties, so "Data" (68) comes before "data"
    // (100) and every read gives the same order.
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
        const int c = CompareTextIgnoreCase(a.name, b.name);
        return c != 0 ? c < 0 : CompareBytes(a.name, b.name) < 0;
    });
    return entries;
}

// The entry of `folder` named `name` ignoring case (first in listing order); "" when none.
std::string FindNameIgnoringCase(const std::string& folder, std::string_view name) {
    // The whole folder is read and sorted on every call.
    for (const DirEntry& e : ReadFolder(folder)) {
        if (SameText(e.name, name))
            return e.name;
    }
    return {};
}

// '*' matches any run of letters, including none, and '?' matches one letter. Other letters
// compare through FoldCase. Tracing "ab.txt" against "*.txt": '.' fails at 'a' and at 'b', and
// each failure moves the star's start one letter on. At n=2 the '.' and "txt" match, which ends
// with m=5, the mask's length, so the result is true.
bool MatchFrom(std::string_view name, std::string_view mask) {
    // Iterative wildcard match with one back-tracking point for the last '*'.
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || FoldCase(mask[m]) == FoldCase(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end match an empty rest, so "ab" matches "ab*".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info {};
    // Anything that is not a folder counts, pipes and devices included.
    return StatPath(path, info) && !S_ISDIR(info.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat info {};
    return StatPath(path, info) && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return StatPath(path, info);
}

bool EntryExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling link still exists here.
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

// -1 for a missing path or a folder.
std::int64_t FileSize64(const std::string& path) {
    struct stat info {};
    if (!StatPath(path, info) || S_ISDIR(info.st_mode))
        return -1;
    return static_cast<std::int64_t>(info.st_size);
}

bool FileModificationTime(const std::string& path, std::time_t& time) {
    struct stat info {};
    if (!StatPath(path, info))
        return false;
    time = info.st_mtime;
    return true;
}

// Joins device, inode, mode, size and modification time (to the nanosecond); two stamps differ
// when any of these does, and the stamp is "" when stat fails.
std::string EntryStamp(const std::string& path) {
    struct stat info {};
    if (!StatPath(path, info))
        return {};
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' +
           std::to_string(info.st_mode) + ':' + std::to_string(info.st_size) + ':' +
           std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec);
}

// The folder keeps its separator: "a/b.txt" gives "a/", and "b.txt" gives "".
std::string FolderOfPath(const std::string& path) {
    const std::size_t slash = path.rfind(kPathSeparator);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOfPath(const std::string& path) {
    // With no separator, rfind gives npos and npos + 1 wraps to 0, so the whole path is the name;
    // "a/" gives "".
    return path.substr(path.rfind(kPathSeparator) + 1);
}

bool ResolveWriteTarget(const std::string& path, std::string& target, std::string& reason) {
    // The system's own bound on links followed in one lookup (Linux's MAXSYMLINKS, 40):
    // a longer chain could not be opened by any program either.
    constexpr int kMaxLinkHops = 40;
    target = path;
    // hop runs from 0 to 40, so at most 40 links are followed before ELOOP.
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        // The walk stops at the first name that is not a link or cannot be seen. A missing end is
        // accepted, since the write creates it, unless a link led there and its folder is missing
        // too.
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            const std::string folder = FolderOfPath(target);
            if (hop > 0 && !PathExists(target) && !FolderExists(folder.empty() ? "." : folder)) {
                reason = "it links to \"" + target + "\", whose folder does not exist";
                return false;
            }
            return true;
        }
        std::string text(PATH_MAX, '\0');
        const ssize_t n = ::readlink(target.c_str(), text.data(), text.size());
        // A result that fills the buffer may have been cut short, so it is refused as
        // ENAMETOOLONG.
        if (n <= 0 || static_cast<std::size_t>(n) >= text.size()) {
            reason = std::strerror(n < 0 ? errno : ENAMETOOLONG);
            return false;
        }
        text.resize(static_cast<std::size_t>(n));
        // Relative link text counts from the link's own folder: "/home/u/out.dat" pointing to
        // "data/out.dat" gives "/home/u/data/out.dat".
        target = text.front() == kPathSeparator ? text : FolderOfPath(target) + text;
    }
    reason = std::strerror(ELOOP);
    return false;
}

std::string CurrentFolder() {
    std::string buffer(PATH_MAX, '\0');
    // The buffer doubles for as long as getcwd answers ERANGE; any other error gives "".
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    // The buffer keeps its full size, so it is cut at the terminating NUL.
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return WithTrailingSeparator(buffer);
}

bool SetCurrentFolder(const std::string& folder) {
    return !folder.empty() && ::chdir(folder.c_str()) == 0;
}

std::string WithTrailingSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != kPathSeparator)
        folder += kPathSeparator;
    return folder;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return WithTrailingSeparator(folder) + name;
}

bool IsAbsolutePath(std::string_view path) {
    return !path.empty() && path.front() == kPathSeparator;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    // "*.*" matches every name, even one without a dot, which MatchFrom alone would refuse.
    if (mask == "*.*" || mask == "*")
        return true;
    return MatchFrom(name, mask);
}

std::vector<std::string> ListFolder(const std::string& folder, std::string_view mask,
                                    ListKinds kinds) {
    std::vector<std::string> names;
    if (folder.empty())
        return names;
    // ListKinds is used as bit flags, so both kinds may be asked for at once.
    const bool wantFiles = (static_cast<int>(kinds) & static_cast<int>(ListKinds::Files)) != 0;
    const bool wantFolders = (static_cast<int>(kinds) & static_cast<int>(ListKinds::Folders)) != 0;
    for (const DirEntry& e : ReadFolder(folder)) {
        // Names starting with '.' are hidden and never listed.
        if (e.name.front() == '.')
            continue;
        if (e.folder ? !wantFolders : !wantFiles)
            continue;
        if (MatchesMask(e.name, mask))
            names.push_back(e.name);
    }
    return names;
}

std::string FindSibling(const std::string& path) {
    if (path.empty())
        return {};
    // An exact match wins. Otherwise only the last name is looked up ignoring case; the folder
    // must be spelled exactly.
    if (PathExists(path))
        return path;
    const std::string folder = FolderOfPath(path);
    const std::string name = FileNameOfPath(path);
    if (name.empty())
        return {};
    const std::string found = FindNameIgnoringCase(folder, name);
    return found.empty() ? std::string() : folder + found;
}

bool ResolveStoredPath(std::string_view stored, std::string& resolved,
                       const std::string& baseFolder) {
    std::string converted(stored);
    // Backslashes are turned into separators, so stored Windows-style paths resolve.
    std::replace(converted.begin(), converted.end(), '\\', kPathSeparator);
    const bool absolute = IsAbsolutePath(converted);
    const std::string base =
        absolute ? std::string(1, kPathSeparator) : WithTrailingSeparator(baseFolder);

    const std::string direct = absolute ? converted : base + converted;
    if (PathExists(direct)) {
        resolved = direct;
        return true;
    }

    // Walk the components, keeping the exact spelling where it exists and taking the
    // entry that matches ignoring case where it does not.
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splitting on separators; empty parts from "//" or from the ends are dropped.
    while (start <= converted.size()) {
        std::size_t end = converted.find(kPathSeparator, start);
        if (end == std::string::npos)
            end = converted.size();
        if (end > start)
            parts.push_back(converted.substr(start, end - start));
        start = end + 1;
    }
    const bool trailingSeparator = !converted.empty() && converted.back() == kPathSeparator;

    std::string built = base;
    bool found = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        // Once one part has no match, found stays false and the rest are appended as given, so
        // resolved still shows the attempted path. "." and ".." are never looked up.
        if (found && part != "." && part != ".." && !PathExists(built + part)) {
            const std::string match = FindNameIgnoringCase(built, part);
            if (match.empty())
                found = false;
            else
                part = match;
        }
        built += part;
        if (i + 1 < parts.size() || trailingSeparator)
            built += kPathSeparator;
    }
    // Example: "Data\\Grid.DAT" with base "/p/", where the disk holds "/p/data/grid.dat", builds
    // "/p/data/grid.dat" and returns true.
    resolved = built;
    return found && PathExists(built);
}

std::string HomeFolder() {
    // Order: a non-empty HOME, then the password entry, then "/tmp".
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

namespace {

std::string XdgFolder(const char* variable, const char* homeRelative) {
    std::string base;
    // The XDG rules ignore a relative value.
    if (const char* xdg = std::getenv(variable); xdg && xdg[0] == kPathSeparator)
        base = xdg;
    else
        base = HomeFolder() + homeRelative;
    // The vendor folder goes under the base, with a trailing separator.
    return WithTrailingSeparator(base) + std::string(kVendorFolder) + kPathSeparator;
}

}  // namespace

std::string UserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", "/.config");
}

std::string UserDataFolder() {
    return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

std::string UserCacheFolder() {
    return XdgFolder("XDG_CACHE_HOME", "/.cache");
}

std::string ExecutableFolder() {
    std::string buffer(PATH_MAX, '\0');
    // readlink writes no NUL; one byte is kept spare. When the link cannot be read, the current
    // folder stands in.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return CurrentFolder();
    buffer.resize(static_cast<std::size_t>(n));
    const std::size_t slash = buffer.rfind(kPathSeparator);
    // Cuts after the last separator, so the folder keeps its trailing '/'.
    return buffer.substr(0, slash + 1);
}

std::string ProgramFilePath(const std::string& relative) {
    // A test override wins outright, whether or not the file exists there.
    if (!g_programFilesOverride.empty())
        return JoinPath(g_programFilesOverride, relative);
    const std::string beside = ExecutableFolder() + relative;
    if (PathExists(beside))
        return beside;
    const std::string installed = JoinPath(kTarvexShareFolder, relative);
    if (PathExists(installed))
        return installed;
    // When neither place has the file, the path beside the executable is returned, so messages
    // name that place.
    return beside;
}

void SetProgramFilesFolderForTests(const std::string& folder) {
    g_programFilesOverride = folder;
}

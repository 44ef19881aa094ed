/*
 * Describes a file or folder named by a path. SetPath stores the path and an alternate folder,
 * then Resolve splits the path, tests it, its ".tab" companion and the same relative path under
 * the alternate folder, and records the winner in ResolvedPath. The date stamp is taken at
 * SetPath; the size is read lazily by Size and cached until the next SetPath. ListLine writes one
 * entry as a comma-separated record.
 */
#include "foundation/AFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "foundation/Conversions.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"

namespace {

constexpr const char* kTabExtension = ".tab";

// The ".tab" companion of `path`, whatever the case of its name; "" when there is none.
std::string FindTabCompanion(const std::string& path) {
    // The name found is checked with FileExists, so a name that is not an existing file counts as
    // no companion.
    const std::string found = FindSibling(path + kTabExtension);
    return FileExists(found) ? found : std::string();
}

std::string TwoDigits(int value) {
    char text[16];
    // Zero-padded to two digits, so 7 becomes "07" and every stamp field keeps a fixed width.
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

void AppendField(std::string& line, const std::string& text, bool quoted) {
    if (quoted)
        line += '"';
    line += text;
    if (quoted)
        line += '"';
}

}  // namespace

AFile::AFile(const std::string& name, const std::string& folder) {
    SetPath(name, folder);
}

void AFile::SetPath(const std::string& path, const std::string& altFolder) {
    Path = path;
    AltFolder = altFolder;
    // Resolve only ever sets ResolvedPath, so it must be cleared here or a find from the previous
    // path would survive.
    ResolvedPath.clear();
    Resolve();
    DateStamp = FileDateStamp(Path, true);
    // Forces the next Size call to read the new file instead of returning the old cached size.
    SizeKnown = false;
}

void AFile::Resolve() {
    SplitPath(Path, Folder, FileName, BaseName, Ext);
    IsFolder = FolderExists(Path);
    FolderFound = FolderExists(Folder);
    // Folder falls back first to AltFolder, then to the current folder: with Path "data/a.csv", no
    // folder "data/" and an existing AltFolder "/proj/", Folder becomes "/proj/".
    if (!FolderFound && !AltFolder.empty()) {
        FolderFound = FolderExists(AltFolder);
        if (FolderFound)
            Folder = AltFolder;
    }
    if (!FolderFound) {
        Folder = GetCurrentDirText();
        FolderFound = FolderExists(Folder);
    }
    FileFound = FileExists(Path);
    Drive.clear();
    if (IsFolder || FileFound)
        ResolvedPath = Path;

    // An empty path is not probed, since it would otherwise search for ".tab" alone.
    const std::string tab = Path.empty() ? std::string() : FindTabCompanion(Path);
    TabFound = !tab.empty();
    if (TabFound)
        ResolvedPath = tab;

    // Without an alternate folder the candidate would be the path under the root of the
    // file system, which is not where the caller looks; an absolute path has no place
    // under another folder.
    AltFileFound = false;
    AltTabFound = false;
    if (!AltFolder.empty() && !Path.empty() && !IsAbsolutePath(Path)) {
        const std::string candidate = JoinPath(AltFolder, Path);
        AltFileFound = FileExists(candidate);
        if (AltFileFound)
            ResolvedPath = candidate;
        const std::string altTab = FindTabCompanion(candidate);
        AltTabFound = !altTab.empty();
        if (AltTabFound)
            ResolvedPath = altTab;
    }

    FolderNoDrive = Folder;
    AnyFound = IsFolder || FileFound || TabFound || AltFileFound || AltTabFound;
}

bool AFile::HasExt(const std::string& extension) const {
    return SameText(Ext, extension);
}

std::int64_t AFile::Size() {
    if (!SizeKnown) {
        SizeCache = GetFileSize64(Path);
        SizeKnown = true;
    }
    return SizeCache;
}

AFile AFile::Sibling(const AFile& source, const std::string& extension) {
    const std::string path = SiblingPath(source, extension);
    const std::string found = FindSibling(path);
    // When no sibling is found the built path is kept, so the result still names the expected
    // file.
    return AFile(found.empty() ? path : found, "");
}

std::string AFile::SiblingPath(const AFile& source, const std::string& extension) {
    return source.Folder + source.BaseName + extension;
}

std::string AFile::ListLine(AFile file, bool lineBreak) {
    // Only Path decides the quoting; Drive, Ext, DateStamp and the size are never quoted.
    const bool quoted = file.Path.find(' ') != std::string::npos;
    std::string line;
    AppendField(line, file.Path, quoted);
    line += ',';
    line += file.Drive;
    line += ',';
    AppendField(line, file.Folder, quoted);
    line += ',';
    AppendField(line, file.FileName, quoted);
    line += ',';
    AppendField(line, file.BaseName, quoted);
    line += ',';
    line += file.Ext;
    line += ',';
    line += file.DateStamp;
    line += ',';
    // Size runs on the by-value copy, so the caller's AFile does not keep the size read here.
    line += std::to_string(file.Size());
    if (lineBreak)
        line += kCrLf;
    return line;
}

void SplitPath(const std::string& path, std::string& folder, std::string& fileName,
               std::string& baseName, std::string& ext) {
    // Example: "/a/b.tar.gz" gives folder "/a/", file name "b.tar.gz", base name "b.tar" and
    // extension ".gz"; ".bashrc" gives an empty base name and extension ".bashrc".
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos) {
        folder.clear();
        fileName = path;
    } else {
        folder = path.substr(0, separator + 1);
        fileName = path.substr(separator + 1);
    }
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        baseName.clear();
        ext.clear();
    } else {
        baseName = fileName.substr(0, dot);
        ext = fileName.substr(dot);
    }
}

std::string GetCurrentDirPath() {
    std::string folder = CurrentFolder();
    // Only a folder longer than one character loses its trailing separator, so the root "/" stays
    // whole.
    if (folder.size() > 1)
        folder.pop_back();
    return folder;
}

std::string GetCurrentDirText() {
    return CurrentFolder();
}

std::string FileDateStamp(const std::string& path, bool withSeconds) {
    // The stamp exists only for a file that can be opened for reading.
    if (!FileExists(path))
        return {};
    // Non-blocking, so that a pipe or device named by a path never stalls the caller.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::time_t written = 0;
    const bool known = FileModificationTime(path, written);
    ::close(fd);
    std::tm local{};
    if (!known || !::localtime_r(&written, &local))
        return {};
    // The time is kept at the two-second resolution the stamps were always made with.
    local.tm_sec &= ~1;
    char year[16];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets here and below.
    std::snprintf(year, sizeof year, "%04d", local.tm_year + 1900);
    std::string stamp = year;
    stamp += TwoDigits(local.tm_mon + 1) + TwoDigits(local.tm_mday) + "_" +
             TwoDigits(local.tm_hour) + TwoDigits(local.tm_min);
    if (withSeconds)
        stamp += TwoDigits(local.tm_sec);
    return stamp;
}

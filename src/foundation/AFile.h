#pragma once

#include <cstdint>
#include <string>

// A reference to a file or folder named by a path: the path taken apart, whether it, its
// ".tab" companion or the same path under an alternate folder exists, the path that was
// found, the file's date stamp and its size, read once.
//
// There are no drive letters here: `Drive` is always empty and `FolderNoDrive` equals
// `Folder`. Paths split at '/' and also at '\\', so that paths read from files written on
// Windows come apart the same way. The ".tab" companions are found whatever the case of
// their name.
class AFile {
  public:
    AFile() = default;
    AFile(const std::string& name, const std::string& folder);

    // Sets the path and the alternate folder, forgets the found path and the size, then
    // resolves and stamps.
    void SetPath(const std::string& path, const std::string& altFolder);
    // Takes `Path` apart and looks for it. `ResolvedPath` is not cleared first, so a later
    // find overwrites an earlier one: alternate ".tab", alternate file, ".tab" companion,
    // the path itself.
    void Resolve();
    // `Ext` equals `extension` (given with its dot) ignoring case.
    bool HasExt(const std::string& extension) const;
    // The size of the file `Path`, read on the first call after SetPath and kept; 0 when
    // the file cannot be examined.
    std::int64_t Size();

    // `source`'s folder and base name with another extension, resolved and stamped.
    static AFile Sibling(const AFile& source, const std::string& extension);
    static std::string SiblingPath(const AFile& source, const std::string& extension);
    // "Path,Drive,Folder,FileName,BaseName,Ext,DateStamp,Size"; the four path texts are
    // quoted when `Path` holds a blank; CR LF appended with `lineBreak`.
    static std::string ListLine(AFile file, bool lineBreak);

    std::string Path;
    std::string Drive;
    std::string Folder;  // ends with its separator; replaced when it does not exist
    std::string FolderNoDrive;
    std::string FileName;
    std::string BaseName;
    std::string Ext;  // with its dot
    std::string AltFolder;
    std::string ResolvedPath;
    bool IsFolder = false;
    bool FileFound = false;
    bool FolderFound = false;
    bool TabFound = false;
    bool AltFileFound = false;
    bool AltTabFound = false;
    bool AnyFound = false;
    std::string DateStamp;
    std::int64_t SizeCache = 0;
    bool SizeKnown = false;
};

// Takes a path apart: the folder up to and including the last separator ('/' or '\\'; ""
// without one), the file name after it, and the name split at its last dot into base name
// and extension (dot included). A name without a dot has an empty base name and extension.
void SplitPath(const std::string& path, std::string& folder, std::string& fileName,
               std::string& baseName, std::string& ext);

// The current folder without a trailing separator ("/" for the root).
std::string GetCurrentDirPath();
// The current folder with its trailing separator.
std::string GetCurrentDirText();

// The file's last-write time in local time, truncated to even seconds, as
// "yyyymmdd_hhnnss" (withSeconds) or "yyyymmdd_hhnn"; "" when the file cannot be opened.
std::string FileDateStamp(const std::string& path, bool withSeconds);

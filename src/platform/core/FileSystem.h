#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// Questions to the file system, answered the way the rest of the program expects: folder
// texts end with '/', listings come back in a stable order, and names the program looks up
// beside another file (companions, siblings) are found whatever their case.

inline constexpr char kPathSeparator = '/';

bool FileExists(const std::string& path);    // an existing entry that is not a folder
bool FolderExists(const std::string& path);  // an existing folder
bool PathExists(const std::string& path);    // either
// Anything at the name itself, a link included even when it leads nowhere: the question to
// ask before writing a name the program makes, where a link counts as taken.
bool EntryExists(const std::string& path);

// Size in bytes (all 64 bits); -1 when the file cannot be examined.
std::int64_t FileSize64(const std::string& path);
// Last-write time; false when the file cannot be examined.
bool FileModificationTime(const std::string& path, std::time_t& time);
// A text that changes whenever the entry at `path` is written, replaced or turned into
// another kind (file, folder, pipe); "" when there is no entry to examine.
std::string EntryStamp(const std::string& path);

// The current folder, ending with '/'; "" when it cannot be determined (removed folder).
std::string CurrentFolder();
bool SetCurrentFolder(const std::string& folder);

// `folder` with a '/' appended unless it already ends with one ("" stays "").
std::string WithTrailingSeparator(std::string folder);
// `folder` joined with `name`, with exactly the separator `folder` lacks.
std::string JoinPath(const std::string& folder, const std::string& name);
bool IsAbsolutePath(std::string_view path);
// The folder part of `path` up to and including its last '/'; "" for a bare name.
std::string FolderOfPath(const std::string& path);
// The name part of `path` after its last '/'; the whole text for a bare name.
std::string FileNameOfPath(const std::string& path);

// The file a save to `path` replaces: `path` itself unless it is a symbolic link, else the
// name at the end of its chain of links, each relative link read from the folder of the
// link that holds it. Saves write through a link, as editors do, so that a file kept
// elsewhere and linked into place stays linked. A link that names a missing file gives that
// file when its folder exists. False with `reason` when the chain is too long or a link
// names a file in a missing folder.
bool ResolveWriteTarget(const std::string& path, std::string& target, std::string& reason);

// Wildcard match of a file name ignoring case: '*' any run, '?' one character. "*.*"
// matches every name, dotted or not, as masks written for Windows users expect.
bool MatchesMask(std::string_view name, std::string_view mask);

enum class ListKinds { Files = 1, Folders = 2, FilesAndFolders = 3 };

// Names (not paths) of the entries of `folder` that match `mask`, hidden entries (names
// starting with '.') and "."/".." left out, ordered by name ignoring case with byte order
// breaking ties. A missing folder gives an empty list.
std::vector<std::string> ListFolder(const std::string& folder, std::string_view mask,
                                    ListKinds kinds = ListKinds::FilesAndFolders);

// The file a program looks for beside another: `path` itself when it exists, else the
// entry of the same folder whose name equals the name part ignoring case (the first in
// listing order when several do); "" when there is none.
std::string FindSibling(const std::string& path);

// Turns a path stored in a data file (possibly written on Windows, '\\' separators, any
// case) into a path on this machine: '\\' becomes '/', and when that path does not exist
// each component is matched ignoring case. Relative paths are taken from `baseFolder`
// ("" = the current folder). True when the result exists; `resolved` always gets the best
// spelling found (the converted text where nothing matched).
bool ResolveStoredPath(std::string_view stored, std::string& resolved,
                       const std::string& baseFolder = "");

// The user's home folder ($HOME, else the account's entry), without a trailing '/'.
std::string HomeFolder();
// The user's settings, data and cache folders by the XDG base-directory rules
// ($XDG_CONFIG_HOME, $XDG_DATA_HOME, $XDG_CACHE_HOME when absolute, else ~/.config,
// ~/.local/share and ~/.cache), each followed by the program family's own folder,
// kVendorFolder, and ending with '/'.
inline constexpr std::string_view kVendorFolder = "Zandrel";
std::string UserConfigFolder();
std::string UserDataFolder();
std::string UserCacheFolder();

// The folder of the running executable, ending with '/'.
std::string ExecutableFolder();
// A file or folder shipped with the program ("lut", ...): beside the executable, else in the
// installed share folder; the path beside the executable when neither exists. Tests point
// the lookup at a folder of their own with SetProgramFilesFolderForTests ("" restores the default).
std::string ProgramFilePath(const std::string& relative);
void SetProgramFilesFolderForTests(const std::string& folder);

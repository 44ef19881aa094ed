#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/NameOrigin.h"

class AtomicFile;

// The tag of the second name an old file is kept under while its set is replaced
// ("survey.dat.old<letters>").
inline constexpr std::string_view kKeptTag = ".old";

// Files that belong together (a data file and its definition, the files of a MapInfo table)
// are replaced together or not at all: a definition beside data it does not describe
// misreads every record.

// A set of files replaced as one. Each new file is written under a temporary name in its
// own folder through an AtomicFile, and so by its rules (links the name resolves to written
// through, permissions kept, pipes and devices refused). Commit first keeps every old file
// under a second name (a hard link, or, where the file system has none, the old file itself
// renamed aside), then moves the new files into place. When any step fails, every old file
// goes back to its name, a file that had none is removed again, and Error says what failed;
// an old file is never removed unless the whole set is in place.
// Every file is written out and every old one kept before the first move, and the moves
// follow one another with nothing between them: a kill (or a power cut) leaves a set half
// new and half old only between two renames, and what it leaves is found again by
// FindStoppedReplacement (LeftoverFiles.h).
class FileSetReplacement {
  public:
    FileSetReplacement();
    // What was not committed is dropped; the files of the set stay as they were.
    ~FileSetReplacement();
    FileSetReplacement(const FileSetReplacement&) = delete;
    FileSetReplacement& operator=(const FileSetReplacement&) = delete;

    // `contents` as the new file of `path`; false with Error set when it cannot be written.
    // `origin` says whose name `path` is (see NameOrigin).
    bool Write(const std::string& path, std::string_view contents,
               NameOrigin origin = NameOrigin::User);
    // The bytes of the file `source` as the new file of `path`.
    bool Copy(const std::string& path, const std::string& source,
              NameOrigin origin = NameOrigin::User);
    // `path`, a file of the old set that the new set does not have, goes away with the
    // commit (a link there is removed, not the file it names).
    void Remove(const std::string& path);
    // Moves the set into place; false with Error set, the old files then as they were.
    bool Commit();
    // "Cannot ... "<path>": <reason>".
    const std::string& Error() const { return m_error; }

  private:
    struct Entry;
    bool Stage(const std::string& path, NameOrigin origin,
               const std::function<bool(AtomicFile&)>& fill);
    bool KeepOld(Entry& entry);
    void PutBack(std::size_t placed);
    void Fail(const std::string& error);

    std::vector<Entry> m_entries;
    std::string m_error;
};

// The steps of a replacement that the file system can refuse. Tests make one fail on demand
// (no real file system refuses a link or a rename at will): the fault is asked before each
// step with the file it concerns and answers the errno the step fails with, 0 to let it be.
enum class FileSetStep {
    KeepLink,       // the second name of an old file, made with link()
    MoveAside,      // the old file renamed aside where no link can be made
    MoveIntoPlace,  // the new file renamed over the final name
    PutBack,        // an old file renamed back after a failure
};
using FileSetFault = std::function<int(FileSetStep step, const std::string& target)>;
// An empty function lets every step run.
void SetFileSetFaultForTests(FileSetFault fault);

struct FileToWrite {
    std::string path;
    std::string_view contents;
    NameOrigin origin = NameOrigin::User;
};

// The files written as one FileSetReplacement. False with `error` naming the file and the
// reason.
bool WriteFilesTogether(const std::vector<FileToWrite>& files, std::string& error);

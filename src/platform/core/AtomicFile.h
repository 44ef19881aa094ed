#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/NameOrigin.h"

// What a program gives a new file before the umask takes its share (open(2), fopen "w"):
// read and write for all.
inline constexpr mode_t kNewFileMode = 0666;

// The one place where the program replaces a file. The new contents go to a temporary file
// in the folder of the file they replace, created afresh under a name nobody can guess and
// never through a link, and are moved over the final name only by Commit, so that a failed
// or abandoned write leaves whatever was there before and a link planted beside the file
// never redirects the write.
// A name of the user's that is a symbolic link is written through: the file it names is
// replaced in its own folder and the link stays (a link at a name of the program's is
// replaced itself, see NameOrigin). A replaced file keeps its permissions, a new one gets
// the usual 0666 less the umask, and a pipe or a device is never replaced.
// The first failure is kept with its reason (strerror); later writes do nothing.
class AtomicFile {
  public:
    explicit AtomicFile(std::string path, NameOrigin origin = NameOrigin::User);
    // An uncommitted temporary file is removed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts the temporary file. With `extend`, it starts as a copy of the existing file,
    // so that an append to it is committed as a whole too.
    bool Open(bool extend = false);
    bool Write(std::string_view bytes);
    // Writes everything out to the disk and closes the temporary file, which then waits for
    // Commit; files that must be replaced together are all finished before any is committed.
    bool Finish();
    // Finishes the file when that is still to do and moves it into place.
    bool Commit();
    // Drops the temporary file; the final name is left as it was.
    void Abandon();

    bool IsOpen() const { return m_file != nullptr; }
    // The name as given, which messages show.
    const std::string& Path() const { return m_path; }
    // The file that is replaced, known once Open succeeded: Path with its links followed
    // for a name the user chose, Path itself for one the program made.
    const std::string& Target() const { return m_target; }
    // "Cannot ... file "<path>": <reason>" after a failure.
    const std::string& Error() const { return m_error; }
    // The reason alone, for messages of their own ("No such file or directory").
    const std::string& Reason() const { return m_reason; }

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    bool Fail(const char* what, int error);
    bool FailWith(const std::string& error, const std::string& reason);

    std::string m_path;
    NameOrigin m_origin;
    std::string m_target;
    std::string m_temp;  // the temporary file on disk, "" when there is none
    std::unique_ptr<std::FILE, Closer> m_file;
    std::string m_error;
    std::string m_reason;
};

// The tag of a temporary file's name ("survey.dat.tmp<letters>"), and the number of random
// letters after a tag: a save stopped part-way is known by such names (see LeftoverFiles.h).
inline constexpr std::string_view kTemporaryTag = ".tmp";
inline constexpr std::size_t kUniqueLetters = 12;

// Tries `make` on fresh names in the folder of `path` ("<name><tag><random letters>") until
// it succeeds or fails for another reason than the name being taken (EEXIST). Returns the
// name it succeeded with, or "" with errno set. `make` must create the name exclusively
// (O_EXCL, link, mkdir), so that nothing already there is ever used.
std::string CreateUniqueBeside(const std::string& path, std::string_view tag,
                               const std::function<bool(const std::string&)>& make);

// The random part of those names. Tests set a source of their own to plant something at
// the very names a save will try; nullptr restores the random one.
using NameLetterSource = std::string (*)();
void SetNameLetterSourceForTests(NameLetterSource source);

// Keeping a replaced file's permissions (fchmod) fails only on file systems that keep none,
// so tests make it fail on demand: the fault answers the errno it fails with, 0 to let it
// run; nullptr restores the real call.
using KeepModeFault = int (*)();
void SetKeepModeFaultForTests(KeepModeFault fault);

// A folder only this user may enter, made beside `path` for a library that writes files by
// name (a workbook, a table set): whatever it creates there cannot be reached through a link
// someone else planted. Removed with all it holds when the object goes.
class PrivateFolder {
  public:
    explicit PrivateFolder(const std::string& besidePath);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    // With a trailing '/'; "" when the folder could not be made (`Reason` says why).
    const std::string& Path() const { return m_path; }
    const std::string& Reason() const { return m_reason; }

  private:
    std::string m_path;
    std::string m_reason;
};

// Appends the bytes of the open `source` to `out`; false with errno set by the failed read.
bool CopyStream(std::FILE* source, AtomicFile& out);

// `source`'s bytes written over `target` through an AtomicFile; false with `error` set.
bool CopyFileAtomic(const std::string& source, const std::string& target, std::string& error,
                    NameOrigin targetOrigin = NameOrigin::User);

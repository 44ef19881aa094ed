#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// A file written in pieces under a temporary name in its own folder and moved over its
// final name only by Commit, so that a failed or abandoned write leaves whatever was there
// before. A replaced file keeps its permissions, and a pipe or a device is never replaced.
// The first failure is kept with its reason (strerror); later writes do nothing.
class AtomicFile {
  public:
    explicit AtomicFile(std::string path);
    // An uncommitted temporary file is removed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts the temporary file. With `extend`, it starts as a copy of the existing file,
    // so that an append to it is committed as a whole too.
    bool Open(bool extend = false);
    bool Write(std::string_view bytes);
    // Writes everything out to the disk and moves the file into place.
    bool Commit();
    // Drops the temporary file; the final name is left as it was.
    void Abandon();

    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Path() const { return m_path; }
    // "Cannot ... file "<path>": <reason>" after a failure.
    const std::string& Error() const { return m_error; }

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    bool Fail(const char* what, int error);

    std::string m_path;
    std::string m_temp;
    std::unique_ptr<std::FILE, Closer> m_file;
    std::string m_error;
};

// The temporary name a file is written under before it replaces `path`: in the same
// folder, so that the final rename never crosses file systems.
std::string TemporaryPathFor(const std::string& path);
// Moves the finished `temp` over `path`; on failure `temp` is removed and `error` set.
bool ReplaceWithTemporary(const std::string& temp, const std::string& path, std::string& error);

// `source`'s bytes written over `target` through an AtomicFile; false with `error` set.
bool CopyFileAtomic(const std::string& source, const std::string& target, std::string& error);

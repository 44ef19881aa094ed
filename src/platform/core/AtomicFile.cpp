#include "platform/core/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr mode_t kPermissionBits = 07777;
// Copies go through a buffer of this size: large enough that the calls per block cost
// nothing next to the disk, small enough to be no burden beside a large table.
constexpr std::size_t kCopyBlockBytes = std::size_t{1} << 20;

// Appends the bytes of the open `source` to `out`; false with errno set by the failed read.
bool CopyStream(std::FILE* source, AtomicFile& out) {
    std::vector<char> block(kCopyBlockBytes);
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), source);
        if (got > 0 && !out.Write(std::string_view(block.data(), got)))
            return false;
        if (got < block.size())
            return std::ferror(source) == 0;
    }
}

}  // namespace

std::string TemporaryPathFor(const std::string& path) {
    return path + ".tmp" + std::to_string(::getpid());
}

bool ReplaceWithTemporary(const std::string& temp, const std::string& path, std::string& error) {
    if (std::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    error = "Cannot replace file \"" + path + "\": " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
}

AtomicFile::AtomicFile(std::string path)
    : m_path(std::move(path)), m_temp(TemporaryPathFor(m_path)) {}

AtomicFile::~AtomicFile() {
    Abandon();
}

bool AtomicFile::Fail(const char* what, int error) {
    if (m_error.empty())
        m_error = std::string(what) + " \"" + m_path + "\": " + std::strerror(error ? error : EIO);
    return false;
}

bool AtomicFile::Open(bool extend) {
    Abandon();
    m_error.clear();
    // The rename would put a plain file in the place of a pipe or a device.
    struct stat existing {};
    const bool exists = ::stat(m_path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        m_error = "Cannot write \"" + m_path + "\": it is not a regular file";
        return false;
    }
    m_file.reset(std::fopen(m_temp.c_str(), "wb"));
    if (!m_file)
        return Fail("Cannot create file", errno);
    // A replaced file keeps who may read and write it.
    if (exists)
        ::fchmod(fileno(m_file.get()), existing.st_mode & kPermissionBits);
    if (extend && exists) {
        std::unique_ptr<std::FILE, Closer> old(std::fopen(m_path.c_str(), "rb"));
        if (!old || !CopyStream(old.get(), *this)) {
            if (m_error.empty())
                Fail("Cannot read file", errno);
            Abandon();
            return false;
        }
    }
    return true;
}

bool AtomicFile::Write(std::string_view bytes) {
    if (!m_file || !m_error.empty())
        return false;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size())
        return Fail("Cannot write file", errno);
    return true;
}

bool AtomicFile::Commit() {
    if (!m_file) {
        if (m_error.empty())
            m_error = "Cannot write file \"" + m_path + "\": it was not opened";
        return false;
    }
    if (m_error.empty()) {
        errno = 0;
        if (std::fflush(m_file.get()) != 0 || ::fsync(fileno(m_file.get())) != 0)
            Fail("Cannot write file", errno);
    }
    errno = 0;
    if (std::fclose(m_file.release()) != 0)
        Fail("Cannot write file", errno);
    if (!m_error.empty()) {
        std::remove(m_temp.c_str());
        return false;
    }
    return ReplaceWithTemporary(m_temp, m_path, m_error);
}

void AtomicFile::Abandon() {
    if (!m_file)
        return;
    m_file.reset();
    std::remove(m_temp.c_str());
}

bool CopyFileAtomic(const std::string& source, const std::string& target, std::string& error) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(source.c_str(), "rb"),
                                                          &std::fclose);
    if (!in) {
        error = "Cannot read file \"" + source + "\": " + std::strerror(errno);
        return false;
    }
    AtomicFile out(target);
    if (!out.Open() || !CopyStream(in.get(), out)) {
        error = out.Error().empty()
                    ? "Cannot read file \"" + source + "\": " + std::strerror(errno ? errno : EIO)
                    : out.Error();
        return false;
    }
    if (!out.Commit()) {
        error = out.Error();
        return false;
    }
    return true;
}

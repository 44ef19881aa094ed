#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "platform/core/FileSystem.h"

namespace {

constexpr mode_t kPermissionBits = 07777;
// Copies go through a buffer of this size: large enough that the calls per block cost
// nothing next to the disk, small enough to be no burden beside a large table.
constexpr std::size_t kCopyBlockBytes = std::size_t{1} << 20;
// Random letters in a temporary name: 62^12 names, more than anyone can plant.
constexpr std::size_t kRandomLetters = kUniqueLetters;
// Names tried before giving up: only a folder filled on purpose takes more than one.
constexpr int kNameTries = 100;

NameLetterSource g_nameLetters = nullptr;
KeepModeFault g_keepModeFault = nullptr;
// Why Finish or Commit could do nothing.
constexpr const char* kNotOpened = "it was not opened";

// fchmod(2), unless a test makes it fail with the errno its fault gives.
bool KeepMode(int fd, mode_t mode) {
    if (g_keepModeFault) {
        if (const int error = g_keepModeFault()) {
            errno = error;
            return false;
        }
    }
    return ::fchmod(fd, mode) == 0;
}

std::string RandomLetters() {
    if (g_nameLetters)
        return g_nameLetters();
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string letters(kRandomLetters, ' ');
    for (char& c : letters)
        c = kLetters[pick(source)];
    return letters;
}

}  // namespace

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

void SetNameLetterSourceForTests(NameLetterSource source) {
    g_nameLetters = source;
}

void SetKeepModeFaultForTests(KeepModeFault fault) {
    g_keepModeFault = fault;
}

std::string CreateUniqueBeside(const std::string& path, std::string_view tag,
                               const std::function<bool(const std::string&)>& make) {
    const std::string folder = FolderOfPath(path);
    std::string name = path.substr(folder.size());
    // A long name is shortened so that the temporary one still fits the file system's limit.
    const std::size_t room = NAME_MAX - tag.size() - kRandomLetters;
    if (name.size() > room)
        name.resize(room);
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string candidate = folder + name + std::string(tag) + RandomLetters();
        errno = 0;
        if (make(candidate))
            return candidate;
        if (errno != EEXIST)
            return {};
    }
    errno = EEXIST;
    return {};
}

PrivateFolder::PrivateFolder(const std::string& besidePath) {
    const std::string folder = CreateUniqueBeside(
        besidePath, kTemporaryTag,
        [](const std::string& name) { return ::mkdir(name.c_str(), 0700) == 0; });
    if (folder.empty())
        m_reason = std::strerror(errno ? errno : EIO);
    else
        m_path = folder + kPathSeparator;
}

PrivateFolder::~PrivateFolder() {
    if (m_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

AtomicFile::AtomicFile(std::string path, NameOrigin origin)
    : m_path(std::move(path)), m_origin(origin) {}

AtomicFile::~AtomicFile() {
    Abandon();
}

bool AtomicFile::FailWith(const std::string& error, const std::string& reason) {
    if (m_error.empty()) {
        m_error = error;
        m_reason = reason;
    }
    return false;
}

bool AtomicFile::Fail(const char* what, int error) {
    const std::string reason = std::strerror(error ? error : EIO);
    return FailWith(std::string(what) + " \"" + m_path + "\": " + reason, reason);
}

bool AtomicFile::Open(bool extend) {
    Abandon();
    m_error.clear();
    m_reason.clear();
    const bool followLinks = m_origin == NameOrigin::User;
    m_target = m_path;
    if (std::string reason; followLinks && !ResolveWriteTarget(m_path, m_target, reason))
        return FailWith("Cannot write \"" + m_path + "\": " + reason, reason);
    // The rename would put a plain file in the place of a pipe or a device. A link at a name
    // the program made is no file of the user's: it is replaced as if nothing were there.
    struct stat existing {};
    bool exists = (followLinks ? ::stat(m_target.c_str(), &existing)
                               : ::lstat(m_target.c_str(), &existing)) == 0;
    if (exists && !followLinks && S_ISLNK(existing.st_mode))
        exists = false;
    if (exists && !S_ISREG(existing.st_mode))
        return FailWith("Cannot write \"" + m_path + "\": it is not a regular file",
                        "it is not a regular file");
    int fd = -1;
    m_temp = CreateUniqueBeside(m_target, kTemporaryTag, [&fd](const std::string& name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    kNewFileMode);
        return fd >= 0;
    });
    if (m_temp.empty())
        return Fail("Cannot create file", errno);
    m_file.reset(::fdopen(fd, "wb"));
    if (!m_file) {
        const int error = errno;
        ::close(fd);
        Abandon();
        return Fail("Cannot create file", error);
    }
    // A replaced file keeps who may read and write it; one that cannot is not put in its
    // place, since it would open the file to others or shut its owner out.
    if (exists && !KeepMode(fd, existing.st_mode & kPermissionBits)) {
        const int error = errno;
        Abandon();
        return Fail("Cannot keep the permissions of file", error);
    }
    if (extend && exists) {
        // Read without following a link that took the name's place since it was looked at.
        const int oldFd = ::open(m_target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        std::unique_ptr<std::FILE, Closer> old(oldFd >= 0 ? ::fdopen(oldFd, "rb") : nullptr);
        if (oldFd >= 0 && !old)
            ::close(oldFd);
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

bool AtomicFile::Finish() {
    if (!m_file) {
        FailWith("Cannot write file \"" + m_path + "\": " + kNotOpened, kNotOpened);
        Abandon();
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
        Abandon();
        return false;
    }
    return true;
}

bool AtomicFile::Commit() {
    if (m_file && !Finish())
        return false;
    if (m_temp.empty() || !m_error.empty()) {
        FailWith("Cannot write file \"" + m_path + "\": " + kNotOpened, kNotOpened);
        Abandon();
        return false;
    }
    if (std::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        Abandon();
        return FailWith("Cannot replace file \"" + m_path + "\": " + reason, reason);
    }
    m_temp.clear();
    return true;
}

void AtomicFile::Abandon() {
    m_file.reset();
    if (m_temp.empty())
        return;
    std::remove(m_temp.c_str());
    m_temp.clear();
}

bool CopyFileAtomic(const std::string& source, const std::string& target, std::string& error,
                    NameOrigin targetOrigin) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(source.c_str(), "rb"),
                                                          &std::fclose);
    if (!in) {
        error = "Cannot read file \"" + source + "\": " + std::strerror(errno);
        return false;
    }
    AtomicFile out(target, targetOrigin);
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

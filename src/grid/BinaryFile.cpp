/*
 * Opens a file for reading, checks through fstat that it is a regular file, and keeps its
 * descriptor and size, or a reason the user can read when it could not be opened. ReadAt fills a
 * caller's buffer with pread in a loop of chunks. Each chunk is capped by kMaxChunk. Every failure
 * goes through Fail, which stores the reason under a lock, so reads on several threads can share
 * one object. SwapByteOrder then turns the read cells around where a file's byte order differs
 * from the host's.
 */
#include "grid/BinaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// Stays below the largest single read(2) Linux performs.
constexpr std::int64_t kMaxChunk = std::int64_t{1} << 30;

// Directories, pipes, devices and sockets are named; any other type gets the bare phrase.
std::string NotRegularReason(mode_t mode) {
    const char* kind = S_ISDIR(mode)                    ? " (a folder)"
                       : S_ISFIFO(mode)                 ? " (a pipe)"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? " (a device)"
                       : S_ISSOCK(mode)                 ? " (a socket)"
                                                        : "";
    return std::string("not a regular file") + kind;
}

}  // namespace

BinaryFile::BinaryFile(const std::string& path) {
    // Non-blocking, so that a pipe or device under a grid's name cannot hang the program
    // before it is seen not to be a regular file.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        m_error = std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        m_error = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        m_error = NotRegularReason(info.st_mode);
    // An fstat failure and a type that is not a regular file both end here. Resetting the
    // descriptor to -1 keeps IsOpen false and Size at -1.
    if (!m_error.empty()) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_size = static_cast<std::int64_t>(info.st_size);
}

BinaryFile::~BinaryFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool BinaryFile::ReadAt(std::int64_t offset, void* buffer, std::int64_t count) const {
    if (m_fd < 0 || offset < 0 || count < 0) {
        Fail("the file is not open");
        return false;
    }
    auto* out = static_cast<char*>(buffer);
    while (count > 0) {
        const auto chunk = static_cast<std::size_t>(std::min(count, kMaxChunk));
        // pread takes its own offset and leaves the descriptor's file position alone, so threads
        // reading distinct blocks through one descriptor do not disturb each other.
        const ssize_t got = ::pread(m_fd, out, chunk, static_cast<off_t>(offset));
        // A read interrupted by a signal is retried at the same offset.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            Fail(std::strerror(errno));
            return false;
        }
        // Byte number traced: a read of 50 bytes at offset 100 that got 20 before the end holds
        // offset 120 and count 30, so the message names byte 150.
        if (got == 0) {
            Fail("the file ends before byte " + std::to_string(offset + count));
            return false;
        }
        out += got;
        offset += got;
        count -= got;
    }
    return true;
}

// Several threads' reads may fail at once, so each reason is stored under the lock.
void BinaryFile::Fail(std::string reason) const {
    const std::lock_guard<std::mutex> lock(m_errorLock);
    m_error = std::move(reason);
}

void SwapByteOrder(void* data, std::int64_t elements, int elementSize) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    for (std::int64_t i = 0; i < elements; ++i) {
        std::uint8_t* e = bytes + i * elementSize;
        std::reverse(e, e + elementSize);
    }
}

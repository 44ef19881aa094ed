#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/core/ByteOrder.h"

// Grid cells and headers are read with the host's byte order and turned around where a
// file says otherwise.

// A file opened for reading whole blocks at 64-bit offsets. A block of any size is read
// in a loop of large reads (one read call moves at most about 2 GB on Linux).
class BinaryFile {
  public:
    explicit BinaryFile(const std::string& path);
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // -1 when not open.
    std::int64_t Size() const { return m_size; }
    // Exactly `count` bytes from `offset`; false on any error or shortfall. Several threads
    // may read distinct blocks at once.
    bool ReadAt(std::int64_t offset, void* buffer, std::int64_t count) const;
    // Why the file did not open or the last read failed, as a user reads it ("Permission
    // denied", "not a regular file (a pipe)"); read it once the reads are done.
    const std::string& Error() const { return m_error; }

  private:
    int m_fd = -1;
    std::int64_t m_size = -1;
    void Fail(std::string reason) const;
    mutable std::mutex m_errorLock;
    mutable std::string m_error;
};

// Reverses the bytes of each `elementSize`-byte element of a block in place.
void SwapByteOrder(void* data, std::int64_t elements, int elementSize);

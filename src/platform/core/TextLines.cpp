#include "platform/core/TextLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/LargePages.h"
#include "platform/core/Utf8.h"

std::string_view StripUtf8Bom(std::string_view data) {
    if (data.starts_with(kUtf8Bom))
        data.remove_prefix(kUtf8Bom.size());
    return data;
}

Utf16Decoding DecodeUtf16Text(std::string_view data, std::string& utf8, std::string& problem) {
    // Surrogate ranges and the first plane past them (The Unicode Standard, section 3.9).
    constexpr char32_t kHighFirst = 0xD800;
    constexpr char32_t kLowFirst = 0xDC00;
    constexpr char32_t kLowLast = 0xDFFF;
    constexpr char32_t kFirstSupplementary = 0x10000;
    constexpr std::size_t kUnitBytes = 2;
    if (data.starts_with(kUtf32LeBom) || data.starts_with(kUtf32BeBom)) {
        problem = "its text is UTF-32, which is not read.";
        return Utf16Decoding::Undecodable;
    }
    const bool little = data.starts_with(kUtf16LeBom);
    if (!little && !data.starts_with(kUtf16BeBom))
        return Utf16Decoding::NotUtf16;
    const std::string_view units = data.substr(kUtf16LeBom.size());
    if (units.size() % kUnitBytes != 0) {
        problem = "its UTF-16 text ends in half a character.";
        return Utf16Decoding::Undecodable;
    }
    auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(units[i]);
        const auto b = static_cast<unsigned char>(units[i + 1]);
        return static_cast<char32_t>(little ? a | (b << 8) : (a << 8) | b);
    };
    utf8.clear();
    utf8.reserve(units.size() / kUnitBytes);
    for (std::size_t i = 0; i < units.size(); i += kUnitBytes) {
        char32_t c = unitAt(i);
        if (c >= kHighFirst && c <= kLowLast) {
            const std::size_t next = i + kUnitBytes;
            const char32_t low = next < units.size() ? unitAt(next) : 0;
            if (c >= kLowFirst || low < kLowFirst || low > kLowLast) {
                problem = "its UTF-16 text holds a broken character at byte " +
                          std::to_string(i + kUtf16LeBom.size()) + ".";
                utf8.clear();
                return Utf16Decoding::Undecodable;
            }
            c = kFirstSupplementary + ((c - kHighFirst) << 10) + (low - kLowFirst);
            i = next;
        }
        AppendUtf8(utf8, c);
    }
    return Utf16Decoding::Decoded;
}

std::string CrLfLines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8 + kCrLf.size());
    for (const char ch : text) {
        if (ch == '\n')
            out += kCrLf;
        else
            out += ch;
    }
    out += kCrLf;
    return out;
}

std::vector<std::string> SplitLines(std::string_view data) {
    std::vector<std::string> lines;
    ForEachLine(data, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

bool IsReadableFile(const std::string& path, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = std::string("Cannot open file \"") + path + "\": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = std::string("Cannot read \"") + path + "\": it is not a regular file";
        return false;
    }
    return true;
}

namespace {

// Files at least this large are read by several threads at once: on a fresh buffer most of
// a read's time goes to the kernel giving the buffer its pages, which threads share out.
constexpr std::size_t kParallelReadBytes = std::size_t{16} << 20;
// Each thread reads at least this much.
constexpr std::size_t kBytesPerReader = std::size_t{8} << 20;

// Reads bytes `from` to `to` of the open file into `data + from`; what was read, less than
// asked when the file ends first; -1 when a read fails.
long long ReadRange(int fd, char* data, std::size_t from, std::size_t to) {
    std::size_t at = from;
    while (at < to) {
        const ssize_t got = ::pread(fd, data + at, to - at, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        at += static_cast<std::size_t>(got);
    }
    return static_cast<long long>(at - from);
}

// Reads a regular file in one pass into the memory `reserve(size)` gives for the size the
// file has when opened, or for its first `limit` bytes; `used` is what was read (less when
// the file shrank meanwhile), `fileSize` the file's whole size.
template <typename Reserve>
bool ReadSizedFile(const std::string& path, Reserve reserve, std::size_t& used, std::string& error,
                   std::size_t limit = SIZE_MAX, std::uint64_t* fileSize = nullptr) {
    used = 0;
    if (!IsReadableFile(path, error))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("Cannot open file \"") + path + "\": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    const std::size_t size =
        ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    if (fileSize)
        *fileSize = size;
    const std::size_t expected = std::min(size, limit);
    char* data = reserve(expected);
    const std::size_t readers =
        expected < kParallelReadBytes
            ? 1
            : std::clamp<std::size_t>(expected / kBytesPerReader, 1,
                                      std::max(1u, std::thread::hardware_concurrency()));
    const auto start = [&](std::size_t r) { return expected * r / readers; };
    std::vector<long long> got(readers, 0);
    {
        std::vector<std::jthread> threads;
        std::size_t r = 1;
        try {
            for (; r < readers; ++r)
                threads.emplace_back(
                    [&, r] { got[r] = ReadRange(fd, data, start(r), start(r + 1)); });
        } catch (const std::system_error&) {
            // Out of threads: the ranges not started are read here.
        }
        got[0] = ReadRange(fd, data, start(0), start(1));
        for (; r < readers; ++r)
            got[r] = ReadRange(fd, data, start(r), start(r + 1));
    }
    ::close(fd);
    bool failed = false;
    bool whole = true;
    for (std::size_t r = 0; r < readers; ++r) {
        failed = failed || got[r] < 0;
        // A file that shrank meanwhile gives what was read up to its first short range.
        if (whole && got[r] >= 0)
            used += static_cast<std::size_t>(got[r]);
        whole = whole && got[r] >= 0 && start(r) + static_cast<std::size_t>(got[r]) == start(r + 1);
    }
    if (failed) {
        error = std::string("Cannot read file \"") + path + "\"";
        used = 0;
        return false;
    }
    return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& contents, std::string& error) {
    std::size_t used = 0;
    const bool read = ReadSizedFile(
        path,
        [&](std::size_t size) {
            contents.resize(size);
            return contents.data();
        },
        used, error);
    contents.resize(used);
    return read;
}

bool ReadWholeFile(const std::string& path, FileBuffer& buffer, std::string& error) {
    std::size_t used = 0;
    const bool read = ReadSizedFile(
        path,
        [&](std::size_t size) {
            buffer.data = std::make_unique_for_overwrite<char[]>(size);
            // Before the read touches it: a large file then lands on large pages.
            PreferLargePages(buffer.data.get(), static_cast<std::int64_t>(size));
            return buffer.data.get();
        },
        used, error);
    if (!read)
        buffer = FileBuffer();
    buffer.size = used;
    return read;
}

bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& text,
                   std::uint64_t& fileSize, std::string& error) {
    std::size_t used = 0;
    fileSize = 0;
    const bool read = ReadSizedFile(
        path,
        [&](std::size_t size) {
            text.resize(size);
            return text.data();
        },
        used, error, maxBytes, &fileSize);
    text.resize(used);
    if (!read || used >= fileSize)
        return read;
    if (const std::size_t lastBreak = text.find_last_of("\r\n"); lastBreak != std::string::npos) {
        text.resize(lastBreak + 1);
        return true;
    }
    // One long line: cut before a UTF-8 character the limit split.
    text.resize(Utf8CutBefore(text, text.size()));
    return true;
}

bool WriteFileAtomic(const std::string& path, std::initializer_list<std::string_view> parts,
                     std::string& error, NameOrigin origin) {
    AtomicFile file(path, origin);
    if (file.Open()) {
        for (const std::string_view part : parts)
            file.Write(part);
        if (file.Commit())
            return true;
    }
    error = file.Error();
    return false;
}

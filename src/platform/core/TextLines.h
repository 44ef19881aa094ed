#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AtomicFile.h"

// How the program reads and writes text files, in one place. Reading accepts CR LF, LF
// and CR and never leaves a CR in a line; writing ends every line with CR LF so that files
// stay byte-identical to those the Windows program wrote.

inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A UTF-8 byte-order mark at the start of `data` is dropped.
std::string_view StripUtf8Bom(std::string_view data);

inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
// The UTF-32 marks; the little-endian one starts with the UTF-16 little-endian mark.
inline constexpr std::string_view kUtf32LeBom("\xFF\xFE\0\0", 4);
inline constexpr std::string_view kUtf32BeBom("\0\0\xFE\xFF", 4);

enum class Utf16Decoding {
    NotUtf16,     // no UTF-16 byte-order mark: the bytes are the text
    Decoded,      // `utf8` holds the text
    Undecodable,  // `problem` says why
};

// Text that starts with a UTF-16 byte-order mark (little- or big-endian), as UTF-8, the
// program's form of any text beyond ASCII. A UTF-32 mark of either byte order, an odd byte
// count or a surrogate without its pair makes the text undecodable.
Utf16Decoding DecodeUtf16Text(std::string_view data, std::string& utf8, std::string& problem);

// The index of the first `c` in `text` at or after `from`, or text.size(). A few bytes are
// looked at one by one first, which beats the library's search when the byte is near (a
// short line, a short cell); the library searches the rest many bytes a step.
inline std::size_t FindByte(std::string_view text, std::size_t from, char c) {
    constexpr std::size_t kNearBytes = 16;
    const std::size_t near = std::min(text.size(), from + kNearBytes);
    for (; from < near; ++from)
        if (text[from] == c)
            return from;
    if (from >= text.size())
        return text.size();
    const void* found = std::memchr(text.data() + from, c, text.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                 : text.size();
}

// Calls `sink(line)` for every line of `data`; a line break at the very end adds no empty
// line, and empty data gives no line.
template <typename Sink>
void ForEachLine(std::string_view data, Sink&& sink) {
    const std::size_t n = data.size();
    // The next LF and the next CR at or after a position, each searched for again only once
    // a line has passed it, so that no byte is looked at twice for either.
    std::size_t start = 0;
    std::size_t lf = FindByte(data, 0, '\n');
    std::size_t cr = FindByte(data, 0, '\r');
    while (start < n) {
        if (lf < start)
            lf = FindByte(data, start, '\n');
        if (cr < start)
            cr = FindByte(data, start, '\r');
        const std::size_t end = std::min(lf, cr);
        if (end == n) {
            sink(data.substr(start));
            return;
        }
        sink(data.substr(start, end - start));
        start = end + (data[end] == '\r' && end + 1 < n && data[end + 1] == '\n' ? 2 : 1);
    }
}

std::vector<std::string> SplitLines(std::string_view data);

// Text whose lines are separated by '\n' as it goes to disk: every line, the last one too,
// ending in CR LF.
std::string CrLfLines(std::string_view text);

// True when `path` is a regular file; otherwise false with `error` set. Readers ask first,
// because opening a pipe or a device could block the program or never reach an end.
bool IsReadableFile(const std::string& path, std::string& error);

// A whole file's bytes, read without first clearing the memory they go to.
struct FileBuffer {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

// Reads a whole regular file in one read sized from the file, so that a large file costs
// no regrowth copies; false with `error` set when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& contents, std::string& error);
bool ReadWholeFile(const std::string& path, FileBuffer& buffer, std::string& error);

// The start of a regular file, for showing: all of it when it has at most `maxBytes`, else
// its first `maxBytes` cut after the last line break in them (one line longer than that is
// cut before the character the limit splits). `fileSize` is the whole file's size, so the
// text is cut exactly when it is shorter. False with `error` set when it cannot be read.
bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& text,
                   std::uint64_t& fileSize, std::string& error);

// Writes `parts`, one after the other, to `path` through a temporary file and a rename, so
// that a failed write never leaves a half-written file behind; a replaced file keeps its
// permissions, and a pipe or a device is never replaced. False with `error` set on
// failure. Large binary files are written from their own buffers, without a joined copy.
// `origin` says whose name `path` is (see NameOrigin): a link at a name the program made
// is replaced, never written through.
bool WriteFileAtomic(const std::string& path, std::initializer_list<std::string_view> parts,
                     std::string& error, NameOrigin origin = NameOrigin::User);
inline bool WriteWholeFileAtomic(const std::string& path, std::string_view contents,
                                 std::string& error, NameOrigin origin = NameOrigin::User) {
    return WriteFileAtomic(path, {contents}, error, origin);
}

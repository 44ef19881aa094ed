#include "foundation/TableTextChecks.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/core/FileSystem.h"
#include "platform/core/MemoryInfo.h"

namespace {

// How much of a file's text is searched for a NUL byte, which no text holds: a binary file
// (raw cells, a database, random bytes) shows one long before this.
constexpr std::size_t kBinaryProbeBytes = 64 * 1024;

bool HoldsNulNearStart(std::string_view text) {
    return text.substr(0, std::min(text.size(), kBinaryProbeBytes)).find('\0') !=
           std::string_view::npos;
}

// Whether the start of `text` is binary data holding no NUL byte (big-endian 16-bit cells
// hold none): more than one byte in kControlShareDivisor is a control character that text
// never holds (tab, line feed, form feed and carriage return are text; escape, for coloured
// logs, and vertical tab, for line breaks inside cells, are left out too). Cells whose high
// byte is printable (decimetre elevations of 10,000 to 30,000) make printable text half the
// time, but their low byte is a control character one time in ten; no real text file holds
// one at all. Bytes of 127 and above tell nothing: Windows-1251, Windows-1252 and ISO-8859
// text is full of bytes above 127, as binary numbers are, and DEL stands in text tables
// (typed or pasted into cells) that must load again once the program has saved them.
bool MostlyNoText(std::string_view text) {
    constexpr unsigned kFirstPrintable = 0x20;
    constexpr unsigned kVerticalTab = 0x0B;
    constexpr unsigned kFormFeed = 0x0C;
    constexpr unsigned kEscape = 0x1B;
    constexpr std::size_t kControlShareDivisor = 64;
    const std::string_view probe = text.substr(0, std::min(text.size(), kBinaryProbeBytes));
    std::size_t controls = 0;
    for (const char ch : probe) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < kFirstPrintable)
            controls += c != '\t' && c != '\n' && c != '\r' && c != kFormFeed &&
                        c != kVerticalTab && c != kEscape;
    }
    // A few such bytes prove nothing: a stray one in a text file. A short file needs fewer:
    // a raw grid of 240 bytes (120 16-bit cells) holds ten.
    constexpr std::size_t kFewestControls = 4;
    constexpr std::size_t kLeastControls = 32;
    const std::size_t least =
        std::clamp(probe.size() / kControlShareDivisor, kFewestControls, kLeastControls);
    return controls >= least && controls * kControlShareDivisor > probe.size();
}

}  // namespace

std::string NotTableText(std::string_view text) {
    if (HoldsNulNearStart(text))
        return "its text holds NUL bytes, so it cannot be decoded (a binary file, or UTF-16 "
               "without a byte-order mark?).";
    if (MostlyNoText(text))
        return "its first bytes are mostly control characters and bytes that make no text, so "
               "it is a binary file, not a table.";
    return {};
}

namespace {

// The line breaks of a text, which may come in pieces: lines end at LF, CR LF or a lone CR,
// and whichever break is the more common counts them.
class LineCounter {
  public:
    void Add(std::string_view piece) {
        m_lf += static_cast<std::uint64_t>(std::count(piece.begin(), piece.end(), '\n'));
        m_cr += static_cast<std::uint64_t>(std::count(piece.begin(), piece.end(), '\r'));
        if (!piece.empty())
            m_last = piece.back();
        m_bytes += piece.size();
    }
    std::uint64_t Lines() const {
        const bool endsInBreak = m_last == '\n' || m_last == '\r';
        return std::max(m_lf, m_cr) + (m_bytes == 0 || endsInBreak ? 0 : 1);
    }

  private:
    std::uint64_t m_lf = 0;
    std::uint64_t m_cr = 0;
    std::uint64_t m_bytes = 0;
    char m_last = 0;
};

std::string MemoryRefusalText(const std::string& path, std::uint64_t lines, std::uint64_t needed,
                              std::uint64_t available) {
    constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
    return "The file \"" + path + "\" is not loaded: its " + std::to_string(lines) +
           " rows need at least " + std::to_string((needed + kMegabyte - 1) / kMegabyte) +
           " MB of memory, and " + std::to_string(available / kMegabyte) + " MB are available.";
}

}  // namespace

std::string TableMemoryRefusal(const std::string& path, std::string_view text,
                               std::uint64_t bytesPerLine) {
    const std::optional<std::uint64_t> available = AvailableMemoryBytes();
    if (!available)
        return {};
    // No text has more lines than bytes and one: when even that many fit, counting the
    // breaks (two passes over a large file) tells nothing.
    if ((static_cast<std::uint64_t>(text.size()) + 1) * bytesPerLine <= *available)
        return {};
    LineCounter counter;
    counter.Add(text);
    const std::uint64_t lines = counter.Lines();
    const std::uint64_t needed = lines * bytesPerLine;
    if (needed <= *available)
        return {};
    return MemoryRefusalText(path, lines, needed, *available);
}

std::string FileMemoryRefusal(const std::string& path, std::uint64_t bytesPerLine) {
    const std::optional<std::uint64_t> available = AvailableMemoryBytes();
    const std::int64_t size = FileSize64(path);
    if (!available || size < 0)
        return {};
    const auto bytes = static_cast<std::uint64_t>(size);
    if (bytes + (bytes + 1) * bytesPerLine <= *available)
        return {};
    // Counted in pieces: the whole file is what may not fit.
    constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(path.c_str(), "rb"),
                                                          &std::fclose);
    if (!in)
        return {};
    const std::unique_ptr<char[]> piece(new char[kPieceBytes]);
    LineCounter counter;
    while (const std::size_t got = std::fread(piece.get(), 1, kPieceBytes, in.get()))
        counter.Add(std::string_view(piece.get(), got));
    const std::uint64_t lines = counter.Lines();
    const std::uint64_t needed = bytes + lines * bytesPerLine;
    if (needed <= *available)
        return {};
    return MemoryRefusalText(path, lines, needed, *available);
}

std::string TooWideRefusal(const std::string& path, std::size_t columns, std::size_t limit,
                           bool moreThan) {
    return "The file \"" + path + "\" is not loaded: it has " + (moreThan ? "more than " : "") +
           std::to_string(columns) + " columns, more than the " + std::to_string(limit) +
           " a table may have.";
}

/*
 * Splits a table file's text into lines and keeps each line as an offset-length entry into that
 * one text, with the list edits a table's raw lines need. SplitPieces cuts the text at line
 * starts, counts each piece's lines on worker threads, turns the counts into each piece's first
 * index, then fills one list in a second threaded pass. A line that is not a view into the file's
 * text, or that overflows an entry's fields, is kept as a view in m_elsewhere. Every new text goes
 * into the shared pool first, so the views stay valid while that pool lives.
 */
#include "foundation/TableLines.h"

#include <algorithm>

#include "foundation/StringGridHelpers_Parallel.h"
#include "foundation/Workers.h"
#include "platform/core/LargePages.h"
#include "platform/core/TextLines.h"

namespace {

// Whether a line starts at `i`: right after a LF, or after a CR that no LF follows (a CR LF
// is one break, so the line starts after its LF).
bool IsLineStart(std::string_view text, std::size_t i) {
    // Both ends of the text count as line starts, so the search for a piece's end always stops by
    // the text's end.
    if (i == 0 || i >= text.size())
        return true;
    const char before = text[i - 1];
    return before == '\n' || (before == '\r' && text[i] != '\n');
}

// The lines of `text` as ForEachLine gives them, each as `make(line)`, appended to `lines`.
template <typename Line, typename Make>
void SplitPieces(std::string_view text, std::size_t pieceBytes, std::vector<Line>& lines,
                 Make make) {
    // Pieces end at line starts, so each piece splits into whole lines, exactly those the
    // whole text gives there.
    std::vector<std::size_t> starts = {0};
    const std::size_t step = std::max<std::size_t>(pieceBytes, 1);
    // For "ab\r\ncd\n" with pieceBytes 3: the scan tries 3 (a CR LF's middle), moves on to 4, then
    // reaches 7, so starts is {0, 4, 7} and there are two pieces.
    while (starts.back() < text.size()) {
        std::size_t at = std::min(starts.back() + step, text.size());
        while (!IsLineStart(text, at))
            ++at;
        starts.push_back(at);
    }
    const std::size_t pieces = starts.size() - 1;
    std::vector<std::size_t> firstLine(pieces + 1, 0);
    const auto piece = [&](std::size_t p) {
        return text.substr(starts[p], starts[p + 1] - starts[p]);
    };
    // At least one worker even for an empty text, which then makes a single empty call and adds no
    // lines.
    const std::size_t workers = std::min(HardwareThreads(), std::max<std::size_t>(pieces, 1));
    // Lines are counted first, so that each piece then writes its own part of one list.
    grid_parallel::ForEachBlock(pieces, workers, [&](std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to; ++p) {
            std::size_t count = 0;
            ForEachLine(piece(p), [&count](std::string_view) { ++count; });
            // firstLine[p + 1] holds piece p's count for now. The running sum below turns it into
            // each piece's first index: with base 0 and counts 3 and 2, firstLine becomes {0, 3,
            // 5}.
            firstLine[p + 1] = count;
        }
    });
    const std::size_t base = lines.size();
    firstLine[0] = base;
    for (std::size_t p = 0; p < pieces; ++p)
        firstLine[p + 1] += firstLine[p];
    lines.reserve(firstLine[pieces]);
    PreferLargePagesFor(lines);
    // Sized up front so that each thread writes only its own range of indices and never changes
    // the vector's size.
    lines.resize(firstLine[pieces]);
    grid_parallel::ForEachBlock(pieces, workers, [&](std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to; ++p) {
            std::size_t at = firstLine[p];
            ForEachLine(piece(p), [&](std::string_view line) { lines[at++] = make(line); });
        }
    });
}

}  // namespace

void SplitLinesInPieces(std::string_view text, std::size_t pieceBytes,
                        std::vector<std::string_view>& lines) {
    SplitPieces(text, pieceBytes, lines, [](std::string_view line) { return line; });
}

TableLines::LineRef TableLines::Ref(std::string_view line) {
    const auto at = reinterpret_cast<std::uintptr_t>(line.data());
    const auto text = reinterpret_cast<std::uintptr_t>(m_text);
    // Only a view lying wholly inside the file's text, with an offset and length that fit the
    // fields, is stored as a position. m_text is null until a text is taken over, so every line is
    // then kept elsewhere.
    if (m_text && at >= text && at - text + line.size() <= m_textSize && at - text <= kMaxOffset &&
        line.size() < kElsewhere)
        return LineRef{at - text, line.size()};
    // The index into m_elsewhere takes the offset field's place.
    m_elsewhere.push_back(line);
    return LineRef{m_elsewhere.size() - 1, kElsewhere};
}

std::string_view TableLines::BreakAfter(int index) const {
    if (index < 0 || index >= Count() || m_lines[index].length == kElsewhere)
        return "\n";
    const std::size_t end = m_lines[index].offset + m_lines[index].length;
    // A line split from the text ends at its break or at the text's end. The byte after it tells
    // which break it was.
    if (end >= m_textSize || m_text[end] == '\n')
        return "\n";
    if (m_text[end] != '\r')
        return "\n";
    // A CR alone, or a CR at the very end, is reported as "\r".
    return end + 1 < m_textSize && m_text[end + 1] == '\n' ? "\r\n" : "\r";
}

void TableLines::SetString(int index, std::string_view text) {
    if (index < 0 || index >= Count())
        return;
    m_lines[index] = Keep(text);
}

int TableLines::Add(std::string_view text) {
    m_lines.push_back(Keep(text));
    return Count() - 1;
}

void TableLines::Insert(int index, std::string_view text) {
    index = std::clamp(index, 0, Count());
    m_lines.insert(m_lines.begin() + index, Keep(text));
}

void TableLines::Delete(int index) {
    if (index < 0 || index >= Count())
        return;
    m_lines.erase(m_lines.begin() + index);
}

void TableLines::DeleteRange(int first, int count) {
    first = std::clamp(first, 0, Count());
    count = std::clamp(count, 0, Count() - first);
    m_lines.erase(m_lines.begin() + first, m_lines.begin() + first + count);
}

void TableLines::DeleteMarked(const std::vector<char>& drop) {
    std::size_t kept = 0;
    // Lines past the end of `drop` are kept. Kept lines keep their order.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i < drop.size() && drop[i])
            continue;
        m_lines[kept++] = m_lines[i];
    }
    m_lines.resize(kept);
}

void TableLines::Reorder(const std::vector<int>& order) {
    std::vector<LineRef> lines(order.size());
    // One empty entry is shared by every slot whose index is out of range. A line left out of
    // `order` keeps its text in the pool.
    const LineRef empty = Keep(std::string_view());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int from = order[k];
        lines[k] = from >= 0 && static_cast<std::size_t>(from) < m_lines.size()
                       ? m_lines[static_cast<std::size_t>(from)]
                       : empty;
    }
    m_lines = std::move(lines);
}

void TableLines::Clear() {
    m_lines.clear();
    m_elsewhere.clear();
    m_text = nullptr;
    m_textSize = 0;
    // Rows made from the old lines keep the old pool alive through their own link.
    m_pool = std::make_shared<TextPool>();
}

std::string TableLines::Text() const {
    // Sized in a first pass, so the output is allocated once.
    std::size_t total = 0;
    for (const LineRef line : m_lines)
        total += View(line).size() + kCrLf.size();
    std::string out;
    out.reserve(total);
    for (const LineRef line : m_lines) {
        out.append(View(line));
        out.append(kCrLf);
    }
    return out;
}

void TableLines::SetText(std::string_view text) {
    Clear();
    // The text is copied into the pool so that the lines are views into it and get position
    // entries. No byte-order mark is dropped here, and the split runs on the calling thread.
    const std::string_view kept = m_pool->Keep(std::string(text));
    m_text = kept.data();
    m_textSize = kept.size();
    ForEachLine(kept, [this](std::string_view line) { m_lines.push_back(Ref(line)); });
}

void TableLines::AdoptFileText(std::string text) {
    Clear();
    SplitFileText(m_pool->Keep(std::move(text)));
}

void TableLines::AdoptFileText(FileBuffer buffer) {
    Clear();
    SplitFileText(m_pool->Keep(std::move(buffer.data), buffer.size));
}

void TableLines::SplitFileText(std::string_view text) {
    text = StripUtf8Bom(text);
    // Must be set before the split, because the per-line lambda measures offsets from m_text.
    m_text = text.data();
    m_textSize = text.size();
    // Lines too long for an entry's length are rare: marked on the threads, and given their
    // place in m_elsewhere after, where their ends are found again as ForEachLine finds them.
    SplitPieces(text, kLinePieceBytes, m_lines, [this](std::string_view line) {
        const auto offset = static_cast<std::uint64_t>(line.data() - m_text);
        return line.size() < kElsewhere && offset <= kMaxOffset ? LineRef{offset, line.size()}
                                                                : LineRef{offset, kElsewhere};
    });
    // The threads cannot add to the shared m_elsewhere, so marked lines are moved there here, one
    // at a time. The line's end is the first CR or LF after its start, or the text's end.
    for (LineRef& line : m_lines) {
        if (line.length != kElsewhere)
            continue;
        const std::string_view rest = text.substr(line.offset);
        m_elsewhere.push_back(rest.substr(0, std::min(rest.find_first_of("\r\n"), rest.size())));
        line = LineRef{m_elsewhere.size() - 1, kElsewhere};
    }
}

void TableLines::Assign(const TStringList& list) {
    Clear();
    // m_text is null after Clear, so every item becomes an m_elsewhere entry.
    m_lines.reserve(static_cast<std::size_t>(list.Count()));
    for (const TStringList::Item& item : list)
        m_lines.push_back(Keep(item.text));
}

TStringList TableLines::ToList() const {
    TStringList list;
    list.Reserve(Count());
    for (const LineRef line : m_lines)
        list.Add(std::string(View(line)));
    return list;
}

Status TableLines::LoadFromFile(const std::string& path) {
    FileBuffer buffer;
    std::string error;
    if (!ReadWholeFile(path, buffer, error)) {
        // A failed read leaves the lines empty, not the old ones.
        Clear();
        return Status::Fail(error);
    }
    AdoptFileText(std::move(buffer));
    return Status::Ok();
}

Status TableLines::SaveToFile(const std::string& path) const {
    std::string error;
    // The whole output is built in memory before it is written.
    if (!WriteWholeFileAtomic(path, Text(), error))
        return Status::Fail(error);
    return Status::Ok();
}

#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Status.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextLines.h"

// The lines of `text` as ForEachLine gives them (breaks at CR LF, LF or CR, no empty line
// after a final break), appended to `lines`. The text is cut into pieces of about
// `pieceBytes` at line starts, each split on a thread of its own.
void SplitLinesInPieces(std::string_view text, std::size_t pieceBytes,
                        std::vector<std::string_view>& lines);
// Pieces of a file's text split on threads of their own.
inline constexpr std::size_t kLinePieceBytes = std::size_t{4} << 20;

// An append-only store of texts whose addresses never change, so that the lines and cells
// of a table can be views into it. A table file is kept as one text; edits add new texts.
class TextPool {
  public:
    std::string_view Keep(std::string text) {
        m_texts.push_back(std::move(text));
        return m_texts.back();
    }
    std::string_view Keep(std::unique_ptr<char[]> data, std::size_t size) {
        m_buffers.push_back(std::move(data));
        return std::string_view(m_buffers.back().get(), size);
    }

  private:
    std::deque<std::string> m_texts;
    std::vector<std::unique_ptr<char[]>> m_buffers;
};

// The lines of a table file, with the list operations a table's raw lines need. The whole
// file stays one text and each line is an offset and a length into it, eight bytes, so
// millions of lines cost little beside their text; a line set or added later is kept in the
// same pool. Views handed out stay valid as long as the pool lives, which the table's rows
// share (see TableRows).
class TableLines {
  public:
    TableLines() : m_pool(std::make_shared<TextPool>()) {}

    int Count() const { return static_cast<int>(m_lines.size()); }
    bool Empty() const { return m_lines.empty(); }
    std::string_view operator[](int index) const { return View(m_lines[index]); }
    std::string Strings(int index) const { return std::string((*this)[index]); }

    void SetString(int index, std::string_view text);
    int Add(std::string_view text);
    void Insert(int index, std::string_view text);
    void Delete(int index);
    // Removes `count` lines from `first` on.
    void DeleteRange(int first, int count);
    // Removes every line whose entry in `drop` is non-zero, in one pass.
    void DeleteMarked(const std::vector<char>& drop);
    // Line k becomes the line that was at order[k], or an empty line where order[k] is -1;
    // lines left out are dropped.
    void Reorder(const std::vector<int>& order);
    void Clear();
    void Reserve(int count) { m_lines.reserve(static_cast<std::size_t>(count)); }

    // Keeps the lines for which `remove(line)` is false, in order.
    template <typename Predicate>
    void RemoveIf(Predicate remove) {
        std::erase_if(m_lines, [&](LineRef line) { return remove(View(line)); });
    }

    // The line break that followed line `index` in the file's text ("\r\n", "\n" or "\r"),
    // for a cell that spans lines to keep the file's own; "\n" for a line set or added since
    // and for a last line without a break.
    std::string_view BreakAfter(int index) const;

    // Every line followed by CR LF.
    std::string Text() const;
    // Splits at CR LF, LF or CR; no empty line after a final line break.
    void SetText(std::string_view text);
    // Takes over a whole file's text: a UTF-8 byte-order mark is dropped, then SetText.
    void AdoptFileText(std::string text);
    void AdoptFileText(FileBuffer buffer);

    void Assign(const TStringList& list);
    TStringList ToList() const;

    Status LoadFromFile(const std::string& path);
    // Every line followed by CR LF, written atomically.
    Status SaveToFile(const std::string& path) const;

    const std::shared_ptr<TextPool>& Pool() const { return m_pool; }

  private:
    // A line: `length` bytes at `offset` of the file's text, or, with kElsewhere as its
    // length, the line at index `offset` of m_elsewhere: a line set or added since, or one
    // too long for the field.
    struct LineRef {
        std::uint64_t offset : 40;
        std::uint64_t length : 24;
    };
    static constexpr std::uint64_t kElsewhere = (std::uint64_t{1} << 24) - 1;
    static constexpr std::uint64_t kMaxOffset = (std::uint64_t{1} << 40) - 1;

  public:
    // What one line's entry takes.
    static constexpr std::size_t kBytesPerLine = sizeof(LineRef);

  private:
    std::string_view View(LineRef line) const {
        if (line.length == kElsewhere)
            return m_elsewhere[line.offset];
        return std::string_view(m_text + line.offset, line.length);
    }
    // The entry of a line of the file's text (a view into it) or of any other text.
    LineRef Ref(std::string_view line);
    LineRef Keep(std::string_view text) { return Ref(m_pool->Keep(std::string(text))); }
    void SplitFileText(std::string_view text);

    std::shared_ptr<TextPool> m_pool;
    // The text the lines were split from; null before any.
    const char* m_text = nullptr;
    std::size_t m_textSize = 0;
    std::vector<std::string_view> m_elsewhere;
    std::vector<LineRef> m_lines;
};

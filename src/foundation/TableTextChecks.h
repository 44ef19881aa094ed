#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The checks every load of a file as a table makes before it builds any rows, whichever way
// it loads (the table itself, or the file read straight into the spreadsheet).

// Why the start of a file's text is no table: "" when it may be one, else the reason a
// refusal gives ("its text holds NUL bytes, ..."). Raw cells and other binary data are told
// from text by NUL and control bytes alone, so that text in any encoding (UTF-8, decoded
// UTF-16, any 8-bit code page) is text.
std::string NotTableText(std::string_view text);

// The message refusing the file at `path` when the rows of `text` cannot fit in the memory
// available, each line costing at least `bytesPerLine` beside the text, which is held
// already; "" when they fit or nothing is known of the memory.
std::string TableMemoryRefusal(const std::string& path, std::string_view text,
                               std::uint64_t bytesPerLine);

// The same refusal made before the file is read, for a load that would hold its bytes beside
// its rows: the file's size and its rows must fit together. The breaks are counted by reading
// the file in pieces, and only when its size alone leaves a doubt.
std::string FileMemoryRefusal(const std::string& path, std::uint64_t bytesPerLine);

// The message refusing the file at `path` for having more than `limit` columns: `columns`
// of them, or more than that when only part of its widest line was seen.
std::string TooWideRefusal(const std::string& path, std::size_t columns, std::size_t limit,
                           bool moreThan = false);

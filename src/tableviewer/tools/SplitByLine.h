#pragma once

#include <string>
#include <vector>

#include "foundation/MyFile.h"
#include "platform/core/Status.h"
#include "tableviewer/tools/ToolFiles.h"

// Records of one line per run: a file is a run of consecutive data lines with the same line
// value (ignoring case). The tools named for 100 records keep those numbered 0 to 100 of each
// run, 101 in all.
inline constexpr int kRecordsPerLineLimit = 101;

struct SplitByLineOptions {
    std::string path;  // the table's file, read again line by line
    SplitRule rule;    // the table's own delimiting, so field k is grid column k
    int lineColumn = -1;
    int headerLines = 0;  // lines above the first data line
    bool dropLineField = false;
    bool append = false;              // add to existing files, header only into new ones
    bool limitRecords = false;        // at most kRecordsPerLineLimit records per run
    std::string outputFolder;         // ending with '/'
    std::vector<std::string> inputs;  // files never written over
};

// One file per run of line values: "<value>_<file name>" in the output folder, with the
// header block first; without append an existing name becomes "<value>_<n>_<file name>", n
// counting the clashes of the whole command. The value is cleaned to a file-name part; an
// empty one gives "_<file name>". `written` gets each file opened, in order.
Status SplitFileByLine(const SplitByLineOptions& options, std::vector<std::string>* written);

// The file with at most kRecordsPerLineLimit records per run, to
// "<base>_100recPerLine<ext>" in the output folder.
Status SaveRecordsPerLine(const SplitByLineOptions& options, std::string* written);

// The first `count` lines of the file's header, empty ones dropped, joined, trimmed of blanks
// and line breaks at both ends, plus one line break (nothing at all when no text is left);
// `prefix` goes before each line and, with `dropField` >= 0, each line loses that field.
std::string HeaderBlock(MyFile& file, int count, int dropField, const std::string& prefix);

// Line ends as the input has them: the header block (or any text of our own) with each line
// feed written as the file's first line end, and the line just read with its own line end
// (none for a last line without one).
void WriteWithFileLineEnds(ToolStream& output, const MyFile& input, std::string_view text);
void WriteLineAsRead(ToolStream& output, const MyFile& input);

#pragma once

#include <string>
#include <utility>
#include <vector>

class FileGrid;

struct BlockShredOptions {
    std::string starter = "$Rx";
    std::string headerChar = "$";
    std::string endText = " ";
    std::string strip = " m";
    // Block strings (header keys, found anywhere in a header line ignoring case) with the
    // output column each fills.
    std::vector<std::pair<std::string, std::string>> map;
};

struct BlockShredResult {
    std::vector<std::string> block;     // the CSV lines
    std::vector<std::string> comments;  // "COMM " + each line above the first block
};

// Files of keyed header blocks turned into one table: every data line prefixed with the
// current values of the header keys of the map, the first line with the column names and
// the first block's column-header line. A block ends at the end line or at an empty or blank
// line; the header lines after it start the next block, whose column-header line is skipped.
// A data line no longer than the table's column count (an empty line) is left out.
BlockShredResult ShredBlocks(const FileGrid& table, const BlockShredOptions& options);

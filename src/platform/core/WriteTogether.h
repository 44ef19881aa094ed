#pragma once

#include <string>
#include <string_view>
#include <vector>

// Files that belong together (a data file and its definition) are replaced together or not
// at all: a definition beside data it does not describe misreads every record.

struct FileToWrite {
    std::string path;
    std::string_view contents;
};

// Writes every file under a temporary name in its own folder and, only when all of them are
// written and flushed to disk, renames them into place, each through an AtomicFile and so by
// its rules (links written through, permissions kept, pipes refused). Until then the files
// of those names stay as they were; should a later rename fail, the earlier ones are put
// back. False with `error` naming the file and the reason.
bool WriteFilesTogether(const std::vector<FileToWrite>& files, std::string& error);

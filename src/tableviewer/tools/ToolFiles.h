#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Status.h"

// How the table tools name, refuse and write their output files, in one place.

// "Can't overwrite the loaded file: <path>" when `path` is one of `inputs` (the table's file,
// the definition file it was read with), compared as canonical paths; Ok otherwise.
Status RefuseInputFile(const std::string& path, const std::vector<std::string>& inputs);

// The texts of a failed write.
std::string SaveErrorText(const std::string& path, const std::string& reason);
std::string OpenErrorText(const std::string& path);
// "Unable to read input file!" with a second line naming the file, when a read error stopped
// a tool part-way through its input: a tool then writes nothing it would call complete.
Status InputReadFailure(const std::string& path);

// A whole file written at once through the atomic writer, refused onto an input. `origin`
// says whose name `path` is (see NameOrigin).
Status WriteToolFile(const std::string& path, std::string_view contents,
                     const std::vector<std::string>& inputs = {},
                     NameOrigin origin = NameOrigin::User);

// A file written line by line (split outputs) through the atomic writer: the first failure
// is kept, later writes do nothing, and Close reports it. Close moves the file into place
// only when all was written and flushed to disk; an append starts from a copy of the
// existing file. A stream that is never closed, or whose writing failed, leaves an existing
// file as it was. Failures carry the system's reason on a line of their own.
class ToolStream {
  public:
    explicit ToolStream(std::string path, NameOrigin origin = NameOrigin::User);
    Status Open(bool append);
    // The bytes as they are: lines copied with their own line ends.
    void WriteAsIs(std::string_view bytes);
    Status Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    const std::string& Path() const { return m_file.Path(); }

  private:
    AtomicFile m_file;
};

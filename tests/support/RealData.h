#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// The real third-party sample files of tests/data/real (sources and licences in its
// README.md). A test that needs one and does not find it fails with a message naming the
// file: it neither goes on to crash on what a reader makes of a missing file nor passes
// unseen.

// Thrown by RealDataPath for a missing file. GoogleTest reports an exception that leaves a
// test body as that test's failure, with this text, and goes on with the next test.
class MissingRealFile : public std::runtime_error {
  public:
    explicit MissingRealFile(const std::string& relative);
};

// The full path of `relative` inside tests/data/real. A missing file ends the running test
// at once (MissingRealFile), wherever the call stands: a table of cases, a helper that
// returns a value, an argument list.
std::string RealDataPath(const std::string& relative);
// Whether `relative` is present inside tests/data/real; records nothing.
bool RealFileExists(const std::string& relative);
// The failure text for a missing real file: its name, where it was looked for, and where to
// find where it came from.
std::string MissingRealFileMessage(const std::string& relative);

// The same stop as a GoogleTest fatal failure, for a function returning void that checks its
// files before it starts.
#define ASSERT_REAL_FILE(relative)                      \
    do {                                                \
        if (!RealFileExists(relative))                  \
            FAIL() << MissingRealFileMessage(relative); \
    } while (0)

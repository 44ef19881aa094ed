#pragma once

#include <gtest/gtest.h>

#include <string>

// The real third-party sample files of tests/data/real (sources and licences in its
// README.md). A test that needs one and does not find it fails with a message naming the
// file: it neither crashes on what the reader makes of a missing file nor passes unseen.

// The full path of `relative` inside tests/data/real. When the file is missing, the running
// test gets a (non-fatal) failure naming it; the path is returned all the same.
std::string RealDataPath(const std::string& relative);
// Whether `relative` is present inside tests/data/real; records nothing.
bool RealFileExists(const std::string& relative);
// The failure text for a missing real file: its name, where it was looked for, and where to
// find where it came from.
std::string MissingRealFileMessage(const std::string& relative);

// Stops the current test (fatal failure, in a function returning void) when the real file
// `relative` is missing; use it before anything that would dereference what the file gives.
#define ASSERT_REAL_FILE(relative)                      \
    do {                                                \
        if (!RealFileExists(relative))                  \
            FAIL() << MissingRealFileMessage(relative); \
    } while (0)

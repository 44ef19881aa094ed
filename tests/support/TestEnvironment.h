#pragma once

#include <string>

#include "RealData.h"

// What the shared test main sets up for every test: a fresh, empty current folder and a
// fresh settings folder (XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_DATA_HOME point into it),
// both removed when the test ends.

// The current folder of the running test, with a trailing '/'.
std::string TestFolder();
// Writes `contents` (bytes as given) to `name` inside the test folder; returns the path.
std::string WriteTestFile(const std::string& name, const std::string& contents);
// Reads a file's bytes ("" when missing).
std::string ReadTestFile(const std::string& path);
// The small fixture files of a test library (tests/<lib>/data/...); the folder is compiled
// into each test executable.
inline std::string FixturePath(const std::string& relative) {
    return std::string(TARVEX_TEST_DATA_DIR) + "/" + relative;
}

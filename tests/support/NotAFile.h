#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "TestEnvironment.h"

// An entry named like a data file that is none: a pipe when the name starts with "pipe",
// else a folder. Made in the test folder; returns its path.
inline std::string MakeNotAFile(std::string_view name) {
    const std::string path = TestFolder() + std::string(name);
    const int made =
        name.starts_with("pipe") ? ::mkfifo(path.c_str(), 0600) : ::mkdir(path.c_str(), 0700);
    EXPECT_EQ(made, 0) << path;
    return path;
}

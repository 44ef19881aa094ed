#pragma once

// The program's four-part version (major.minor.release.build), set in one place: the
// project() line of the top-level CMakeLists.txt.
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};

ProgramVersion GetProgramVersion();

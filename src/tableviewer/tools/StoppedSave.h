#pragma once

#include <string>

#include "platform/core/LeftoverFiles.h"

// The question put when a table is opened beside what a stopped save left: which files
// were left, which set of files is whole, and whether to put the old files back.
std::string StoppedSaveQuestion(const StoppedReplacement& stopped);

inline constexpr const char* kStoppedSaveCaption = "Save stopped part-way";

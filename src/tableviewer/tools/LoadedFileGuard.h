#pragma once

#include <string>

#include "platform/core/Status.h"

// Outputs may never replace the file the viewer has loaded: the user's data would be gone
// with no copy left. These refuse such an output with the message the viewer shows.

// A text output (or workspace) by its path: the same file, however it is spelled.
Status RefuseLoadedFile(const std::string& loaded, const std::string& output);
// A MapInfo table by the files its writer creates (and deletes first): "survey.tab" would
// remove "survey.dat".
Status RefuseLoadedFileAsTable(const std::string& loaded, const std::string& tabOutput);

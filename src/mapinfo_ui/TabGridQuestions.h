#pragma once

#include <string>

// The question a window asks while it loads a MapInfo raster table whose picture is missing:
// `question` under "Confirm Update TAB file", OK or Cancel. True on OK. A table's
// ConfirmImageUpdate takes it, so that the table itself asks nobody.
bool AskImageReferenceUpdate(const std::string& question);

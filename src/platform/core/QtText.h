#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/core/Utf8.h"

// Texts cross into Qt here and nowhere else. The program keeps 8-bit texts: a text that is
// valid UTF-8 is UTF-8, any other is Windows-1252 (data files from Windows users), so that a
// text shown and edited in a window comes back byte for byte.

QString ToQString(std::string_view text);
// The text as UTF-8 by the same rule, for files that must hold UTF-8 whatever the program
// keeps: valid UTF-8 as it stands, any other text read as Windows-1252.
std::string ToUtf8(std::string_view text);
// Back to bytes: UTF-8, or with `preferWindows1252` (the edited text came from a
// Windows-1252 text, `!IsValidUtf8(original)`) Windows-1252 when every character fits.
std::string FromQString(const QString& text, bool preferWindows1252 = false);
// Paths are native: UTF-8 on this platform.
QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);

#pragma once

// How texts go into tables created here. Those tables are "Neutral" (stored bytes are read
// back unchanged), and MapInfo on Windows fills such tables in the Windows-1252 code page.
// Texts inside the program are bytes: UTF-8 when they are valid UTF-8, else Windows-1252;
// GDAL hands out UTF-8 for every table that declares its code page.

#include <string>
#include <string_view>

// A valid UTF-8 text whose characters all exist in Windows-1252, in that code page; any
// other text unchanged (already 8-bit, or with characters Windows-1252 lacks).
std::string ToNeutralText(std::string_view text);

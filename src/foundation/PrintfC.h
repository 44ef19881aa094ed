#pragma once

#include <string>

// printf into a text under the "C" numeric rules, whatever locale the process runs in (the
// windowing library switches LC_NUMERIC to the user's locale, which would print ","). Used
// where the format itself is data, such as a column's printf format.
std::string PrintfC(const char* format, ...) __attribute__((format(printf, 1, 2)));

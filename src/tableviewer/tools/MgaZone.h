#pragma once

#include <string>

// The zone typed at the "Enter MGA Zone:" prompt: a whole number 1..60, else -1 (nothing to
// convert).
inline constexpr int kFirstUtmZone = 1;
inline constexpr int kLastUtmZone = 60;
int ParseZone(const std::string& text);

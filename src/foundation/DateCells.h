#pragma once

#include <string_view>

// A table cell read as a date with an optional time of day, as days since 30 December 1899
// (the time as the fraction). Tried in order: the system locale's short date (with an
// optional short time), "yyyy-MM-dd[ HH:mm[:ss]]" (also with "T" before the time), then
// "dd/MM/yyyy[ HH:mm[:ss]]". False, with `days` unchanged, for anything else.
bool CellToDateTime(std::string_view text, double& days);

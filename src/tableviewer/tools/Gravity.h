#pragma once

#include <string>
#include <string_view>

#include "platform/core/NameOrigin.h"
#include "platform/core/Status.h"

// Degrees, minutes and seconds as text ("-33 25 10.5", "33:25:10.5S", "12d30m") in signed
// decimal degrees: negative for a leading "-" or a leading or trailing "W" or "S" (either
// case); the first three numbers are degrees, minutes and seconds, missing ones 0. An empty
// text gives 0.
double DMSToDecimal(std::string_view text);

// "D:MM:SS.s..." with `decimals` decimals of seconds (rounded half up to a ten-thousandth
// first), 60 seconds carried into the minutes and 60 minutes into the degrees.
std::string DecimalToDMS(double degrees, int decimals);

// A latitude or longitude field written as "DDD:MM:SS...": by position when characters 4
// and 7 are one-byte separators, else from its first three numbers; unchanged with fewer.
std::string ColonDMSText(std::string_view field);

// The gravity survey file (24 fields a station, no header) with the header line, colon
// DMS fields and DecLat, DecLong, StrLatDMS and StrLongDMS added, saved to `output`. The
// file writer reports its own failure. `origin` says whose name `output` is (see NameOrigin).
bool FixGravityFile(const std::string& path, const std::string& output,
                    NameOrigin origin = NameOrigin::User);

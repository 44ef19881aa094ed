#pragma once

// Dates as the framework counts them: days since 30 December 1899 (day 0), with the time
// of day as the fraction. Years 1 to 9999 are valid.
using TDateTime = double;

// False (and `date` unchanged) for a day that does not exist or a year outside 1..9999.
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
// Throws std::runtime_error("Invalid date") where TryEncodeDate fails.
TDateTime EncodeDate(int year, int month, int day);
// False for a value outside years 1..9999 (or not a number).
bool DecodeDate(TDateTime date, int& year, int& month, int& day);
// The date part (the day the value falls on).
TDateTime DateOf(TDateTime date);

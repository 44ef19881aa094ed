#pragma once

#include <string>
#include <string_view>

// The section lines and value texts of a LAS file, one rule for the reader and the writer.

// Whether a line opens a section: its first character other than a blank or a tab is "~".
// Real files indent section lines (" ~Curve Information") as they indent the lines within.
bool IsLasSectionLine(std::string_view line);

// Whether a line opens a section whose name begins with `prefix`, compared ignoring case
// ("~C" finds "~CURVE INFORMATION" and "  ~curve"); `prefix` includes the "~".
bool IsLasSection(std::string_view line, std::string_view prefix);

// A section line from its "~" on, without the blanks before it; empty for any other line.
std::string_view LasSectionText(std::string_view line);

// Whether a value is written with a decimal comma ("123,420", "-999,25"): an optional sign,
// digits, one comma and digits, nothing else. Logs from countries that write the comma for
// the decimal point carry such values among blank-separated ones.
bool IsDecimalCommaNumber(std::string_view text);

// A decimal-comma value with its comma made a point ("123,420" gives "123.420").
std::string DecimalPointText(std::string_view text);

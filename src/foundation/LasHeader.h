#pragma once

#include <string>
#include <string_view>

class TStringList;

// The header of a LAS file, one rule for the reader and the writer: its section lines, its
// curve lines and the column names they give, its values and the data delimiter it declares.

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

// A column name in a LAS curve line ("MNEM.UNIT  :DESCRIPTION") and back again.
//
// LAS ends a mnemonic at its first dot and a unit at the first blank after it, and a line
// opening with '#' or '~' is a comment or a section. So a name is written as the mnemonic
// of the text before its last dot (the whole name when it has no dot), the unit after that
// dot (else `headerUnit`), each with the characters LAS cannot hold there turned into '_',
// and the name itself as the description. Reading takes the description as the name when
// writing it gives that line's MNEM.UNIT again, else the mnemonic, so other programs' files
// read as before and every name written here reads back unchanged.
std::string LasCurveField(std::string_view name, std::string_view headerUnit);

// A curve line as LAS divides it, "MNEM.UNIT  VALUE : DESCRIPTION": the mnemonic before the
// first dot, trimmed; the unit from that dot up to the first blank or ':', so that the API
// code written after it ("K/M3   45 350 01 00") is the value; the value up to the first ':'
// after the dot, trimmed; the description after that ':' as it stands. Parts the line lacks
// are empty.
struct LasCurveParts {
    std::string_view mnemonic;
    std::string_view unit;
    std::string_view value;
    std::string_view description;
};
LasCurveParts SplitLasCurveLine(std::string_view line);

// The column name of a curve line, as above; empty for a line without a dot.
std::string LasCurveName(std::string_view line);

// Whether a line of a curve section defines a curve, and so a column of the data. A curve line
// names its curve before a "."; a line with no mnemonic before its "." still defines one when
// a ":" follows the dot (" .OHMM : resistivity"), since its values stand in the data all the
// same. Comments ("#..."), blank lines, rulers ("-----") and captions repeating the mnemonics,
// which real files carry in the section, define none.
bool IsLasCurveLine(std::string_view line);

// The text between a LAS line's first "." (the start when there is none) and the first ":"
// after it; empty without such a ":".
std::string_view LasValueText(std::string_view line);

// The value of the header's first line with the mnemonic `key` ("WRAP. YES : ..."), trimmed;
// empty when no line has it.
std::string_view LasHeaderValue(const TStringList& header, std::string_view key);

// What the header declares between the data values (LAS 3.0's "DLM" line: "COMMA", "TAB",
// "SPACE" or "BLANK", compared ignoring case); Undeclared without such a line or value.
enum class LasDelimiter { Undeclared, Blank, Comma, Tab };
LasDelimiter DeclaredLasDelimiter(const TStringList& header);

#pragma once

#include <string>
#include <string_view>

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

// The column name of a curve line, as above; empty for a line without a dot.
std::string LasCurveName(std::string_view line);

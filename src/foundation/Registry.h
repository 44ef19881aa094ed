#pragma once

#include <string>

// The program's settings between runs, kept in the user's settings store under
// "Software\\Zandrel\\<section>" (an empty section means "Software\\Zandrel" itself).
// Booleans are the texts "True" and "False", integers decimal texts.

// Writes a text value, creating the keys on the way; failures are ignored.
void RegWriteString(const std::string& name, const std::string& value, const std::string& section);
// The text value; "" when it does not exist. Reading creates the keys on the way. A value of
// another type is reported in a message and reads as "".
std::string RegReadString(const std::string& name, const std::string& section);
// Writes a multi-string value holding the one text, creating the section when it is
// missing; failures are ignored.
void RegWriteMultiString(const std::string& name, const std::string& value,
                         const std::string& section);
// The first text of the value, whatever its type; "" when the section or the value does
// not exist. Reading creates nothing.
std::string RegReadMultiString(const std::string& name, const std::string& section);

#pragma once

#include <string>
#include <string_view>

// The one case-insensitive comparison of the program. Texts are 8-bit (Windows-1252 for
// data read from files); letters fold over ASCII and the Latin-1 letters of that code page,
// so results never depend on the process locale.

char FoldCase(char c);       // to lower case
char UpperCaseChar(char c);  // to upper case
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);

// <0, 0 or >0 like strcmp, ignoring case; ties broken by nothing (equal folds are equal).
int CompareTextIgnoreCase(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// Unsigned byte order, as the framework's ordinal comparison.
int CompareBytes(std::string_view a, std::string_view b);

// Position of `needle` in `haystack` ignoring case, or npos.
std::size_t FindIgnoreCase(std::string_view haystack, std::string_view needle,
                           std::size_t from = 0);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
// Every occurrence of `from` (ignoring case) replaced by `to`; returns the count replaced.
std::size_t ReplaceAllIgnoreCase(std::string& text, std::string_view from, std::string_view to);

#pragma once

#include <string>
#include <vector>

#include "platform/core/TStringList.h"

// The header text (.tab) the TAB writers put over a native table the library made.

// A field as the table really holds it.
struct TabHeaderField {
    std::string name;
    int type = 0;  // MapInfo field type code, an index into FieldTypeNames
    int width = 0;
    int precision = 0;
};

// "!table" ... "  Fields N" and one line per field ("    name type suffix ;"). Char fields
// carry "(w)", Decimal fields "(w, p)", or "(w,p)" without `blankAfterComma`. Tables with
// Time or DateTime fields are version 900 (the library writes them so), others 300.
TStringList TabHeaderLines(const std::vector<TabHeaderField>& fields, bool blankAfterComma);

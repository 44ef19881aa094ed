/*
 * Builds the lines of a MapInfo .tab header for a native table from a list of field descriptions.
 * TabHeaderLines writes the fixed preamble and the field count, then hands each field to
 * FieldLine, which formats its name, type name and width or precision suffix. The version line
 * depends only on whether any field is a Time or DateTime type.
 */
#include "mapinfo/TabHeader.h"

#include <algorithm>

#include "foundation/CommonDefs.h"
#include "mitab/mitab_c.h"

namespace {

std::string FieldLine(const TabHeaderField& field, bool blankAfterComma) {
    // A type code outside FieldTypeNames leaves the type name blank instead of indexing past the
    // table; the field line is still written.
    const bool known = field.type >= 0 && field.type < static_cast<int>(FieldTypeNames.size());
    std::string line = "    " + field.name + " " + (known ? FieldTypeNames[field.type] : "");
    if (field.type == kMitabChar)
        line += "(" + std::to_string(field.width) + ")";
    else if (field.type == kMitabDecimal)
        line += "(" + std::to_string(field.width) + (blankAfterComma ? ", " : ",") +
                std::to_string(field.precision) + ")";
    return line + " ;";
}

}  // namespace

TStringList TabHeaderLines(const std::vector<TabHeaderField>& fields, bool blankAfterComma) {
    const bool timeFields = std::any_of(fields.begin(), fields.end(), [](const auto& field) {
        return field.type == kMitabTime || field.type == kMitabDateTime;
    });
    TStringList lines;
    lines.Add("!table");
    lines.Add(timeFields ? "!version 900" : "!version 300");
    lines.Add("!charset Neutral");
    lines.Add("");
    lines.Add("Definition Table");
    lines.Add("  Type NATIVE Charset \"Neutral\"");
    lines.Add("  Fields " + std::to_string(fields.size()));
    for (const TabHeaderField& field : fields)
        lines.Add(FieldLine(field, blankAfterComma));
    return lines;
}

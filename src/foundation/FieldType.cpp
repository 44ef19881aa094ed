/*
 * Sets a field's name within MapInfo's length limit, and derives width and decimals from its
 * ASEG-GDF format. ParseWidthDecimals first reduces the format to digits and points, then splits
 * that at the point.
 */
#include "foundation/FieldType.h"

#include "foundation/Conversions.h"
#include "foundation/Helpers.h"

void FieldType::SetName(std::string_view text) {
    name = ReplaceBadNameChars(std::string(text));
    if (name.size() > kMaxNameLength)
        name.resize(kMaxNameLength);
}

void FieldType::SetFormat(std::string_view text) {
    format = std::string(text);
    ParseWidthDecimals(text, width, precision);
}

std::string FieldType::GetName() const {
    return ReplaceBadNameChars(name);
}

void ParseWidthDecimals(std::string_view text, int& width, int& decimals) {
    // "F12.1" is no number, so its letter is dropped and trimmed away, leaving "12.1" (12, 1).
    // "I10" leaves "10", an integer (10, 0).
    const std::string t = CleanNumberText(text, true);
    if (IsIntegerText(t)) {
        width = TextToIntDef(t, -1);
        decimals = 0;
        return;
    }
    const std::size_t dot = t.find('.');
    if (dot == std::string::npos) {
        width = -1;
        decimals = 0;
        return;
    }
    const std::string_view before = std::string_view(t).substr(0, dot);
    const std::string_view after = std::string_view(t).substr(dot + 1);
    width = IsIntegerText(before) ? TextToIntDef(before, -1) : -1;
    decimals = IsIntegerText(after) ? TextToIntDef(after, 0) : 0;
}

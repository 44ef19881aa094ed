/*
 * Converts between column names and the MNEM.UNIT part of LAS curve lines, using Cleaned to turn
 * every character that would split a mnemonic or unit into '_'. LasCurveName reverses
 * LasCurveField: it re-encodes a line's description and takes it as the name only when that gives
 * back the line's own mnemonic and unit.
 */
#include "foundation/LasCurveNames.h"

#include "foundation/Conversions.h"

namespace {

// Blanks and colons end the parts of a curve line; commas and quotes are kept out so that
// a mnemonic stays one cell of other programs' comma lists.
bool EndsAPart(char c) {
    return c == ' ' || c == '\t' || c == ':' || c == ',' || c == '"';
}

// Characters are replaced, never removed. Dots become '_' only in the mnemonic, so "A.B" as a
// mnemonic gives "A_B".
std::string Cleaned(std::string_view text, bool mnemonic) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (EndsAPart(c) || (mnemonic && c == '.') ||
            (mnemonic && i == 0 && (c == '#' || c == '~')))
            out[i] = '_';
    }
    return out;
}

}  // namespace

std::string LasCurveField(std::string_view name, std::string_view headerUnit) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return Cleaned(name, true) + "." + Cleaned(headerUnit, false);
    return Cleaned(name.substr(0, dot), true) + "." + Cleaned(name.substr(dot + 1), false);
}

std::string LasCurveName(std::string_view line) {
    const std::size_t dot = line.find('.');
    if (dot == std::string_view::npos)
        return {};
    const std::string mnemonic(Trim(line.substr(0, dot)));
    const std::size_t unitEnd = line.find_first_of(" \t:", dot + 1);
    const std::string_view unit =
        line.substr(dot + 1, unitEnd == std::string_view::npos ? unitEnd : unitEnd - dot - 1);
    const std::size_t colon = line.find(':', dot + 1);
    if (colon != std::string_view::npos) {
        const std::string_view description = line.substr(colon + 1);
        // For the line "A_B.M :A B.M" the unit is "M" and the description "A B.M", which
        // re-encodes to "A_B.M" and so is returned as the name.
        if (LasCurveField(description, unit) == mnemonic + "." + std::string(unit))
            return std::string(description);
    }
    return mnemonic;
}

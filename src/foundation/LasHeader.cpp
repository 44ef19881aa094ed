/*
 * Parses the parts of a LAS header that the reader and writer share. These are section lines, and
 * curve lines split into mnemonic, unit, value and description. They also include header values
 * looked up by mnemonic and the declared DLM delimiter. The section, split and value functions
 * return views into the text they are given, so their results live only as long as that text.
 * LasCurveName here splits its line with SplitLasCurveLine before re-encoding the description
 * through the same Cleaned rule.
 */
#include "foundation/LasHeader.h"

#include "foundation/Conversions.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextCase.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks and colons end the parts of a curve line; commas and quotes are kept out so that
// a mnemonic stays one cell of other programs' comma lists.
bool EndsAPart(char c) {
    return c == ' ' || c == '\t' || c == ':' || c == ',' || c == '"';
}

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

std::string_view LasSectionText(std::string_view line) {
    // Only blanks and tabs are skipped, so "# ~A" is not a section line.
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] != '~')
        return {};
    return line.substr(start);
}

bool IsLasSectionLine(std::string_view line) {
    return !LasSectionText(line).empty();
}

bool IsLasSection(std::string_view line, std::string_view prefix) {
    const std::string_view section = LasSectionText(line);
    // An empty section text fails first, so a line that is not a section never matches, even with
    // an empty prefix.
    return !section.empty() && StartsWithIgnoreCase(section, prefix);
}

bool IsDecimalCommaNumber(std::string_view text) {
    // The sign is dropped before the checks, so "-999,25" is judged as "999,25".
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    const std::size_t comma = text.find(',');
    // The first comma needs a digit on each side, and a second comma fails the digit loop, so
    // "1,2,3", ",5" and "5," are all rejected.
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != comma && !IsDigit(text[i]))
            return false;
    return true;
}

std::string DecimalPointText(std::string_view text) {
    std::string number(text);
    // Only the first comma changes, which is the only comma in a text that passes
    // IsDecimalCommaNumber.
    if (const std::size_t comma = number.find(','); comma != std::string::npos)
        number[comma] = '.';
    return number;
}

std::string LasCurveField(std::string_view name, std::string_view headerUnit) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return Cleaned(name, true) + "." + Cleaned(headerUnit, false);
    return Cleaned(name.substr(0, dot), true) + "." + Cleaned(name.substr(dot + 1), false);
}

LasCurveParts SplitLasCurveLine(std::string_view line) {
    LasCurveParts parts;
    const std::size_t dot = line.find('.');
    if (dot == std::string_view::npos)
        return parts;
    parts.mnemonic = Trim(line.substr(0, dot));
    const std::size_t unitEnd = line.find_first_of(" \t:", dot + 1);
    // The unit stops at a blank, tab or ':' after the dot; when none follows, npos as the length
    // takes the rest of the line.
    parts.unit =
        line.substr(dot + 1, unitEnd == std::string_view::npos ? unitEnd : unitEnd - dot - 1);
    const std::size_t colon = line.find(':', dot + 1);
    // The value starts right after the unit: "RHOB.K/M3   45 350 01 00 : Density" gives unit
    // "K/M3", value "45 350 01 00" and description " Density".
    const std::size_t valueStart = dot + 1 + parts.unit.size();
    // Because the unit stops at ':', the colon never lies before valueStart, so colon - valueStart
    // below cannot underflow. Without a ':' the rest of the line is the value.
    if (colon == std::string_view::npos) {
        parts.value = Trim(line.substr(valueStart));
        return parts;
    }
    parts.value = Trim(line.substr(valueStart, colon - valueStart));
    parts.description = line.substr(colon + 1);
    return parts;
}

std::string LasCurveName(std::string_view line) {
    const std::size_t dot = line.find('.');
    if (dot == std::string_view::npos)
        return {};
    const LasCurveParts parts = SplitLasCurveLine(line);
    const std::string mnemonic(parts.mnemonic);
    // For example "A_B.M :A B.M" gives "A B.M", while "GR.API" has no ':' and gives "GR".
    if (line.find(':', dot + 1) != std::string_view::npos &&
        LasCurveField(parts.description, parts.unit) == mnemonic + "." + std::string(parts.unit))
        return std::string(parts.description);
    return mnemonic;
}

bool IsLasCurveLine(std::string_view line) {
    // A comment is recognised only when '#' is the very first character.
    if (line.starts_with('#'))
        return false;
    const std::size_t dot = line.find('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string_view mnemonic = Trim(line.substr(0, dot));
    // A ':' before the first dot means that dot lies in free text rather than after a mnemonic;
    // "Note: see p. 4" is rejected here.
    if (mnemonic.find(':') != std::string_view::npos)
        return false;
    // A rule drawn with dots and colons among its dashes ("-----.----:-----") is no curve.
    if (line.find_first_not_of(" \t-=_*.:") == std::string_view::npos &&
        line.find_first_of("-=_*") != std::string_view::npos)
        return false;
    return !mnemonic.empty() || line.find(':', dot + 1) != std::string_view::npos;
}

// The text between a LAS line's first "." (the start when there is none) and the first ":"
// after it; empty without such a ":".
std::string_view LasValueText(std::string_view line) {
    const std::size_t dot = line.find('.');
    const std::size_t start = dot == std::string_view::npos ? 0 : dot + 1;
    const std::size_t colon = line.find(':', start);
    if (colon == std::string_view::npos)
        return {};
    return line.substr(start, colon - start);
}

// The value of the header's first line with the mnemonic `key` ("WRAP. YES : ..."), trimmed;
// empty when no line has it.
std::string_view LasHeaderValue(const TStringList& header, std::string_view key) {
    for (int i = 0; i < header.Count(); ++i) {
        const std::string_view line = header[i];
        const std::size_t dot = line.find('.');
        // Only the first line that matches counts. The key is compared, ignoring case, with the
        // trimmed mnemonic, so " dlm . COMMA : " matches "DLM" and yields "COMMA".
        if (dot != std::string_view::npos && SameText(Trim(line.substr(0, dot)), key))
            return Trim(LasValueText(line));
    }
    return {};
}

LasDelimiter DeclaredLasDelimiter(const TStringList& header) {
    const std::string_view declared = LasHeaderValue(header, "DLM");
    // The whole trimmed value is compared, so "COMMA DELIMITED" counts as Undeclared.
    return SameText(declared, "COMMA")                                  ? LasDelimiter::Comma
           : SameText(declared, "TAB")                                  ? LasDelimiter::Tab
           : SameText(declared, "SPACE") || SameText(declared, "BLANK") ? LasDelimiter::Blank
                                                                        : LasDelimiter::Undeclared;
}

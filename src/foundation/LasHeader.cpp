#include "foundation/LasHeader.h"

#include "platform/core/TextCase.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view LasSectionText(std::string_view line) {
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
    return !section.empty() && StartsWithIgnoreCase(section, prefix);
}

bool IsDecimalCommaNumber(std::string_view text) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != comma && !IsDigit(text[i]))
            return false;
    return true;
}

std::string DecimalPointText(std::string_view text) {
    std::string number(text);
    if (const std::size_t comma = number.find(','); comma != std::string::npos)
        number[comma] = '.';
    return number;
}

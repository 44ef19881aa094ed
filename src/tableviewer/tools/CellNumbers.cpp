#include "tableviewer/tools/CellNumbers.h"

#include "foundation/Conversions.h"

namespace {
// Digits a double holds exactly enough to print back as typed.
constexpr int kSignificantDigits = 15;
}  // namespace

std::optional<double> CellNumber(std::string_view text) {
    const double value = TextToDouble(text, kToolNoValue);
    if (value == kToolNoValue)
        return std::nullopt;
    return value;
}

std::string NumberText(double value) {
    return GeneralFloatText(value, kSignificantDigits);
}

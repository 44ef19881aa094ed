#include "foundation/StatsFieldText.h"

#include "foundation/StatsCalculator.h"

namespace {

// The shortest text of a double at its longest: sign, seventeen digits, point and a
// three-digit negative exponent.
constexpr const char* kWidestShortestNumber = "-2.2250738585072014e-308";

}  // namespace

std::string WidestValueText(StatsCalculator& stats) {
    // FormatCode settles the column's kind from its cells.
    stats.FormatCode();
    if (stats.GetKind() == 2)
        return "";
    // A calculator given numbers rather than texts prints them with every digit they hold.
    if (stats.GetKind() == 1 && stats.GetWidth() == 0)
        return kWidestShortestNumber;
    // The null is one blank narrower than the field. A value wider than the null (a negative
    // number with a three-digit exponent) fills the field the null leaves one digit short.
    std::string text = stats.NullText();
    const auto field = static_cast<std::size_t>(stats.FieldWidth());
    if (text.size() + 1 < field)
        text.insert(1, field - 1 - text.size(), '9');
    return " " + text;
}

#pragma once

#include <optional>
#include <string>
#include <string_view>

// Cells the tools read as numbers: in double precision, so that sums and comparisons near
// map coordinates (6,700,000 and more) keep their decimals, with the table's no-value rule:
// a text that is no number, or that reads as -99999, holds no value.
inline constexpr double kToolNoValue = -99999.0;

std::optional<double> CellNumber(std::string_view text);

// The shortest general text of a result, up to 15 significant digits ("6700001.3").
std::string NumberText(double value);

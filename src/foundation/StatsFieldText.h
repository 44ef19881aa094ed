#pragma once

#include <string>

class StatsCalculator;

// The longest text StatsCalculator::StatText gives for a value of the column ("min", "max",
// "median"): a whole field of the column's number format, or the longest shortest text of
// a double for a calculator given numbers alone. Empty for a column of texts, whose
// figures print as plain decimals of any length. An edit showing the column's values is
// made as wide as this text.
std::string WidestValueText(StatsCalculator& stats);

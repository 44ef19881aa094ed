#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "foundation/StatsCalculator.h"
#include "platform/graphics/TStringGrid.h"

// The statistics of a grid's selected cells, column by column, top to bottom: a cell counts
// as a value when its text reads as a number other than `tableNull`, its column's declared
// null (`declaredNulls`, by grid column; a column past its end declares none) and the
// no-value number and is not the old null text "-1E+32" (in any case); every other cell is
// one null. The median is already known. A large selection is read on a few threads.
StatsCalculator SelectionStats(const TStringGrid& grid, const TGridRect& selection, float tableNull,
                               std::span<const std::optional<double>> declaredNulls);

// The same read on `workers` threads (at least one): every figure, the values and their
// order are those of one thread, whatever the number.
StatsCalculator SelectionStats(const TStringGrid& grid, const TGridRect& selection, float tableNull,
                               std::span<const std::optional<double>> declaredNulls,
                               std::size_t workers);

#pragma once

// Coordinates print with two decimals on projected grids; a cell of a geographic grid
// (0.00833 degrees, say) is smaller than that, and points of neighbouring cells would read
// alike.
inline constexpr int kReadoutDecimals = 2;
// Beyond this many decimals a coordinate of a few hundred thousand units has no digits left
// in a double; a smaller cell prints with this many.
inline constexpr int kMaxCoordinateDecimals = 10;

// The decimals that tell the coordinates of neighbouring cells of `cellSize` apart, so that
// the last printed digit steps no further than a cell: at least `atLeast`. A size that is no
// finite, non-zero number gives `atLeast`; the sign is ignored (north cell sizes are
// negative on grids stored north row first).
int CoordinateDecimals(double cellSize, int atLeast = kReadoutDecimals);

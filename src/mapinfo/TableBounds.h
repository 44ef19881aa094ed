#pragma once

#include "foundation/MinMax.h"

// The bounds a new MapInfo table is created with. MapInfo clamps every coordinate into
// them, so they must hold the data with room to spare.
struct TableBounds {
    double north = 1.0;
    double south = 0.0;
    double east = 1.0;
    double west = 0.0;
};

// The data's extent widened by its own width on each side (a single value by
// MinMax::SingleValueRange). Ranges that hold nothing give the unit square.
TableBounds WidenedBounds(const MinMax& x, const MinMax& y);
// The same on double extents (min above max: nothing in it).
TableBounds WidenedBounds(double xMin, double xMax, double yMin, double yMax);

/*
 * Widens a data extent into creation bounds; the MinMax overload only forwards to the double one.
 */
#include "mapinfo/TableBounds.h"

namespace {

double Widening(double min, double max) {
    return max == min ? MinMax::SingleValueRange : max - min;
}

}  // namespace

TableBounds WidenedBounds(const MinMax& x, const MinMax& y) {
    return WidenedBounds(x.Min, x.Max, y.Min, y.Max);
}

TableBounds WidenedBounds(double xMin, double xMax, double yMin, double yMax) {
    TableBounds bounds;
    // The negated comparisons also send NaN extents to the default unit square.
    if (!(xMin <= xMax) || !(yMin <= yMax))
        return bounds;
    // For example x from 10 to 30 widens by 20, giving west -10 and east 50.
    const double xr = Widening(xMin, xMax);
    const double yr = Widening(yMin, yMax);
    bounds.north = yMax + yr;
    bounds.south = yMin - yr;
    bounds.east = xMax + xr;
    bounds.west = xMin - xr;
    return bounds;
}

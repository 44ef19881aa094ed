#include "mapinfo/TableBounds.h"

TableBounds WidenedBounds(const MinMax& x, const MinMax& y) {
    TableBounds bounds;
    if (!(x.Min <= x.Max) || !(y.Min <= y.Max))
        return bounds;
    const double xr = x.Range();
    const double yr = y.Range();
    bounds.north = y.Max + yr;
    bounds.south = y.Min - yr;
    bounds.east = x.Max + xr;
    bounds.west = x.Min - xr;
    return bounds;
}

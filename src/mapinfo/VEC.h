#pragma once

#include <string>

// A straight plan segment from a start to an end point with what is derived from it.
// Coordinates are eastings and northings; bearings are clockwise from north (+y).
class VEC {
  public:
    VEC();
    VEC(double x0, double y0, double x1, double y1);

    // Index 0 start, 1 end, 2 midpoint, 3 delta (end minus start).
    double X[4];
    double Y[4];
    double Length = 0.0;      // never 0 after Compute: a point segment gets 0.0001
    double Bearing = 0.0;     // degrees in [0, 360)
    double BearingRad = 0.0;  // the same in radians
    std::string Label;        // 16-point compass label, a blank on each side: " NNE "
    std::string OppositeLabel;
    bool Valid = false;

    // Stores the end points and computes; true.
    bool Set(double x0, double y0, double x1, double y1);
    // Derives everything else from X[0], Y[0], X[1] and Y[1] as they stand.
    void Compute();
    void SetCompassLabels();
    // The point `distance` away from point `index` (0 start, 1 end, 2 midpoint) at `angle`
    // radians clockwise from north; false, outputs untouched, for another index.
    bool PointAlong(double& x, double& y, double distance, float angle, short index) const;
};

#include "mapinfo/VEC.h"

#include <algorithm>
#include <cmath>

#include "foundation/CommonDefs.h"

namespace {

// A segment of no length still gets a length that can be divided by.
constexpr double kPointLength = 0.0001;

struct CompassSector {
    double upper;  // the sector is (upper - 22.5, upper]
    const char* label;
    const char* opposite;
};

// Sixteen 22.5-degree sectors centred on the compass points, north appearing at both ends.
constexpr double kFirstLower = -11.25;
constexpr CompassSector kSectors[] = {
    {11.25, " N ", " S "},      {33.75, " NNE ", " SSW "},  {56.25, " NE ", " SW "},
    {78.75, " ENE ", " WSW "},  {101.25, " E ", " W "},     {123.75, " ESE ", " WNW "},
    {146.25, " SE ", " NW "},   {168.75, " SSE ", " NNW "}, {191.25, " S ", " N "},
    {213.75, " SSW ", " NNE "}, {236.25, " SW ", " NE "},   {258.75, " WSW ", " ENE "},
    {281.25, " W ", " E "},     {303.75, " WNW ", " ESE "}, {326.25, " NW ", " SE "},
    {348.75, " NNW ", " SSE "}, {371.25, " N ", " S "},
};

}  // namespace

VEC::VEC() {
    std::fill(std::begin(X), std::end(X), static_cast<double>(NullValue));
    std::fill(std::begin(Y), std::end(Y), static_cast<double>(NullValue));
}

VEC::VEC(double x0, double y0, double x1, double y1) : VEC() {
    Set(x0, y0, x1, y1);
}

bool VEC::Set(double x0, double y0, double x1, double y1) {
    Valid = false;
    X[0] = x0;
    Y[0] = y0;
    X[1] = x1;
    Y[1] = y1;
    Compute();
    return Valid;
}

void VEC::Compute() {
    X[3] = X[1] - X[0];
    Y[3] = Y[1] - Y[0];
    Length = std::sqrt(X[3] * X[3] + Y[3] * Y[3]);
    // The midpoint comes before the point-length substitution, so a point segment keeps
    // its midpoint on the point.
    X[2] = X[0] + 0.5 * X[3];
    Y[2] = Y[0] + 0.5 * Y[3];
    if (Length == 0.0)
        Length = kPointLength;
    // Rounding can put the cosine a hair outside [-1, 1], where arccos has no value.
    BearingRad = std::acos(std::clamp(Y[3] / Length, -1.0, 1.0));
    if (X[0] > X[1])
        BearingRad = 2.0 * Pi - BearingRad;
    Bearing = BearingRad * 180.0 / Pi;
    SetCompassLabels();
    Valid = true;
}

void VEC::SetCompassLabels() {
    Label.clear();
    OppositeLabel.clear();
    if (!(Length > 0.0))
        return;
    double lower = kFirstLower;
    for (const CompassSector& sector : kSectors) {
        if (Bearing > lower && Bearing <= sector.upper) {
            Label = sector.label;
            OppositeLabel = sector.opposite;
            return;
        }
        lower = sector.upper;
    }
}

bool VEC::PointAlong(double& x, double& y, double distance, float angle, short index) const {
    if (index < 0 || index > 2)
        return false;
    const double a = angle;
    x = X[index] + distance * std::sin(a);
    y = Y[index] + distance * std::cos(a);
    return true;
}

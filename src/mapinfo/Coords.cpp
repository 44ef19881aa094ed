/*
 * Converts MGA easting and northing to geographic degrees. TMParams derives the GRS80 quantities
 * once, and GridToLatLong takes them and removes the false origin. It then finds the foot-point
 * latitude from the meridian distance and adds series corrections for latitude and longitude at
 * that latitude. A caller can build one TMParams and reuse it for every point.
 */
#include "mapinfo/Coords.h"

#include <cmath>

#include "foundation/CommonDefs.h"

// Terms are added in the published order and powers built by repeated multiplication, so
// that converted files agree digit for digit with those the program wrote before.

TMParams::TMParams() {
    // Each quantity is built from ones before it, so the order of these assignments matters: b
    // needs f, e2 needs f, n needs b, and G needs n2 and n4.
    f = 1.0 / InverseFlattening;
    b = (1.0 - f) * SemiMajorAxis;
    e2 = 2.0 * f - f * f;
    e = std::sqrt(e2);
    ep2 = e2 / (1.0 - e2);
    ep = std::sqrt(ep2);
    n = (SemiMajorAxis - b) / (SemiMajorAxis + b);
    n2 = n * n;
    n3 = n2 * n;
    n4 = n3 * n;
    G = SemiMajorAxis * (1.0 - n) * (1.0 - n2) * (1.0 + 9.0 / 4.0 * n2 + 225.0 / 64.0 * n4) * Pi /
        180.0;
}

bool GridToLatLong(const TMParams& params, double easting, double northing, int zone,
                   double& longitude, double& latitude) {
    const double a = SemiMajorAxis;
    const double k0 = CentralScaleFactor;
    const double e2 = params.e2;
    const double n = params.n;
    const double n2 = params.n2;
    const double n3 = params.n3;
    const double n4 = params.n4;

    // The false northing is always removed, so a northing of 6,000,000 gives -4,000,000 and
    // therefore a negative (southern) latitude.
    const double eastPrime = easting - FalseEasting;
    const double northPrime = northing - FalseNorthing;

    // The northing divided by the scale factor is a meridian distance in metres. Dividing it by G
    // gives degrees, and Pi / 180 turns those into radians.
    const double m = northPrime / k0;
    const double sigma = m * Pi / (params.G * 180.0);

    // Foot-point latitude.
    const double footLat = sigma + (3.0 * n / 2.0 - 27.0 * n3 / 32.0) * std::sin(2.0 * sigma) +
                           (21.0 * n2 / 16.0 - 55.0 * n4 / 32.0) * std::sin(4.0 * sigma) +
                           (151.0 * n3 / 96.0) * std::sin(6.0 * sigma) +
                           (1097.0 * n4 / 512.0) * std::sin(8.0 * sigma);

    const double s = std::sin(footLat);
    // rho and nu are the ellipsoid's radii of curvature in the meridian and in the prime vertical
    // at the foot-point latitude, and psi below is their ratio.
    const double rho = a * (1.0 - e2) / std::pow(1.0 - e2 * s * s, 1.5);
    const double nu = a / std::pow(1.0 - e2 * s * s, 0.5);
    const double t = std::tan(footLat);
    const double psi = nu / rho;
    const double secFoot = 1.0 / std::cos(footLat);
    const double x = eastPrime / (k0 * nu);

    const double x2 = x * x;
    const double x3 = x * x2;
    const double x4 = x2 * x2;
    const double x5 = x3 * x2;
    const double x7 = x4 * x3;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t2 * t2;
    const double t6 = t3 * t3;
    const double psi2 = psi * psi;
    const double psi3 = psi2 * psi;
    const double psi4 = psi2 * psi2;

    const double tk = t / (k0 * rho);
    const double lat1 = -tk * (x * eastPrime / 2.0);
    const double lat2 =
        tk * (x3 * eastPrime / 24.0) * (9.0 * psi * (1.0 - t2) - 4.0 * psi2 + 12.0 * t2);
    const double lat3 = -tk * (x5 * eastPrime / 720.0) *
                        (8.0 * psi4 * (11.0 - 24.0 * t2) - 12.0 * psi3 * (21.0 - 71.0 * t2) +
                         15.0 * psi2 * (15.0 - 98.0 * t2 + 15.0 * t4) +
                         180.0 * psi * (5.0 * t2 - 3.0 * t4) + 360.0 * t4);
    const double lat4 =
        tk * (x7 * eastPrime / 40320.0) * (1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6);
    const double phi = footLat + lat1 + lat2 + lat3 + lat4;

    // Zone 56 gives 56 * 6 - 177 - 6 = 153 degrees, held here in radians.
    const double centralMeridian =
        (zone * ZoneWidth + Zone1CentralMeridian - ZoneWidth) * Pi / 180.0;

    const double lon1 = secFoot * x;
    const double lon2 = -secFoot * (x3 / 6.0) * (psi + 2.0 * t2);
    const double lon3 =
        secFoot * (x5 / 120.0) *
        (-4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (9.0 - 68.0 * t2) + 72.0 * psi * t2 + 24.0 * t4);
    const double lon4 = -secFoot * (x7 / 5040.0) * (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6);
    const double lambda = centralMeridian + lon1 + lon2 + lon3 + lon4;

    // The function returns true whatever the inputs; no range of easting, northing or zone is
    // checked.
    latitude = phi / Pi * 180.0;
    longitude = lambda / Pi * 180.0;
    return true;
}

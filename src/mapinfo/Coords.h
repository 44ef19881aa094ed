#pragma once

// Map Grid of Australia (transverse Mercator on GRS80, 6-degree zones, GDA94) to geographic
// longitude and latitude by Redfearn's grid-to-geographic formulae to the x^7 terms, as
// published for GDA/MGA in the Geocentric Datum of Australia technical manual.

inline constexpr const char* EllipsoidName = "GRS80";
inline constexpr double SemiMajorAxis = 6378137.0;  // metres
inline constexpr double InverseFlattening = 298.257222101;
inline constexpr const char* GridProjectionName = "GDA-MGA";
inline constexpr double FalseEasting = 500000.0;  // metres
// Always applied: the grid is a southern-hemisphere one and nothing switches hemispheres.
inline constexpr double FalseNorthing = 10000000.0;  // metres
inline constexpr double CentralScaleFactor = 0.9996;
inline constexpr double ZoneWidth = 6.0;                // degrees
inline constexpr double Zone1CentralMeridian = -177.0;  // degrees

// The ellipsoid quantities the conversion needs, derived once per caller.
struct TMParams {
    TMParams();

    double f;   // flattening
    double b;   // semi-minor axis
    double e2;  // first eccentricity squared
    double e;
    double ep2;  // second eccentricity squared
    double ep;
    double n;  // third flattening (a - b) / (a + b) and its powers
    double n2;
    double n3;
    double n4;
    double G;  // metres of meridian arc per degree
};

// Decimal degrees, east and north positive (southern latitudes are negative). Any zone
// converts, centred on 6 * zone - 183 degrees; callers check the zone. Always true.
bool GridToLatLong(const TMParams& params, double easting, double northing, int zone,
                   double& longitude, double& latitude);

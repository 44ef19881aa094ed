/*
 * Tests GridToLatLong, which turns an MGA easting, northing and zone into longitude and latitude.
 * It is first compared with GDAL's PROJ transform over zones 49 to 56, keeping the largest error
 * in each coordinate. Exact results are then checked on the central meridian, across neighbouring
 * zones and north of the equator.
 */
#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <memory>

#include "mapinfo/Coords.h"

namespace {

// PROJ's transverse Mercator (GDA94 / MGA zone n to GDA94 geographic) is the independent
// reference; the published formulae agree with it to about 1.4e-10 degrees over this box.
TEST(Coords, GridToLatLongAgreesWithProjOverTheMgaZones) {
    constexpr double kTolerance = 1e-9;  // degrees, about 0.1 mm
    const TMParams params;
    OGRSpatialReferenceH geographic = OSRNewSpatialReference(nullptr);
    ASSERT_EQ(OSRImportFromEPSG(geographic, 4283), OGRERR_NONE);
    // Traditional GIS order makes x the longitude or easting and y the latitude or northing, so x
    // and y compare directly with GridToLatLong's outputs.
    OSRSetAxisMappingStrategy(geographic, OAMS_TRADITIONAL_GIS_ORDER);
    double worstLongitude = 0.0;
    double worstLatitude = 0.0;
    for (int zone = 49; zone <= 56; ++zone) {
        OGRSpatialReferenceH grid = OSRNewSpatialReference(nullptr);
        // The EPSG codes 28349 to 28356 are GDA94 / MGA zones 49 to 56, hence 28300 plus the zone.
        ASSERT_EQ(OSRImportFromEPSG(grid, 28300 + zone), OGRERR_NONE);
        OSRSetAxisMappingStrategy(grid, OAMS_TRADITIONAL_GIS_ORDER);
        OGRCoordinateTransformationH transform = OCTNewCoordinateTransformation(grid, geographic);
        ASSERT_NE(transform, nullptr);
        // Per zone, 35 eastings from 160 km to 840 km in 20 km steps by 41 northings from 5,000 km
        // to 9,000 km in 100 km steps.
        for (double easting = 160000; easting <= 840000; easting += 20000) {
            for (double northing = 5000000; northing <= 9000000; northing += 100000) {
                double x = easting;
                double y = northing;
                ASSERT_TRUE(OCTTransform(transform, 1, &x, &y, nullptr));
                double longitude = 0.0;
                double latitude = 0.0;
                EXPECT_TRUE(GridToLatLong(params, easting, northing, zone, longitude, latitude));
                worstLongitude = std::max(worstLongitude, std::fabs(longitude - x));
                worstLatitude = std::max(worstLatitude, std::fabs(latitude - y));
            }
        }
        OCTDestroyCoordinateTransformation(transform);
        OSRDestroySpatialReference(grid);
    }
    OSRDestroySpatialReference(geographic);
    EXPECT_LT(worstLongitude, kTolerance);
    EXPECT_LT(worstLatitude, kTolerance);
}

TEST(Coords, CentralMeridianAndZones) {
    const TMParams params;
    double longitude = 1.0;
    double latitude = 1.0;
    // The false easting 500,000 and false northing 10,000,000 put the point on zone 53's central
    // meridian, 6 × 53 − 183 = 135°, at the equator.
    GridToLatLong(params, 500000, 10000000, 53, longitude, latitude);
    EXPECT_EQ(longitude, 135.0);
    EXPECT_EQ(latitude, 0.0);

    double lon53 = 0.0, lat53 = 0.0, lon54 = 0.0, lat54 = 0.0;
    GridToLatLong(params, 612345.6, 6543210.9, 53, lon53, lat53);
    GridToLatLong(params, 612345.6, 6543210.9, 54, lon54, lat54);
    // Zones are 6° wide, so one grid point read in the next zone lies exactly 6° further east at
    // the same latitude.
    EXPECT_NEAR(lon54 - lon53, 6.0, 1e-12);
    EXPECT_EQ(lat54, lat53);

    // No hemisphere switch: a northern northing is still taken 10,000,000 off.
    GridToLatLong(params, 500000, 1000000, 53, longitude, latitude);
    EXPECT_LT(latitude, -80.0);
}

}  // namespace

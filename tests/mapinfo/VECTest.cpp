/*
 * Checks VEC, a segment from (X[0], Y[0]) to (X[1], Y[1]). Set or Compute derives its length, its
 * bearing clockwise from north in degrees and radians, the midpoint in slot 2, the delta in slot
 * 3, and compass labels for the direction and its opposite. PointAlong then walks a distance from
 * one of its points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mapinfo/VEC.h"

namespace {

struct SegmentCase {
    const char* name;
    double x0, y0, x1, y1;
    double length, bearing;
    const char* label;
    const char* opposite;
};

TEST(VEC, SegmentsGetLengthBearingMidpointAndLabels) {
    // In the 3-4-5 case the delta (3, 4) gives length 5 and bearing atan(3/4) = 36.87 degrees,
    // which falls in the NE sector.
    const SegmentCase cases[] = {
        {"north", 0, 0, 0, 10, 10, 0, " N ", " S "},
        {"east", 0, 0, 10, 0, 10, 90, " E ", " W "},
        {"south", 0, 0, 0, -10, 10, 180, " S ", " N "},
        {"west", 0, 0, -10, 0, 10, 270, " W ", " E "},
        {"north-west", 5, 5, 4, 6, std::sqrt(2.0), 315, " NW ", " SE "},
        {"3-4-5", 100, 200, 103, 204, 5, 36.86989764584402, " NE ", " SW "},
        // A point: length 0.0001, arccos(0) gives east.
        {"point", 3, 4, 3, 4, 0.0001, 90, " E ", " W "},
    };
    for (const SegmentCase& c : cases) {
        VEC v;
        EXPECT_TRUE(v.Set(c.x0, c.y0, c.x1, c.y1)) << c.name;
        EXPECT_TRUE(v.Valid);
        EXPECT_DOUBLE_EQ(v.Length, c.length) << c.name;
        EXPECT_NEAR(v.Bearing, c.bearing, 1e-9) << c.name;
        EXPECT_NEAR(v.BearingRad, c.bearing * 3.14159265358979 / 180.0, 1e-9) << c.name;
        EXPECT_EQ(v.Label, c.label) << c.name;
        EXPECT_EQ(v.OppositeLabel, c.opposite) << c.name;
        EXPECT_DOUBLE_EQ(v.X[2], (c.x0 + c.x1) / 2) << c.name;
        EXPECT_DOUBLE_EQ(v.Y[2], (c.y0 + c.y1) / 2) << c.name;
        EXPECT_DOUBLE_EQ(v.X[3], c.x1 - c.x0) << c.name;
        EXPECT_DOUBLE_EQ(v.Y[3], c.y1 - c.y0) << c.name;
    }
}

TEST(VEC, CompassSectorsAreOpenBelowAndClosedAbove) {
    struct Case {
        double bearing;
        const char* label;
        const char* opposite;
    };
    // Sectors are 22.5 degrees wide and centred on each point: N covers (-11.25, 11.25], so 11.25
    // is N and 11.2500001 is NNE. N also covers (348.75, 371.25], and bearings outside (-11.25,
    // 371.25] get empty labels.
    const Case cases[] = {
        {0, " N ", " S "},         {11.25, " N ", " S "},     {11.2500001, " NNE ", " SSW "},
        {33.75, " NNE ", " SSW "}, {202.5, " SSW ", " NNE "}, {348.75, " NNW ", " SSE "},
        {348.76, " N ", " S "},    {371.25, " N ", " S "},    {371.26, "", ""},
        {-11.25, "", ""},          {-11.24, " N ", " S "},
    };
    for (const Case& c : cases) {
        // The constructor's bearing is overwritten; SetCompassLabels reads only Bearing.
        VEC v(0, 0, 1, 1);
        v.Bearing = c.bearing;
        v.SetCompassLabels();
        EXPECT_EQ(v.Label, c.label) << c.bearing;
        EXPECT_EQ(v.OppositeLabel, c.opposite) << c.bearing;
    }
}

TEST(VEC, DefaultSegmentHoldsNullCoordinates) {
    const VEC v;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v.X[i], -99999.0);
        EXPECT_EQ(v.Y[i], -99999.0);
    }
    EXPECT_FALSE(v.Valid);
    EXPECT_EQ(v.Label, "");
}

TEST(VEC, ComputeUsesEndPointsAssignedDirectly) {
    VEC v;
    // Compute reads the end points straight from slots 0 and 1: (10, 10) to (10, 0) is due south,
    // with midpoint y 5.
    v.X[0] = 10;
    v.Y[0] = 10;
    v.X[1] = 10;
    v.Y[1] = 0;
    v.Compute();
    EXPECT_TRUE(v.Valid);
    EXPECT_NEAR(v.Bearing, 180, 1e-9);
    EXPECT_EQ(v.Y[2], 5);
}

TEST(VEC, PointAlongStartsFromTheChosenPoint) {
    const VEC v(0, 0, 30, 40);
    // Index 0 starts at the start point, 1 at the end and 2 at the midpoint (15, 20), so 10 at
    // angle 0 gives (15, 30). Indexes 3 and -1 are refused, and x and y stay as they were.
    double x = -1, y = -1;
    // Walking the segment's own bearing from the start reaches the end (the angle is a
    // float, hence the tolerance).
    ASSERT_TRUE(v.PointAlong(x, y, 50, static_cast<float>(v.BearingRad), 0));
    EXPECT_NEAR(x, 30, 1e-5);
    EXPECT_NEAR(y, 40, 1e-5);
    ASSERT_TRUE(v.PointAlong(x, y, 10, 0.0f, 2));  // due north of the midpoint
    EXPECT_DOUBLE_EQ(x, 15);
    EXPECT_DOUBLE_EQ(y, 30);
    ASSERT_TRUE(v.PointAlong(x, y, 0, 1.0f, 1));
    EXPECT_DOUBLE_EQ(x, 30);
    EXPECT_DOUBLE_EQ(y, 40);

    x = y = 7;
    EXPECT_FALSE(v.PointAlong(x, y, 10, 0.0f, 3));  // the delta is no point
    EXPECT_FALSE(v.PointAlong(x, y, 10, 0.0f, -1));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
}

}  // namespace

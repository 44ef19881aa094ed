/*
 * Checks that a datum and projection pair becomes the name of a projection list entry. The pair is
 * given either as two strings or as the CoordinateSpace block of a header file. Pairs the list
 * does not name answer an empty name, as do headers without a coordinate space and missing files.
 */
#include <gtest/gtest.h>

#include <string>

#include "RealData.h"
#include "TestEnvironment.h"
#include "grid/ErsProjection.h"

TEST(ErsProjection, NamesTheListEntryOfTheDeclaredProjection) {
    struct Case {
        const char* datum;
        const char* projection;
        const char* name;
    } cases[] = {
        {"GDA94", "MGA53", "GDA94 / MGA zone 53"},
        {"gda2020", "mga50", "GDA2020 / MGA zone 50"},
        {"GDA94", "GEODETIC", "GDA94"},
        {"WGS84", "GEODETIC", "WGS 84"},
        {"WGS84", "SUTM53", "WGS 84 / UTM zone 53S"},
        {"WGS84", "NUTM7", "WGS 84 / UTM zone 7N"},
        // What the list does not name so, or nothing at all: the chooser opens as it was.
        {"WGS84", "MGA53", ""},
        {"GDA94", "SUTM53", ""},
        {"GDA94", "RAW", ""},
        {"RAW", "RAW", ""},
        {"GDA94", "MGA", ""},
        {"GDA94", "MGA5x", ""},
        {"GDA94", "MGA61", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.datum << " " << c.projection);
        EXPECT_EQ(ProjectionListName(c.datum, c.projection), c.name);
    }
}

TEST(ErsProjection, ReadFromTheHeader) {
    // A minimal header whose CoordinateSpace block holds only the Datum, Projection and
    // CoordinateType lines, enough to name the entry.
    WriteTestFile("mga.ers",
                  "DatasetHeader Begin\n\tCoordinateSpace Begin\n"
                  "\t\tDatum\t\t= \"GDA94\"\n\t\tProjection\t= \"MGA53\"\n"
                  "\t\tCoordinateType\t= EN\n\tCoordinateSpace End\nDatasetHeader End\n");
    EXPECT_EQ(ErsProjectionListName(TestFolder() + "mga.ers"), "GDA94 / MGA zone 53");
    WriteTestFile("none.ers", "DatasetHeader Begin\nDatasetHeader End\n");
    EXPECT_EQ(ErsProjectionListName(TestFolder() + "none.ers"), "");
    // A file that does not exist answers empty, like a header without a coordinate space.
    EXPECT_EQ(ErsProjectionListName(TestFolder() + "missing.ers"), "");
    struct Case {
        const char* file;
        const char* name;
    } cases[] = {{"ers/MagneticSmall.ers", "GDA94"},
                 {"ers/ermapper32_test.ers", "GDA94"},
                 {"ers/srtm.ers", "WGS 84"}};
    // Real headers from the test data: two GDA94 files without a zone name their datum alone, and
    // the SRTM file names WGS 84.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ErsProjectionListName(RealDataPath(c.file)), c.name);
    }
}

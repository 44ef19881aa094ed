/*
 * Checks the projection list that ships with the program. The generator must reproduce the
 * committed file byte for byte. Then each member's clause must create a table through the mitab C
 * API and read back in OSR with the ellipsoid, projection and parameters of its EPSG code.
 * Categories and members are matched by position against ShippedProjectionCategories.
 */
#include <gtest/gtest.h>

#include <ogr_srs_api.h>

#include <cmath>
#include <memory>

#include "ProjectionCatalogue.h"
#include "TestEnvironment.h"
#include "foundation/Conversions.h"
#include "mapinfo/ProjectionList.h"
#include "mitab/mitab_c.h"

namespace {

// OSR handles are destroyed when their SrsPtr goes out of scope, including when an ASSERT returns
// early.
struct SrsDeleter {
    void operator()(void* srs) const { OSRDestroySpatialReference(srs); }
};
using SrsPtr = std::unique_ptr<void, SrsDeleter>;

// The build supplies the committed list's path.
const std::string kShippedList = TARVEX_SHIPPED_PROJECTIONS;

TEST(ShippedProjections, GeneratorGivesTheCommittedBytes) {
    std::string text;
    std::string error;
    ASSERT_TRUE(ShippedProjectionList(text, error)) << error;
    EXPECT_EQ(text, ReadTestFile(kShippedList));
    // The line a table maker's default name finds: GDA94's zone 53, in the list layout.
    EXPECT_NE(text.find("\"GDA94 / MGA zone 53\", 8, 116, 7, 135, 0, 0.9996, 500000, "
                        "10000000\r\n"),
              std::string::npos);
    // A geographic member carries only its name and two numbers, with no projection parameters.
    EXPECT_NE(text.find("\"GDA94\", 1, 116\r\n"), std::string::npos);
}

// Every member's clause is one the table writer accepts, and OSR reads back from it the
// projection, parameters and ellipsoid of the EPSG definition the line was made from.
TEST(ShippedProjections, ClausesCreateTablesAndMatchTheirEpsgDefinitions) {
    ProjectionList list;
    ASSERT_TRUE(list.LoadFile(kShippedList));
    const std::vector<ProjectionCategory> catalogue = ShippedProjectionCategories();
    ASSERT_EQ(list.Categories().size(), catalogue.size());
    const std::string tab = TestFolder() + "check.tab";
    for (std::size_t c = 0; c < catalogue.size(); ++c) {
        const ProjectionList::Category& category = list.Categories()[c];
        EXPECT_EQ(category.name, catalogue[c].name);
        ASSERT_EQ(category.members.size(), catalogue[c].codes.size()) << category.name;
        for (std::size_t m = 0; m < category.members.size(); ++m) {
            const int code = catalogue[c].codes[m];
            SCOPED_TRACE("EPSG:" + std::to_string(code));
            ASSERT_GE(category.members[m].row, 0);
            // Each member's row gives the clause, trimmed of surrounding blanks before it is
            // handed to mitab and OSR.
            const std::string clause(Trim(list.RowClause(category.members[m].row)));

            // A scratch table is created at one path with fixed bounds and closed at once. Only
            // creation is checked.
            MitabTable* table =
                mitab_c_create(tab.c_str(), "tab", clause.c_str(), 50, -50, 100, -100);
            EXPECT_NE(table, nullptr) << clause;
            if (table)
                mitab_c_close(table);

            SrsPtr expected(OSRNewSpatialReference(nullptr));
            ASSERT_EQ(OSRImportFromEPSG(expected.get(), code), OGRERR_NONE);
            EXPECT_EQ(category.members[m].name, OSRGetName(expected.get()));
            SrsPtr read(OSRNewSpatialReference(nullptr));
            ASSERT_EQ(OSRImportFromMICoordSys(read.get(), clause.c_str()), OGRERR_NONE);
            // err is shared by every call below and never inspected; the values themselves are
            // compared.
            OGRErr err = OGRERR_NONE;
            EXPECT_NEAR(OSRGetSemiMajor(read.get(), &err), OSRGetSemiMajor(expected.get(), &err),
                        1e-6);
            EXPECT_NEAR(OSRGetInvFlattening(read.get(), &err),
                        OSRGetInvFlattening(expected.get(), &err), 1e-9);
            ASSERT_EQ(OSRIsProjected(read.get()), OSRIsProjected(expected.get()));
            // A geographic definition has no projection or parameters to compare.
            if (!OSRIsProjected(expected.get()))
                continue;
            EXPECT_STREQ(OSRGetAttrValue(read.get(), "PROJECTION", 0),
                         OSRGetAttrValue(expected.get(), "PROJECTION", 0));
            for (const char* parameter :
                 {SRS_PP_LATITUDE_OF_ORIGIN, SRS_PP_CENTRAL_MERIDIAN, SRS_PP_SCALE_FACTOR,
                  SRS_PP_FALSE_EASTING, SRS_PP_FALSE_NORTHING}) {
                // The two defaults differ (−1 against −2). If a parameter is missing from both
                // definitions, the comparison therefore fails.
                EXPECT_NEAR(OSRGetProjParm(read.get(), parameter, -1, &err),
                            OSRGetProjParm(expected.get(), parameter, -2, &err), 1e-9)
                    << parameter;
            }
        }
    }
}

}  // namespace

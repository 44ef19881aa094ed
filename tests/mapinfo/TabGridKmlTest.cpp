/*
 * Checks the KML ground overlay that a raster registration table writes through SaveKml, without
 * ever drawing the table. Each test writes a small picture and a .tab that registers it with
 * control points, loads the table, saves the overlay next to it and reads the result back with
 * QXmlStreamReader. The corners are checked against PROJ run through the GDAL C API, against fixed
 * reference numbers, or byte for byte against a fixture, and every failing case must leave no file
 * behind.
 */
#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/graphics/TBitmap.h"

namespace {

// A raster registration table on MGA zone 53 whose image exists, so that it loads.
const char* const kMgaZone53 =
    "  CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000\r\n";

// Saves a blank picture of the given size under the test folder and writes a .tab that names it,
// so the table finds its image and loads; the "m" units line is written after the CoordSys text
// whatever the coordinate system is.
std::string WriteRasterTable(const std::string& name, const std::string& image,
                             const std::string& controlPoints,
                             const std::string& coordSys = kMgaZone53, int width = 20,
                             int height = 10) {
    // The pixel contents do not matter for KML; only the picture's existence and size reach the
    // overlay.
    TBitmap picture(width, height);
    // A failed save is reported but the table is still written, so the later loaded assertion
    // points at the cause.
    EXPECT_TRUE(picture.SaveToFile(TestFolder() + image));
    return WriteTestFile(
        name,
        "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n \r\nDefinition Table\r\n"
        "  File \"" +
            image + "\"\r\n  Type \"RASTER\"\r\n" + controlPoints + coordSys + "  Units \"m\"\r\n");
}

// Three points fix both axes: pixel column 19 is easting 600000 and pixel row 9 is northing
// 7100000, so one pixel step is (600000 - 400000.1) / 19 metres east and 100000 / 9 metres north.
const char* const kControlPoints =
    "  (400000.1,7000000) (0,0) Label \"Pt 1\",\r\n"
    "  (600000,7100000) (19,9) Label \"Pt 2\",\r\n"
    "  (400000.1,7100000) (0,9) Label \"Pt 3\"\r\n";

// What ReadOverlay collects from the document; each text field keeps the last matching element
// seen, and stays empty if none occurs.
struct Overlay {
    bool wellFormed = false;
    QString name;
    QString href;
    QString coordinatesNamespace;
    QString quadNamespace;
    QStringList declaredPrefixes;
    QString coordinates;
};

// Reads the file as raw bytes so the parser, not a text conversion, decides whether escaping and
// encoding are right.
Overlay ReadOverlay(const std::string& path) {
    Overlay overlay;
    const std::string bytes = ReadTestFile(path);
    QXmlStreamReader reader(QByteArray::fromStdString(bytes));
    while (!reader.atEnd()) {
        // Only element starts matter; text, end tags and the declaration are skipped here and read
        // through readElementText.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Namespace prefixes are gathered only from the root element, where the expected list must
        // be declared in that order.
        if (reader.name() == u"kml") {
            for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
                overlay.declaredPrefixes << declaration.prefix().toString();
        } else if (reader.name() == u"name") {
            overlay.name = reader.readElementText();
        } else if (reader.name() == u"href") {
            overlay.href = reader.readElementText();
        } else if (reader.name() == u"LatLonQuad") {
            // The quad must sit in the extension namespace while its coordinates stay in the plain
            // KML namespace, so both URIs are kept apart.
            overlay.quadNamespace = reader.namespaceUri().toString();
        } else if (reader.name() == u"coordinates") {
            overlay.coordinatesNamespace = reader.namespaceUri().toString();
            overlay.coordinates = reader.readElementText();
        }
    }
    // A parse error stops the loop at the failing spot; it marks the overlay as not well formed
    // and fails the test with the parser's line.
    overlay.wellFormed = !reader.hasError();
    if (reader.hasError())
        ADD_FAILURE() << reader.errorString().toStdString() << " at line " << reader.lineNumber();
    return overlay;
}

// Each corner's (longitude, latitude) from PROJ, the independent reference.
std::vector<std::pair<double, double>> ProjCorners(
    const std::vector<std::pair<double, double>>& grid) {
    // Builds the independent reference transform from MGA zone 53 to the geographic system, with
    // no dependence on the code under test.
    OGRSpatialReferenceH mga = OSRNewSpatialReference(nullptr);
    OGRSpatialReferenceH geographic = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(mga, 28353);
    OSRImportFromEPSG(geographic, 4283);
    // Traditional GIS order makes x the easting or longitude and y the northing or latitude,
    // matching the (longitude, latitude) tuples that KML uses.
    OSRSetAxisMappingStrategy(mga, OAMS_TRADITIONAL_GIS_ORDER);
    OSRSetAxisMappingStrategy(geographic, OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformationH transform = OCTNewCoordinateTransformation(mga, geographic);
    std::vector<std::pair<double, double>> corners;
    // x and y are copies of each grid pair, so OCTTransform overwrites only the copies before they
    // are stored.
    for (auto [x, y] : grid) {
        OCTTransform(transform, 1, &x, &y, nullptr);
        corners.emplace_back(x, y);
    }
    OCTDestroyCoordinateTransformation(transform);
    OSRDestroySpatialReference(mga);
    OSRDestroySpatialReference(geographic);
    return corners;
}

// The table is never drawn: its corners come from the control points, in double, placed at
// the picture's own corners (20 x 10 pixels: pixel 19 is 600000, so pixel 20 lies beyond it).
TEST(TabGridKml, RasterOverlayIsWellFormedKmlWithThePicturesCorners) {
    // The file name holds an ampersand and a byte outside ASCII, so the overlay's name and href
    // show whether XML escaping and the encoding hold.
    const std::string path = WriteRasterTable("map.tab", "A&B \xE9.png", kControlPoints);
    TabGrid table(path, false, false, false, false, false, false);
    ASSERT_TRUE(table.loaded);
    ASSERT_FALSE(table.isVector);
    ASSERT_TRUE(table.SaveKml(53));

    const Overlay overlay = ReadOverlay(TestFolder() + "map.kml");
    ASSERT_TRUE(overlay.wellFormed);
    // The empty prefix is the default namespace declaration.
    EXPECT_EQ(overlay.declaredPrefixes, (QStringList{"", "gx", "kml", "atom"}));
    EXPECT_EQ(overlay.quadNamespace, "http://www.google.com/kml/ext/2.2");
    EXPECT_EQ(overlay.coordinatesNamespace, "http://www.opengis.net/kml/2.2");
    EXPECT_EQ(overlay.name, QString::fromUtf8("A&B \xC3\xA9"));
    EXPECT_EQ(overlay.href, QString::fromUtf8("A&B \xC3\xA9.png"));

    // simplified folds the line breaks and runs of blanks around the tuples into single spaces, so
    // splitting yields exactly the four corners.
    const QStringList tuples = overlay.coordinates.simplified().split(' ');
    ASSERT_EQ(tuples.size(), 4);
    // The far edge is pixel 20, one step beyond the last control column: 400000.1 + 20 * 199999.9
    // / 19 is about 610526.4.
    const double east = 400000.1 + 20 * (600000 - 400000.1) / 19;
    // Likewise pixel row 10 lies one step beyond row 9: 7000000 + 10 * 100000 / 9 is about
    // 7111111.1.
    const double north = 7000000 + 10 * 100000.0 / 9;
    // Corner order: the far-row side west then east, then the row-0 side east then west.
    const auto expected =
        ProjCorners({{400000.1, north}, {east, north}, {east, 7000000}, {400000.1, 7000000}});
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QStringList pair = tuples[i].trimmed().split(',');
        ASSERT_EQ(pair.size(), 2);
        bool lonOk = false;
        bool latOk = false;
        // 1e-9 degrees is far under a millimetre, so the overlay must carry the corners at full
        // double precision.
        EXPECT_NEAR(pair[0].toDouble(&lonOk), expected[i].first, 1e-9);
        EXPECT_NEAR(pair[1].toDouble(&latOk), expected[i].second, 1e-9);
        EXPECT_TRUE(lonOk && latOk);
    }
}

// Compares the whole output with a stored fixture, catching any change in layout, precision or
// namespaces that the parsed checks would let pass.
TEST(TabGridKml, OverlayBytesAreExact) {
    const std::string path = WriteRasterTable("survey.tab", "survey.png", kControlPoints);
    TabGrid table(path, false, false, false, false, false, false);
    ASSERT_TRUE(table.SaveKml(53));
    EXPECT_EQ(ReadTestFile(TestFolder() + "survey.kml"),
              ReadTestFile(FixturePath("kml/survey.kml")));
}

// "%17.13f" put a blank inside the tuple of a latitude between -10 and 0.
TEST(TabGridKml, ShortLatitudesHaveNoBlankInTheirTuple) {
    // Northings near 8950000 in zone 53 lie just south of latitude -9, and easting 500000 sits on
    // the zone's central meridian 135.
    const std::string path = WriteRasterTable("north.tab", "north.png",
                                              "  (500000,8950000) (0,0) Label \"a\",\r\n"
                                              "  (510000,8960000) (19,9) Label \"b\"\r\n");
    TabGrid table(path, false, false, false, false, false, false);
    ASSERT_TRUE(table.SaveKml(53));
    const Overlay overlay = ReadOverlay(TestFolder() + "north.kml");
    ASSERT_TRUE(overlay.wellFormed);
    const QStringList tuples = overlay.coordinates.simplified().split(' ');
    ASSERT_EQ(tuples.size(), 4);
    for (const QString& tuple : tuples) {
        EXPECT_TRUE(tuple.startsWith("135.")) << tuple.toStdString();
        EXPECT_TRUE(tuple.contains(",-9.")) << tuple.toStdString();
    }
}

// A picture saved from a geographic grid is registered in degrees: its corners go out as
// they stand, whatever zone is passed; a coordinate system the conversion cannot invert, or a
// transverse Mercator that no MGA zone covers, is refused instead of written as impossible
// numbers or put in the zone typed.
TEST(TabGridKml, CornersFollowTheTablesCoordinateSystem) {
    // The same worked corners hold in degrees: 116.25 + 20 * 0.5 / 19 is 116.7763157894737 and
    // -31.5 + 10 * 0.25 / 9 is -31.2222222222222, matching the expected tuples.
    const char* const degreePoints =
        "  (116.25,-31.5) (0,0) Label \"Pt 1\",\r\n"
        "  (116.75,-31.25) (19,9) Label \"Pt 2\"\r\n";
    const struct {
        const char* name;
        const char* coordSys;
        // For refusals only the start of the message is compared, so the rest of its wording can
        // vary.
        const char* expected;  // the simplified coordinates, or the start of the refusal
        bool written;
    } cases[] = {
        {"longitude/latitude", "  CoordSys Earth Projection 1, 116\r\n",
         "116.2500000000000,-31.2222222222222 116.7763157894737,-31.2222222222222 "
         "116.7763157894737,-31.5000000000000 116.2500000000000,-31.5000000000000",
         true},
        {"no CoordSys line reads as longitude/latitude", "",
         "116.2500000000000,-31.2222222222222 116.7763157894737,-31.2222222222222 "
         "116.7763157894737,-31.5000000000000 116.2500000000000,-31.5000000000000",
         true},
        {"a plan without an earth projection", "  CoordSys NonEarth Units \"m\"\r\n",
         "The table's coordinate system is neither longitude/latitude", false},
        {"Lambert conformal conic",
         "  CoordSys Earth Projection 3, 116, \"m\", 134, -32, -28, -36, 0, 0\r\n",
         "The table's coordinate system is neither longitude/latitude", false},
        {"a transverse Mercator on meridian -111",
         "  CoordSys Earth Projection 8, 104, \"m\", -111, 0, 0.9996, 500000, 0\r\n",
         "The table's transverse Mercator projection (central meridian -111) is no MGA zone",
         false},
        {"a meridian between zones",
         "  CoordSys Earth Projection 8, 116, \"m\", 136, 0, 0.9996, 500000, 10000000\r\n",
         "The table's transverse Mercator projection (central meridian 136) is no MGA zone", false},
        {"a zone's meridian with another false northing",
         "  CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 0\r\n",
         "The table's transverse Mercator projection (central meridian 135) is no MGA zone", false},
    };
    // The overlay is deleted before each case so that the file check sees only what this case
    // wrote.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(TestFolder() + "degrees.kml");
        const std::string path =
            WriteRasterTable("degrees.tab", "degrees.png", degreePoints, c.coordSys);
        TabGrid table(path, false, false, false, false, false, false);
        ASSERT_TRUE(table.loaded);
        // Zone 50 is passed on purpose; degree tables must ignore it, and the refused projections
        // must not fall back to it.
        const Status status = table.SaveKml(50);
        if (!c.written) {
            EXPECT_FALSE(status);
            EXPECT_EQ(status.message().substr(0, std::string(c.expected).size()), c.expected);
            EXPECT_FALSE(FileExists(TestFolder() + "degrees.kml"));
            continue;
        }
        ASSERT_TRUE(status) << status.message();
        // Both the explicit Projection 1 line and an absent CoordSys line are expected to count as
        // longitude/latitude.
        EXPECT_TRUE(table.IsLongLat());
        const Overlay overlay = ReadOverlay(TestFolder() + "degrees.kml");
        EXPECT_EQ(overlay.coordinates.simplified().toStdString(), c.expected);
    }
}

// Corners from gdaltransform (GDAL 3.6, -s_srs EPSG:2835n -t_srs EPSG:4283 -output_xy) of the
// picture's own corners. The zone is the table's own, whatever is typed: a zone 54 table saved
// with zone 53 lay 600 km west. Control points inside the picture, and a picture turned on its
// registration, still put the picture's corners where the registration places them: the
// control points' extent covered 80% of the first.
TEST(TabGridKml, CornersAreThePicturesOwnInTheTablesOwnZone) {
    // Each case gives the picture size, control points and the four expected corners, independent
    // of the zone passed to SaveKml.
    const struct {
        const char* what;
        const char* coordSys;
        int width, height;
        const char* points;
        double corners[4]
                      [2];  // longitude, latitude: lower left, lower right, upper right, upper left
    } cases[] = {
        {"zone 54, control points inside the picture",
         "  CoordSys Earth Projection 8, 33, \"m\", 141, 0, 0.9996, 500000, 10000000\r\n",
         100,
         100,
         "  (340000,7660000) (10,10) Label \"a\",\r\n"
         "  (660000,7660000) (90,10) Label \"b\",\r\n"
         "  (660000,7340000) (90,90) Label \"c\",\r\n"
         "  (340000,7340000) (10,90) Label \"d\"\r\n",
         {{139.027750423279, -24.4005809937507},
          {142.972249576721, -24.4005809937507},
          {142.921436654131, -20.7891214504401},
          {139.078563345869, -20.7891214504401}}},
        {"zone 54 on a datum of its own, whose numbers stand before the units",
         "  CoordSys Earth Projection 8, 9999, 3, -117.808, -51.681, 141.554, -0.33, -0.36, "
         "-0.37, 12.1, 0, \"m\", 141, 0, 0.9996, 500000, 10000000\r\n",
         100,
         100,
         "  (340000,7660000) (10,10) Label \"a\",\r\n"
         "  (660000,7660000) (90,10) Label \"b\",\r\n"
         "  (660000,7340000) (90,90) Label \"c\",\r\n"
         "  (340000,7340000) (10,90) Label \"d\"\r\n",
         {{139.027750423279, -24.4005809937507},
          {142.972249576721, -24.4005809937507},
          {142.921436654131, -20.7891214504401},
          {139.078563345869, -20.7891214504401}}},
        {"zone 53, a picture turned by its registration",
         "  CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000 Bounds "
         "(-7745844.29, 2035.10) (8745844.29, 19997964.9)\r\n",
         200,
         100,
         "  (403400,7198800) (20,30) Label \"a\",\r\n"
         "  (415600,7209200) (180,20) Label \"b\",\r\n"
         "  (413400,7198800) (100,90) Label \"c\"\r\n",
         {{134.065561261395, -25.3858308694125},
          {134.225292079527, -25.2783968546993},
          {134.166197072612, -25.2058332943681},
          {134.006513502626, -25.3132055421717}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path =
            WriteRasterTable("own.tab", "own.png", c.points, c.coordSys, c.width, c.height);
        TabGrid table(path, false, false, false, false, false, false);
        ASSERT_TRUE(table.loaded);
        // A table whose transverse Mercator names an MGA meridian and false northing carries its
        // own zone, so no zone needs to be asked for.
        EXPECT_FALSE(table.KmlNeedsZone());
        // Zone 53 is passed even for the zone 54 cases; the corners must still come from zone 54.
        const Status status = table.SaveKml(53);
        ASSERT_TRUE(status) << status.message();
        const Overlay overlay = ReadOverlay(TestFolder() + "own.kml");
        const QStringList tuples = overlay.coordinates.simplified().split(' ');
        ASSERT_EQ(tuples.size(), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const QStringList pair = tuples[i].split(',');
            ASSERT_EQ(pair.size(), 2);
            // A millimetre is 1e-8 degrees.
            EXPECT_NEAR(pair[0].toDouble(), c.corners[i][0], 1e-8);
            EXPECT_NEAR(pair[1].toDouble(), c.corners[i][1], 1e-8);
        }
    }
}

TEST(TabGridKml, FailuresWriteNothing) {
    // A table whose file does not exist never loads, and saving from it must fail without creating
    // an overlay.
    TabGrid missing(TestFolder() + "gone.tab", false, false, false, false, false, false);
    ASSERT_FALSE(missing.loaded);
    EXPECT_FALSE(missing.SaveKml(53));
    EXPECT_FALSE(FileExists(TestFolder() + "gone.kml"));

    // A folder where the overlay should go: the failure is reported, not announced as done.
    const std::string path = WriteRasterTable("busy.tab", "busy.png", kControlPoints);
    // A directory in the overlay's place makes the write itself fail after the table has loaded
    // and the corners could be computed.
    ASSERT_TRUE(std::filesystem::create_directory(TestFolder() + "busy.kml"));
    TabGrid table(path, false, false, false, false, false, false);
    const Status status = table.SaveKml(53);
    EXPECT_FALSE(status);
    // The failure must carry a message the caller can show, not an empty status.
    EXPECT_FALSE(status.message().empty());
}

}  // namespace

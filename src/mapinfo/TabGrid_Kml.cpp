// KML ground overlays of registered images, for viewing them in a globe browser.

#include <QByteArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "mapinfo/Coords.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"

namespace {

constexpr int kDegreeDecimals = 13;

// KML is UTF-8: table texts are turned into it from the program's 8-bit reading, and
// escaped so that a name such as "A&B.jpg" keeps the file well-formed.
std::string XmlText(const std::string& text) {
    const QByteArray utf8 = NewWideText(text).toUtf8();
    std::string out;
    out.reserve(static_cast<std::size_t>(utf8.size()));
    for (const char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

struct Extent {
    double minX = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double minY = std::numeric_limits<double>::max();
    double maxY = std::numeric_limits<double>::lowest();
    bool empty = true;
};

// MapInfo's projection numbers ("CoordSys Earth Projection <n>, ...") the overlay can place:
// longitude/latitude, whose corners are already degrees, and transverse Mercator, which the
// MGA conversion inverts.
constexpr int kLongLatProjection = 1;
constexpr int kTransverseMercatorProjection = 8;
constexpr std::string_view kEarthProjection = "Earth Projection";

// The projection number of a CoordSys clause; -1 for one without it (NonEarth, garbled).
int ProjectionNumber(std::string_view clause) {
    const std::size_t at = FindIgnoreCase(clause, kEarthProjection);
    if (at == std::string_view::npos)
        return -1;
    const std::string_view rest = Trim(clause.substr(at + kEarthProjection.size()));
    int number = -1;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    return error == std::errc() ? number : -1;
}

}  // namespace

std::string TabGrid::CoordSysClause() const {
    if (isVector)
        return m_coordSys;
    for (int i = 0; i < rawLines->Count(); ++i) {
        const std::string_view line = Trim((*rawLines)[i]);
        if (StartsWithIgnoreCase(line, "CoordSys"))
            return std::string(line);
    }
    return {};
}

bool TabGrid::IsLongLat() const {
    // A raster table without a CoordSys line is in longitude/latitude, as MapInfo reads it.
    const std::string clause = CoordSysClause();
    return clause.empty() || ProjectionNumber(clause) == kLongLatProjection;
}

Status TabGrid::SaveKml(int zone) {
    if (!loaded)
        return Status::Fail("No table is loaded.");
    const bool inDegrees = IsLongLat();
    if (!inDegrees && ProjectionNumber(CoordSysClause()) != kTransverseMercatorProjection)
        return Status::Fail(
            "The table's coordinate system is neither longitude/latitude nor a "
            "transverse Mercator projection, so its corners cannot be placed "
            "on the globe: " +
            CoordSysClause());

    // A raster table's corners come straight from its control points, so that a table
    // that was never drawn gets them too, without the float rounding of `world`.
    Extent extent;
    if (!isVector) {
        for (const ControlPoint& point : ControlPoints()) {
            if (point.worldX == NullValue || point.worldY == NullValue)
                continue;
            extent.minX = std::min(extent.minX, point.worldX);
            extent.maxX = std::max(extent.maxX, point.worldX);
            extent.minY = std::min(extent.minY, point.worldY);
            extent.maxY = std::max(extent.maxY, point.worldY);
            extent.empty = false;
        }
    }
    // A vector table's corners come from its features' own extents, which keep every digit
    // of the coordinates.
    if (isVector) {
        for (const std::unique_ptr<POLYGON>& feature : features) {
            if (feature->Points.empty())
                continue;
            const DoubleMinMax& xs = RangeOf(feature->Extents, POLYGON::ExtentX);
            const DoubleMinMax& ys = RangeOf(feature->Extents, POLYGON::ExtentY);
            extent.minX = std::min(extent.minX, xs.Min);
            extent.maxX = std::max(extent.maxX, xs.Max);
            extent.minY = std::min(extent.minY, ys.Min);
            extent.maxY = std::max(extent.maxY, ys.Max);
            extent.empty = false;
        }
    }
    if (extent.empty) {
        const MinMax& xs = RangeOf(world, WorldX);
        const MinMax& ys = RangeOf(world, WorldY);
        extent = {xs.Min, xs.Max, ys.Min, ys.Max, false};
    }

    // Lower left, lower right, upper right, upper left.
    const std::array<std::array<double, 2>, 4> corners = {{{extent.minX, extent.minY},
                                                           {extent.maxX, extent.minY},
                                                           {extent.maxX, extent.maxY},
                                                           {extent.minX, extent.maxY}}};
    const TMParams params;
    std::string coordinates = "\t\t\t";
    for (const auto& [easting, northing] : corners) {
        double longitude = easting;
        double latitude = northing;
        if (!inDegrees)
            GridToLatLong(params, easting, northing, zone, longitude, latitude);
        AppendFixedText(coordinates, longitude, 0, kDegreeDecimals);
        coordinates += ',';
        AppendFixedText(coordinates, latitude, 0, kDegreeDecimals);
        coordinates += ' ';
    }

    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
        "xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
        "xmlns:kml=\"http://www.opengis.net/kml/2.2\" "
        "xmlns:atom=\"http://www.w3.org/2005/Atom\">\r\n"
        "<GroundOverlay>\r\n"
        "\t<name>" +
        XmlText(image.BaseName) +
        "</name>\r\n"
        "\t<Icon>\r\n"
        "\t\t<href>" +
        XmlText(image.FileName) +
        "</href>\r\n"
        "\t\t<viewBoundScale>0.75</viewBoundScale>\r\n"
        "\t</Icon>\r\n"
        "\t<gx:LatLonQuad>\r\n"
        "\t\t<coordinates>\r\n" +
        coordinates +
        "\r\n"
        "\t\t</coordinates>\r\n"
        "\t</gx:LatLonQuad>\r\n"
        "</GroundOverlay>\r\n"
        "</kml>\r\n";

    const std::string path = AFile::SiblingPath(file, ".kml");
    std::string error;
    if (!WriteWholeFileAtomic(path, text, error, NameOrigin::Program))
        return Status::Fail(error);
    return Status::Ok();
}

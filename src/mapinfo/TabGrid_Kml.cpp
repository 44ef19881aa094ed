// KML ground overlays of registered images, for viewing them in a globe browser.

#include <QByteArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "mapinfo/Coords.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"
#include "platform/graphics/TBitmap.h"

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

// The numbers of a CoordSys clause after "Earth Projection", in order: the projection, the
// datum, then (past the quoted units) the projection's parameters. Reading stops at the first
// item that is no number or at the bounds; empty without "Earth Projection".
struct ProjectionItems {
    int projection = -1;
    // For a transverse Mercator: the central meridian, the latitude of origin, the scale
    // factor, the false easting and the false northing, as far as the clause gives them.
    std::vector<double> parameters;
};

ProjectionItems ReadProjection(std::string_view clause) {
    ProjectionItems items;
    const std::size_t at = FindIgnoreCase(clause, kEarthProjection);
    if (at == std::string_view::npos)
        return items;
    std::string_view rest = clause.substr(at + kEarthProjection.size());
    // Bounds, when present, follow the parameters.
    if (const std::size_t bounds = FindIgnoreCase(rest, "Bounds"); bounds != std::string_view::npos)
        rest = rest.substr(0, bounds);
    std::vector<std::string_view> fields;
    for (std::size_t from = 0;;) {
        const std::size_t comma = rest.find(',', from);
        fields.push_back(
            Trim(rest.substr(from, comma == std::string_view::npos ? comma : comma - from)));
        if (comma == std::string_view::npos)
            break;
        from = comma + 1;
    }
    const std::string_view first = fields.front();
    int number = -1;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), number);
    if (error != std::errc())
        return items;
    items.projection = number;
    // The parameters follow the units, the first field after the projection that is no
    // number: a datum of its own (999, 9999) puts its ellipsoid and shifts before them.
    std::size_t units = 2;
    while (units < fields.size() && !std::isnan(TextToDouble(fields[units], kNoNumber)))
        ++units;
    for (std::size_t i = units + 1; i < fields.size(); ++i) {
        const double value = TextToDouble(fields[i], kNoNumber);
        if (std::isnan(value))
            break;
        items.parameters.push_back(value);
    }
    return items;
}

// The projection number of a CoordSys clause; -1 for one without it (NonEarth, garbled).
int ProjectionNumber(std::string_view clause) {
    return ReadProjection(clause).projection;
}

// The zones of the Map Grid of Australia on GDA94 (EPSG 28348 to 28358).
constexpr int kFirstMgaZone = 48;
constexpr int kLastMgaZone = 58;
// What every MGA zone has besides its central meridian: latitude of origin 0, the central
// scale factor, the false easting and the false northing, in the clause's order.
constexpr double kMgaOriginLatitude = 0.0;
constexpr std::size_t kCentralMeridianItem = 0;

// The MGA zone a transverse Mercator clause names: 0 when it gives no central meridian (the
// user's zone is taken then), -1 when its projection lies in no MGA zone.
int MgaZoneOf(const ProjectionItems& items) {
    if (items.parameters.empty())
        return 0;
    const double meridian = items.parameters[kCentralMeridianItem];
    const double zone = (meridian - Zone1CentralMeridian) / ZoneWidth + 1;
    if (zone != std::round(zone) || zone < kFirstMgaZone || zone > kLastMgaZone)
        return -1;
    const double mga[] = {meridian, kMgaOriginLatitude, CentralScaleFactor, FalseEasting,
                          FalseNorthing};
    for (std::size_t i = 1; i < items.parameters.size() && i < std::size(mga); ++i)
        if (items.parameters[i] != mga[i])
            return -1;
    return static_cast<int>(zone);
}

// World = origin + pixel x times one column step + pixel y times one row step, fitted to the
// control points by least squares, as the picture's registration places it.
struct PictureFit {
    double originX, originY;
    double columnX, columnY;  // the world step of one pixel to the right
    double rowX, rowY;        // the world step of one pixel down
    void Place(double px, double py, double& x, double& y) const {
        x = originX + px * columnX + py * rowX;
        y = originY + px * columnY + py * rowY;
    }
};

// The fit of the usable control points; none for fewer than two or for points that leave
// an axis of the picture unplaced. Points in a line (two, or more along a diagonal) scale
// each axis on its own, with no rotation.
std::optional<PictureFit> FitControlPoints(const std::vector<TabGrid::ControlPoint>& all) {
    std::vector<TabGrid::ControlPoint> points;
    for (const TabGrid::ControlPoint& p : all)
        if (p.worldX != NullValue && p.worldY != NullValue &&
            p.pixelX != TabGrid::ControlPoint::NoPixel &&
            p.pixelY != TabGrid::ControlPoint::NoPixel)
            points.push_back(p);
    if (points.size() < 2)
        return std::nullopt;
    // Sums about the means keep the world's large numbers out of the products.
    double mx = 0, my = 0, mp = 0, mq = 0;
    for (const auto& p : points) {
        mx += p.worldX;
        my += p.worldY;
        mp += p.pixelX;
        mq += p.pixelY;
    }
    const double n = static_cast<double>(points.size());
    mx /= n;
    my /= n;
    mp /= n;
    mq /= n;
    double spp = 0, sqq = 0, spq = 0, sxp = 0, sxq = 0, syp = 0, syq = 0;
    for (const auto& p : points) {
        const double dp = p.pixelX - mp;
        const double dq = p.pixelY - mq;
        const double dx = p.worldX - mx;
        const double dy = p.worldY - my;
        spp += dp * dp;
        sqq += dq * dq;
        spq += dp * dq;
        sxp += dx * dp;
        sxq += dx * dq;
        syp += dy * dp;
        syq += dy * dq;
    }
    if (spp <= 0 || sqq <= 0)
        return std::nullopt;
    PictureFit fit{};
    // Points in a line leave the normal equations singular: relative to their own sizes, a
    // determinant this small is rounding.
    constexpr double kInLine = 1e-9;
    const double determinant = spp * sqq - spq * spq;
    if (determinant > kInLine * spp * sqq) {
        fit.columnX = (sxp * sqq - sxq * spq) / determinant;
        fit.rowX = (sxq * spp - sxp * spq) / determinant;
        fit.columnY = (syp * sqq - syq * spq) / determinant;
        fit.rowY = (syq * spp - syp * spq) / determinant;
    } else {
        fit.columnX = sxp / spp;
        fit.rowX = 0;
        fit.columnY = 0;
        fit.rowY = syq / sqq;
    }
    fit.originX = mx - mp * fit.columnX - mq * fit.rowX;
    fit.originY = my - mp * fit.columnY - mq * fit.rowY;
    return fit;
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

bool TabGrid::KmlNeedsZone() const {
    const ProjectionItems items = ReadProjection(CoordSysClause());
    return items.projection == kTransverseMercatorProjection && MgaZoneOf(items) == 0;
}

Status TabGrid::SaveKml(int zone) {
    if (!loaded)
        return Status::Fail("No table is loaded.");
    const bool inDegrees = IsLongLat();
    const std::string clause = CoordSysClause();
    const ProjectionItems projection = ReadProjection(clause);
    if (!inDegrees && projection.projection != kTransverseMercatorProjection)
        return Status::Fail(
            "The table's coordinate system is neither longitude/latitude nor a "
            "transverse Mercator projection, so its corners cannot be placed "
            "on the globe: " +
            clause);
    // The table's own zone wins over the one typed: a zone that is not the table's puts the
    // overlay hundreds of kilometres off.
    if (!inDegrees) {
        const int own = MgaZoneOf(projection);
        if (own < 0)
            return Status::Fail(
                "The table's transverse Mercator projection (central meridian " +
                ShortestNumberText(projection.parameters[kCentralMeridianItem]) +
                ") is no MGA zone, so its corners cannot be placed on the globe: " + clause);
        if (own > 0)
            zone = own;
    }

    // Lower left, lower right, upper right, upper left.
    std::array<std::array<double, 2>, 4> corners{};
    if (!isVector) {
        // The picture's own corners, so that it lies where its registration puts it, not
        // stretched over the control points' extent; from the table's numbers, so that a
        // table that was never drawn gets them too, without the float rounding of `world`.
        const std::optional<PictureFit> fit = FitControlPoints(ControlPoints());
        if (!fit)
            return Status::Fail(
                "The table's control points do not place its picture, so its corners cannot be "
                "placed on the globe: " +
                filePath);
        int width = 0;
        int height = 0;
        if (!ReadPictureSize(image.Path, width, height))
            return Status::Fail("The size of the picture " + image.Path +
                                " cannot be read, so its corners cannot be placed on the globe.");
        const double pixels[4][2] = {{0.0, static_cast<double>(height)},
                                     {static_cast<double>(width), static_cast<double>(height)},
                                     {static_cast<double>(width), 0.0},
                                     {0.0, 0.0}};
        for (std::size_t i = 0; i < corners.size(); ++i)
            fit->Place(pixels[i][0], pixels[i][1], corners[i][0], corners[i][1]);
    } else {
        // A vector table's corners come from its features' own extents, which keep every
        // digit of the coordinates.
        Extent extent;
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
        if (extent.empty) {
            const MinMax& xs = RangeOf(world, WorldX);
            const MinMax& ys = RangeOf(world, WorldY);
            extent = {xs.Min, xs.Max, ys.Min, ys.Max, false};
        }
        corners = {{{extent.minX, extent.minY},
                    {extent.maxX, extent.minY},
                    {extent.maxX, extent.maxY},
                    {extent.minX, extent.maxY}}};
    }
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

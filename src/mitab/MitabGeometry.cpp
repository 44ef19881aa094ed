/*
 * Converts between OGR geometries and MapInfo-style part lists. FlattenGeometry walks a geometry
 * recursively into one vertex list per point, line or ring. FeatureTypeOf maps the OGR type, and
 * for a single point its style string, to a MapInfo feature code. BuildGeometry goes back from a
 * feature code and its parts to a new OGR geometry the caller owns. Parts too short for their kind
 * are skipped rather than rejected, so a null result means that no part survived.
 */
#include "mitab/MitabGeometry.h"

#include <string>

#include "mitab/MitabStyle.h"
#include "mitab/mitab_c.h"

namespace {

// Reads only X and Y of each vertex, dropping any Z; a negative count reserves nothing and the
// loop runs zero times.
MitabPart PointsOf(OGRGeometryH line) {
    MitabPart part;
    const int count = OGR_G_GetPointCount(line);
    part.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        part.push_back({OGR_G_GetX(line, i), OGR_G_GetY(line, i)});
    return part;
}

void Flatten(OGRGeometryH geometry, std::vector<MitabPart>& parts) {
    if (!geometry)
        return;
    // wkbFlatten strips the Z and M flags, so 2.5D and measured geometries take the same cases as
    // plain ones.
    switch (wkbFlatten(OGR_G_GetGeometryType(geometry))) {
        case wkbPoint:
        case wkbLineString:
        case wkbLinearRing:
            // Empty points or lines add no part, so an empty geometry yields an empty list.
            if (!OGR_G_IsEmpty(geometry))
                parts.push_back(PointsOf(geometry));
            break;
        case wkbPolygon:
        case wkbMultiPoint:
        case wkbMultiLineString:
        case wkbMultiPolygon:
        case wkbGeometryCollection:
            // A polygon's sub-geometries are its rings, exterior first.
            for (int i = 0; i < OGR_G_GetGeometryCount(geometry); ++i)
                Flatten(OGR_G_GetGeometryRef(geometry, i), parts);
            break;
        default: {
            // Curves: the MapInfo driver does not make them, but stroke them if it ever does.
            OGRGeometryH linear = OGR_G_GetLinearGeometry(geometry, 0.0, nullptr);
            if (linear && wkbFlatten(OGR_G_GetGeometryType(linear)) !=
                              wkbFlatten(OGR_G_GetGeometryType(geometry)))
                Flatten(linear, parts);
            OGR_G_DestroyGeometry(linear);
            break;
        }
    }
}

// The order of tests matters. A LABEL tool wins over any SYMBOL, and an id containing font-sym-
// makes a font point. An id containing mapinfo-sym- makes a plain point, while a symbol with any
// other id, or with none, is a custom point.
int PointTypeOf(const char* styleString) {
    const std::vector<StyleTool> tools = ParseStyleString(styleString ? styleString : "");
    if (FindTool(tools, "LABEL"))
        return kMitabText;
    const StyleTool* symbol = FindTool(tools, "SYMBOL");
    if (!symbol)
        return kMitabPoint;
    const std::string* id = symbol->Find("id");
    if (id && ContainsAscii(*id, "font-sym-"))
        return kMitabFontPoint;
    if (id && ContainsAscii(*id, "mapinfo-sym-"))
        return kMitabPoint;
    // Bitmap symbols carry their file name instead of a MapInfo symbol number.
    return kMitabCustomPoint;
}

// Adds the vertices in order to a new line or ring that the caller owns.
OGRGeometryH MakeLine(OGRwkbGeometryType type, const MitabPart& part) {
    OGRGeometryH line = OGR_G_CreateGeometry(type);
    for (const MitabVertex& v : part)
        OGR_G_AddPoint_2D(line, v.x, v.y);
    return line;
}

// Compares exact coordinates and needs a non-empty part; the size checks before each call make
// sure of that.
bool IsClosed(const MitabPart& part) {
    return part.front().x == part.back().x && part.front().y == part.back().y;
}

}  // namespace

std::vector<MitabPart> FlattenGeometry(OGRGeometryH geometry) {
    std::vector<MitabPart> parts;
    Flatten(geometry, parts);
    return parts;
}

// Only the top-level type counts: a collection of polygons is still a collection, and a multipoint
// never looks at the style; a null geometry gives kMitabNone.
int FeatureTypeOf(OGRGeometryH geometry, const char* styleString) {
    if (!geometry)
        return kMitabNone;
    switch (wkbFlatten(OGR_G_GetGeometryType(geometry))) {
        case wkbPoint:
            return PointTypeOf(styleString);
        case wkbMultiPoint:
            return kMitabMultiPoint;
        case wkbLineString:
        case wkbMultiLineString:
        case wkbCircularString:
        case wkbCompoundCurve:
        case wkbMultiCurve:
            return kMitabPolyline;
        case wkbPolygon:
        case wkbMultiPolygon:
        case wkbCurvePolygon:
        case wkbMultiSurface:
            return kMitabRegion;
        case wkbGeometryCollection:
            return kMitabCollection;
        default:
            return kMitabNone;
    }
}

OGRGeometryH BuildGeometry(int featureType, const std::vector<MitabPart>& parts) {
    constexpr std::size_t kLineVertices = 2;
    constexpr std::size_t kRingVertices = 3;  // distinct corners before closing
    switch (featureType) {
        case kMitabPoint:
        case kMitabFontPoint:
        case kMitabCustomPoint: {
            // A point takes only the first vertex of the first part; any further vertices are
            // ignored.
            if (parts.empty() || parts.front().empty())
                return nullptr;
            OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
            OGR_G_SetPoint_2D(point, 0, parts.front().front().x, parts.front().front().y);
            return point;
        }
        case kMitabPolyline: {
            std::vector<const MitabPart*> lines;
            for (const MitabPart& part : parts)
                if (part.size() >= kLineVertices)
                    lines.push_back(&part);
            if (lines.empty())
                return nullptr;
            // A single surviving part gives a plain line string rather than a one-member
            // multi-line; parts of 1, 2 and 5 vertices give a multi-line of two lines.
            if (lines.size() == 1)
                return MakeLine(wkbLineString, *lines.front());
            OGRGeometryH multi = OGR_G_CreateGeometry(wkbMultiLineString);
            for (const MitabPart* part : lines)
                OGR_G_AddGeometryDirectly(multi, MakeLine(wkbLineString, *part));
            return multi;
        }
        case kMitabRegion: {
            // MapInfo keeps a region as a list of rings; the driver writes every ring of a
            // polygon as one of them, so one polygon carries all parts.
            OGRGeometryH polygon = nullptr;
            // Parts of 2, 4 and 5 vertices, the last one already closed, give a polygon of two
            // rings; the 4-vertex ring is closed to 5 points.
            for (const MitabPart& part : parts) {
                if (part.size() < kRingVertices)
                    continue;
                OGRGeometryH ring = MakeLine(wkbLinearRing, part);
                if (!IsClosed(part))
                    OGR_G_AddPoint_2D(ring, part.front().x, part.front().y);
                // The polygon is created only when a ring qualifies, so parts with no usable ring
                // return null rather than an empty polygon.
                if (!polygon)
                    polygon = OGR_G_CreateGeometry(wkbPolygon);
                OGR_G_AddGeometryDirectly(polygon, ring);
            }
            return polygon;
        }
        default:
            return nullptr;
    }
}

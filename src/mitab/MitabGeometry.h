#pragma once

// Between OGR geometries and the part/vertex lists of the MapInfo interface.

#include <ogr_api.h>

#include <vector>

struct MitabVertex {
    double x = 0.0;
    double y = 0.0;
};
using MitabPart = std::vector<MitabVertex>;

// The parts of a geometry, flattened in order: every ring of every polygon, every line of a
// multi-line, every point of a multipoint as a part of its own; collections recursively.
std::vector<MitabPart> FlattenGeometry(OGRGeometryH geometry);

// The MapInfo feature type of a geometry; `styleString` tells the kinds of point apart.
int FeatureTypeOf(OGRGeometryH geometry, const char* styleString);

// A new geometry for a feature of `featureType` made of `parts`; null when the parts do not
// make one (no vertex for a point, no line of two vertices, no ring of three). Region rings
// are closed when their last vertex differs from the first.
OGRGeometryH BuildGeometry(int featureType, const std::vector<MitabPart>& parts);

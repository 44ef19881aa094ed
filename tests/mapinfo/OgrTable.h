#pragma once

#include <gdal.h>
#include <ogr_api.h>

#include <string>
#include <utility>
#include <vector>

// What OGR itself finds in a table, without the interface under test.
struct OgrTable {
    bool opened = false;
    std::vector<std::string> names;
    std::vector<OGRFieldType> types;
    std::vector<int> widths;
    std::vector<std::vector<std::string>> values;
    std::vector<OGRwkbGeometryType> geometries;
    std::vector<std::string> styles;
    // Each feature's vertices, rings and parts strung together in order.
    std::vector<std::vector<std::pair<double, double>>> vertices;
};

// The first layer of a MapInfo table read through OGR; `opened` false when it cannot be.
OgrTable ReadWithOgr(const std::string& path);

// Writes a MapInfo table through OGR: `fields` as text fields, one feature per row of
// `values`, with the geometry of the row's WKT text ("" for none). False when OGR fails.
bool WriteWithOgr(const std::string& path, const std::vector<std::string>& fields,
                  const std::vector<std::vector<std::string>>& values,
                  const std::vector<std::string>& wkt);

#pragma once

#include <gdal.h>
#include <ogr_api.h>

#include <string>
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
};

// The first layer of a MapInfo table read through OGR; `opened` false when it cannot be.
OgrTable ReadWithOgr(const std::string& path);

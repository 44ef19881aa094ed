/*
 * Reads and writes MapInfo tables through GDAL's C API, opening or creating them only with the
 * MapInfo File driver, so the tests can check files without the code under test. ReadWithOgr
 * collects the first layer's field definitions and, for each feature, its values as text, its
 * flattened geometry type, its style string and its vertices. WriteWithOgr creates string fields
 * and builds features from WKT. Both call GDALAllRegister first, so either can be called first.
 */
#include "OgrTable.h"

#include <algorithm>

namespace {

// Recurses through sub-geometries: a geometry that has children contributes only its children's
// points, so polygon rings and multi-part members are appended in order. A leaf adds its own
// points, and a null geometry adds nothing.
void AddVertices(OGRGeometryH geometry, std::vector<std::pair<double, double>>& vertices) {
    if (!geometry)
        return;
    const int parts = OGR_G_GetGeometryCount(geometry);
    if (parts > 0) {
        for (int i = 0; i < parts; ++i)
            AddVertices(OGR_G_GetGeometryRef(geometry, i), vertices);
        return;
    }
    for (int i = 0; i < OGR_G_GetPointCount(geometry); ++i)
        vertices.emplace_back(OGR_G_GetX(geometry, i), OGR_G_GetY(geometry, i));
}

}  // namespace

OgrTable ReadWithOgr(const std::string& path) {
    OgrTable table;
    GDALAllRegister();
    const char* const drivers[] = {"MapInfo File", nullptr};
    GDALDatasetH dataset = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, drivers, nullptr, nullptr);
    if (!dataset)
        return table;
    // Set as soon as the dataset opens, before any layer is read.
    table.opened = true;
    OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
    OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
    for (int i = 0; i < OGR_FD_GetFieldCount(defn); ++i) {
        OGRFieldDefnH field = OGR_FD_GetFieldDefn(defn, i);
        table.names.push_back(OGR_Fld_GetNameRef(field));
        table.types.push_back(OGR_Fld_GetType(field));
        table.widths.push_back(OGR_Fld_GetWidth(field));
    }
    OGR_L_ResetReading(layer);
    // The per-feature vectors values, geometries, vertices and styles grow together, one entry per
    // feature. A feature with no geometry gets wkbUnknown and an empty vertex list, and one with
    // no style gets an empty string.
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        std::vector<std::string> row;
        for (int i = 0; i < OGR_F_GetFieldCount(feature); ++i)
            row.push_back(OGR_F_GetFieldAsString(feature, i));
        table.values.push_back(row);
        OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
        table.geometries.push_back(geometry ? wkbFlatten(OGR_G_GetGeometryType(geometry))
                                            : wkbUnknown);
        AddVertices(geometry, table.vertices.emplace_back());
        const char* style = OGR_F_GetStyleString(feature);
        table.styles.push_back(style ? style : "");
        OGR_F_Destroy(feature);
    }
    GDALClose(dataset);
    return table;
}

bool WriteWithOgr(const std::string& path, const std::vector<std::string>& fields,
                  const std::vector<std::vector<std::string>>& values,
                  const std::vector<std::string>& wkt) {
    GDALAllRegister();
    GDALDriverH driver = GDALGetDriverByName("MapInfo File");
    GDALDatasetH dataset =
        driver ? GDALCreate(driver, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr) : nullptr;
    if (!dataset)
        return false;
    // The layer is created without geometry only when every WKT string is empty.
    const bool spatial = std::any_of(wkt.begin(), wkt.end(), [](auto& w) { return !w.empty(); });
    OGRLayerH layer =
        GDALDatasetCreateLayer(dataset, "table", nullptr, spatial ? wkbUnknown : wkbNone, nullptr);
    bool ok = layer != nullptr;
    for (std::size_t i = 0; ok && i < fields.size(); ++i) {
        OGRFieldDefnH field = OGR_Fld_Create(fields[i].c_str(), OFTString);
        // Every field is written as text with a width of 40.
        OGR_Fld_SetWidth(field, 40);
        ok = OGR_L_CreateField(layer, field, TRUE) == OGRERR_NONE;
        OGR_Fld_Destroy(field);
    }
    for (std::size_t r = 0; ok && r < values.size(); ++r) {
        OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
        for (std::size_t i = 0; i < values[r].size(); ++i)
            OGR_F_SetFieldString(feature, static_cast<int>(i), values[r][i].c_str());
        // A row past the end of wkt, or with empty text, gets no geometry. OGR_G_CreateFromWkt
        // takes a char** and moves it along the text, so a non-const pointer is passed.
        if (r < wkt.size() && !wkt[r].empty()) {
            char* text = const_cast<char*>(wkt[r].c_str());
            OGRGeometryH geometry = nullptr;
            ok = OGR_G_CreateFromWkt(&text, nullptr, &geometry) == OGRERR_NONE;
            OGR_F_SetGeometryDirectly(feature, geometry);
        }
        // If the WKT failed, ok is already false, so CreateFeature is skipped and the loop ends
        // after this row.
        ok = ok && OGR_L_CreateFeature(layer, feature) == OGRERR_NONE;
        OGR_F_Destroy(feature);
    }
    GDALClose(dataset);
    return ok;
}

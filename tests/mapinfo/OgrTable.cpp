#include "OgrTable.h"

OgrTable ReadWithOgr(const std::string& path) {
    OgrTable table;
    GDALAllRegister();
    const char* const drivers[] = {"MapInfo File", nullptr};
    GDALDatasetH dataset = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, drivers, nullptr, nullptr);
    if (!dataset)
        return table;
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
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        std::vector<std::string> row;
        for (int i = 0; i < OGR_F_GetFieldCount(feature); ++i)
            row.push_back(OGR_F_GetFieldAsString(feature, i));
        table.values.push_back(row);
        OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
        table.geometries.push_back(geometry ? wkbFlatten(OGR_G_GetGeometryType(geometry))
                                            : wkbUnknown);
        const char* style = OGR_F_GetStyleString(feature);
        table.styles.push_back(style ? style : "");
        OGR_F_Destroy(feature);
    }
    GDALClose(dataset);
    return table;
}

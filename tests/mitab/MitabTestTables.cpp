/*
 * Opens a MapInfo table through the mitab C interface and copies its coordinate system, field
 * definitions and every readable feature into the plain ReadTable structs. Tests can then compare
 * ordinary values after the handle is closed. WriteMif writes a MIF/MID pair into the test folder
 * for tests that need a table on disk.
 */
#include "MitabTestTables.h"

#include "TestEnvironment.h"
#include "mitab/mitab_c.h"

ReadTable ReadWholeTable(const std::string& path) {
    ReadTable result;
    MitabTable* table = mitab_c_open(path.c_str());
    // When the table cannot be opened, the result keeps opened == false with empty fields and
    // features, so callers must check opened before indexing.
    if (!table)
        return result;
    result.opened = true;
    result.coordSys = mitab_c_get_extended_mif_coordsys(table);
    const int fieldCount = mitab_c_get_field_count(table);
    for (int i = 0; i < fieldCount; ++i)
        result.fields.push_back({mitab_c_get_field_name(table, i), mitab_c_get_field_type(table, i),
                                 mitab_c_get_field_width(table, i),
                                 mitab_c_get_field_precision(table, i)});
    // Feature ids are walked by asking for the id after -1 to get the first one, then the id after
    // each one read, until -1 comes back.
    for (int id = mitab_c_next_feature_id(table, -1); id != -1;
         id = mitab_c_next_feature_id(table, id)) {
        MitabFeature* feature = mitab_c_read_feature(table, id);
        // A feature that cannot be read ends the walk, so features after it are not listed.
        if (!feature)
            break;
        ReadFeature f;
        f.id = id;
        f.type = mitab_c_get_type(feature);
        for (int p = 0; p < mitab_c_get_parts(feature); ++p) {
            std::vector<ReadVertex> part;
            for (int v = 0; v < mitab_c_get_vertex_count(feature, p); ++v)
                part.push_back(
                    {mitab_c_get_vertex_x(feature, p, v), mitab_c_get_vertex_y(feature, p, v)});
            f.parts.push_back(part);
        }
        for (int i = 0; i < fieldCount; ++i)
            f.values.push_back(mitab_c_get_field_as_string(feature, i));
        f.penColor = mitab_c_get_pen_color(feature);
        f.penWidth = mitab_c_get_pen_width(feature);
        f.brushBackground = mitab_c_get_brush_bgcolor(feature);
        f.symbolColor = mitab_c_get_symbol_color(feature);
        result.features.push_back(f);
        // Everything needed is copied into f before the feature is destroyed. The table is closed
        // only after the last feature is freed.
        mitab_c_destroy_feature(feature);
    }
    mitab_c_close(table);
    return result;
}

std::string WriteMif(const std::string& name, const std::string& mif, const std::string& mid) {
    const std::string path = WriteTestFile(name + ".mif", mif);
    // With an empty mid, only the .mif file is written.
    if (!mid.empty())
        WriteTestFile(name + ".mid", mid);
    return path;
}

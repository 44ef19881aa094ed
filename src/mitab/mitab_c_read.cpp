// Reading MapInfo tables through GDAL's "MapInfo File" driver.

#include <cpl_conv.h>
#include <ogr_srs_api.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "mitab/MitabHandles.h"
#include "mitab/MitabSiblingFiles.h"
#include "mitab/mitab_c.h"

namespace {

// MapInfo stores white as the background of brushes that do not give one.
constexpr int kWhite = 0xFFFFFF;
// A cursor no walk can be at: the next step starts over.
constexpr long long kWalkLost = -2;
constexpr const char* kDefaultCoordSys = "CoordSys Earth Projection 1, 104";

OGRFieldDefnH FieldDefn(MitabTable* table, int field) {
    if (!table || !table->layer)
        return nullptr;
    OGRFeatureDefnH defn = OGR_L_GetLayerDefn(table->layer);
    if (field < 0 || field >= OGR_FD_GetFieldCount(defn))
        return nullptr;
    return OGR_FD_GetFieldDefn(defn, field);
}

void ReadStyles(MitabFeature& feature, const char* styleString) {
    const std::vector<StyleTool> tools = ParseStyleString(styleString ? styleString : "");
    if (const StyleTool* pen = FindTool(tools, "PEN")) {
        MitabPen value;
        if (const std::string* width = pen->Find("w"))
            value.width = PenWidthToPixels(*width);
        if (const std::string* color = pen->Find("c"))
            value.color = ParseStyleColor(*color).value_or(0);
        feature.pen = value;
    }
    if (const StyleTool* brush = FindTool(tools, "BRUSH")) {
        if (const std::string* color = brush->Find("bc"))
            feature.brushBackground = ParseStyleColor(*color);
    }
    if (const StyleTool* symbol = FindTool(tools, "SYMBOL")) {
        MitabSymbol value;
        if (const std::string* color = symbol->Find("c"))
            value.color = ParseStyleColor(*color).value_or(0);
        feature.symbol = value;
        if (const std::string* font = symbol->Find("f"))
            feature.fontName = *font;
    }
}

const MitabPart* PartOf(MitabFeature* feature, int part) {
    if (!feature || part < 0 || part >= static_cast<int>(feature->parts.size()))
        return nullptr;
    return &feature->parts[static_cast<std::size_t>(part)];
}

// The next feature of the walk, counted; an ordinal table records its driver id.
OgrFeaturePtr NextOfWalk(MitabTable* table) {
    OgrFeaturePtr feature{OGR_L_GetNextFeature(table->layer)};
    if (feature) {
        ++table->walked;
        if (table->ordinalIds && table->walked > static_cast<long long>(table->ordinalFids.size()))
            table->ordinalFids.push_back(OGR_F_GetFID(feature.get()));
    }
    return feature;
}

void RestartWalk(MitabTable* table) {
    OGR_L_ResetReading(table->layer);
    table->pending.reset();
    table->cursorId = -1;
    table->walked = 0;
}

// The id a feature is handed out by: its driver id, or its place in the walk.
long long PublicId(const MitabTable* table, const OGRFeatureH feature) {
    return table->ordinalIds ? table->walked : OGR_F_GetFID(feature);
}

const MitabVertex* VertexOf(MitabFeature* feature, int part, int vertex) {
    const MitabPart* points = PartOf(feature, part);
    if (!points || vertex < 0 || vertex >= static_cast<int>(points->size()))
        return nullptr;
    return &(*points)[static_cast<std::size_t>(vertex)];
}

}  // namespace

MitabTable* mitab_c_open(const char* path) {
    ClearLastError();
    if (!path)
        return nullptr;
    if (const std::string refusal = UnreadableTableFile(path); !refusal.empty()) {
        SetLastError(refusal);
        return nullptr;
    }
    // The driver would also open a folder of tables as one data set.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        SetLastError(std::string("No such table: ") + path);
        return nullptr;
    }
    EnsureGdalRegistered();
    GdalQuietScope quiet;
    static const char* const kDrivers[] = {"MapInfo File", nullptr};
    GDALDatasetH dataset =
        GDALOpenEx(path, GDAL_OF_VECTOR | GDAL_OF_READONLY, kDrivers, nullptr, nullptr);
    if (!dataset) {
        SetLastError(std::string("Not a MapInfo vector table: ") + path, quiet.FirstFailure());
        return nullptr;
    }
    auto table = std::make_unique<MitabTable>();
    table->dataset = dataset;
    table->layer = GDALDatasetGetLayer(dataset, 0);
    if (!table->layer) {
        SetLastError(std::string("No table in ") + path);
        return nullptr;
    }
    // Ids past int are known from the first feature: a seamless table gives none below.
    if (OgrFeaturePtr first{OGR_L_GetNextFeature(table->layer)}) {
        const GIntBig id = OGR_F_GetFID(first.get());
        table->ordinalIds = id < 0 || id > INT_MAX;
    }
    OGR_L_ResetReading(table->layer);
    CPLErrorReset();
    return table.release();
}

void mitab_c_close(MitabTable* table) {
    if (!table)
        return;
    if (table->writable) {
        mitab_c_commit(table);
        return;
    }
    GdalQuietScope quiet;
    delete table;
}

int mitab_c_get_field_count(MitabTable* table) {
    if (!table || !table->layer)
        return 0;
    return OGR_FD_GetFieldCount(OGR_L_GetLayerDefn(table->layer));
}

const char* mitab_c_get_field_name(MitabTable* table, int field) {
    OGRFieldDefnH defn = FieldDefn(table, field);
    return defn ? OGR_Fld_GetNameRef(defn) : "";
}

int mitab_c_get_field_type(MitabTable* table, int field) {
    OGRFieldDefnH defn = FieldDefn(table, field);
    if (!defn)
        return 0;
    switch (OGR_Fld_GetType(defn)) {
        case OFTString:
            return kMitabChar;
        case OFTInteger:
            return kMitabInteger;
        case OFTInteger64:
            // MapInfo's 8-byte integers; Decimal (20, 0) is the widest type here that holds
            // them exactly.
            return kMitabDecimal;
        case OFTReal:
            return OGR_Fld_GetWidth(defn) > 0 ? kMitabDecimal : kMitabFloat;
        case OFTDate:
            return kMitabDate;
        case OFTTime:
            return kMitabTime;
        case OFTDateTime:
            return kMitabDateTime;
        default:
            return kMitabChar;
    }
}

int mitab_c_get_field_width(MitabTable* table, int field) {
    OGRFieldDefnH defn = FieldDefn(table, field);
    if (!defn)
        return 0;
    constexpr int kInteger64Digits = 20;
    if (OGR_Fld_GetType(defn) == OFTInteger64)
        return kInteger64Digits;
    return OGR_Fld_GetWidth(defn);
}

int mitab_c_get_field_precision(MitabTable* table, int field) {
    OGRFieldDefnH defn = FieldDefn(table, field);
    return defn ? OGR_Fld_GetPrecision(defn) : 0;
}

int mitab_c_next_feature_id(MitabTable* table, int previousId) {
    if (!table || !table->layer)
        return -1;
    GdalQuietScope quiet;
    if (previousId == -1)
        ClearLastError();
    if (previousId == -1 || previousId != table->cursorId) {
        // A fresh walk, or the caller stepped elsewhere: walk again up to `previousId`.
        RestartWalk(table);
        if (previousId != -1) {
            while (OgrFeaturePtr skipped = NextOfWalk(table)) {
                if (PublicId(table, skipped.get()) == previousId)
                    break;
            }
        }
    }
    table->pending = NextOfWalk(table);
    if (!table->pending) {
        table->cursorId = -1;
        // The driver stops a walk it cannot go on with (a part of a seamless table that
        // cannot be opened, a damaged record) as if the table ended: say why.
        if (!quiet.FirstFailure().empty() || CPLGetLastErrorType() >= CE_Failure)
            SetLastError("Reading stopped after " + std::to_string(table->walked) + " features",
                         quiet.FirstFailure());
        return -1;
    }
    const long long id = PublicId(table, table->pending.get());
    if (id < 0 || id > INT_MAX) {
        table->pending.reset();
        table->cursorId = -1;
        return -1;
    }
    table->cursorId = id;
    return static_cast<int>(id);
}

MitabFeature* mitab_c_read_feature(MitabTable* table, int featureId) {
    if (!table || !table->layer || featureId < 0)
        return nullptr;
    GdalQuietScope quiet;
    OgrFeaturePtr ogr;
    if (table->pending && table->cursorId == featureId)
        ogr = std::move(table->pending);  // a clone would lose the driver's styles
    else {
        GIntBig driverId = featureId;
        if (table->ordinalIds) {
            // An id not yet handed out by this handle's walks is found by walking to it.
            if (featureId == 0 || static_cast<std::size_t>(featureId) > table->ordinalFids.size()) {
                RestartWalk(table);
                while (static_cast<std::size_t>(featureId) > table->ordinalFids.size() &&
                       NextOfWalk(table)) {
                }
            }
            if (featureId == 0 || static_cast<std::size_t>(featureId) > table->ordinalFids.size())
                return nullptr;
            driverId = table->ordinalFids[static_cast<std::size_t>(featureId) - 1];
        }
        ogr.reset(OGR_L_GetFeature(table->layer, driverId));
        // The driver's reading position follows a random read; a walk resumes from
        // elsewhere by walking again.
        if (featureId != table->cursorId) {
            table->pending.reset();
            table->cursorId = kWalkLost;
        }
    }
    if (!ogr)
        return nullptr;
    auto feature = std::make_unique<MitabFeature>();
    OGRGeometryH geometry = OGR_F_GetGeometryRef(ogr.get());
    const char* style = OGR_F_GetStyleString(ogr.get());
    feature->type = FeatureTypeOf(geometry, style);
    feature->parts = FlattenGeometry(geometry);
    ReadStyles(*feature, style);
    feature->ogr = std::move(ogr);
    return AdoptFeature(table, std::move(feature));
}

int mitab_c_get_type(MitabFeature* feature) {
    return feature ? feature->type : kMitabNone;
}

int mitab_c_get_parts(MitabFeature* feature) {
    return feature ? static_cast<int>(feature->parts.size()) : 0;
}

int mitab_c_get_vertex_count(MitabFeature* feature, int part) {
    const MitabPart* points = PartOf(feature, part);
    return points ? static_cast<int>(points->size()) : 0;
}

double mitab_c_get_vertex_x(MitabFeature* feature, int part, int vertex) {
    const MitabVertex* v = VertexOf(feature, part, vertex);
    return v ? v->x : 0.0;
}

double mitab_c_get_vertex_y(MitabFeature* feature, int part, int vertex) {
    const MitabVertex* v = VertexOf(feature, part, vertex);
    return v ? v->y : 0.0;
}

const char* mitab_c_get_field_as_string(MitabFeature* feature, int field) {
    if (!feature || !feature->ogr || field < 0 || field >= OGR_F_GetFieldCount(feature->ogr.get()))
        return "";
    // The driver's text for numbers lives in a buffer its next call overwrites; a copy kept
    // per field stays valid as long as the feature.
    const auto [entry, added] = feature->fieldTexts.try_emplace(field);
    if (added)
        entry->second = OGR_F_GetFieldAsString(feature->ogr.get(), field);
    return entry->second.c_str();
}

int mitab_c_get_pen_color(MitabFeature* feature) {
    return feature && feature->pen ? feature->pen->color : 0;
}

int mitab_c_get_pen_width(MitabFeature* feature) {
    return feature && feature->pen ? feature->pen->width : 1;
}

int mitab_c_get_brush_bgcolor(MitabFeature* feature) {
    return feature && feature->brushBackground ? *feature->brushBackground : kWhite;
}

int mitab_c_get_symbol_color(MitabFeature* feature) {
    return feature && feature->symbol ? feature->symbol->color : 0;
}

const char* mitab_c_get_extended_mif_coordsys(MitabTable* table) {
    if (!table || !table->layer)
        return "";
    if (table->coordSys)
        return table->coordSys->c_str();
    GdalQuietScope quiet;
    table->coordSys.emplace();
    OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(table->layer);
    char* clause = nullptr;
    if (!srs) {
        // A MIF file without a CoordSys line holds longitude and latitude.
        *table->coordSys = kDefaultCoordSys;
    } else if (OSRExportToMICoordSys(srs, &clause) == OGRERR_NONE && clause && *clause) {
        *table->coordSys = std::string("CoordSys ") + clause;
    }
    CPLFree(clause);
    return table->coordSys->c_str();
}

// Writing MapInfo native tables through GDAL's "MapInfo File" driver.

#include <cpl_string.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "mitab/MitabHandles.h"
#include "mitab/MitabStyle.h"
#include "mitab/MitabTableFiles.h"
#include "mitab/MitabText.h"
#include "mitab/mitab_c.h"

namespace fs = std::filesystem;

namespace {

// Field sizes MapInfo can store.
constexpr int kMaxCharWidth = 254;
constexpr int kMaxDecimalWidth = 20;
// The driver keeps two places of a Decimal's width for the sign and the point, and writes
// a negative precision (a header nothing reads) for a width below two.
constexpr int kDecimalOverhead = 2;
constexpr int kMinDecimalWidth = 2;

struct SrsDeleter {
    void operator()(void* srs) const {
        OSRDestroySpatialReference(static_cast<OGRSpatialReferenceH>(srs));
    }
};
using SrsPtr = std::unique_ptr<void, SrsDeleter>;

// A file of the set without the set's .tab is no part of a table; the driver would write
// over it all the same.
std::string FileOfNoTable(const fs::path& tabPath) {
    const std::vector<fs::path> files = TableFiles(tabPath);
    for (const fs::path& file : files)
        if (SameAscii(file.extension().string(), ".tab"))
            return "";
    return files.empty() ? "" : files.front().string();
}

std::string NumberText(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

MitabTable* Fail(const std::string& why) {
    SetLastError(why);
    return nullptr;
}

// The driver feature of a feature made here, created from the table's definition when
// first needed; from then on the table takes no more fields.
OGRFeatureH DriverFeature(MitabFeature& feature) {
    if (!feature.ogr) {
        feature.ogr.reset(OGR_F_Create(OGR_L_GetLayerDefn(feature.owner->layer)));
        feature.owner->fieldsFrozen = true;
    }
    return feature.ogr.get();
}

bool IsPointType(int type) {
    return type == kMitabPoint || type == kMitabFontPoint || type == kMitabCustomPoint;
}

// Puts a made feature's geometry and style into its driver feature.
bool PrepareCreated(MitabFeature& feature) {
    OGRGeometryH geometry = BuildGeometry(feature.type, feature.parts);
    if (!geometry) {
        SetLastError("The feature has too few vertices for its type");
        return false;
    }
    OGRFeatureH ogr = DriverFeature(feature);
    OGR_F_SetGeometryDirectly(ogr, geometry);
    std::string style;
    if (IsPointType(feature.type) && feature.symbol)
        style = SymbolStyleString(*feature.symbol, feature.fontName);
    else if (!IsPointType(feature.type) && feature.pen)
        style = PenStyleString(*feature.pen);
    OGR_F_SetStyleString(ogr, style.empty() ? nullptr : style.c_str());
    return true;
}

// The name the driver will store for `name` (MapInfo's rule: at most 31 characters of
// letters, digits, "_" and the code page's letters from 0xC0 up, not starting with a
// digit, unique ignoring case with "_1".."_9", then "10".."99" appended). Applied here
// so the table's field names are the stored ones from the start.
std::string MapInfoFieldName(OGRFeatureDefnH defn, const std::string& name) {
    constexpr std::size_t kMaxName = 31;
    constexpr std::size_t kRenamedStem = 29;
    constexpr unsigned char kFirstCodePageLetter = 0xC0;
    std::string clean = ToNeutralText(name).substr(0, kMaxName);
    for (char& c : clean) {
        const auto byte = static_cast<unsigned char>(c);
        const bool ascii =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ascii && byte < kFirstCodePageLetter)
            c = '_';
    }
    if (!clean.empty() && clean[0] >= '0' && clean[0] <= '9')
        clean[0] = '_';
    const std::string stem = clean.substr(0, kRenamedStem);
    std::string unique = clean;
    constexpr int kLastSingleDigit = 9;
    constexpr int kLastRename = 99;
    for (int n = 1; OGR_FD_GetFieldIndex(defn, unique.c_str()) >= 0 && n <= kLastRename; ++n)
        unique = n <= kLastSingleDigit ? stem + "_" + std::to_string(n) : stem + std::to_string(n);
    return unique;
}

// For each field of `source`, the field of `target` its value goes to (-1: none): the
// field of the same name (as this table stores names), else, between tables of as many
// fields, the field at the same place, since the driver may have renamed it.
std::vector<int> FieldMap(OGRFeatureH source, OGRFeatureH target) {
    OGRFeatureDefnH from = OGR_F_GetDefnRef(source);
    OGRFeatureDefnH to = OGR_F_GetDefnRef(target);
    const int count = OGR_FD_GetFieldCount(from);
    const bool sameShape = count == OGR_FD_GetFieldCount(to);
    std::vector<int> map(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        const char* name = OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(from, i));
        int index = OGR_FD_GetFieldIndex(to, name);
        if (index < 0)
            index = OGR_FD_GetFieldIndex(to, ToNeutralText(name).c_str());
        if (index < 0 && sameShape)
            index = i;
        map[static_cast<std::size_t>(i)] = index;
    }
    return map;
}

// Texts copied from a table GDAL recoded arrive in UTF-8.
void StoreTextsNeutral(OGRFeatureH feature) {
    for (int i = 0; i < OGR_F_GetFieldCount(feature); ++i) {
        if (OGR_Fld_GetType(OGR_F_GetFieldDefnRef(feature, i)) != OFTString ||
            !OGR_F_IsFieldSetAndNotNull(feature, i))
            continue;
        const std::string text = ToNeutralText(OGR_F_GetFieldAsString(feature, i));
        OGR_F_SetFieldString(feature, i, text.c_str());
    }
}

}  // namespace

MitabTable* mitab_c_create(const char* path, const char* tableType, const char* coordSys,
                           double north, double south, double east, double west) {
    ClearLastError();
    if (!path || !tableType || !coordSys)
        return Fail("Missing table path, type or CoordSys clause");
    if (!SameAscii(tableType, "tab"))
        return Fail(std::string("Only native tables can be written, not ") + tableType);
    const fs::path tabPath(path);
    if (!SameAscii(tabPath.extension().string(), ".tab"))
        return Fail(std::string("A native table needs a .tab name: ") + path);
    const bool finite =
        std::isfinite(north) && std::isfinite(south) && std::isfinite(east) && std::isfinite(west);
    // MapInfo scales coordinates into the bounds; empty bounds give no scale.
    if (!finite || !(west < east) || !(south < north))
        return Fail("The table bounds are empty or not numbers");

    EnsureGdalRegistered();
    GdalQuietScope quiet;
    SrsPtr srs(OSRNewSpatialReference(nullptr));
    if (OSRImportFromMICoordSys(srs.get(), coordSys) != OGRERR_NONE)
        return Fail(std::string("CoordSys clause not understood: ") + coordSys);
    OSRSetAxisMappingStrategy(srs.get(), OAMS_TRADITIONAL_GIS_ORDER);

    GDALDriverH driver = GDALGetDriverByName("MapInfo File");
    if (!driver)
        return Fail("GDAL has no MapInfo driver");
    if (const std::string lone = FileOfNoTable(tabPath); !lone.empty())
        return Fail("Creating " + std::string(path) + " would overwrite " + lone +
                    ", which belongs to no table");
    // The table is written in a folder of its own beside its final place, so that the old
    // table stays whole until the new one is complete (mitab_c_commit).
    std::string why;
    const fs::path writtenTab = PrivateTablePath(tabPath, why);
    if (writtenTab.empty())
        return Fail(why);
    GDALDatasetH dataset = GDALCreate(driver, writtenTab.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    if (!dataset) {
        SetLastError(std::string("Cannot create ") + path, quiet.FirstFailure());
        DiscardWrittenTable(writtenTab);
        return nullptr;
    }
    auto table = std::make_unique<MitabTable>();
    table->dataset = dataset;
    table->writable = true;
    table->finalTab = tabPath;
    table->writtenTab = writtenTab;

    const std::string bounds = "BOUNDS=" + NumberText(west) + "," + NumberText(south) + "," +
                               NumberText(east) + "," + NumberText(north);
    char** options = CSLAddString(nullptr, bounds.c_str());
    table->layer = GDALDatasetCreateLayer(dataset, tabPath.stem().string().c_str(), srs.get(),
                                          wkbUnknown, options);
    CSLDestroy(options);
    if (!table->layer) {
        SetLastError(std::string("Cannot create ") + path, quiet.FirstFailure());
        table.reset();
        DiscardWrittenTable(writtenTab);
        return nullptr;
    }
    return table.release();
}

void mitab_c_set_program_name(MitabTable* table) {
    if (table && table->writable)
        table->programName = true;
}

int mitab_c_add_field(MitabTable* table, const char* name, int fieldType, int width, int precision,
                      int indexed, int unique) {
    ClearLastError();
    if (!table || !table->writable || !name)
        return -1;
    if (table->fieldsFrozen) {
        SetLastError("Fields must be added before any feature");
        return -1;
    }
    OGRFieldType type = OFTString;
    int ogrWidth = 0;
    int ogrPrecision = 0;
    switch (fieldType) {
        case kMitabChar:
            // The driver's own reading of a width of 0 is the widest Char.
            ogrWidth = width < 1 ? kMaxCharWidth : std::min(width, kMaxCharWidth);
            break;
        case kMitabInteger:
        case kMitabSmallint:
            type = OFTInteger;
            break;
        case kMitabDecimal:
            type = OFTReal;
            ogrWidth = std::clamp(width, kMinDecimalWidth, kMaxDecimalWidth);
            ogrPrecision = std::clamp(precision, 0, std::max(0, ogrWidth - kDecimalOverhead));
            break;
        case kMitabFloat:
            type = OFTReal;
            break;
        case kMitabDate:
            type = OFTDate;
            break;
        case kMitabLogical:
            // MapInfo's Logical is one byte holding T or F: the layout of a Char (1).
            ogrWidth = 1;
            break;
        case kMitabTime:
            type = OFTTime;
            break;
        case kMitabDateTime:
            type = OFTDateTime;
            break;
        default:
            SetLastError("Unknown field type " + std::to_string(fieldType));
            return -1;
    }
    GdalQuietScope quiet;
    OGRFeatureDefnH defn = OGR_L_GetLayerDefn(table->layer);
    const std::string storedName = MapInfoFieldName(defn, name);
    if (storedName.empty() || OGR_FD_GetFieldIndex(defn, storedName.c_str()) >= 0) {
        SetLastError(std::string("No usable field name for ") + name);
        return -1;
    }
    OGRFieldDefnH field = OGR_Fld_Create(storedName.c_str(), type);
    OGR_Fld_SetWidth(field, ogrWidth);
    OGR_Fld_SetPrecision(field, ogrPrecision);
    const OGRErr error = OGR_L_CreateField(table->layer, field, TRUE);
    OGR_Fld_Destroy(field);
    if (error != OGRERR_NONE) {
        SetLastError(std::string("Cannot add field ") + name);
        return -1;
    }
    return OGR_FD_GetFieldCount(defn) - 1;
}

MitabFeature* mitab_c_create_feature(MitabTable* table, int featureType) {
    if (!table || !table->writable)
        return nullptr;
    if (!IsPointType(featureType) && featureType != kMitabPolyline && featureType != kMitabRegion)
        return nullptr;
    auto feature = std::make_unique<MitabFeature>();
    feature->created = true;
    feature->type = featureType;
    return AdoptFeature(table, std::move(feature));
}

void mitab_c_set_pen(MitabFeature* feature, int width, int pattern, int color) {
    if (!feature || !feature->created)
        return;
    // Wider pixel pens would be stored, and read back, as that many points.
    feature->pen =
        MitabPen{std::clamp(width, 1, kMitabMaxPixelPenWidth), pattern, color & 0xFFFFFF};
}

void mitab_c_set_font(MitabFeature* feature, const char* fontName) {
    if (!feature || !feature->created)
        return;
    feature->fontName = ToNeutralText(fontName ? fontName : "");
}

void mitab_c_set_symbol(MitabFeature* feature, int symbol, int size, int color) {
    if (!feature || !feature->created)
        return;
    feature->symbol = MitabSymbol{symbol, size, color & 0xFFFFFF};
}

void mitab_c_set_field(MitabFeature* feature, int field, const char* value) {
    if (!feature || !feature->created)
        return;
    OGRFeatureH ogr = DriverFeature(*feature);
    if (field < 0 || field >= OGR_F_GetFieldCount(ogr))
        return;
    GdalQuietScope quiet;
    OGR_F_SetFieldString(ogr, field, ToNeutralText(value ? value : "").c_str());
    feature->fieldTexts.erase(field);
}

void mitab_c_set_points(MitabFeature* feature, int part, int count, const double* x,
                        const double* y) {
    if (!feature || !feature->created || part < 0 || part > static_cast<int>(feature->parts.size()))
        return;
    MitabPart points;
    if (x && y)
        for (int i = 0; i < count; ++i)
            points.push_back({x[i], y[i]});
    if (part == static_cast<int>(feature->parts.size()))
        feature->parts.push_back(std::move(points));
    else
        feature->parts[static_cast<std::size_t>(part)] = std::move(points);
}

bool mitab_c_write_feature(MitabTable* table, MitabFeature* feature) {
    ClearLastError();
    if (!table || !table->writable || table->finished || !feature)
        return false;
    GdalQuietScope quiet;
    if (feature->created && !PrepareCreated(*feature))
        return false;
    if (!feature->ogr)
        return false;
    OGRFeatureH written = feature->ogr.get();
    OgrFeaturePtr copy;
    if (feature->owner != table) {
        // A feature of another table: its values go over by field name.
        copy.reset(OGR_F_Create(OGR_L_GetLayerDefn(table->layer)));
        table->fieldsFrozen = true;
        std::vector<int> map = FieldMap(feature->ogr.get(), copy.get());
        // GDAL refuses a null map and then copies nothing, geometry included; the map of a
        // table without fields could be one. An entry past the source's fields is never read.
        map.push_back(-1);
        if (OGR_F_SetFromWithMap(copy.get(), feature->ogr.get(), TRUE, map.data()) != OGRERR_NONE) {
            SetLastError("Cannot copy a feature's geometry and values");
            return false;
        }
        StoreTextsNeutral(copy.get());
        OGR_F_SetStyleString(copy.get(), OGR_F_GetStyleString(feature->ogr.get()));
        written = copy.get();
    }
    OGR_F_SetFID(written, OGRNullFID);
    if (OGR_L_CreateFeature(table->layer, written) != OGRERR_NONE) {
        // The driver's files may now be cut short: such a table never replaces the old one.
        table->broken = true;
        SetLastError("Cannot write a feature", quiet.FirstFailure());
        return false;
    }
    ++table->featuresWritten;
    return true;
}

void mitab_c_destroy_feature(MitabFeature* feature) {
    if (!feature || !feature->owner)
        return;
    feature->owner->features.erase(feature);
}

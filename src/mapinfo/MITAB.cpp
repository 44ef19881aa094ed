/*
 * Writes a MITAB's features to a MapInfo table through the mitab C functions. CreatedTable creates
 * the table with its bounds and fields, writes each feature with its field values and points, and
 * commits the table over the old one. WriteTab writes regions, polylines and points, finishes the
 * table, reads its fields back and rewrites the header before committing. WritePointTab writes one
 * symbol per feature and commits directly. Features that fail to write are counted and reported
 * only after the commit.
 */
#include "mapinfo/MITAB.h"

#include <string>
#include <vector>

#include "foundation/CommonDefs.h"
#include "mapinfo/MitabFailure.h"
#include "mapinfo/MitabTablePtr.h"
#include "mapinfo/TabHeader.h"
#include "mapinfo/TableBounds.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"

namespace {

// Every point is written as this symbol of this font.
constexpr int kPointSymbol = 35;
constexpr const char* kSymbolFont = "Map Symbols";
// Point tables draw their symbols larger than the pen width.
constexpr int kPointSymbolGrowth = 5;

// Only non-empty features widen the bounds, which are taken from each polygon's stored extents,
// not from its points.
TableBounds FeatureBounds(const POLYGONS& features) {
    DoubleMinMax x;
    DoubleMinMax y;
    for (const std::unique_ptr<POLYGON>& polygon : features) {
        if (polygon->Points.empty())
            continue;
        const DoubleMinMax& px = polygon->Extents.at(POLYGON::ExtentX);
        const DoubleMinMax& py = polygon->Extents.at(POLYGON::ExtentY);
        x.Add(px.Min);
        x.Add(px.Max);
        y.Add(py.Min);
        y.Add(py.Max);
    }
    return WidenedBounds(x.Min, x.Max, y.Min, y.Max);
}

// The field list is read back from the library, so it holds whatever the table actually has.
std::vector<TabHeaderField> HeldFields(MitabTable* table) {
    std::vector<TabHeaderField> fields;
    for (int i = 0; i < mitab_c_get_field_count(table); ++i)
        fields.push_back({mitab_c_get_field_name(table, i), mitab_c_get_field_type(table, i),
                          mitab_c_get_field_width(table, i),
                          mitab_c_get_field_precision(table, i)});
    return fields;
}

// A table created with the fields, and the fields as the table holds them.
class CreatedTable {
  public:
    // held is filled only when every field was added; a failure partway returns with table still
    // holding the table made so far.
    Status Create(const std::string& path, const std::string& coordSys,
                  const std::vector<FieldType>& fields, const POLYGONS& features,
                  NameOrigin origin) {
        // Refused before anything is created, so that an existing table stays as it was.
        for (const FieldType& field : fields)
            if (field.type < kMitabChar || field.type > kMitabDateTime)
                return Status::Fail("The field " + field.GetName() + " has no MapInfo type");
        const TableBounds bounds = FeatureBounds(features);
        // The bounds are passed in the order north, south, east, west.
        table.reset(mitab_c_create(path.c_str(), "tab", coordSys.c_str(), bounds.north,
                                   bounds.south, bounds.east, bounds.west));
        if (!table)
            return MitabFailure("Cannot create the MapInfo table " + path);
        // The program name is set only for NameOrigin::Program.
        if (origin == NameOrigin::Program)
            mitab_c_set_program_name(table.get());
        for (const FieldType& field : fields) {
            const std::string name = field.GetName();
            if (mitab_c_add_field(table.get(), name.c_str(), field.type, field.width,
                                  field.precision, 0, 0) < 0)
                return MitabFailure("Cannot add the field " + name);
        }
        held = HeldFields(table.get());
        return Status::Ok();
    }

    // Sets the values, writes and frees the feature; false when it was not written.
    bool Write(MitabFeature* feature, const POLYGON& polygon, int count) {
        // Values go to fields by position: value l is set on field l.
        for (int l = 0; l < polygon.Values.Count(); ++l)
            mitab_c_set_field(feature, l, polygon.Values[l].c_str());
        const auto x = polygon.GetXArray(count);
        const auto y = polygon.GetYArray(count);
        mitab_c_set_points(feature, 0, count, x.get(), y.get());
        // The feature is destroyed whether or not it was written, so the caller must not touch it
        // afterwards.
        const bool written = mitab_c_write_feature(table.get(), feature);
        mitab_c_destroy_feature(feature);
        return written;
    }

    // Moves the finished table into place over the old one.
    Status Commit(const std::string& path) {
        // release() gives up the pointer before the commit, so table owns nothing afterwards,
        // whether or not the commit succeeds.
        if (!mitab_c_commit(table.release()))
            return MitabFailure("The MapInfo table " + path + " could not be written");
        return Status::Ok();
    }

    MitabNewTablePtr table;
    std::vector<TabHeaderField> held;
};

// A count of 3 gives "3 features could not be written to" the path. The table has already been
// committed by then, so this failure comes with a table in place.
Status Outcome(int failed, const std::string& path) {
    if (failed == 0)
        return Status::Ok();
    return Status::Fail(std::to_string(failed) + " features could not be written to " + path);
}

}  // namespace

MITAB::MITAB() {
    rowPerVertex = false;
    showCoordSys = false;
    clearBackground = false;
}

Status MITAB::WriteTab(const std::string& path, NameOrigin origin) {
    CreatedTable created;
    if (Status status = created.Create(path, CoordSys, Fields, features, origin); !status)
        return status;
    int failed = 0;
    for (const std::unique_ptr<POLYGON>& polygon : features) {
        const int count = static_cast<int>(polygon->Points.size());
        // Empty features are skipped and not counted as failures.
        if (count == 0)
            continue;
        MitabFeature* feature = nullptr;
        // Two or more points become a region when the polygon is closed, else a polyline, drawn
        // with a solid pen. A single point becomes a font symbol sized by the pen width.
        if (count > 1) {
            feature = mitab_c_create_feature(created.table.get(),
                                             polygon->IsClosed() ? kMitabRegion : kMitabPolyline);
            mitab_c_set_pen(feature, polygon->PenWidth, kMitabPenSolid,
                            static_cast<int>(polygon->Colour));
        } else {
            feature = mitab_c_create_feature(created.table.get(), kMitabFontPoint);
            mitab_c_set_font(feature, kSymbolFont);
            mitab_c_set_symbol(feature, kPointSymbol, polygon->PenWidth,
                               static_cast<int>(polygon->Colour));
        }
        // A feature the library could not create counts as one failure.
        if (!feature || !created.Write(feature, *polygon, count))
            ++failed;
    }
    // mitab_c_finish gives the path of the written file, which is read back below; a null result
    // ends the write before the old table is replaced.
    const char* finished = mitab_c_finish(created.table.get());
    if (!finished)
        return MitabFailure("The MapInfo table " + path + " could not be written");
    // The header describes the table as written: the library adds a field of its own to a
    // table that has none, and a header without it would misdescribe every record. It is
    // rewritten before the table takes the place of the old one.
    const std::string writtenPath = finished;
    MitabTablePtr written(mitab_c_open(writtenPath.c_str()));
    if (!written)
        return MitabFailure("The MapInfo table " + path + " cannot be read");
    const std::vector<TabHeaderField> held = HeldFields(written.get());
    // The reopened table is closed before its header file is overwritten.
    written.reset();
    if (const Status saved = TabHeaderLines(held, true).SaveToFile(writtenPath); !saved)
        return Status::Fail("The MapInfo table " + path +
                            " could not be written: " + saved.message());
    if (Status committed = created.Commit(path); !committed)
        return committed;
    return Outcome(failed, path);
}

Status MITAB::WritePointTab(const std::string& path, NameOrigin origin) {
    CreatedTable created;
    if (Status status = created.Create(path, CoordSys, Fields, features, origin); !status)
        return status;
    int failed = 0;
    for (const std::unique_ptr<POLYGON>& polygon : features) {
        if (polygon->Points.empty())
            continue;
        // Every non-empty feature becomes a point symbol, kPointSymbolGrowth larger than its pen
        // width, however many points it has.
        MitabFeature* feature = mitab_c_create_feature(created.table.get(), kMitabFontPoint);
        mitab_c_set_font(feature, kSymbolFont);
        mitab_c_set_symbol(feature, kPointSymbol, polygon->PenWidth + kPointSymbolGrowth,
                           static_cast<int>(polygon->Colour));
        // With a count of 1, only one point is passed to the feature.
        if (!feature || !created.Write(feature, *polygon, 1))
            ++failed;
    }
    if (Status committed = created.Commit(path); !committed)
        return committed;
    // When no table appears at path after the commit, a header built from the fields held at
    // creation is saved beside it. For a.tab that file is a.tab_alt.tab. The user is told, and the
    // call still fails.
    if (!FileExists(path)) {
        const std::string alternative = path + "_alt.tab";
        if (!TabHeaderLines(created.held, false).SaveToFile(alternative, NameOrigin::Program))
            return Status::Fail("No MapInfo table was written at " + path);
        Ui().ShowMessage("Custom Tab Saved: " + alternative);
        return Status::Fail("The MapInfo library wrote no table at " + path);
    }
    return Outcome(failed, path);
}

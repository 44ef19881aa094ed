// Copying a MapInfo vector table into a new native table.

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "mapinfo/MitabFailure.h"
#include "mapinfo/MitabTablePtr.h"
#include "mapinfo/TabGrid.h"
#include "mapinfo/TableBounds.h"
#include "platform/core/TextCase.h"

namespace {

namespace fs = std::filesystem;

// Creating a native table first deletes the table of that name; a copy onto its own
// source would delete what it copies.
bool WouldReplaceSource(const std::string& source, const std::string& destination) {
    // One error code serves both calls; neither failure is checked, so the comparison below works
    // on whatever paths come back.
    std::error_code error;
    fs::path from = fs::weakly_canonical(source, error);
    fs::path to = fs::weakly_canonical(destination, error);
    // Only a source ending in ".tab" (any case) is checked. Both paths then lose their extension,
    // so a destination with the same folder and stem counts as the source whatever its extension.
    if (!SameText(from.extension().string(), ".tab"))
        return false;
    return from.replace_extension() == to.replace_extension();
}

// The bounds of a copy come from the source's own coordinates: extents kept in single
// precision miss map coordinates by up to a few centimetres, and MapInfo moves every vertex
// outside its bounds onto them. A table without vertices takes the world extents.
TableBounds SourceBounds(MitabTable* source, const MinMaxMap& world) {
    // Starting at +/-infinity lets the first vertex set all four extremes; if no vertex is ever
    // seen, min stays above max.
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -minX;
    double minY = minX;
    double maxY = -minX;
    for (int id = mitab_c_next_feature_id(source, -1); id != -1;
         id = mitab_c_next_feature_id(source, id)) {
        MitabFeature* feature = mitab_c_read_feature(source, id);
        for (int part = 0; part < mitab_c_get_parts(feature); ++part)
            for (int v = 0; v < mitab_c_get_vertex_count(feature, part); ++v) {
                const double x = mitab_c_get_vertex_x(feature, part, v);
                const double y = mitab_c_get_vertex_y(feature, part, v);
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        // Each feature read here is destroyed before the next id is fetched, so only one is held
        // at a time.
        mitab_c_destroy_feature(feature);
    }
    // No vertices at all. Either world key being absent gives a default TableBounds instead of the
    // world extents.
    if (minX > maxX) {
        const auto x = world.find(TabGrid::WorldX);
        const auto y = world.find(TabGrid::WorldY);
        if (x != world.end() && y != world.end())
            return WidenedBounds(x->second, y->second);
        return TableBounds();
    }
    return WidenedBounds(minX, maxX, minY, maxY);
}

}  // namespace

Status TabGrid::SaveCopy(const std::string& destination) {
    if (!loaded || !isVector)
        return Status::Fail("Only a loaded MapInfo table can be copied");
    // This is checked before anything is opened or created, because creating the destination would
    // first delete the table it names.
    if (WouldReplaceSource(filePath, destination))
        return Status::Fail("A table cannot be copied onto itself: " + destination);
    // The copy is read again from the file on disk, not from the rows held in this grid, so the
    // library supplies the geometry and styles.
    MitabTablePtr source(mitab_c_open(filePath.c_str()));
    if (!source)
        return MitabFailure("Cannot open the MapInfo table " + filePath);
    // The source's own CoordSys goes to the new table. The bounds are passed in the order north,
    // south, east, west.
    const std::string coordSys = mitab_c_get_extended_mif_coordsys(source.get());
    const TableBounds bounds = SourceBounds(source.get(), world);
    MitabNewTablePtr copy(mitab_c_create(destination.c_str(), "tab", coordSys.c_str(), bounds.north,
                                         bounds.south, bounds.east, bounds.west));
    if (!copy)
        return MitabFailure("Cannot create the MapInfo table " + destination);

    const int fieldCount = mitab_c_get_field_count(source.get());
    // Fields keep the source's name, type, width and precision. The first field the library
    // refuses ends the copy before any feature is written.
    for (int i = 0; i < fieldCount; ++i) {
        const std::string name = mitab_c_get_field_name(source.get(), i);
        if (mitab_c_add_field(copy.get(), name.c_str(), mitab_c_get_field_type(source.get(), i),
                              mitab_c_get_field_width(source.get(), i),
                              mitab_c_get_field_precision(source.get(), i), 0, 0) < 0)
            return MitabFailure("Cannot copy the field " + name);
    }
    int total = 0;
    int failed = 0;
    std::string reason;
    for (int id = mitab_c_next_feature_id(source.get(), -1); id != -1;
         id = mitab_c_next_feature_id(source.get(), id)) {
        ++total;
        MitabFeature* feature = mitab_c_read_feature(source.get(), id);
        // A feature that cannot be read or written is counted and the loop goes on. Only the
        // library's message for the first failure is kept.
        if (!feature || !mitab_c_write_feature(copy.get(), feature)) {
            if (failed++ == 0)
                reason = mitab_c_getlasterrormsg();
        }
        mitab_c_destroy_feature(feature);
    }
    // release() hands the handle to mitab_c_commit, so the wrapper no longer holds it. The copy is
    // committed even when some features failed.
    if (!mitab_c_commit(copy.release()))
        return MitabFailure("The MapInfo table " + destination + " could not be written");
    // For example, 2 failures out of 10 read "2 of 10 features could not be copied to D", plus ":
    // reason" when the library gave one; a total of 1 uses "feature".
    if (failed > 0)
        return Status::Fail(std::to_string(failed) + " of " + std::to_string(total) +
                            (total == 1 ? " feature" : " features") + " could not be copied to " +
                            destination + (reason.empty() ? "" : ": " + reason));
    return Status::Ok();
}

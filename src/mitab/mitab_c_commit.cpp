// Finishing a created table: flushed under its temporary names, read back, then moved into
// place over the old table, or removed so that the old table stays as it was.

#include <memory>
#include <string>

#include "mitab/MitabHandles.h"
#include "mitab/MitabTableFiles.h"
#include "mitab/mitab_c.h"

namespace {

// Why the table at `tabPath` does not read back with at least `expected` features ("" when
// it does; the driver stores the members of a collection as features of their own). A full
// disk can cut the driver's files short without the driver noticing.
std::string ReadBackFailure(const std::string& tabPath, int expected) {
    GdalQuietScope quiet;
    static const char* const kDrivers[] = {"MapInfo File", nullptr};
    GDALDatasetH dataset =
        GDALOpenEx(tabPath.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, kDrivers, nullptr, nullptr);
    if (!dataset)
        return quiet.FirstFailure().empty() ? "the written files do not read back"
                                            : quiet.FirstFailure();
    int count = 0;
    if (OGRLayerH layer = GDALDatasetGetLayer(dataset, 0)) {
        OGR_L_ResetReading(layer);
        while (OgrFeaturePtr feature{OGR_L_GetNextFeature(layer)})
            ++count;
    }
    GDALClose(dataset);
    if (!quiet.FirstFailure().empty())
        return quiet.FirstFailure();
    if (count < expected)
        return std::to_string(count) + " of " + std::to_string(expected) + " features read back";
    return "";
}

}  // namespace

const char* mitab_c_finish(MitabTable* table) {
    ClearLastError();
    if (!table || !table->writable || table->failed)
        return nullptr;
    if (table->finished)
        return table->writtenTabText.c_str();
    std::string why;
    {
        GdalQuietScope quiet;
        table->CloseDataset();
        why = quiet.FirstFailure();
    }
    if (why.empty() && table->broken)
        why = "a feature could not be written";
    table->writtenTabText = table->writtenTab.string();
    if (why.empty())
        why = ReadBackFailure(table->writtenTabText, table->featuresWritten);
    if (!why.empty()) {
        DiscardWrittenTable(table->writtenTab);
        table->failed = true;
        ClearLastError();
        SetLastError(why);
        return nullptr;
    }
    table->finished = true;
    return table->writtenTabText.c_str();
}

int mitab_c_commit(MitabTable* table) {
    if (!table)
        return 0;
    const std::unique_ptr<MitabTable> owned(table);
    if (!owned->writable)
        return 1;
    if (!mitab_c_finish(table))
        return 0;
    std::string why;
    if (!ReplaceTableFiles(owned->writtenTab, owned->finalTab,
                           owned->programName ? NameOrigin::Program : NameOrigin::User, why)) {
        ClearLastError();
        SetLastError(why);
        return 0;
    }
    return 1;
}

void mitab_c_discard(MitabTable* table) {
    if (!table)
        return;
    const std::unique_ptr<MitabTable> owned(table);
    if (!owned->writable)
        return;
    {
        GdalQuietScope quiet;
        owned->CloseDataset();
    }
    DiscardWrittenTable(owned->writtenTab);
}

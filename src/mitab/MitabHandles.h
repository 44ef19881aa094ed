#pragma once

// What the opaque handles of mitab_c.h hold. Internal to the mitab library.

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "mitab/MitabGeometry.h"
#include "mitab/MitabStyle.h"

struct OgrFeatureDeleter {
    void operator()(void* feature) const { OGR_F_Destroy(static_cast<OGRFeatureH>(feature)); }
};
using OgrFeaturePtr = std::unique_ptr<void, OgrFeatureDeleter>;

struct MitabTable;

struct MitabFeature {
    MitabTable* owner = nullptr;  // the table that frees this feature
    // Read features keep their driver feature for fields and styles; created ones get it
    // when their first field is set or when they are written.
    OgrFeaturePtr ogr;
    bool created = false;  // made by mitab_c_create_feature (else read from a table)
    int type = 0;
    std::vector<MitabPart> parts;

    // Styles: parsed from the driver's style string on reading, set by the caller on writing.
    std::optional<MitabPen> pen;
    std::optional<int> brushBackground;
    std::optional<MitabSymbol> symbol;
    std::string fontName;

    // Field texts handed out, kept so the returned pointers stay valid.
    std::unordered_map<int, std::string> fieldTexts;
};

struct MitabTable {
    ~MitabTable();
    // Frees the features and closes the dataset, which flushes a created table's files.
    void CloseDataset();

    GDALDatasetH dataset = nullptr;  // owned: closed by the destructor
    OGRLayerH layer = nullptr;       // belongs to the dataset
    bool writable = false;
    // Once a driver feature exists for this layer's definition, adding fields would leave
    // it with a field array too short.
    bool fieldsFrozen = false;

    // The sequential walk of mitab_c_next_feature_id: the feature it fetched to learn the
    // next id, handed to mitab_c_read_feature when that asks for the same id.
    long long cursorId = -1;
    OgrFeaturePtr pending;
    // A seamless table (a table of tables) numbers its features past int: the part's number
    // in the high 32 bits. Such a table hands out ids 1, 2, 3, ... in reading order, and
    // keeps the driver's id of each id handed out (id k at k - 1).
    bool ordinalIds = false;
    std::vector<GIntBig> ordinalFids;
    long long walked = 0;  // features fetched since the walk started

    // A created table is written at `writtenTab`, in a private folder beside `finalTab`,
    // and moved into place only when it is complete.
    std::filesystem::path finalTab;
    std::filesystem::path writtenTab;
    bool programName = false;    // finalTab is a name the program made (mitab_c_set_program_name)
    std::string writtenTabText;  // writtenTab as mitab_c_finish hands it out
    int featuresWritten = 0;
    bool broken = false;    // the driver failed to write a feature
    bool finished = false;  // flushed and read back whole
    bool failed = false;    // flushing or reading back failed; the written files are gone

    std::unordered_map<MitabFeature*, std::unique_ptr<MitabFeature>> features;
    std::optional<std::string> coordSys;  // the clause, once asked for
};

// Registers GDAL's drivers once.
void EnsureGdalRegistered();

// Silences GDAL's own error printing for the duration of one call; failures are answered
// through return values and mitab_c_getlasterrormsg.
class GdalQuietScope {
  public:
    GdalQuietScope();
    ~GdalQuietScope();
    GdalQuietScope(const GdalQuietScope&) = delete;
    GdalQuietScope& operator=(const GdalQuietScope&) = delete;

    // The first failure GDAL reported in the scope, "" for none. It says why more plainly
    // than the last one, and the driver may clear its error state before returning.
    const std::string& FirstFailure() const { return m_firstFailure; }

  private:
    static void CPL_STDCALL Collect(CPLErr level, CPLErrorNum number, const char* message);
    std::string m_firstFailure;
};

// The message of mitab_c_getlasterrormsg: cleared by calls that can fail, set on failure.
void ClearLastError();
// Sets the message to `what`, followed by `reason`, or else by GDAL's last error text when
// there is one.
void SetLastError(const std::string& what, const std::string& reason = "");

// A new feature owned by `table`.
MitabFeature* AdoptFeature(MitabTable* table, std::unique_ptr<MitabFeature> feature);

/*
 * Holds the library's shared error message, silences GDAL while it collects the first failure, and
 * manages the lifetime of table and feature handles. A table owns its features in a map keyed by
 * handle, so closing it frees every adopted feature before the dataset goes.
 */
#include "mitab/MitabHandles.h"

#include <cpl_error.h>

#include <mutex>

namespace {

std::string& LastError() {
    // One message for the whole process, shared by every table.
    static std::string message;
    return message;
}

}  // namespace

MitabTable::~MitabTable() {
    CloseDataset();
}

void MitabTable::CloseDataset() {
    // Features first: they hold references on the layer's definition.
    features.clear();
    pending.reset();
    if (dataset)
        GDALClose(dataset);
    dataset = nullptr;
    layer = nullptr;
}

void EnsureGdalRegistered() {
    static std::once_flag once;
    // call_once makes concurrent first calls register the drivers exactly once.
    std::call_once(once, [] { GDALAllRegister(); });
}

GdalQuietScope::GdalQuietScope() {
    CPLPushErrorHandlerEx(Collect, this);
    CPLErrorReset();
}

void CPL_STDCALL GdalQuietScope::Collect(CPLErr level, CPLErrorNum, const char* message) {
    // Only failures and fatal errors count, and only the first one; warnings are dropped.
    auto* scope = static_cast<GdalQuietScope*>(CPLGetErrorHandlerUserData());
    if (scope && level >= CE_Failure && scope->m_firstFailure.empty() && message)
        scope->m_firstFailure = message;
}

GdalQuietScope::~GdalQuietScope() {
    CPLPopErrorHandler();
}

void ClearLastError() {
    LastError().clear();
    // So that a failure found before GDAL is called carries no older GDAL message.
    CPLErrorReset();
}

void SetLastError(const std::string& what, const std::string& reason) {
    std::string message = what;
    const char* gdalMessage = CPLGetLastErrorMsg();
    // A given reason wins over GDAL's message, which is read before either branch.
    if (!reason.empty())
        message += ": " + reason;
    else if (gdalMessage && *gdalMessage)
        message += ": " + std::string(gdalMessage);
    LastError() = message;
}

const char* mitab_c_getlasterrormsg() {
    return LastError().c_str();
}

MitabFeature* AdoptFeature(MitabTable* table, std::unique_ptr<MitabFeature> feature) {
    MitabFeature* handle = feature.get();
    handle->owner = table;
    table->features.emplace(handle, std::move(feature));
    return handle;
}

/*
 * Refuses outputs that would replace the loaded file: text outputs by file identity, MapInfo
 * tables by the files their writer touches, both failing with one shared message.
 */
#include "tableviewer/tools/LoadedFileGuard.h"

#include <filesystem>
#include <system_error>

#include "mapinfo/TableFiles.h"

namespace {

constexpr const char* kRefusal = "Can't overwrite the loaded file: ";

bool SameFile(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    std::error_code error;
    // A failed comparison sets the error code instead of throwing, and counts as different files.
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

Status RefuseLoadedFile(const std::string& loaded, const std::string& output) {
    if (!loaded.empty() && SameFile(loaded, output))
        return Status::Fail(kRefusal + loaded);
    return Status::Ok();
}

Status RefuseLoadedFileAsTable(const std::string& loaded, const std::string& tabOutput) {
    if (TableFilesInclude(tabOutput, loaded))
        return Status::Fail(kRefusal + loaded);
    return Status::Ok();
}

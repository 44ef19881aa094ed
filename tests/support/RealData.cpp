/*
 * Resolves sample names against the TARVEX_REALDATA_DIR folder. RealFileExists checks the joined
 * path; RealDataPath returns it or throws MissingRealFile, whose text MissingRealFileMessage
 * builds with the full path tried.
 */
#include "RealData.h"

#include <filesystem>
#include <system_error>

namespace {

std::string FullPath(const std::string& relative) {
    return std::string(TARVEX_REALDATA_DIR) + "/" + relative;
}

}  // namespace

MissingRealFile::MissingRealFile(const std::string& relative)
    : std::runtime_error(MissingRealFileMessage(relative)) {}

std::string RealDataPath(const std::string& relative) {
    if (!RealFileExists(relative))
        throw MissingRealFile(relative);
    return FullPath(relative);
}

bool RealFileExists(const std::string& relative) {
    // Passing an error code keeps exists from throwing: a filesystem error counts as a missing
    // file.
    std::error_code ec;
    return std::filesystem::exists(FullPath(relative), ec);
}

std::string MissingRealFileMessage(const std::string& relative) {
    return "missing real test file tests/data/real/" + relative + " (looked for " +
           FullPath(relative) + "; its source is listed in tests/data/real/README.md)";
}

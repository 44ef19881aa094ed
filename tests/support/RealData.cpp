#include "RealData.h"

#include <filesystem>
#include <system_error>

namespace {

std::string FullPath(const std::string& relative) {
    return std::string(TARVEX_REALDATA_DIR) + "/" + relative;
}

}  // namespace

std::string RealDataPath(const std::string& relative) {
    const std::string path = FullPath(relative);
    if (!RealFileExists(relative))
        ADD_FAILURE() << MissingRealFileMessage(relative);
    return path;
}

bool RealFileExists(const std::string& relative) {
    std::error_code ec;
    return std::filesystem::exists(FullPath(relative), ec);
}

std::string MissingRealFileMessage(const std::string& relative) {
    return "missing real test file tests/data/real/" + relative + " (looked for " +
           FullPath(relative) + "; its source is listed in tests/data/real/README.md)";
}

// The table viewer's own writers keep the promises every save keeps (ReplacedFileRules.h):
// its tool stream, whole and appending, and a MapInfo table set moved into place.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ReplacedFileRules.h"
#include "mitab/MitabTableFiles.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {

namespace fs = std::filesystem;
using replaced_files::kNew;
using replaced_files::Writer;

std::string SaveToolStream(const std::string& path, bool append) {
    ToolStream stream(path);
    Status status = stream.Open(append);
    if (status) {
        stream.WriteAsIs(kNew);
        status = stream.Close();
    }
    return status.message();
}

// A MapInfo table set as the driver leaves it in its private folder, moved into place: the
// .tab at the chosen name and its .dat beside it.
std::string SaveTableSet(const std::string& path) {
    std::string why;
    const fs::path written = PrivateTablePath(path, why);
    if (written.empty())
        return why;
    for (const fs::path& file : {written, fs::path(written).replace_extension(".dat")}) {
        std::ofstream out(file, std::ios::binary);
        out << kNew;
    }
    ReplaceTableFiles(written, path, NameOrigin::User, why);
    return why;
}

const Writer kWriters[] = {
    {"tool stream", false, [](const std::string& path) { return SaveToolStream(path, false); }},
    {"tool stream appending", true,
     [](const std::string& path) { return SaveToolStream(path, true); }},
    {"MapInfo table set", false, SaveTableSet},
};

REPLACED_FILE_TESTS(kWriters)

}  // namespace

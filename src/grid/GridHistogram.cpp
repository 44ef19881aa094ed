#include "grid/GridHistogram.h"

#include <cstdint>
#include <cstring>

#include "grid/BinaryFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"

namespace {

// The grid's name with its final extension, when it is .grd or .ers, replaced by .hst;
// a folder named like a grid stays as it is.
std::string HstBesideGrid(const std::string& gridFileName) {
    const std::size_t slash = gridFileName.find_last_of('/');
    const std::size_t dot = gridFileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    const std::string extension = gridFileName.substr(dot);
    if (!SameText(extension, ".grd") && !SameText(extension, ".ers"))
        return "";
    return gridFileName.substr(0, dot) + ".hst";
}

}  // namespace

GridHistogram::GridHistogram() = default;

void GridHistogram::Clear() {
    LevelTable.fill(0);
    CountTable.fill(0);
    CumulativeTable.fill(0);
    HstLoaded = false;
}

void GridHistogram::ClearCounts() {
    CountTable.fill(0);
}

void GridHistogram::Assign(const GridHistogram& other) {
    HstFileName = other.HstFileName;
    Loaded = other.Loaded;
    Equalise = other.Equalise;
    HistMinVal = other.HistMinVal;
    HistMaxVal = other.HistMaxVal;
    LevelTable = other.LevelTable;
    CountTable = other.CountTable;
    CumulativeTable = other.CumulativeTable;
}

bool GridHistogram::LoadHstFile(const std::string& name, const std::string& gridFileName) {
    if (Loaded)
        return true;
    std::string candidate = name.empty() ? std::string() : FindSibling(name);
    if (candidate.empty() && !gridFileName.empty() && FileExists(gridFileName)) {
        const std::string beside = HstBesideGrid(gridFileName);
        if (!beside.empty())
            candidate = FindSibling(beside);
    }
    Loaded = false;
    if (candidate.empty())
        return false;

    // A short file would leave part of the level table from before; it loads as nothing.
    const BinaryFile in(candidate);
    char bytes[HstFileSize];
    if (!in.ReadAt(0, bytes, HstFileSize))
        return false;
    HstFileName = candidate;
    HistMinVal = LoadLittleEndian<float>(bytes + HstRangeOffset);
    HistMaxVal = LoadLittleEndian<float>(bytes + HstRangeOffset + 4);
    for (int i = 0; i < Bins; ++i)
        LevelTable[static_cast<std::size_t>(i)] =
            LoadLittleEndian<std::int32_t>(bytes + HstTableOffset + 4 * i);
    HstLoaded = true;
    Loaded = true;
    return true;
}

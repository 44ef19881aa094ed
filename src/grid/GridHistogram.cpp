#include "grid/GridHistogram.h"

#include <cstdint>
#include <cstring>

#include "foundation/PrintfC.h"
#include "grid/BinaryFile.h"
#include "grid/ValueRange.h"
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

// Why a file's range and levels cannot drive the renderer, or "" when they can. Levels are
// colour positions of the equalisation, 0 to Bins and rising with the values; a table that
// falls or leaves that span, or a range that is not finite with its bottom below its top,
// would draw the picture in one colour.
std::string HstProblem(float bottom, float top,
                       const std::array<int, GridHistogram::Bins>& levels) {
    if (!IsUsableRange(bottom, top))
        return "its range " +
               PrintfC("%g to %g", static_cast<double>(bottom), static_cast<double>(top)) +
               " is no finite range with its minimum below its maximum.";
    for (int i = 0; i < GridHistogram::Bins; ++i) {
        const int level = levels[static_cast<std::size_t>(i)];
        if (level < 0 || level > GridHistogram::Bins)
            return "its level " + std::to_string(level) + " at bin " + std::to_string(i) +
                   " lies outside 0.." + std::to_string(GridHistogram::Bins) + ".";
        if (i > 0 && level < levels[static_cast<std::size_t>(i - 1)])
            return "its levels fall from " +
                   std::to_string(levels[static_cast<std::size_t>(i - 1)]) + " to " +
                   std::to_string(level) + " at bin " + std::to_string(i) + ".";
    }
    return "";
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

bool GridHistogram::LoadHstFile(const std::string& name, const std::string& gridFileName,
                                std::string* refusal) {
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
    const float bottom = LoadLittleEndian<float>(bytes + HstRangeOffset);
    const float top = LoadLittleEndian<float>(bytes + HstRangeOffset + 4);
    std::array<int, Bins> levels{};
    for (int i = 0; i < Bins; ++i)
        levels[static_cast<std::size_t>(i)] =
            LoadLittleEndian<std::int32_t>(bytes + HstTableOffset + 4 * i);
    const std::string problem = HstProblem(bottom, top, levels);
    if (!problem.empty()) {
        if (refusal)
            *refusal = "The histogram file " + candidate + " is not used: " + problem;
        return false;
    }
    HstFileName = candidate;
    HistMinVal = bottom;
    HistMaxVal = top;
    LevelTable = levels;
    HstLoaded = true;
    Loaded = true;
    return true;
}

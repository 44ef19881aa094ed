/*
 * Builds the projection list text from EPSG codes through GDAL's OSR C API. ShippedProjectionList
 * walks the categories in order and asks ProjectionMemberLine for each code. That function imports
 * the EPSG definition and exports its MapInfo clause. It then splits the clause into cells, swaps
 * the "m" units cell for the units code and requires every cell to be numeric. The first code that
 * fails stops the whole list, and its message is left in `error`.
 */
#include "ProjectionCatalogue.h"

#include <cpl_conv.h>
#include <ogr_srs_api.h>

#include <memory>
#include <numeric>

namespace {

// MapInfo's units code for metres, the only unit the shipped projections use.
constexpr const char* kMetresCode = "7";
constexpr const char* kClausePrefix = "Earth Projection ";
// MapInfo's projection type of longitude/latitude, whose clause has no units or parameters.
constexpr const char* kLongLatType = "1";

// OSR and CPL allocations are held in unique_ptr with these deleters, so every early return frees
// them.
struct SrsDeleter {
    void operator()(void* srs) const { OSRDestroySpatialReference(srs); }
};
struct CplFree {
    void operator()(char* text) const { CPLFree(text); }
};

// Inclusive at both ends: 28349..28356 gives eight codes.
std::vector<int> CodeRange(int first, int last) {
    std::vector<int> codes(static_cast<std::size_t>(last - first + 1));
    std::iota(codes.begin(), codes.end(), first);
    return codes;
}

// The clause's cells as OSR writes them: ", " between cells.
std::vector<std::string> ClauseCells(const std::string& body) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    // `<=` keeps a trailing empty cell. "8, 33, \"m\"" gives 8, 33 and "\"m\"", and an empty body
    // gives one empty cell, which IsNumber rejects.
    while (start <= body.size()) {
        const std::size_t comma = body.find(',', start);
        std::string cell =
            body.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t first = cell.find_first_not_of(' ');
        const std::size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return cells;
}

bool IsNumber(const std::string& cell) {
    // Only digits, dots and minus signs pass, so a quoted cell such as "\"m\"" fails.
    return !cell.empty() && cell.find_first_not_of("0123456789.-") == std::string::npos;
}

}  // namespace

std::vector<ProjectionCategory> ShippedProjectionCategories() {
    // EPSG: 4326 WGS 84, 4283 GDA94, 7844 GDA2020; 28349..28356 GDA94 / MGA zones 49..56;
    // 7849..7856 GDA2020 / MGA zones 49..56; 32701..32760 and 32601..32660 WGS 84 / UTM
    // zones 1..60 south and north.
    return {
        {"Longitude / Latitude", {4326, 4283, 7844}},
        {"Map Grid of Australia (GDA94)", CodeRange(28349, 28356)},
        {"Map Grid of Australia (GDA2020)", CodeRange(7849, 7856)},
        {"UTM (WGS 84) South", CodeRange(32701, 32760)},
        {"UTM (WGS 84) North", CodeRange(32601, 32660)},
    };
}

bool ProjectionMemberLine(int epsgCode, std::string& line, std::string& error) {
    // Cleared first, so `line` is empty whenever false is returned.
    line.clear();
    const std::string label = "EPSG:" + std::to_string(epsgCode);
    std::unique_ptr<void, SrsDeleter> srs(OSRNewSpatialReference(nullptr));
    if (OSRImportFromEPSG(srs.get(), epsgCode) != OGRERR_NONE) {
        error = label + " is not in the EPSG database";
        return false;
    }
    char* exported = nullptr;
    const OGRErr result = OSRExportToMICoordSys(srs.get(), &exported);
    std::unique_ptr<char, CplFree> clause(exported);
    if (result != OGRERR_NONE || !clause) {
        error = label + " has no MapInfo clause";
        return false;
    }
    const std::string text = clause.get();
    // rfind from position 0 matches the prefix only at the start of the text.
    if (text.rfind(kClausePrefix, 0) != 0) {
        error = label + " gives an unexpected clause: " + text;
        return false;
    }
    std::vector<std::string> cells = ClauseCells(text.substr(std::string(kClausePrefix).size()));
    // A longitude/latitude clause has exactly two cells, its type and datum, e.g. "1, 104".
    const bool longLat = cells.size() == 2 && cells[0] == kLongLatType;
    if (!longLat) {
        // Units follow the projection type and datum, at index 2.
        if (cells.size() < 3 || cells[2] != "\"m\"") {
            error = label + " is not in metres: " + text;
            return false;
        }
        cells[2] = kMetresCode;
    }
    for (const std::string& cell : cells) {
        if (!IsNumber(cell)) {
            error = label + " gives a clause the list cannot hold: " + text;
            return false;
        }
    }
    const char* name = OSRGetName(srs.get());
    // A quote inside the name would end the quoted first cell early.
    if (!name || std::string(name).find('"') != std::string::npos) {
        error = label + " has no name the list can quote";
        return false;
    }
    line = std::string("\"") + name + "\"";
    for (const std::string& cell : cells)
        line += ", " + cell;
    return true;
}

bool ShippedProjectionList(std::string& text, std::string& error) {
    text.clear();
    constexpr const char* kLineEnd = "\r\n";
    for (const ProjectionCategory& category : ShippedProjectionCategories()) {
        // The heading is quoted and wrapped in "---", e.g. "---UTM (WGS 84) North---".
        text += "\"---" + category.name + "---\"" + kLineEnd;
        for (int code : category.codes) {
            std::string line;
            if (!ProjectionMemberLine(code, line, error))
                return false;
            text += line + kLineEnd;
        }
        // The blank line follows every category, including the last.
        text += kLineEnd;
    }
    return true;
}

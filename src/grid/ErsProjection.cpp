#include "grid/ErsProjection.h"

#include <cctype>
#include <string_view>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"

namespace {

// Header values sit two cells after their key ("Key = value").
constexpr int kValueColumn = 2;

// The datums as the list spells them inside its names, and the grids it lists on each: the
// map grid of Australia on the Australian datums, UTM zones on WGS 84.
struct DatumName {
    const char* header;
    const char* list;
    bool mapGridOfAustralia;
};
constexpr DatumName kDatums[] = {
    {"GDA94", "GDA94", true}, {"GDA2020", "GDA2020", true}, {"WGS84", "WGS 84", false}};

const DatumName* ListDatum(const std::string& datum) {
    for (const DatumName& d : kDatums)
        if (SameText(datum, d.header))
            return &d;
    return nullptr;
}

// The zone after `prefix` ("MGA53", "SUTM50"): a number 1..60, else 0.
int ZoneAfter(const std::string& projection, std::string_view prefix) {
    constexpr int kLastZone = 60;
    if (projection.size() <= prefix.size() ||
        !SameText(projection.substr(0, prefix.size()), std::string(prefix)))
        return 0;
    const std::string digits = projection.substr(prefix.size());
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
    const int zone = TextToIntDef(digits, 0);
    return zone >= 1 && zone <= kLastZone ? zone : 0;
}

}  // namespace

std::string ProjectionListName(const std::string& datum, const std::string& projection) {
    const DatumName* listDatum = ListDatum(datum);
    if (!listDatum)
        return "";
    const std::string name = listDatum->list;
    if (SameText(projection, "GEODETIC"))
        return name;
    if (listDatum->mapGridOfAustralia) {
        const int zone = ZoneAfter(projection, "MGA");
        return zone > 0 ? name + " / MGA zone " + std::to_string(zone) : "";
    }
    for (const char* hemisphere : {"S", "N"})
        if (const int zone = ZoneAfter(projection, std::string(hemisphere) + "UTM"); zone > 0)
            return name + " / UTM zone " + std::to_string(zone) + hemisphere;
    return "";
}

std::string ErsProjectionListName(const std::string& headerPath) {
    if (!EndsWithIgnoreCase(headerPath, ".ers") || !FileExists(headerPath))
        return "";
    const FileGrid header(headerPath);
    std::string datum;
    std::string projection;
    int column = -1;
    int row = -1;
    if (!header.FindCell("Datum", datum, column, row, true, 0, -1, kValueColumn, 0, 0, false) ||
        !header.FindCell("Projection", projection, column, row, true, 0, -1, kValueColumn, 0, 0,
                         false))
        return "";
    return ProjectionListName(datum, projection);
}

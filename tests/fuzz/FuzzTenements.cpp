// Fuzz entry point: a tenement table (MapInfo interchange, parts "t.mif", "t.mid") as the
// grid browser takes it: named in the settings for a map zone, read back from there, drawn
// over a grid, and its regions used by the polygon operations (clip inside and outside,
// statistics inside and outside, a grid and split grids by its first attribute).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "GridSteps.h"
#include "foundation/Registry.h"
#include "foundation/StatsCalculator.h"
#include "grid/GridDataDB.h"

namespace {

constexpr const char* kSection = "Tarvex";
constexpr const char* kZoneValue = "Tenement.FileName.Zone53";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    folder.WriteParts(SplitParts(data, size), {"t.mif", "t.mid"});
    RegWriteString(kZoneValue, folder.path() + "t.mif", kSection);
    const std::string path = RegReadString(kZoneValue, kSection);
    FuzzCheck(path == folder.path() + "t.mif", "a tenement file name reads back the same");

    for (bool keepInside : {true, false}) {
        GridDataDB grid(nullptr);
        MakeUnitGrid(grid);
        grid.LoadTabOverlay(path);
        grid.RestoreImage();
        grid.PolygonStatistics(path, keepInside);
        grid.ClipWithOverlay(path, keepInside);
    }
    GridDataDB grid(nullptr);
    MakeUnitGrid(grid);
    grid.FileName = folder.path() + "g.grd";
    grid.GridFromPolygonAttribute(path, 0, folder.path() + "attribute.grd");
    grid.SplitByPolygonAttribute(path, 0);
    return 0;
}

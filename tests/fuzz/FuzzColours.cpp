// Fuzz entry point: a colour (.lut) file, chosen as the colour table of a grid.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "GridSteps.h"
#include "grid/COLOURS.h"
#include "grid/GridDataDB.h"
#include "platform/chart/TChartSeries.h"

namespace {

// The range the table is looked up over, and the values sampled, past both ends.
constexpr float kRangeMin = -50.0f;
constexpr float kRangeMax = 150.0f;
constexpr float kSampleStep = 7.5f;
constexpr float kBarMarker = 25.0f;

void LookUp(COLOURS& colours, const std::string& path, bool inverse) {
    colours.Load(path, inverse);
    FuzzCheck(!colours.Entries.empty(), "a colour file without entries keeps a colour table");
    colours.SetRange(kRangeMin, kRangeMax);
    for (float v = kRangeMin - 2 * kSampleStep; v <= kRangeMax + 2 * kSampleStep;
         v += kSampleStep) {
        colours.Lookup(v, false);
        colours.Lookup(v, true);
    }
    THorizBarSeries bars;
    colours.DrawColourBar(&bars, kBarMarker);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    const std::string path = folder.Write("c.lut", Bytes(data, size));
    COLOURS colours;
    LookUp(colours, path, false);
    LookUp(colours, path, true);

    GridDataDB grid(nullptr);
    MakeUnitGrid(grid);
    grid.LutFile = path;
    grid.DrawImage(false);
    grid.DrawImage(true);
    return 0;
}

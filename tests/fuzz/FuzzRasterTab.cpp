// Fuzz entry point: a raster registration table with its picture: parts "r.tab", "r.png".
// The table is loaded as the user declines the repair of its picture reference, then as
// the repair is made without asking.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MapSteps.h"
#include "mapinfo/TabGrid.h"
#include "platform/graphics/TImage.h"

namespace {

constexpr int kViewSize = 120;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    folder.WriteParts(SplitParts(data, size), {"r.tab", "r.png"});
    const std::string path = folder.path() + "r.tab";
    ExerciseMap(path, folder.path(), OverlaySlot::Table);

    TabGrid repaired(path, false, false, false, false, true, false);
    TImage view;
    view.Width = kViewSize;
    view.Height = kViewSize;
    repaired.Draw(&view);
    return 0;
}

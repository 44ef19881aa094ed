// Fuzz entry point: A MapInfo interchange table: parts "m.mif", "m.mid".

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MapSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    folder.WriteParts(SplitParts(data, size), {"m.mif", "m.mid"});
    ExerciseMap(folder.path() + "m.mif", folder.path(), OverlaySlot::Table);
    return 0;
}

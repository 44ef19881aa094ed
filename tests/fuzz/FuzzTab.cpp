// Fuzz entry point: A binary MapInfo table: parts "t.tab", "t.dat", "t.map", "t.id".

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MapSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    folder.WriteParts(SplitParts(data, size), {"t.tab", "t.dat", "t.map", "t.id"});
    ExerciseMap(folder.path() + "t.tab", folder.path(), OverlaySlot::Table);
    return 0;
}

// Fuzz entry point: A .grd grid with the histogram file beside it: parts "g.grd", "g.hst".

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "GridSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    folder.WriteParts(SplitParts(data, size), {"g.grd", "g.hst"});
    ExerciseGrid(folder.path() + "g.grd", folder.path());
    return 0;
}

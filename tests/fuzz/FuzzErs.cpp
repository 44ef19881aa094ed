// Fuzz entry point: An .ers header with its raw data file: parts "e.ers", "e".

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "GridSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    folder.WriteParts(SplitParts(data, size), {"e.ers", "e"});
    ExerciseGrid(folder.path() + "e.ers", folder.path());
    return 0;
}

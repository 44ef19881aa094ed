// Fuzz entry point: A .grd grid file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "GridSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    const std::string path = folder.Write("g.grd", Bytes(data, size));
    ExerciseGrid(path, folder.path());
    return 0;
}

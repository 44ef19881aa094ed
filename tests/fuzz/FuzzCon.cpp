// Fuzz entry point: A contour (.con) file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MapSteps.h"

// Writes the input as a contour file and passes it to ExerciseMap as a contour overlay.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    const std::string path = folder.Write("c.con", Bytes(data, size));
    ExerciseMap(path, folder.path(), OverlaySlot::Contours);
    return 0;
}

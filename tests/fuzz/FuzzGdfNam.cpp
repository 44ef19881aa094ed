// Fuzz entry point: ASEG-GDF data with a name file: parts "d.nam", "d.dat".

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "TableSteps.h"
#include "foundation/FileGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    folder.WriteParts(SplitParts(data, size), {"d.nam", "d.dat"});
    FileGrid table(folder.path() + "d.dat");
    ExerciseTable(table, folder.path());
    return 0;
}

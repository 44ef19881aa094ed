// Fuzz entry point: A LAS well log.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "TableSteps.h"
#include "foundation/FileGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    // The folder was declared before the table, so it is destroyed last and the LAS file outlives
    // the table.
    FileGrid table(folder.Write("w.las", Bytes(data, size)));
    ExerciseTable(table, folder.path());
    return 0;
}

// Fuzz entry point: ASEG-GDF data with its definitions: parts "d.dfn", "d.dat". The data is loaded
// (named by the definitions), then the definitions on their own.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "TableSteps.h"
#include "foundation/FileGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    folder.WriteParts(SplitParts(data, size), {"d.dfn", "d.dat"});
    {
        FileGrid table(folder.path() + "d.dat");
        ExerciseTable(table, folder.path());
    }
    FileGrid definitions(folder.path() + "d.dfn");
    ExerciseTable(definitions, folder.path());
    return 0;
}

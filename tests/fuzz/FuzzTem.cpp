// Fuzz entry point: A TEM data file with its channel file: parts "t.tem", "t.chn".

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "TableSteps.h"
#include "foundation/FileGrid.h"
#include "foundation/TEMHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    folder.WriteParts(SplitParts(data, size), {"t.tem", "t.chn"});
    FileGrid table(folder.path() + "t.tem");
    if (table.tem)
        table.tem->RefreshComponents(table);
    FuzzCheck(
        !table.isTem || !table.tem || table.tem->channelCount > 0 || !FuzzUi().messages.empty(),
        "a TEM table without gates is reported");
    ExerciseTable(table, folder.path());
    return 0;
}

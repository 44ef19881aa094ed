// Fuzz entry point: a log (LAS file) with the log formulas of the LAS Plots page: the
// velocity column of a slowness log and the reflectance column of two logs, then the
// table's usual steps.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "TableSteps.h"
#include "foundation/FileGrid.h"
#include "tableviewer/tools/LogFormulas.h"

namespace {

// The half widths tried: the page's default, none and one wider than most logs.
constexpr float kHalfWidths[] = {2.5f, 0.0f, 1e6f};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    FileGrid table(folder.Write("w.las", Bytes(data, size)));
    const int columns = table.columnCount;
    for (bool feet : {false, true})
        AddVelocityColumn(table, std::min(1, columns - 1), feet);
    for (float halfWidth : kHalfWidths) {
        ReflectanceOptions options;
        options.xColumn = std::min(3, columns - 1);
        options.yColumn = std::min(2, columns - 1);
        options.halfWidth = halfWidth;
        AddReflectanceColumn(table, options);
    }
    ExerciseTable(table, folder.path());
    return 0;
}

// Fuzz entry point: a station file giving coordinates to a survey table: parts "t.csv" (the
// table, stations in its column 0) and "s.stn" (station, easting, northing, elevation).

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "TableSteps.h"
#include "foundation/FileGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    folder.WriteParts(SplitParts(data, size), {"t.csv", "s.stn"});
    FileGrid table(folder.path() + "t.csv");
    const int columns = table.columnCount;
    table.AddCoordinates(0, folder.path() + "s.stn");
    FuzzCheck(table.columnCount == columns || table.columnCount == columns + 3,
              "station coordinates add three columns or none");
    ExerciseTable(table, folder.path());
    return 0;
}

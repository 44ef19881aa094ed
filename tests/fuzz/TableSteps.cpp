#include "TableSteps.h"

#include "foundation/FileGrid.h"
#include "platform/core/TextLines.h"
#include "platform/graphics/TStringGrid.h"

namespace {

// Each per-column call (statistics of one column, one definition line) looks at every column
// of the table, so a wide table takes the whole-table calls only and writes no definitions.
constexpr int kMaxColumnsOneByOne = 1000;

}  // namespace

void ExerciseTable(FileGrid& table, const std::string& folder) {
    TStringGrid view;
    table.ToStringGrid(view);
    const bool oneByOne = table.columnCount <= kMaxColumnsOneByOne;
    for (int c = 0; oneByOne && c < table.columnCount; ++c)
        table.CalculateStats(c);
    TStringGrid statistics;
    table.StatsToGrid(statistics);
    if (table.columnCount > 0)
        table.ColumnStatsToGrid(statistics, table.columnCount - 1);
    table.UniqueValues(0, table.firstDataRow);

    std::string found;
    int column = -1;
    int row = -1;
    table.FindCell("1", found, column, row, false, -1, -1, -1, 0, 0, false);
    table.FindColumn("X", column, table.headerRow, true);

    const std::string csv = folder + "saved.csv";
    if (table.SaveAsCsv(csv, "", false))
        FileGrid back(csv);

    // The GDF export: the data, then a definition line per column beside it.
    const std::string dat = folder + "saved.dat";
    if (table.SaveGdfData(dat) && oneByOne) {
        std::string definitions;
        for (int c = 0; c < table.columnCount; ++c)
            definitions += table.GdfDefinitionLine(c) + "\r\n";
        std::string error;
        if (WriteWholeFileAtomic(folder + "saved.dfn", definitions, error))
            FileGrid back(dat);
    }
}

// Fuzz entry point: a text table as the table viewer reads it from its Text page: split at
// semicolons ("Load Custom Separated" with ";"), strictly at commas and at tabs, and loaded
// as a fixed-width file, saved in fixed width and loaded back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "TableSteps.h"
#include "ViewerSteps.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/TextLines.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/FixedWidth.h"

namespace {

// The viewer's default field width and a narrow one that cuts no cell but pads few.
constexpr int kFieldWidths[] = {11, 1};

struct Split {
    bool strictComma;
    bool tab;
    const char* custom;  // nullptr: no custom separator
};
constexpr Split kSplits[] = {{false, false, ";"}, {true, false, nullptr}, {false, true, nullptr}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    const std::string path = folder.Write("t.txt", Bytes(data, size));
    const std::vector<std::string> lines = FileLines(path);
    for (const Split& split : kSplits) {
        TabGrid table;
        table.strictComma = split.strictComma;
        table.tabDelimited = split.tab;
        table.customDelimited = split.custom != nullptr;
        table.customDelimiter = split.custom ? split.custom : "";
        ParseLines(table, lines);
        ExerciseTable(table, folder.path());
    }

    std::unique_ptr<TabGrid> table = LoadAsViewer(path);
    TStringGrid view;
    table->ToStringGrid(view);
    for (int width : kFieldWidths) {
        std::string error;
        const std::string fixed = folder.path() + "fixed.txt";
        std::string text;
        if (!FixedWidthText(lines, view, 0, width, text) ||
            !WriteWholeFileAtomic(fixed, text, error))
            continue;
        std::unique_ptr<TabGrid> back = LoadAsViewer(fixed);
        // A fixed-width save is written only when it reads back field for field.
        FuzzCheck(back->rowCount == view.RowCount(), "a fixed-width save keeps every row");
        for (int r = 0; r < view.RowCount(); ++r)
            for (int c = 0; c < view.ColCount(); ++c)
                FuzzCheck(back->GetCell(c, r) == view.CellView(c, r),
                          "a fixed-width save reads back field for field");
        ExerciseTable(*back, folder.path());
    }
    return 0;
}

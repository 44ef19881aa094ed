/*
 * Drives a TabGrid as the table viewer does: loads it from a path, or refills its raw lines from a
 * list and parses them; also splits a readable file's text into lines.
 */
#include "ViewerSteps.h"

#include "foundation/TableLines.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/TextLines.h"

std::unique_ptr<TabGrid> LoadAsViewer(const std::string& path) {
    auto table = std::make_unique<TabGrid>(path, false, false, false, false, false, true);
    table->Load(path, false);
    return table;
}

void ParseLines(TabGrid& table, const std::vector<std::string>& lines) {
    table.ClearFeatures();
    // A table may have no line store yet, so one is made before it is cleared and filled.
    if (!table.rawLines)
        table.rawLines = std::make_unique<TableLines>();
    table.rawLines->Clear();
    table.rawLines->Reserve(static_cast<int>(lines.size()));
    for (const std::string& line : lines)
        table.rawLines->Add(line);
    table.Parse();
}

std::vector<std::string> FileLines(const std::string& path) {
    std::string contents;
    std::string error;
    if (!ReadWholeFile(path, contents, error))
        return {};
    return SplitLines(contents);
}

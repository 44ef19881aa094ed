#pragma once

#include <memory>
#include <string>
#include <vector>

class TabGrid;

// The table viewer's load of a file, with its default options (blanks and commas split
// cells, quotes group): the table as the viewer holds it, loaded or not.
std::unique_ptr<TabGrid> LoadAsViewer(const std::string& path);

// The viewer's memo parse: `lines` made the table's lines, then split by the table's
// options (set them on `table` first).
void ParseLines(TabGrid& table, const std::vector<std::string>& lines);

// The file's lines as the Text page shows them; none when it cannot be read.
std::vector<std::string> FileLines(const std::string& path);

#pragma once

// OGR feature style strings ("PEN(w:2px,c:#ff0000,id:\"mapinfo-pen-2\");BRUSH(...)") as the
// MapInfo driver reads and writes them.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct MitabPen {
    int width = 1;  // pixels
    int pattern = 2;
    int color = 0;  // 0xRRGGBB
};

struct MitabSymbol {
    int number = 0;
    int size = 0;  // points
    int color = 0;
};

// ASCII case folding for the driver's keywords and file extensions (this library links no
// Qt, so it keeps its own).
bool SameAscii(std::string_view a, std::string_view b);
bool ContainsAscii(std::string_view text, std::string_view part);

// One part of a style string: its tool name (PEN, BRUSH, SYMBOL, LABEL) and parameters,
// values unquoted.
struct StyleTool {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;

    // The value of parameter `key`, or null.
    const std::string* Find(std::string_view key) const;
};

std::vector<StyleTool> ParseStyleString(std::string_view style);
// The first tool named `name` (ignoring case), or null.
const StyleTool* FindTool(const std::vector<StyleTool>& tools, std::string_view name);

// "#rrggbb" (an alpha byte after it is ignored) as 0xRRGGBB.
std::optional<int> ParseStyleColor(std::string_view text);
// A width with its unit ("2px", "1pt", "0.35mm"; bare numbers are pixels) in whole screen
// pixels at 96 dpi, at least 1.
int PenWidthToPixels(std::string_view width);

std::string PenStyleString(const MitabPen& pen);
// A font symbol when `fontName` is set (MapInfo's "font point"), else a built-in symbol.
std::string SymbolStyleString(const MitabSymbol& symbol, const std::string& fontName);

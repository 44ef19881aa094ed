/*
 * Parses and builds the OGR feature style strings the MapInfo driver reads and writes.
 * ParseStyleString splits a style into tools at semicolons, and each tool's body into parameters
 * at commas, in both cases only outside double quotes. FindTool and StyleTool::Find then look up
 * tools and keys, ignoring ASCII case. ParseStyleColor and PenWidthToPixels turn parameter values
 * into 0xRRGGBB colours and whole screen pixels. PenStyleString and SymbolStyleString go the other
 * way, each writing one tool. No state is shared between calls.
 */
#include "mitab/MitabStyle.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "mitab/mitab_c.h"

namespace {

// Screen resolution the program draws at; MapInfo stores wide pens in points (1/72 inch).
constexpr double kScreenDpi = 96.0;
constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kCentimetresPerInch = 2.54;

// Splits at `separator` outside double quotes.
std::vector<std::string_view> SplitOutsideQuotes(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each quote flips the state and there is no escape, so a quoted value with a separator in
        // it stays whole: id:"a,b" is not split at its comma.
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The tail is always pushed, so empty text gives one empty piece and a trailing separator
    // gives an empty last piece, which ParseStyleString skips.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string Unquote(std::string_view value) {
    value = Trim(value);
    // Only one outer pair is removed, and only when both ends are quotes; a lone quote stays in
    // the value.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::string HexColor(int color) {
    char text[8];
    // Masking to 24 bits drops any high byte, so -1 gives "#ffffff"; the 8-byte buffer holds '#',
    // six digits and the terminator.
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(color) & 0xFFFFFFu);
    return text;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

bool ContainsAscii(std::string_view text, std::string_view part) {
    // With the bound written as a sum, a part longer than the text ends the loop at once, and an
    // empty part matches at position 0.
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (SameAscii(text.substr(i, part.size()), part))
            return true;
    return false;
}

const std::string* StyleTool::Find(std::string_view key) const {
    // When a key repeats, the first one wins.
    for (const auto& [name, value] : params)
        if (SameAscii(name, key))
            return &value;
    return nullptr;
}

std::vector<StyleTool> ParseStyleString(std::string_view style) {
    std::vector<StyleTool> tools;
    for (std::string_view piece : SplitOutsideQuotes(style, ';')) {
        piece = Trim(piece);
        const std::size_t open = piece.find('(');
        // The short circuit keeps back() off an empty piece. A piece that ends in ')' and holds an
        // earlier '(' never gives a negative body length below: "PEN()" gives an empty body.
        if (open == std::string_view::npos || piece.back() != ')')
            continue;
        StyleTool tool;
        tool.name = std::string(Trim(piece.substr(0, open)));
        const std::string_view body = piece.substr(open + 1, piece.size() - open - 2);
        for (std::string_view param : SplitOutsideQuotes(body, ',')) {
            const std::size_t colon = param.find(':');
            // A parameter without a colon is dropped; the tool is kept even when none of its
            // parameters remain.
            if (colon == std::string_view::npos)
                continue;
            tool.params.emplace_back(std::string(Trim(param.substr(0, colon))),
                                     Unquote(param.substr(colon + 1)));
        }
        tools.push_back(std::move(tool));
    }
    return tools;
}

const StyleTool* FindTool(const std::vector<StyleTool>& tools, std::string_view name) {
    for (const StyleTool& tool : tools)
        if (SameAscii(tool.name, name))
            return &tool;
    return nullptr;
}

std::optional<int> ParseStyleColor(std::string_view text) {
    constexpr std::size_t kRgbDigits = 6;
    text = Trim(text);
    // Only '#' and the next six hex digits are read, so "#ff000080" gives 0xFF0000, while "ff0000"
    // or "#ff00" give nothing.
    if (text.size() < 1 + kRgbDigits || text.front() != '#')
        return std::nullopt;
    unsigned value = 0;
    const char* first = text.data() + 1;
    const auto [end, error] = std::from_chars(first, first + kRgbDigits, value, 16);
    if (error != std::errc() || end != first + kRgbDigits)
        return std::nullopt;
    return static_cast<int>(value);
}

int PenWidthToPixels(std::string_view width) {
    width = Trim(width);
    double value = 0.0;
    const auto [unitStart, error] = std::from_chars(width.data(), width.data() + width.size(),
                                                    value, std::chars_format::general);
    // Text that does not start with a number, or a number beyond double's range, gives 1.
    if (error != std::errc() || !std::isfinite(value))
        return 1;
    const std::string_view unit =
        Trim(width.substr(static_cast<std::size_t>(unitStart - width.data())));
    double pixels = value;
    // The unit is whatever follows the number; "px", no unit or an unknown unit keeps the value as
    // pixels. Example: "2pt" is 2 * 96 / 72 = 2.67, rounded to 3; "0.35mm" is 1.32, rounded to 1.
    if (SameAscii(unit, "pt"))
        pixels = value * kScreenDpi / kPointsPerInch;
    else if (SameAscii(unit, "mm"))
        pixels = value * kScreenDpi / kMillimetresPerInch;
    else if (SameAscii(unit, "cm"))
        pixels = value * kScreenDpi / kCentimetresPerInch;
    else if (SameAscii(unit, "in"))
        pixels = value * kScreenDpi;
    // A pen wider than this is no use on a screen and would not fit an int.
    constexpr double kWidestPixels = 10000.0;
    // Zero, negative widths and widths under one pixel all give 1; a product grown to infinity is
    // caught by the clamp below.
    if (!(pixels >= 1.0))
        return 1;
    if (pixels > kWidestPixels)
        return static_cast<int>(kWidestPixels);
    return static_cast<int>(std::lround(pixels));
}

std::string PenStyleString(const MitabPen& pen) {
    // "ogr-pen-0" (solid) lets other readers draw the pen; MapInfo's own id comes first.
    std::string id = "mapinfo-pen-" + std::to_string(pen.pattern);
    // Example: the default pen (width 1, pattern 2, colour 0) gives
    // PEN(w:1px,c:#000000,id:"mapinfo-pen-2,ogr-pen-0").
    if (pen.pattern == kMitabPenSolid)
        id += ",ogr-pen-0";
    return "PEN(w:" + std::to_string(pen.width) + "px,c:" + HexColor(pen.color) + ",id:\"" + id +
           "\")";
}

std::string SymbolStyleString(const MitabSymbol& symbol, const std::string& fontName) {
    const std::string number = std::to_string(symbol.number);
    // Example: symbol 35, size 12, colour 0xFF0000 with no font gives
    // SYMBOL(id:"mapinfo-sym-35",c:#ff0000,s:12pt); with a font name the id starts "font-sym-" and
    // an f parameter follows.
    std::string text =
        "SYMBOL(id:\"" + std::string(fontName.empty() ? "mapinfo-sym-" : "font-sym-") + number +
        "\",c:" + HexColor(symbol.color) + ",s:" + std::to_string(symbol.size) + "pt";
    if (!fontName.empty())
        text += ",f:\"" + fontName + "\"";
    return text + ")";
}

#pragma once

#include <cstdint>

// A colour as the program stores it everywhere: red in the low byte, then green, then blue
// (0x00BBGGRR). Only the low three bytes are a colour; the values with a top byte are
// markers understood by the drawing code (see clNone, clTeeColor).
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
// "No colour": a transparent brush or pen.
constexpr TColor clNone = 0x1FFFFFFF;
// A chart point added with this colour takes its series' own colour when drawn.
constexpr TColor clTeeColor = 0x20000000;
// Full opacity on the 0..255 alpha scale of a window's blend value and of a fill's alpha.
constexpr int kOpaque = 255;

constexpr int GetRValue(TColor colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int GetGValue(TColor colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int GetBValue(TColor colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}
// Each component is kept to its byte.
constexpr TColor ColorFromRgb(int red, int green, int blue) {
    return static_cast<TColor>(red & 0xFF) | (static_cast<TColor>(green & 0xFF) << 8) |
           (static_cast<TColor>(blue & 0xFF) << 16);
}

#pragma once

#include <QFont>
#include <string>

#include "platform/graphics/TColor.h"

// A canvas or chart font. `Height` follows the old font rule: negative is the character
// height in pixels (what the program always sets), positive the cell height.
struct TFont {
    // The screen resolution the program's point sizes assume.
    static constexpr int PixelsPerInch = 96;
    // Orientation's unit, as the old font records held angles.
    static constexpr int TenthsPerDegree = 10;

    std::string Name = "Tahoma";
    int Height = -11;  // 8 points at 96 dpi
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Orientation = 0;  // tenths of a degree, counter-clockwise

    int Size() const;
    void SetSize(int points);
    bool operator==(const TFont&) const = default;
};

// The Qt font for `font`. The Windows faces the program names are not installed here:
// they map to metric-alike free faces ("Tahoma" to DejaVu Sans, "Courier New" to
// Liberation Mono); any other name is left to fontconfig.
QFont ToQFont(const TFont& font);

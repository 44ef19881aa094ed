/*
 * Draws text at an angle. It sets the canvas font's height, orientation and style, draws, and then
 * puts the saved font back. The brush is changed only for transparent text, and that change stays.
 */
#include "foundation/RotatedText.h"

#include "platform/graphics/TCanvas.h"

namespace {

constexpr int kDefaultHeight = 11;
constexpr std::size_t kMaxFaceName = 31;

}  // namespace

void TextOutRotated(const std::string& text, int x, int y, int angle, TCanvas* canvas, int height,
                    bool bold, const std::string& faceName, bool transparent) {
    if (!canvas)
        return;
    if (transparent)
        canvas->Brush.Style = bsClear;
    const TFont saved = canvas->Font;
    // The height is stored negated, as a character height in pixels; -1 gives 11.
    canvas->Font.Height = -(height == -1 ? kDefaultHeight : height);
    // The font takes its orientation in tenths of a degree, so 90 degrees becomes 900.
    canvas->Font.Orientation = angle * TFont::TenthsPerDegree;
    canvas->Font.Bold = bold;
    canvas->Font.Italic = false;
    canvas->Font.Underline = false;
    canvas->Font.Name = faceName.substr(0, kMaxFaceName);
    canvas->TextOut(x, y, text);
    canvas->Font = saved;
}

void DrawTextTahoma(TCanvas* canvas, const std::string& text, int x, int y, int angle) {
    TextOutRotated(text, x, y, angle, canvas, -1, false, "Tahoma", false);
}

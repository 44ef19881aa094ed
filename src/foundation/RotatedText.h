#pragma once

#include <string>

class TCanvas;

// Text turned by `angle` degrees counter-clockwise, its cell's top-left corner at (x, y),
// in the canvas colours. `height` is the character height in pixels (-1: 11); the face
// name is cut to 31 characters as the old font records held them. With `transparent` the
// canvas brush becomes clear and stays so; otherwise a solid brush fills the text cell.
// The canvas font is the same afterwards. No canvas: nothing.
void TextOutRotated(const std::string& text, int x, int y, int angle, TCanvas* canvas,
                    int height = -1, bool bold = false, const std::string& faceName = "Tahoma",
                    bool transparent = false);

// Label text at an angle in Tahoma, 11 pixels high, the canvas brush left as it is.
void DrawTextTahoma(TCanvas* canvas, const std::string& text, int x, int y, int angle);

#pragma once

#include <initializer_list>
#include <string>

class TControl;

// The height `control` asks for to show whole in this platform's fonts and style (a track
// bar with its ticks, a radio group with every row of its items), never less than the
// design's `height`.
int FittedHeight(const TControl& control, int height);

// The width an edit-like `control` needs to show `text` whole in its font, with its frame
// and text margins, never less than the design's `width`.
int FittedTextWidth(const TControl& control, const std::string& text, int width);

// The width an edit-like `control` needs to show the widest of `texts` whole, never less
// than `width`.
int FittedTextWidth(const TControl& control, std::initializer_list<std::string> texts, int width);

#pragma once

class TControl;

// The height `control` asks for to show whole in this platform's fonts and style (a track
// bar with its ticks, a radio group with every row of its items), never less than the
// design's `height`.
int FittedHeight(const TControl& control, int height);

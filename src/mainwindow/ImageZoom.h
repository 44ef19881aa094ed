#pragma once

#include <vector>

#include "platform/core/TRect.h"

// The zoom rules of the grid images. Zooming only changes the images' control sizes (each
// grid then draws the part its panel shows, from the levels of its read), and every
// displayed image takes the same factor so that linked cursors keep marking the same pixel.

// A displayed image's control size and the size of the panel it sits in.
struct ZoomedImage {
    int width = 0;
    int height = 0;
    int panelWidth = 0;
    int panelHeight = 0;
};

// An image may grow to this many times its panel's size, and never past kMaxZoomPixels:
// beyond that the view would scale a picture larger than any screen to show a few cells,
// and sizes stay well inside the 16-bit positions that dragging keeps.
constexpr int kMaxZoomPanels = 32;
constexpr int kMaxZoomPixels = 30000;
// Below this a picture has no pixel-to-map conversion left (it needs two pixels a side).
constexpr int kMinZoomPixels = 2;

// The factor nearest `factor` (sizes are divided by it) that keeps every image within the
// limits above; 0 (no zoom) when the factor is not a positive finite number, when there is
// no image, or when no factor suits all of them.
double LimitZoomFactor(double factor, const std::vector<ZoomedImage>& images);

// trunc(size / factor), held inside the int range.
int ZoomedSize(int size, double factor);

// What a left drag on an image asks for: `start` is where the button went down, `end`
// where it came up, both in the image's coordinates; the panel is the image's own.
struct BoxZoom {
    enum Kind { None, Zoom, Extents };
    Kind kind = None;
    // For Zoom: sizes are divided by it, so 0.2 makes images five times larger.
    double factor = 0.0;
};
// A box dragged down and to the right zooms so that its longer side (relative to the
// panel) fills the panel; a click does nothing; any other drag asks for the extents.
BoxZoom BoxZoomFor(TPoint start, TPoint end, int panelWidth, int panelHeight);

// Where an image goes so that image pixel `start` (before zooming by `factor`) lands on
// the panel's edge: trunc(-start / factor), held inside the int range.
int ZoomPlacement(int start, double factor);

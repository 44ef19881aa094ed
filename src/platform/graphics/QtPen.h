#pragma once

#include <QPen>

#include "platform/graphics/QtColor.h"
#include "platform/graphics/TCanvas.h"

// Pens cross into Qt here. Widths 0 and 1 are both the one-pixel cosmetic pen, as on the
// old canvas, so that thin lines stay one pixel whatever the painter's scale.
inline QPen ToQtPen(TColor colour, int width, TPenStyle style) {
    Qt::PenStyle qtStyle = Qt::SolidLine;
    switch (style) {
        case psDash:
            qtStyle = Qt::DashLine;
            break;
        case psDot:
            qtStyle = Qt::DotLine;
            break;
        case psDashDot:
            qtStyle = Qt::DashDotLine;
            break;
        case psDashDotDot:
            qtStyle = Qt::DashDotDotLine;
            break;
        case psClear:
            qtStyle = Qt::NoPen;
            break;
        case psSolid:
            break;
    }
    return QPen(ToQColor(colour), width > 1 ? width : 0, qtStyle);
}

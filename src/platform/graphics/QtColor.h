#pragma once

#include <QColor>
#include <QRgb>

#include "platform/graphics/TColor.h"

// Colours cross into Qt here and nowhere else: the program's 0x00BBGGRR against Qt's
// 0xAARRGGBB. The marker values (clNone, clTeeColor) are not colours; callers resolve them
// first, and only their low three bytes would be read here.

inline QRgb ToQRgb(TColor colour) {
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
inline QColor ToQColor(TColor colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
inline TColor FromQRgb(QRgb rgb) {
    return ColorFromRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

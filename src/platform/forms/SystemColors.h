#pragma once

#include <QColor>

#include "platform/graphics/TColor.h"

// System colours: a top byte of 0xFF marks one of the desktop's colours by its index in the
// low byte (the classic COLOR_* numbering); they follow the application palette here.
constexpr TColor clScrollBar = 0xFF000000;
constexpr TColor clBackground = 0xFF000001;
constexpr TColor clMenu = 0xFF000004;
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor clMenuText = 0xFF000007;
constexpr TColor clHighlight = 0xFF00000D;
constexpr TColor clHighlightText = 0xFF00000E;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clBtnShadow = 0xFF000010;
constexpr TColor clGrayText = 0xFF000011;
constexpr TColor clBtnText = 0xFF000012;
constexpr TColor clBtnHighlight = 0xFF000014;
constexpr TColor cl3DDkShadow = 0xFF000015;
constexpr TColor cl3DLight = 0xFF000016;
constexpr TColor clInfoText = 0xFF000017;
constexpr TColor clInfoBk = 0xFF000018;
constexpr TColor clHotLight = 0xFF00001A;

constexpr bool IsSystemColor(TColor colour) {
    return (colour >> 24) == 0xFF;
}

// The Qt colour of a control colour: a plain 0x00BBGGRR colour as it is, a system colour
// from the application palette (cl3DLight is QPalette::Light). Unknown system indexes give
// the window colour.
QColor ControlColor(TColor colour);

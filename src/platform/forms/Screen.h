#pragma once

#include <optional>

#include "platform/core/TRect.h"

// The desktop the forms live on.
//
// Events: none.
class TScreen {
  public:
    // The work area of the primary screen (without panels and docks), in screen
    // coordinates; the test's rectangle when one is set.
    TRect DesktopRect() const;
    // The whole primary screen.
    int Width() const;
    int Height() const;
};

extern TScreen* const Screen;

// Tests pin the desktop to a known rectangle; nullopt restores the real one.
void SetDesktopRectForTests(std::optional<TRect> rect);

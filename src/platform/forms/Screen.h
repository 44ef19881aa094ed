#pragma once

#include <optional>

#include "platform/core/TRect.h"

// The desktop the forms live on.
//
// Events: none.
class TScreen {
  public:
    // The work area of the primary screen (without panels and docks), in screen
    // coordinates; the override when one is set.
    TRect DesktopRect() const;
    // The whole primary screen.
    int Width() const;
    int Height() const;

    // Tests pin the desktop to a known rectangle; nullopt restores the real one.
    void SetDesktopOverride(std::optional<TRect> rect) { m_override = rect; }

  private:
    std::optional<TRect> m_override;
};

extern TScreen* const Screen;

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
    int DesktopLeft() const { return DesktopRect().Left; }
    int DesktopTop() const { return DesktopRect().Top; }
    int DesktopWidth() const { return DesktopRect().Width(); }
    int DesktopHeight() const { return DesktopRect().Height(); }
    // The whole primary screen.
    int Width() const;
    int Height() const;

    // Tests pin the desktop to a known rectangle; nullopt restores the real one.
    void SetDesktopOverride(std::optional<TRect> rect) { m_override = rect; }

  private:
    std::optional<TRect> m_override;
};

// The mouse pointer.
class TMouse {
  public:
    // The pointer's position in screen coordinates.
    TPoint CursorPos() const;
    void SetCursorPos(const TPoint& point);
};

extern TScreen* const Screen;
extern TMouse* const Mouse;

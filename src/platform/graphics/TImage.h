#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/LifeToken.h"
#include "platform/core/MouseInput.h"
#include "platform/core/TObject.h"
#include "platform/core/TRect.h"
#include "platform/graphics/TAlign.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TPicture.h"

// An image control without its window: a picture plus the control's geometry and events.
// Two sizes live here side by side: the control's Width and Height (on screen; mouse
// coordinates are in this space) and the picture's own size (what the canvas draws on).
// They part as soon as the control is resized with Stretch on. A widget view in the
// forms layer shows the model and forwards its mouse events to the handlers.
class TImage : public TObject {
  public:
    using MouseButtonEvent =
        std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
    using MouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
    using NotifyEvent = std::function<void(TObject* sender)>;

    static constexpr int kDefaultSize = 105;

    int Left = 0;
    int Top = 0;
    int Width = kDefaultSize;
    int Height = kDefaultSize;
    bool Visible = true;
    bool Stretch = false;
    // Scales the picture to fit the control with its own proportions: with Stretch it
    // grows or shrinks, without it only a picture larger than the control shrinks.
    bool Proportional = false;
    // The control takes the picture's size whenever the image changes (Refresh).
    bool AutoSize = false;
    // Shows through the picture's bottom-left pixel colour.
    bool Transparent = false;
    TAlign Align = alNone;
    std::string Hint;
    bool ShowHint = false;
    // Free for the owner; wide enough to hold a pointer.
    std::intptr_t Tag = 0;
    // The client area of the control the image sits in, kept current by the view; empty
    // while the image has no parent. Pictures are fitted into it.
    TRect ParentClientRect;
    TPicture Picture;
    // Where the picture lies in the control, unscaled, when it holds only the part of a
    // larger control that its parent shows (a zoomed grid): a picture of the whole control
    // would cost memory for pixels nobody sees. Empty: the picture spans the control as
    // Stretch and Proportional say.
    TRect PicturePart;

    MouseButtonEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseButtonEvent OnMouseUp;
    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    // The view repaints (and restacks, after BringToFront) when this is called; AutoSize
    // has been applied by then.
    std::function<void(TImage& image, bool bringToFront)> OnChange;
    // Drawn over the picture where a view shows it, at the size shown: the canvas spans the
    // picture's rectangle on screen (its ClipRect, from 0, 0), so that a line one pixel wide
    // stays whole however far the picture is shrunk, and the picture's pixels stay as they
    // are. Views keep what it drew until OverlayChanged; empty when there is nothing to draw.
    std::function<void(TCanvas& canvas)> OnDrawOverlay;
    // Counts the changes of what OnDrawOverlay draws.
    int OverlayVersion() const { return m_overlayVersion; }
    // What OnDrawOverlay draws has changed: the views draw it again.
    void OverlayChanged() {
        ++m_overlayVersion;
        Changed(false);
    }

    // The picture's canvas; an empty picture is first made at the control's size.
    TCanvas* Canvas();
    TRect ClientRect() const { return TRect{0, 0, Width, Height}; }
    TRect BoundsRect() const { return TRect{Left, Top, Left + Width, Top + Height}; }
    void SetBounds(int left, int top, int width, int height);

    void Refresh() { Changed(false); }
    void Invalidate() { Changed(false); }
    void BringToFront() { Changed(true); }

    // Expires when the image is deleted; a view showing it checks this before each use.
    std::weak_ptr<const bool> Alive() const { return m_life.Watch(); }

  private:
    void Changed(bool bringToFront);

    LifeToken m_life;
    int m_overlayVersion = 0;
};

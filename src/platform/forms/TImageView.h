#pragma once

#include <memory>

#include "platform/core/TRect.h"
#include "platform/forms/TControl.h"
#include "platform/forms/ViewModelLink.h"
#include "platform/graphics/TImage.h"

class QPainter;
class QRect;
class ImageViewWidget;

// Shows a TImage model: an image of its own, or one owned elsewhere (the grid engine owns a
// grid's pictures). The model holds what the control is: its geometry, Visible, Align,
// Hint, ShowHint, Tag and mouse events live in the model, and the view follows it whenever
// the model changes (TImage::Refresh and friends). Moving or sizing the view (SetBounds,
// alignment by the parent, Visible) writes the new values into the model. Set Align, Hint,
// ShowHint and Tag on the model; the control's own setters of those are overwritten by the
// model's values at its next change.
//
// Painting: Stretch scales the picture to the control at paint time, and only the part
// that needs painting is scaled (the picture is never copied at the zoomed size);
// Proportional keeps the picture's proportions (see TImage); Transparent leaves out every
// pixel of the picture's bottom-left colour.
//
// Which changes fire which event: the model's OnMouseDown, OnMouseMove, OnMouseUp, OnClick
// and OnDblClick, with the model as Sender, for the user's mouse as TControl describes;
// Click() as the user's click. The control's own mouse and click events are not used.
// A view whose model was deleted shows nothing and fires nothing.
class TImageView : public TControl {
  public:
    // Shows an image of its own.
    explicit TImageView(TComponent* owner);
    // Shows `image`, owned elsewhere.
    TImageView(TComponent* owner, TImage* image);
    ~TImageView() override;

    // The image shown; null when there is none or it was deleted.
    TImage* Image() const { return m_image.Get(); }
    // Shows `image` (not owned; null: none).
    void SetImage(TImage* image);
    // Shows `image` and owns it.
    void SetImage(std::unique_ptr<TImage> image);

    // Where the picture lands in the control's client area at its current size (empty
    // without a picture).
    TRect PictureRect() const;

    void SetVisible(bool visible) override;
    void Click() override;

  protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    void ApplyBounds() override;

  private:
    friend class ImageViewWidget;
    // Hooks the model shown now / unhooks it.
    void Attach();
    void Detach();
    // The control follows the model.
    void FollowModel(bool bringToFront);
    void Paint(QPainter& painter, const QRect& exposed) const;

    ViewModelLink<TImage> m_image;
    bool m_following = false;
};

#pragma once

#include <QImage>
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
// Hint, ShowHint, Tag and mouse events live in the model. Align, Hint, ShowHint and Tag
// read and write the model's (the tool tip reads it when it shows); geometry and Visible
// follow the model whenever it changes (TImage::Refresh and friends), which also places
// aligned controls again. Moving or sizing the view (SetBounds, alignment by the parent,
// Visible) writes the new values into the model. Without a model the control's own
// values serve.
//
// Painting: Stretch scales the picture to the control at paint time, and only the part
// that needs painting is scaled (the picture is never copied at the zoomed size);
// Proportional keeps the picture's proportions (see TImage); Transparent leaves out every
// pixel of the picture's bottom-left colour. The model's OnDrawOverlay is drawn over the
// picture at the size shown, kept until that size or the model's OverlayVersion changes.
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
    TAlign Align() const override;
    void SetAlign(TAlign align) override;
    const std::string& Hint() const override;
    void SetHint(const std::string& hint) override;
    bool ShowHint() const override;
    void SetShowHint(bool show) override;
    std::intptr_t Tag() const override;
    void SetTag(std::intptr_t tag) override;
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
    // The picture scaled into `destination`, the part inside `target` (both in the control).
    void PaintPicture(QPainter& painter, const TImage& image, const QRect& destination,
                      const QRect& target) const;
    // The model's overlay over the picture shown in `destination`, at that size.
    void PaintOverlay(QPainter& painter, const TImage& image, const QRect& destination,
                      const QRect& target) const;

    ViewModelLink<TImage> m_image;
    bool m_following = false;
    // The overlay as last drawn at the shown size, and the model's overlay version it shows.
    mutable QImage m_overlayLayer;
    mutable int m_overlayLayerVersion = -1;
};

/*
 * Shows a TImage model through a widget that only paints, and keeps the control and the model in
 * step both ways. Attach hooks the model's OnChange so that FollowModel copies its geometry,
 * Visible and Align onto the control; ApplyBounds and SetVisible write the control's values back,
 * and m_following keeps FollowModel from re-entering. Align, Hint, ShowHint and Tag live on the
 * model when there is one, and on the control otherwise. A paint runs PictureRect, then
 * PaintPicture, which scales only the exposed part, then PaintOverlay, which caches the overlay in
 * a layer keyed by size and OverlayVersion. Mouse and click calls become the model's events.
 */
#include "platform/forms/TImageView.h"

#include <QHelpEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/core/QtText.h"
#include "platform/forms/HandlerGuard.h"
#include "platform/forms/TWinControl.h"
#include "platform/forms/ToolTipText.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TImage.h"

namespace {

// ANDed with pixels so that only their colour bits are compared, without the alpha byte.
constexpr QRgb kColourMask = 0x00FFFFFF;
// The alpha byte of a pixel that covers what lies below.
constexpr QRgb kOpaqueAlphaBits = 0xFF000000;

}  // namespace

// The widget only paints; input reaches the control through the layer's event bridge.
class ImageViewWidget : public QWidget {
  public:
    // Set by the control and cleared in its destructor; while it is null the widget paints nothing
    // and shows no tip.
    TImageView* view = nullptr;

  protected:
    // The tip is read from the model when it is asked for, so a Hint set on the model
    // shows without the view having copied it.
    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !view)
            return QWidget::event(event);
        if (view->ShowHint() && !view->Hint().empty())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               ToolTipText(view->Hint()), this);
        else
            QToolTip::hideText();
        // The tip event counts as handled whether a tip was shown or hidden.
        return true;
    }
    void paintEvent(QPaintEvent* event) override {
        if (!view)
            return;
        QPainter painter(this);
        view->Paint(painter, event->rect());
    }
};

// Delegates with no image, then gives the view a fresh TImage that it owns.
TImageView::TImageView(TComponent* owner) : TImageView(owner, nullptr) {
    SetImage(std::make_unique<TImage>());
}

TImageView::TImageView(TComponent* owner, TImage* image) : TControl(owner, new ImageViewWidget) {
    static_cast<ImageViewWidget*>(Widget())->view = this;
    if (image)
        SetImage(image);
}

TImageView::~TImageView() {
    BeginDestroy();
    // The widget drops its back pointer, and Detach clears the model's OnChange, so neither can
    // call into the view once it is gone.
    static_cast<ImageViewWidget*>(Widget())->view = nullptr;
    Detach();
}

void TImageView::SetImage(TImage* image) {
    // The old model is unhooked first, so its OnChange stops reaching this view once another model
    // is shown.
    Detach();
    m_image.Show(image);
    Attach();
}

void TImageView::SetImage(std::unique_ptr<TImage> image) {
    Detach();
    m_image.Own(std::move(image));
    Attach();
}

void TImageView::Attach() {
    // The empty layer's size can no longer match, so the next paint draws the overlay afresh for
    // the new model.
    m_overlayLayer = QImage();
    m_overlayLayerVersion = -1;
    if (TImage* image = Image()) {
        // From now on every model change calls FollowModel; the call just after it takes the
        // model's state at once, without bringing the control to the front.
        image->OnChange = [this](TImage&, bool bringToFront) { FollowModel(bringToFront); };
        FollowModel(false);
    }
    Invalidate();
}

void TImageView::Detach() {
    if (TImage* image = Image())
        image->OnChange = nullptr;
}

void TImageView::FollowModel(bool bringToFront) {
    TImage* image = Image();
    // The guard stops re-entry, because SetBounds below can run resize handlers that change the
    // model and fire OnChange again.
    if (!image || m_following)
        return;
    m_following = true;
    TControl::SetBounds(image->Left, image->Top, image->Width, image->Height);
    // Still there: a resize handler may have let it go.
    if ((image = Image())) {
        SetVisible(image->Visible);
        // The model's Align may have changed: the parent places its controls again.
        RealignParent();
        // Image() is checked again because RealignParent can also run handlers that let the model
        // go.
        if (bringToFront && Image())
            BringToFront();
    }
    m_following = false;
    Invalidate();
}

void TImageView::ApplyBounds() {
    TControl::ApplyBounds();
    // After the base class places the widget, the model receives the resulting geometry and the
    // parent's client rect, so a layout done by the parent shows up in the model; with no parent
    // an empty rect is stored.
    if (TImage* image = Image()) {
        image->Left = Left();
        image->Top = Top();
        image->Width = Width();
        image->Height = Height();
        image->ParentClientRect = Parent() ? Parent()->ClientRect() : TRect{};
    }
}

void TImageView::SetVisible(bool visible) {
    TControl::SetVisible(visible);
    if (TImage* image = Image())
        image->Visible = visible;
}

TAlign TImageView::Align() const {
    const TImage* image = Image();
    return image ? image->Align : TControl::Align();
}

void TImageView::SetAlign(TAlign align) {
    TImage* image = Image();
    if (!image) {
        TControl::SetAlign(align);
    } else if (image->Align != align) {
        image->Align = align;
        RealignParent();
    }
}

const std::string& TImageView::Hint() const {
    const TImage* image = Image();
    return image ? image->Hint : TControl::Hint();
}

void TImageView::SetHint(const std::string& hint) {
    if (TImage* image = Image())
        image->Hint = hint;
    else
        TControl::SetHint(hint);
}

bool TImageView::ShowHint() const {
    const TImage* image = Image();
    return image ? image->ShowHint : TControl::ShowHint();
}

void TImageView::SetShowHint(bool show) {
    if (TImage* image = Image())
        image->ShowHint = show;
    else
        TControl::SetShowHint(show);
}

std::intptr_t TImageView::Tag() const {
    const TImage* image = Image();
    return image ? image->Tag : TControl::Tag();
}

void TImageView::SetTag(std::intptr_t tag) {
    if (TImage* image = Image())
        image->Tag = tag;
    else
        TControl::SetTag(tag);
}

TRect TImageView::PictureRect() const {
    const TImage* image = Image();
    // Order of cases: no picture gives an empty rect; a non-empty PicturePart wins outright; then
    // proportional scaling, then Stretch; otherwise the picture keeps its own size at the
    // top-left.
    if (!image || image->Picture.Empty())
        return TRect{};
    if (image->PicturePart.Width() > 0 && image->PicturePart.Height() > 0)
        return image->PicturePart;
    const int pictureWidth = image->Picture.Width();
    const int pictureHeight = image->Picture.Height();
    const int width = Width();
    const int height = Height();
    const bool tooLarge = pictureWidth > width || pictureHeight > height;
    // Proportional scales whenever Stretch is on, and without Stretch it only shrinks a picture
    // that is too large; the smaller ratio keeps it inside. For example, 400×200 in 100×100 gives
    // min(0.25, 0.5) = 0.25, so 100×50.
    if (image->Proportional && (image->Stretch || tooLarge)) {
        const double scale = std::min(static_cast<double>(width) / pictureWidth,
                                      static_cast<double>(height) / pictureHeight);
        // The casts truncate, so a scaled size of 33.9 becomes 33.
        return TRect{0, 0, static_cast<int>(pictureWidth * scale),
                     static_cast<int>(pictureHeight * scale)};
    }
    if (image->Stretch)
        return TRect{0, 0, width, height};
    return TRect{0, 0, pictureWidth, pictureHeight};
}

void TImageView::Paint(QPainter& painter, const QRect& exposed) const {
    const TImage* image = Image();
    if (!image || image->Picture.Empty())
        return;
    const TRect placed = PictureRect();
    const QRect destination(placed.Left, placed.Top, placed.Width(), placed.Height());
    // Only the overlap of the picture and the exposed area is drawn; when they miss, nothing is
    // drawn.
    const QRect target = destination & exposed;
    if (target.isEmpty())
        return;
    PaintPicture(painter, *image, destination, target);
    // The overlay is fitted to the whole picture, of which a part may be all that is held.
    const bool part = image->PicturePart.Width() > 0 && image->PicturePart.Height() > 0;
    PaintOverlay(painter, *image, part ? QRect(0, 0, Width(), Height()) : destination, target);
}

void TImageView::PaintPicture(QPainter& painter, const TImage& image, const QRect& destination,
                              const QRect& target) const {
    const QImage& source = image.Picture.Bitmap.Image();
    // An unscaled, opaque picture is copied straight across, but only its exposed part.
    const bool scaled = destination.size() != source.size();
    if (!scaled && !image.Transparent) {
        painter.drawImage(target.topLeft(), source, target.translated(-destination.topLeft()));
        return;
    }
    // Nearest pixel, computed for the exposed part only: pixel x of the destination shows
    // picture column (x * picture width) / destination width, and rows alike.
    const QImage& pixels =
        source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
            ? source
            : source.convertToFormat(QImage::Format_RGB32);
    // The products below are computed in long long, so large offsets times picture sizes do not
    // overflow int.
    const long long sourceWidth = pixels.width();
    const long long sourceHeight = pixels.height();
    // Column indices are computed once and reused for every row. For example, a 100-wide picture
    // shown 200 wide maps offset 5 to column 5*100/200 = 2.
    std::vector<int> columns(static_cast<std::size_t>(target.width()));
    for (int x = 0; x < target.width(); ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<int>(
            (target.left() - destination.left() + x) * sourceWidth / destination.width());
    const bool transparent = image.Transparent;
    const QRgb key = pixels.pixel(0, pixels.height() - 1) & kColourMask;
    QImage part(target.size(),
                transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int y = 0; y < target.height(); ++y) {
        const long long row =
            (target.top() - destination.top() + y) * sourceHeight / destination.height();
        const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(static_cast<int>(row)));
        auto* out = reinterpret_cast<QRgb*>(part.scanLine(y));
        if (transparent) {
            for (int x = 0; x < target.width(); ++x) {
                const QRgb pixel = in[columns[static_cast<std::size_t>(x)]] & kColourMask;
                out[x] = pixel == key ? 0 : pixel | kOpaqueAlphaBits;
            }
        } else {
            for (int x = 0; x < target.width(); ++x)
                out[x] = in[columns[static_cast<std::size_t>(x)]] | kOpaqueAlphaBits;
        }
    }
    painter.drawImage(target.topLeft(), part);
}

void TImageView::PaintOverlay(QPainter& painter, const TImage& image, const QRect& destination,
                              const QRect& target) const {
    // With no overlay handler, the cached layer is dropped.
    if (!image.OnDrawOverlay) {
        m_overlayLayer = QImage();
        return;
    }
    // The overlay canvas starts at the picture's top-left corner and has the picture's shown size.
    const TRect surface{0, 0, destination.width(), destination.height()};
    // Up to this size (a layer of 64 MB) the overlay is drawn once into a layer that later
    // paints (a marker moving over the picture, say) only copy; a picture zoomed far larger
    // draws it afresh, cut to the part that needs painting.
    constexpr qint64 kMaxLayerPixels = qint64{4096} * 4096;
    // For example, a 5000×4000 destination is 20,000,000 pixels, which is above 16,777,216, so the
    // overlay is drawn directly.
    if (qint64{destination.width()} * destination.height() > kMaxLayerPixels) {
        m_overlayLayer = QImage();
        painter.save();
        // The clip limits drawing to the part being painted, and the translation puts the canvas
        // origin at the picture's corner.
        painter.setClipRect(target);
        painter.translate(destination.topLeft());
        TCanvas canvas(&painter, surface);
        image.OnDrawOverlay(canvas);
        canvas.Flush();
        painter.restore();
        return;
    }
    // The overlay is redrawn only when the shown size or the model's OverlayVersion changes;
    // otherwise the cached layer is just copied.
    if (m_overlayLayer.size() != destination.size() ||
        m_overlayLayerVersion != image.OverlayVersion()) {
        m_overlayLayer = QImage(destination.size(), QImage::Format_ARGB32_Premultiplied);
        m_overlayLayer.fill(Qt::transparent);
        TCanvas canvas(&m_overlayLayer);
        image.OnDrawOverlay(canvas);
        canvas.Flush();
        m_overlayLayerVersion = image.OverlayVersion();
    }
    // Copies only the exposed part, offset from the picture's corner.
    painter.drawImage(target.topLeft(), m_overlayLayer, target.translated(-destination.topLeft()));
}

// Each input call fires the model's handler through FireEvent, with the model as Sender; with no
// model, nothing fires.
void TImageView::Click() {
    if (TImage* image = Image())
        FireEvent(image->OnClick, image);
}

void TImageView::DblClick() {
    if (TImage* image = Image())
        FireEvent(image->OnDblClick, image);
}

void TImageView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (TImage* image = Image())
        FireEvent(image->OnMouseDown, image, button, shift, x, y);
}

void TImageView::MouseMove(TShiftState shift, int x, int y) {
    if (TImage* image = Image())
        FireEvent(image->OnMouseMove, image, shift, x, y);
}

void TImageView::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (TImage* image = Image())
        FireEvent(image->OnMouseUp, image, button, shift, x, y);
}

#include "mainwindow/GridPanel.h"

#include <QWidget>

#include "grid/GridDataDB.h"
#include "platform/forms/TImageView.h"
#include "platform/graphics/TImage.h"

namespace {

// The marker lies over the picture of a grid the pointer may enter right at the marker: it
// must never take the pointer's events, or the picture under it (and the readout) would miss
// them.
void LetPointerThrough(TImageView* marker) {
    marker->Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace

GridPanel::GridPanel(TComponent* owner) : TPanel(owner) {
    SetBevelOuter(bvNone);
}

GridPanel::~GridPanel() {
    BeginDestroy();
    FreeGrid();
}

void GridPanel::SetGrid(std::unique_ptr<GridDataDB> grid) {
    FreeGrid();
    m_grid = std::move(grid);
    if (!m_grid)
        return;
    m_imageView = new TImageView(this, m_grid->Image.get());
    m_imageView->SetParent(this);
    m_markerView = new TImageView(this, m_grid->CursorMarker.get());
    m_markerView->SetParent(this);
    LetPointerThrough(m_markerView);
}

void GridPanel::FreeViews() {
    delete m_markerView;
    m_markerView = nullptr;
    delete m_imageView;
    m_imageView = nullptr;
}

void GridPanel::FreeGrid() {
    FreeViews();
    m_placed = false;
    m_grid.reset();
    m_picture.reset();
    m_secondPicture.reset();
    m_dressing.clear();
}

void GridPanel::SetPicture(std::unique_ptr<TImage> picture) {
    FreeGrid();
    m_picture = std::move(picture);
    if (!m_picture)
        return;
    m_imageView = new TImageView(this, m_picture.get());
    m_imageView->SetParent(this);
    // Like a grid's panel, the panel holds two pictures: in place of the cursor marker, an
    // empty one.
    m_secondPicture = std::make_unique<TImage>();
    m_markerView = new TImageView(this, m_secondPicture.get());
    m_markerView->SetParent(this);
    LetPointerThrough(m_markerView);
}

TImage* GridPanel::Image() const {
    if (m_grid)
        return m_grid->Image.get();
    return m_picture.get();
}

void GridPanel::ShowGridImages() {
    if (!m_grid)
        return;
    if (m_imageView && m_imageView->Image() != m_grid->Image.get())
        m_imageView->SetImage(m_grid->Image.get());
    if (m_markerView && m_markerView->Image() != m_grid->CursorMarker.get())
        m_markerView->SetImage(m_grid->CursorMarker.get());
}

void GridPanel::ShowGrid(const std::optional<TRect>& bounds) {
    if (!m_grid || !m_grid->Image)
        return;
    TImage& image = *m_grid->Image;
    m_placed = bounds.has_value();
    if (bounds) {
        image.Left = bounds->Left;
        image.Top = bounds->Top;
        image.Width = bounds->Width();
        image.Height = bounds->Height();
    } else {
        image.Left = 0;
        image.Top = 0;
        m_grid->FitImage(Width(), Height());
    }
    // The view updates it when it follows the image, which is after the draw.
    image.ParentClientRect = ClientRect();
    m_grid->RedrawAtShownSize();
    image.Refresh();
}

std::optional<TRect> GridPanel::KeptPlace(int width, int height) const {
    if (!m_placed || !m_grid || !m_grid->Image)
        return std::nullopt;
    const TImage& image = *m_grid->Image;
    // Half of each size, not half of the change: many resizes of a pixel would each round
    // their move to nothing, and the view would slide away from its centre.
    const int left = image.Left + width / 2 - Width() / 2;
    const int top = image.Top + height / 2 - Height() / 2;
    return TRect{left, top, left + image.Width, top + image.Height};
}

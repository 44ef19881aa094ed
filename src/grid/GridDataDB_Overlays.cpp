// Vector overlays drawn over the grid's picture: tables in the three slots, the digitised
// polygon and the profile line, each fitted to the grid's image extent.

#include <QImage>
#include <utility>

#include "grid/GridDataDB.h"
#include "grid/VECTOR.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"

namespace {

template <typename Range>
void SetRange(Range& range, double low, double high) {
    using Value = decltype(range.Min);
    range.Reset();
    range.Add(static_cast<Value>(low));
    range.Add(static_cast<Value>(high));
}

// The world extents of an overlay become the grid's image extent, so that a feature lands
// on the pixel of the cell that holds its coordinates.
template <typename Ranges>
void FitToGrid(Ranges& world, int xKey, int yKey, const GridRanges& extent) {
    SetRange(world[xKey], extent.MinEast, extent.MaxEast);
    SetRange(world[yKey], extent.MinNorth, extent.MaxNorth);
}

std::unique_ptr<TabGrid> OpenOverlay(const std::string& fileName) {
    return std::make_unique<TabGrid>(fileName, true, false, false, false, false, false);
}

bool Drawable(const TabGrid* table) {
    return table && table->loaded && table->isVector;
}

}  // namespace

void GridDataDB::HookOverlays() {
    m_overlaySteps.clear();
    m_replacedOverlays.clear();
    if (Image)
        Image->OnDrawOverlay = nullptr;
}

void GridDataDB::AddOverlayStep(std::function<void(TCanvas& canvas)> step) {
    if (!Image)
        return;
    // Hooked only while there is something to draw: a view keeps a layer the size of the
    // picture shown for it, which a zoomed picture without overlays should not cost.
    if (!Image->OnDrawOverlay)
        Image->OnDrawOverlay = [this](TCanvas& canvas) { PaintOverlays(canvas); };
    m_overlaySteps.push_back(std::move(step));
    Image->OverlayChanged();
}

void GridDataDB::LoadSlot(std::unique_ptr<TabGrid>& slot, const std::string& fileName) {
    if (!FileExists(fileName))
        return;
    // Its drawing stays until the picture is restored, as pixels drawn into it did.
    if (slot)
        m_replacedOverlays.push_back(std::move(slot));
    slot = OpenOverlay(fileName);
    DrawOverlay(slot.get());
}

void GridDataDB::LoadTabOverlay(const std::string& fileName) {
    LoadSlot(TabOverlay, fileName);
}

void GridDataDB::LoadConOverlay(const std::string& fileName) {
    LoadSlot(ConOverlay, fileName);
}

void GridDataDB::LoadIpdOverlay(const std::string& fileName) {
    LoadSlot(IpdOverlay, fileName);
}

void GridDataDB::DrawOverlay(TabGrid* table) {
    if (!Drawable(table) || !Image)
        return;
    // Over the grid's picture: no labels, no caption, no white background first.
    table->labelMenuOn = false;
    table->showCoordSys = false;
    table->clearBackground = false;
    FitToGrid(table->world, TabGrid::WorldX, TabGrid::WorldY, ImageExtent);
    AddOverlayStep([table](TCanvas& canvas) { table->DrawVectors(canvas); });
}

void GridDataDB::DrawPolygon(POLYGON* polygon) {
    if (!polygon || !Image)
        return;
    FitToGrid(polygon->Extents, POLYGON::ExtentX, POLYGON::ExtentY, ImageExtent);
    // As it stands now: the window's polygon grows while it is digitised.
    AddOverlayStep([shown = *polygon](TCanvas& canvas) { shown.Draw(canvas); });
}

void GridDataDB::RestoreImage() {
    if (Image && CleanImage)
        Image->Picture.Bitmap.CopyPixelsFrom(CleanImage->Picture.Bitmap);
    if (Image && !m_overlaySteps.empty()) {
        m_overlaySteps.clear();
        Image->OnDrawOverlay = nullptr;
        Image->OverlayChanged();
    }
    m_replacedOverlays.clear();
}

void GridDataDB::DrawProfileLine() {
    if (!Profile || !Image)
        return;
    RestoreImage();
    DrawProfile();
}

void GridDataDB::DrawProfile() {
    if (!Profile || !Image)
        return;
    FitToGrid(Profile->plan.World, MAPPLAN::WorldX, MAPPLAN::WorldY, ImageExtent);
    // Fitted again when drawn: copies of a grid share the line.
    AddOverlayStep([line = Profile, extent = ImageExtent](TCanvas& canvas) {
        FitToGrid(line->plan.World, MAPPLAN::WorldX, MAPPLAN::WorldY, extent);
        line->Draw(canvas);
    });
}

void GridDataDB::PaintOverlays(TCanvas& canvas) const {
    for (const auto& step : m_overlaySteps)
        step(canvas);
}

QImage GridDataDB::PictureWithOverlays() const {
    if (!Image)
        return {};
    QImage picture = Image->Picture.Bitmap.Image();
    if (picture.isNull() || m_overlaySteps.empty())
        return picture;
    picture.detach();
    {
        TCanvas canvas(&picture);
        PaintOverlays(canvas);
    }
    return picture;
}

// Vector overlays drawn onto the grid's picture: tables in the three slots, the digitised
// polygon and the profile line, each fitted to the grid's image extent.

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

void GridDataDB::LoadTabOverlay(const std::string& fileName) {
    if (!FileExists(fileName))
        return;
    TabOverlay = OpenOverlay(fileName);
    DrawOverlay(TabOverlay.get());
}

void GridDataDB::LoadConOverlay(const std::string& fileName) {
    if (!FileExists(fileName))
        return;
    ConOverlay = OpenOverlay(fileName);
    DrawOverlay(ConOverlay.get());
}

void GridDataDB::LoadIpdOverlay(const std::string& fileName) {
    if (!FileExists(fileName))
        return;
    IpdOverlay = OpenOverlay(fileName);
    DrawOverlay(IpdOverlay.get());
}

void GridDataDB::DrawOverlay(TabGrid* table) {
    if (!Drawable(table) || !Image)
        return;
    // Over the grid's picture: no labels, no caption, no white background first.
    table->labelMenuOn = false;
    table->showCoordSys = false;
    table->clearBackground = false;
    FitToGrid(table->world, TabGrid::WorldX, TabGrid::WorldY, ImageExtent);
    table->Draw(Image.get());
}

void GridDataDB::DrawPolygon(POLYGON* polygon) {
    if (!polygon || !Image)
        return;
    FitToGrid(polygon->Extents, POLYGON::ExtentX, POLYGON::ExtentY, ImageExtent);
    polygon->Draw(Image.get());
}

void GridDataDB::RestoreImage() {
    if (Image && CleanImage)
        Image->Picture.Bitmap.CopyPixelsFrom(CleanImage->Picture.Bitmap);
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
    Profile->Draw(Image.get());
}

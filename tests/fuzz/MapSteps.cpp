/*
 * Runs a map file through the table viewer and then through the grid browser's overlay. DrawInView
 * draws a table into a fixed 200 x 150 picture with every label ticked, then redraws it with the
 * first label unticked. The table lives in an inner block, so it is gone before the grid loads the
 * same path as an overlay.
 */
#include "MapSteps.h"

#include "GridSteps.h"
#include "TableSteps.h"
#include "grid/GridDataDB.h"
#include "mapinfo/TabGrid.h"
#include "platform/graphics/TImage.h"

namespace {

// The map view's picture.
constexpr int kViewWidth = 200;
constexpr int kViewHeight = 150;
void DrawInView(TabGrid& table) {
    // Ticking every label first means the first draw includes each label.
    if (table.labelMenu)
        for (LabelMenuItem& item : table.labelMenu->Items)
            item.Checked = true;
    TImage view;
    view.Width = kViewWidth;
    view.Height = kViewHeight;
    view.Picture.Bitmap.SetSize(kViewWidth, kViewHeight);
    table.Draw(&view);
    // A redraw with the first label now unticked, as the label menu does.
    if (table.labelMenu && !table.labelMenu->Items.empty()) {
        table.labelMenu->Items.front().Checked = false;
        table.LabelMenuClick(&table.labelMenu->Items.front());
    }
}

}  // namespace

void ExerciseMap(const std::string& path, const std::string& folder, OverlaySlot slot) {
    {
        TabGrid table(path, false, false, false, false, false, false);
        if (table.loaded) {
            DrawInView(table);
            ExerciseTable(table, folder);
            // Only a vector table whose features are not in a list is saved. The reloaded copy is
            // drawn but not worked on further.
            if (table.isVector && !table.featuresInList && table.SaveCopy(folder + "copy.tab")) {
                TabGrid copy(folder + "copy.tab", false, false, false, false, false, false);
                DrawInView(copy);
            }
        }
    }
    GridDataDB grid(nullptr);
    MakeUnitGrid(grid);
    if (slot == OverlaySlot::Contours)
        grid.LoadConOverlay(path);
    else
        grid.LoadTabOverlay(path);
    grid.RestoreImage();
}

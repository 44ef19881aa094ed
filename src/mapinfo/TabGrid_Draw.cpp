// Drawing overlay tables: feature lists, MapInfo tables with their styles and labels, and
// raster registration tables.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/RotatedText.h"
#include "mapinfo/MAPPLAN.h"
#include "mapinfo/Rectangles.h"
#include "mapinfo/TabGrid.h"
#include "mitab/mitab_c.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/core/Truncation.h"
#include "platform/graphics/TCanvasClip.h"
#include "platform/graphics/TImage.h"
#include "platform/graphics/TPicture.h"

namespace {

// Radius of a point of a feature list, and of a one-vertex part of a MapInfo table.
constexpr int kListPointRadius = 2;
constexpr int kMapPointRadius = 1;
// The CoordSys caption stands this far above the foot of the picture.
constexpr int kCaptionRise = 12;
// The caption's distance in pixels from the left edge of the canvas.
constexpr int kCaptionLeft = 2;
// Labels run along their line: a bearing of 90 (left to right) gives level text.
constexpr int kLabelAngleOffset = 270;
// A control point's cells before its "Label" cell: world x, world y, pixel x, pixel y.
constexpr int kControlPointCells = 4;

// A control-point cell such as "(150.5" or "-30.2)" as a number.
double ControlPointNumber(std::string text, double missing) {
    // Parentheses are removed wherever they stand, so "(150.5" becomes "150.5". The rest goes to
    // TextToDouble with the caller's fallback.
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == '(' || c == ')'; }),
        text.end());
    return TextToDouble(text, missing);
}

// Labels centre on the pixels their feature's vertices fall on; a vertex that is no number
// takes no part.
void AddLabelPosition(MinMax& range, double position) {
    // Positions are cut toward zero before they enter the range, so -2.7 counts as -2.
    if (std::isfinite(position))
        range.Add(static_cast<float>(std::trunc(position)));
}

}  // namespace

// Uses the world ranges and the pixel ranges that PrepareCanvas sets. Every XToPixel/YToPixel call
// depends on the scaleX and scaleY this leaves.
void TabGrid::FitScales() {
    FitPlanScales(world[WorldX], world[WorldY], pixel[PixelWidth], pixel[PixelHeight], scaleX,
                  scaleY);
}

int TabGrid::XToPixel(float x) {
    return PlanXToPixel(world[WorldX], scaleX, x);
}

int TabGrid::YToPixel(float y) {
    return PlanYToPixel(world[WorldY], scaleY, y);
}

double TabGrid::XToPixelPosition(float x) {
    return PlanXToPixelPosition(world[WorldX], scaleX, x);
}

double TabGrid::YToPixelPosition(float y) {
    return PlanYToPixelPosition(world[WorldY], scaleY, y);
}

// The item itself is not used: the redraw reads the ticks again from labelMenu. Nothing happens
// until something has been drawn.
void TabGrid::LabelMenuClick(LabelMenuItem* item) {
    if (lastImage)
        Draw(lastImage);
}

// Raster tables go to DrawRaster, which sets lastImage itself. A vector table records the target
// even when it is null, and a later label click then redraws nothing.
void TabGrid::Draw(TImage* target) {
    if (!loaded)
        return;
    if (!isVector) {
        DrawRaster(target);
        return;
    }
    lastImage = target;
    if (target)
        DrawVectors(*target->Canvas());
}

void TabGrid::DrawVectors(TCanvas& canvas) {
    if (!loaded || !isVector)
        return;
    PrepareCanvas(canvas);
    if (featuresInList)
        DrawFeatureList(canvas);
    else
        DrawMapInfo(canvas);
}

// The pen is cleared and the brush made white, so the background rectangle has no outline. It runs
// one past width and height to reach the last column and row.
void TabGrid::PrepareCanvas(TCanvas& target) {
    TCanvas* canvas = &target;
    const int width = RectWidth(canvas->ClipRect());
    const int height = RectHeight(canvas->ClipRect());
    canvas->Pen.Style = psClear;
    canvas->Pen.Color = clWhite;
    canvas->Pen.Width = 1;
    canvas->Brush.Style = bsSolid;
    canvas->Brush.Color = clWhite;
    if (clearBackground)
        canvas->Rectangle(0, 0, width + 1, height + 1);
    // A 400x300 clip rectangle gives pixel ranges 0..400 and 0..300, which FitScales then matches
    // to the world ranges.
    pixel[PixelWidth].Reset();
    pixel[PixelWidth].Add(0.0f);
    pixel[PixelWidth].Add(static_cast<float>(width));
    pixel[PixelHeight].Reset();
    pixel[PixelHeight].Add(0.0f);
    pixel[PixelHeight].Add(static_cast<float>(height));
    FitScales();
    canvas->Pen.Style = psSolid;
    canvas->Pen.Width = 1;
    canvas->Pen.Color = clBlack;
    canvas->Brush.Color = clBlack;
}

void TabGrid::DrawFeatureList(TCanvas& target) {
    TCanvas* canvas = &target;
    // Each polygon is an open polyline in its own colour. A polygon of one point also gets a black
    // mark of radius kListPointRadius.
    for (const std::unique_ptr<POLYGON>& polygon : features) {
        canvas->Pen.Color = polygon->Colour;
        canvas->Pen.Width = 1;
        canvas->Brush.Color = clBlack;
        // A fresh CanvasLine for each polygon keeps its first point from joining the previous
        // polygon's last.
        CanvasLine line(*canvas);
        for (std::size_t i = 0; i < polygon->Points.size(); ++i) {
            const double px = XToPixelPosition(polygon->Points[i].x);
            const double py = YToPixelPosition(polygon->Points[i].y);
            if (i == 0)
                line.MoveTo(px, py);
            else
                line.LineTo(px, py);
            // This is inside the loop but true only for one-point polygons, so the mark is drawn
            // once.
            if (polygon->Points.size() == 1) {
                canvas->Pen.Color = clBlack;
                canvas->Brush.Color = clBlack;
                DrawPointMark(*canvas, px, py, kListPointRadius);
            }
        }
    }
}

void TabGrid::DrawMapInfo(TCanvas& target) {
    TCanvas* canvas = &target;
    // These are the tags of the checked menu items. DrawLabels reads a tag as a field index, and
    // the value m_fieldCount as the feature id.
    std::vector<int> ticked;
    if (labelMenuOn && labelMenu)
        for (const LabelMenuItem& item : labelMenu->Items)
            if (item.Checked)
                ticked.push_back(item.Tag);

    for (const MapFeature& feature : m_mapFeatures) {
        canvas->Pen.Color = feature.penColour;
        canvas->Pen.Width = feature.penWidth;
        canvas->Brush.Color = feature.brushColour;
        // These ranges gather every part's pixel positions, so a feature's labels centre on its
        // whole extent.
        MinMax columns;
        MinMax rows;
        VEC direction;
        for (const std::vector<FPoint>& part : feature.parts) {
            if (part.empty())
                continue;
            CanvasLine line(*canvas);
            for (std::size_t v = 0; v < part.size(); ++v) {
                const double px = XToPixelPosition(part[v].x);
                const double py = YToPixelPosition(part[v].y);
                AddLabelPosition(columns, px);
                AddLabelPosition(rows, py);
                if (v == 0) {
                    line.MoveTo(px, py);
                    // A one-vertex part is shown as a mark in the feature's symbol colour, radius
                    // kMapPointRadius.
                    if (part.size() == 1) {
                        canvas->Pen.Color = feature.symbolColour;
                        canvas->Brush.Color = feature.symbolColour;
                        DrawPointMark(*canvas, px, py, kMapPointRadius);
                    }
                } else {
                    line.LineTo(px, py);
                }
            }
            const FPoint& first = part.front();
            const FPoint& last = part.back();
            // A region part whose last vertex differs from its first gets a closing segment. That
            // point also counts toward the label ranges.
            if (feature.type == kMitabRegion && (first.x != last.x || first.y != last.y)) {
                const double px = XToPixelPosition(first.x);
                const double py = YToPixelPosition(first.y);
                line.LineTo(px, py);
                AddLabelPosition(columns, px);
                AddLabelPosition(rows, py);
            }
            // Set again for each non-empty part, so the last part decides the label direction.
            direction.Set(first.x, first.y, last.x, last.y);
        }
        if (labelMenuOn && !ticked.empty())
            DrawLabels(*canvas, feature, columns, rows, direction, ticked);
    }
    if (showCoordSys) {
        canvas->Brush.Color = clWhite;
        canvas->Pen.Color = clBlack;
        // The caption stands kCaptionRise above the clip rectangle's foot: a 300-pixel-high clip
        // puts it at y 288.
        canvas->TextOut(kCaptionLeft, RectHeight(canvas->ClipRect()) - kCaptionRise, m_coordSys);
    }
}

void TabGrid::DrawLabels(TCanvas& target, const MapFeature& feature, const MinMax& columns,
                         const MinMax& rows, const VEC& direction, const std::vector<int>& ticked) {
    TCanvas* canvas = &target;
    const double cx = columns.Mid();
    const double cy = rows.Mid();
    const int textHeight = canvas->TextHeight("X");
    // With 3 labels 14 pixels high, half is 21, so the labels start at cx-21, cx-7 and cx+7
    // (integer division).
    const int half = static_cast<int>(ticked.size()) * textHeight / 2;
    canvas->Brush.Color = clWhite;
    canvas->Pen.Color = clBlack;
    // The last part's direction on the screen turns the labels with their line.
    const VEC onScreen(std::trunc(XToPixelPosition(static_cast<float>(direction.X[0]))),
                       std::trunc(YToPixelPosition(static_cast<float>(direction.Y[0]))),
                       std::trunc(XToPixelPosition(static_cast<float>(direction.X[1]))),
                       std::trunc(YToPixelPosition(static_cast<float>(direction.Y[1]))));
    // The screen bearing plus 270, cut to an integer: a bearing of 90 gives 360.
    const int angle = TruncateToInt(onScreen.Bearing + kLabelAngleOffset);
    const PixelBox drawable = DrawableBox(canvas->ClipRect(), canvas->Pen.Width);
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        const int index = ticked[i];
        std::string text;
        // An index equal to the field count stands for the feature id. Any other index outside the
        // values gives an empty label.
        if (index == m_fieldCount)
            text = std::to_string(feature.id);
        else if (index >= 0 && index < static_cast<int>(feature.values.size()))
            text = feature.values[static_cast<std::size_t>(index)];
        const int textWidth = canvas->TextWidth(text);
        const double x = std::trunc(cx) - half + static_cast<double>(i) * textHeight;
        // y moves down by half the text width (integer division), which centres the turned text on
        // the feature.
        const double y = std::trunc(cy) + textWidth / 2;
        // A label is no longer than its text whichever way it turns: one anchored farther
        // off the surface cannot show.
        const double reach = static_cast<double>(textWidth) + textHeight;
        // A label 60 wide and 14 high is skipped only when its anchor lies more than 74 pixels
        // outside the drawable box.
        if (!(x >= drawable.Left - reach && x <= drawable.Right + reach &&
              y >= drawable.Top - reach && y <= drawable.Bottom + reach))
            continue;
        DrawTextTahoma(canvas, text, static_cast<int>(x), static_cast<int>(y), angle);
    }
}

void TabGrid::DrawRaster(TImage* target) {
    // A null target or a missing picture file returns and leaves loaded as it was.
    if (!target || !FileExists(image.Path))
        return;
    // A file without a picture extension marks the table unloaded, so later Draw calls return at
    // once.
    const bool picture = std::any_of(ImageExtensions.begin(), ImageExtensions.end(),
                                     [&](const char* ext) { return SameText(image.Ext, ext); });
    if (!picture) {
        loaded = false;
        return;
    }
    TPicture loadedPicture;
    if (!loadedPicture.LoadFromFile(image.Path))
        return;
    // The picture fills its parent's client area as far as its aspect allows. An image
    // without a parent fits into its own area as it stands.
    TRect available = target->ParentClientRect;
    if (RectWidth(available) <= 0 || RectHeight(available) <= 0)
        available = target->ClientRect();
    // The bitmap takes the picture at full size. Only the displayed size shrinks afterwards,
    // through Stretch.
    target->Width = loadedPicture.Width();
    target->Height = loadedPicture.Height();
    target->Picture.Bitmap.SetSize(loadedPicture.Width(), loadedPicture.Height());
    TCanvas* canvas = target->Canvas();
    canvas->Draw(0, 0, loadedPicture.Bitmap);
    lastImage = target;
    target->Stretch = true;
    // The client rectangle is now the picture's size. A 1000x500 picture in a 600x600 area leaves
    // 600x300.
    FitRectToAspect(target->ClientRect(), available);
    target->Width = available.Width();
    target->Height = available.Height();

    // The world ranges are rebuilt from the control points on each draw. Each point is marked with
    // a fuchsia pixel at its bitmap position.
    world[WorldX].Reset();
    world[WorldY].Reset();
    for (const ControlPoint& point : ControlPoints()) {
        canvas->SetPixel(TruncateToInt(point.pixelX), TruncateToInt(point.pixelY), clFuchsia);
        world[WorldX].Add(static_cast<float>(point.worldX));
        world[WorldY].Add(static_cast<float>(point.worldY));
    }
}

std::vector<TabGrid::ControlPoint> TabGrid::ControlPoints() const {
    std::vector<ControlPoint> points;
    // Each row holding a "Label" cell gives one control point; rows without one give none.
    for (int row = 0; row < rowCount; ++row) {
        std::string found;
        int column = -1;
        int foundRow = -1;
        if (!FindCell("Label", found, column, foundRow, true, -1, row, -1, 0, 0, false))
            continue;
        auto cell = [&](int offset) {
            // Cells that would fall left of column 0 read empty, so a "Label" in column 2 leaves
            // world x and y at NullValue.
            const int at = column - kControlPointCells + offset;
            return at >= 0 ? GetCell(at, row) : std::string();
        };
        points.push_back({ControlPointNumber(cell(0), NullValue),
                          ControlPointNumber(cell(1), NullValue),
                          ControlPointNumber(cell(2), ControlPoint::NoPixel),
                          ControlPointNumber(cell(3), ControlPoint::NoPixel)});
    }
    return points;
}

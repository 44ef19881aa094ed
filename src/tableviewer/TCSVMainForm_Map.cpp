// The MAP page's picture and marker, redrawing on resize, wheel and key zoom, and the status
// bar's actions.

#include "foundation/StringGridHelpers.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/UiServices.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"

namespace {

// The marker: a cross in a square of this size, hidden off the picture until placed.
constexpr int kMarkerSize = 21;
// The square's pixels run 0 to 20, so 10 is its middle and each arm of the cross reaches from one
// edge to the other.
constexpr int kMarkerCentre = 10;
// At -100 the 21-pixel square ends at -79, wholly above and left of the panel's client area, so it
// cannot show before the table places it.
constexpr int kMarkerHidden = -100;
// The halo cross is drawn first, wider and pale, so the 1-pixel fuchsia cross drawn over it stays
// visible on dark parts of the map.
constexpr TColor kMarkerHalo = 0xF2F2F2;
constexpr int kMarkerHaloWidth = 3;
// Wheel zoom of the map per notch.
constexpr float kZoomIn = 1.2f;
// The two factors are not reciprocal: one notch in then one notch out leaves 1.2 × 0.8 = 0.96 of
// the scale.
constexpr float kZoomOut = 0.8f;
// Font sizes the wheel and keys keep to, and the size the reset key gives.
constexpr int kSmallestFont = 6;
// Both bounds are inclusive: a step that would reach 5 or 50 is not applied.
constexpr int kLargestFont = 49;
constexpr int kResetFont = 10;

// Draws a horizontal arm at y 10 from x 0 to x 20, then a vertical arm at x 10 from y 20 to y 0,
// with the given pen.
void DrawCross(TCanvas* canvas, TColor colour, int width) {
    canvas->Pen.Color = colour;
    canvas->Pen.Width = width;
    canvas->Pen.Style = psSolid;
    canvas->MoveTo(kMarkerCentre - kMarkerCentre, kMarkerCentre);
    canvas->LineTo(kMarkerCentre + kMarkerCentre, kMarkerCentre);
    canvas->MoveTo(kMarkerCentre, kMarkerCentre + kMarkerCentre);
    canvas->LineTo(kMarkerCentre, kMarkerCentre - kMarkerCentre);
}

// Copies the grid's font, changes only its size and sets the copy back, so name, style and colour
// are kept.
void SetFontSize(TStringGrid* grid, int size) {
    TFont font = grid->Font();
    font.SetSize(size);
    grid->SetFont(font);
}

}  // namespace

void TCSVMainForm::CreateMapImage() {
    // The table redraws its last picture when a label is ticked: never one deleted here.
    if (Table && Table->lastImage == MapImage)
        Table->lastImage = nullptr;
    // Deleting the view also leaves MapImage pointing at freed memory until it is reassigned from
    // the new view two lines on.
    delete MapImageView;
    MapImageView = new TImageView(this);
    MapImageView->SetName("MapImage");
    MapImage = MapImageView->Image();
    MapImageView->SetParent(PanelMap);
    // The picture starts at the panel's client size, unstretched and hidden; the callers make it
    // visible only after Table->Draw has filled it.
    MapImage->SetBounds(0, 0, PanelMap->ClientWidth(), PanelMap->ClientHeight());
    MapImage->Stretch = false;
    MapImage->Align = alNone;
    MapImage->Visible = false;
    MapImage->OnDblClick = [this](TObject* s) { ImageMapDblClick(s); };
    MapImage->Refresh();
    // The dragger is re-attached to each new view; the wheel zoom in FormMouseWheel acts through
    // it.
    MapDragger.Attach(MapImageView, false, false);

    delete MapMarkerView;
    MapMarkerView = new TImageView(this);
    MapMarkerView->SetName("MapMarker");
    MapMarker = MapMarkerView->Image();
    MapMarkerView->SetParent(PanelMap);
    // Tag -1 marks the marker as not yet placed on any record.
    MapMarker->SetBounds(kMarkerHidden, kMarkerHidden, kMarkerSize, kMarkerSize);
    MapMarker->Stretch = true;
    MapMarker->Transparent = true;
    MapMarker->Tag = -1;
    MapMarker->Visible = false;
    TCanvas* canvas = MapMarker->Canvas();
    canvas->Brush.Color = clWhite;
    canvas->Brush.Style = bsSolid;
    canvas->FillRect(canvas->ClipRect());
    DrawCross(canvas, kMarkerHalo, kMarkerHaloWidth);
    DrawCross(canvas, clFuchsia, 1);
    canvas->Flush();
    // The marker is raised above the map image, which sits in the same panel and was replaced just
    // before.
    MapMarker->BringToFront();
    // When no table is loaded, positionMarker is left as it was.
    if (Table && Table->loaded)
        Table->positionMarker = MapMarker;
}

// A resize redraws only when the flag is armed, a table is loaded, the form is showing and the MAP
// page is active; any other case only arms the flag, so e.g. the first resize while the flag is
// false redraws nothing but makes the next one redraw.
void TCSVMainForm::FormResize(TObject* Sender) {
    if (RedrawMapOnResize && Table && Table->loaded && Showing()) {
        TBusyCursor cursor;
        if (PageControl1->ActivePage() == TabSheetMap) {
            CreateMapImage();
            Table->Draw(MapImage);
            MapImage->Visible = true;
            MapImage->Refresh();
        }
    } else {
        RedrawMapOnResize = true;
    }
    // The LAS plots are redrawn on every resize while a table exists, whichever branch ran above.
    if (Table)
        ButtonGO_LASPlotsClick(this);
}

// Forces a redraw with the label menu's state, then leaves RedrawMapOnResize false, so the next
// resize takes the else branch in FormResize and only re-arms it.
void TCSVMainForm::redrawMap1Click(TObject* Sender) {
    if (!Table)
        return;
    RedrawMapOnResize = true;
    CreateMapImage();
    Table->labelMenuOn = LabelMap1->Checked();
    Table->Draw(MapImage);
    MapImage->Visible = true;
    MapImage->Refresh();
    RedrawMapOnResize = false;
}

// Fits the picture into the panel keeping its aspect: a 1000×500 picture (aspect 2) in an 800×600
// panel (ratio 1.33) becomes 800×400; in a 1200×400 panel (ratio 3) it becomes 800×400 by width =
// 2 × 400.
void TCSVMainForm::ImageMapDblClick(TObject* Sender) {
    if (!MapImage)
        return;
    const int pictureWidth = MapImage->Picture.Width();
    const int pictureHeight = MapImage->Picture.Height();
    // An empty picture would make the aspect a division by zero.
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return;
    const float aspect = static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
    const int panelWidth = PanelMap->ClientWidth();
    const int panelHeight = PanelMap->ClientHeight();
    int width = panelWidth;
    int height = panelHeight;
    // A zero panel height skips the width/height division and fits by width instead.
    if (panelHeight > 0 &&
        static_cast<float>(panelWidth) / static_cast<float>(panelHeight) > aspect)
        width = static_cast<int>(aspect * static_cast<float>(panelHeight));
    else
        height = static_cast<int>(static_cast<float>(panelWidth) / aspect);
    MapImage->Stretch = true;
    MapImage->SetBounds(0, 0, width, height);
    MapImage->Refresh();
}

// Returns false and changes nothing when the view has no grid or the stepped size leaves 6..49;
// otherwise column widths and row height are recomputed for the new font.
bool TCSVMainForm::StepFontSize(TStringGridView* view, bool up) {
    TStringGrid* grid = GridOf(view);
    if (!grid)
        return false;
    const int size = grid->Font().Size() + (up ? 1 : -1);
    if (size < kSmallestFont || size > kLargestFont)
        return false;
    SetFontSize(grid, size);
    AutoSizeColumns(view);
    SetGridRowHeight(grid);
    return true;
}

// On the MAP page the wheel always zooms, with or without Ctrl; on the text page and the grid
// pages it changes font size only while Ctrl is held.
void TCSVMainForm::FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta,
                                  TPoint MousePos, bool& Handled) {
    TTabSheet* page = PageControl1->ActivePage();
    // A zero delta counts as a step down.
    const bool up = WheelDelta > 0;
    if (page == TabSheetMap) {
        MapDragger.Zoom(up ? kZoomIn : kZoomOut);
        Handled = true;
    } else if (page == TabSheetText) {
        if (!Shift.Contains(ssCtrl))
            return;
        TFont font = Memo->Font();
        const int size = font.Size() + (up ? 1 : -1);
        if (size >= kSmallestFont && size <= kLargestFont) {
            font.SetSize(size);
            Memo->SetFont(font);
        }
        // The wheel is marked handled even when the size was out of range, so the memo does not
        // scroll on a Ctrl+wheel.
        Handled = true;
    } else if (Shift.Contains(ssCtrl)) {
        if (TStringGridView* grid = GetActiveGrid()) {
            StepFontSize(grid, up);
            // Handled is set whether or not StepFontSize changed anything.
            Handled = true;
        }
    }
}

// Ctrl with Numpad 0 or Insert resets the font to 10 points: the active grid's when there is one,
// otherwise the memo's; Key is left as it was.
void TCSVMainForm::FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
    if (!Shift.Contains(ssCtrl) || (Key != VK_NUMPAD0 && Key != VK_INSERT))
        return;
    if (TStringGridView* view = GetActiveGrid()) {
        SetFontSize(view->Grid(), kResetFont);
        AutoSizeColumns(view);
        SetGridRowHeight(view->Grid());
    } else {
        TFont font = Memo->Font();
        font.SetSize(kResetFont);
        Memo->SetFont(font);
    }
}

void TCSVMainForm::StatusBarDblClick(TObject* Sender) {
    Ui().SetClipboardText(StatusBar1->SimpleText());
}

// Lists the panel's child controls by name, each followed by ", ", e.g. with two children
// "PanelMap ControlCount: 2 They are...MapImage, MapMarker, ".
void TCSVMainForm::StatusBarClick(TObject* Sender) {
    std::string text =
        "PanelMap ControlCount: " + std::to_string(PanelMap->ControlCount()) + " They are...";
    for (int i = 0; i < PanelMap->ControlCount(); ++i)
        text += PanelMap->Controls(i)->Name() + ", ";
    StatusBar1->SetSimpleText(text);
    StatusBar1->Refresh();
}

// The sun dial of the side panel: a click picks the sun's azimuth and inclination and makes
// the sun-angle companion of every selected grid.

#include "grid/GridDataDB.h"
#include "mainwindow/ProgressReset.h"
#include "mainwindow/SunDial.h"
#include "mainwindow/TarvexForm.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TProgressBar.h"
#include "platform/graphics/TImage.h"

namespace {

// The corners outside the face take this colour, which the picture shows through.
constexpr TColor kDialCorners = 0xFF00FF;
constexpr TColor kDialFace = clWhite;
constexpr TColor kDialRim = clBlack;
constexpr TColor kDialTicks = clGray;

}  // namespace

void TTarvexForm::BuildSunDial(TWinControl* parent, int left, int top) {
    SunDial = new TImageView(this);
    SunDial->SetParent(parent);
    SunDial->SetHint(
        "Click towards the sun: the bearing from the centre is the azimuth, the "
        "distance from the centre lowers the inclination");
    SunDial->SetShowHint(true);
    TImage* face = SunDial->Image();
    // The view takes its place from its picture's bounds.
    face->SetBounds(left, top, kSunDialSize, kSunDialSize);
    face->Transparent = true;
    face->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int x, int y) {
        if (button == mbLeft)
            SunDialClick(x, y);
    };
    DrawSunDial();

    const int labelLeft = left + kSunDialSize + kSunDialGap;
    LabelAzimuth = new TLabel(this);
    LabelAzimuth->SetParent(parent);
    LabelAzimuth->SetLeft(labelLeft);
    LabelAzimuth->SetTop(top);
    LabelAzimuth->SetCaption(AzimuthText(0));
    LabelInclination = new TLabel(this);
    LabelInclination->SetParent(parent);
    LabelInclination->SetLeft(labelLeft);
    LabelInclination->SetTop(top + kSunDialSize / 2);
    LabelInclination->SetCaption(InclinationText(0));
}

void TTarvexForm::DrawSunDial() {
    TImage* face = SunDial->Image();
    TCanvas* canvas = face->Canvas();
    canvas->Brush.Color = kDialCorners;
    canvas->Brush.Style = bsSolid;
    canvas->FillRect(TRect{0, 0, kSunDialSize, kSunDialSize});
    canvas->Pen.Color = kDialRim;
    canvas->Brush.Color = kDialFace;
    canvas->Ellipse(0, 0, kSunDialSize, kSunDialSize);
    // North-south and east-west through the centre.
    const int centre = kSunDialSize / 2;
    canvas->Pen.Color = kDialTicks;
    canvas->MoveTo(centre, 0);
    canvas->LineTo(centre, kSunDialSize);
    canvas->MoveTo(0, centre);
    canvas->LineTo(kSunDialSize, centre);
    face->Refresh();
}

void TTarvexForm::SunDialClick(int x, int y) {
    const SunAngles angles = SunDialAngles(x, y, kSunDialSize);
    LabelAzimuth->SetCaption(AzimuthText(angles.azimuth));
    LabelInclination->SetCaption(InclinationText(angles.inclination));
    TBusyCursor busy;
    const EmptyBarAfter emptyBar(ProgressBar1);
    std::string first;
    int more = 0;
    for (const DisplayedGrid& selected : SelectedGrids()) {
        if (!selected.grid->MakeSunAngleGrid(angles.azimuth, angles.inclination))
            continue;
        if (first.empty())
            first = FileNameOfPath(selected.grid->SunCompanion->FileName);
        else
            ++more;
    }
    if (first.empty())
        return;
    ShowSelectedGrids(false);
    // The display draws each grid in its own colours only, so without a word the click would
    // seem to do nothing. The message panel is sized for short messages: the first file is
    // named and the others counted.
    SetStatusMessage("Saved " + first + (more > 0 ? " +" + std::to_string(more) : "") +
                     " (not drawn)");
}

/*
 * Builds and runs the floating XY plot window: a toolbar of checkboxes, buttons and a chart list
 * sits over a chart with three point series. The viewer copies a Multi XY chart into that chart,
 * and this file routes each point click back to the viewer's handler and shows the clicked value
 * in the toolbar. The window's bounds are saved under four names in the settings, and also as
 * name=value lines in the viewer's file when Use ini is checked and a file is named. Showing the
 * window restores them; closing saves them and hides it. Picking an entry in the combo box drives
 * the viewer's Multi XY list.
 */
#include "tableviewer/TFormXYPlot.h"

#include <QWidget>

#include "foundation/Conversions.h"
#include "foundation/Registry.h"
#include "foundation_ui/RegistryControls.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStaticText.h"
#include "tableviewer/TCSVMainForm.h"

namespace {

// Height of the top panel; the chart is placed just below it and the fine-tune panel matches it.
constexpr int kToolBarHeight = 30;
// The marker and the dots: circles of half-extent 1 drawn with a pen 3 wide.
constexpr int kDotSize = 1;
constexpr int kDotPenWidth = 3;
// Fine-tune Tags: the kind of change in the low bits, bit 32 for a step up.
constexpr int kStepUpBit = 32;
// Tags up to 20 are the kind alone (a step down); higher tags are kind plus 32.
constexpr int kLastPlainKind = 20;
constexpr int kMoveTop = 2;
constexpr int kMoveLeft = 4;
constexpr int kChangeWidth = 8;
constexpr int kChangeHeight = 16;
// The order Top, Left, Width, Height matches the value arrays in save and restore. Each name forms
// the settings key "XYPlotWindow.<name>" and the file line "<name>=<value>".
const char* const kNames[] = {"Top", "Left", "Width", "Height"};

struct FineTune {
    const char* name;
    const char* caption;
    const char* hint;
    int tag;
};
// Laid out left to right in this order. Worked tags: 36 = 32 + 4 moves Left by +1 (right), 48 = 32
// + 16 adds 1 to Height, and 8 takes 1 from Width.
constexpr FineTune kFineTunes[] = {
    {"Button4", "L", "Left", 4},
    {"Button3", "R", "Right", 36},
    {"Button2", "U", "Up", 2},
    {"Button1", "D", "Down", 34},
    {"Button7", "+H", "Increase Height", 48},
    {"Button8", "-H", "Decrease Height", 16},
    {"Button6", "-W", "Decrease Width", 8},
    {"Button5", "+W", "Increase Width", 40},
};

// Toolbar checkbox at a fixed top of 5 and height 20, with its hint always shown.
TCheckBox* Box(TComponent* owner, TWinControl* parent, const std::string& name,
               const std::string& caption, const std::string& hint, int left, int width,
               bool checked) {
    auto* box = Place<TCheckBox>(owner, parent, name, left, 5, width, 20);
    box->SetCaption(caption);
    box->SetHint(hint);
    box->SetShowHint(true);
    box->SetChecked(checked);
    return box;
}

}  // namespace

// Owned by the viewer, which it also keeps for the callbacks below; every control exists once
// construction returns.
TFormXYPlot::TFormXYPlot(TCSVMainForm* viewer) : TForm(viewer), m_viewer(viewer) {
    Build();
}

void TFormXYPlot::Build() {
    SetName("FormXYPlot");
    SetCaption("XY Plot");
    SetBorderStyle(bsSizeToolWin);
    SetFormStyle(fsStayOnTop);
    SetBounds(0, 0, kClientWidth, kClientHeight);
    // Client sizes are set after SetBounds, so the client area rather than the outer frame ends up
    // at kClientWidth by kClientHeight.
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    auto* bar = Place<TPanel>(this, this, "PanelToolBar", 0, 0, kClientWidth, kToolBarHeight);
    bar->SetAlign(alTop);
    bar->SetBevelOuter(bvNone);
    ButtonClose = Place<TButton>(this, bar, "ButtonClose", 2, 2, 50, 25);
    ButtonClose->SetCaption("Close");
    CheckBox1 = Box(this, bar, "CheckBox1", "Data", "Show Data", 58, 52, true);
    CheckBox2 = Box(this, bar, "CheckBox2", "Dots", "Show Plot Points", 112, 52, true);
    StaticTextDataValue = Place<TStaticText>(this, bar, "StaticTextDataValue", 168, 4, 220, 22);
    StaticTextDataValue->SetBorderStyle(sbsSunken);
    StaticTextDataValue->SetHint("Selected data value");
    StaticTextDataValue->SetShowHint(true);
    TFont bold = StaticTextDataValue->Font();
    bold.Bold = true;
    StaticTextDataValue->SetFont(bold);
    ButtonRestorePosition = Place<TButton>(this, bar, "ButtonRestorePosition", 394, 2, 110, 25);
    ButtonRestorePosition->SetCaption("Restore Position");
    ButtonRestorePosition->SetHint("Restore Saved Window Position");
    ButtonRestorePosition->SetShowHint(true);
    ButtonSavePosition = Place<TButton>(this, bar, "ButtonSavePosition", 508, 2, 100, 25);
    ButtonSavePosition->SetCaption("Save Position");
    ButtonSavePosition->SetHint("Save Window Position");
    ButtonSavePosition->SetShowHint(true);
    CheckBoxUseINI = Box(this, bar, "CheckBoxUseINI", "Use ini",
                         "Use local .ini file for save/restore window positions", 614, 70, true);
    ComboBoxItems = Place<TComboBox>(this, bar, "ComboBoxItems", 688, 4, 160, 22);
    ComboBoxItems->SetStyle(csDropDownList);
    CheckBox3 = Box(this, bar, "CheckBox3", "Position Window",
                    "Show/Hide buttons to move the window position", 854, 120, false);
    PanelFineTuneBtns =
        Place<TPanel>(this, bar, "PanelFineTuneBtns", 978, 0, 8 * 34, kToolBarHeight);
    PanelFineTuneBtns->SetBevelOuter(bvNone);
    PanelFineTuneBtns->SetVisible(false);
    int left = 0;
    for (const FineTune& f : kFineTunes) {
        auto* button = Place<TButton>(this, PanelFineTuneBtns, f.name, left, 2, 32, 25);
        button->SetCaption(f.caption);
        button->SetHint(f.hint);
        button->SetShowHint(true);
        button->SetTag(f.tag);
        // All eight buttons share one handler, which reads the button's Tag to choose what to do.
        button->OnClick = [this](TObject* s) { Button1Click(s); };
        left += 34;
    }

    Chart1 = Place<TChartView>(this, this, "Chart1", 0, kToolBarHeight, kClientWidth,
                               kClientHeight - kToolBarHeight);
    Chart1->SetAlign(alClient);
    TChart* chart = Chart1->Chart();
    chart->Legend.Visible = false;
    chart->WallsVisible = false;
    chart->BottomAxis.Visible = false;
    chart->LeftAxis.Visible = false;
    chart->RightAxis.Visible = false;
    // The marker comes first, two pixels larger than the points: drawn under the point it
    // marks, it shows as a ring around it and leaves the point's own colour visible, as on
    // the Multi XY charts.
    Series3 = chart->AddNewSeries<TPointSeries>();
    Series1 = chart->AddNewSeries<TPointSeries>();
    Series2 = chart->AddNewSeries<TPointSeries>();
    // The marker and the dots share the small circle style; only their sizes differ later.
    for (TChartSeries* dots : {Series3, Series2}) {
        dots->Pointer.Style = psCircle;
        dots->Pointer.HorizSize = kDotSize;
        dots->Pointer.VertSize = kDotSize;
        dots->Pointer.Pen.Width = kDotPenWidth;
    }
    // Data points are squares, so they stay distinct from the round dots and the marker.
    Series1->Pointer.Style = psRectangle;

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    ButtonClose->OnClick = [this](TObject* s) { ButtonCloseClick(s); };
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    // Both boxes use the same handler because it applies the state of both boxes at once.
    CheckBox2->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    CheckBox3->OnClick = [this](TObject* s) { CheckBox3Click(s); };
    ButtonSavePosition->OnClick = [this](TObject* s) { ButtonSavePositionClick(s); };
    ButtonRestorePosition->OnClick = [this](TObject* s) { ButtonRestorePositionClick(s); };
    ComboBoxItems->OnChange = [this](TObject* s) { ComboBoxItemsChange(s); };
    Series1->OnClick = [this](TChartSeries* s, int i, TMouseButton b, TShiftState sh, int x,
                              int y) { Series1ClickPointer(s, i, b, sh, x, y); };
    // The dots lie on the data points and are drawn over them: a click on one is a click on
    // the data point of the same index.
    Series2->OnClick = [this](TChartSeries*, int i, TMouseButton b, TShiftState sh, int x, int y) {
        Series1ClickPointer(Series1, i, b, sh, x, y);
    };
    // A click on the marker's ring is a click on the data point it surrounds.
    Series3->OnClick = [this](TChartSeries*, int, TMouseButton b, TShiftState sh, int x, int y) {
        const int index = Series1->Clicked(x, y);
        // Clicked gives a negative index when no data point lies under the cursor; such clicks are
        // dropped.
        if (index >= 0)
            Series1ClickPointer(Series1, index, b, sh, x, y);
    };
    // Any mouse-down on this chart makes it the viewer's active chart.
    chart->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Chart1MouseDown(s, b, sh, x, y);
    };
}

// Stores the 0..255 value and sets the widget opacity to alpha / kOpaque, so kOpaque means fully
// opaque.
void TFormXYPlot::SetAlphaBlendValue(int alpha) {
    AlphaBlendValue = alpha;
    // Without a compositing window manager this changes nothing on screen.
    if (QWidget* window = Widget())
        window->setWindowOpacity(alpha / static_cast<double>(kOpaque));
}

// Each time the window is shown, it goes back to its saved bounds.
void TFormXYPlot::FormShow(TObject* Sender) {
    ButtonRestorePositionClick(Sender);
}

// Closing saves the bounds and only hides the window, so the viewer keeps and reuses this same
// object.
void TFormXYPlot::FormClose(TObject* Sender, TCloseAction& Action) {
    ButtonSavePositionClick(Sender);
    Action = caHide;
}

void TFormXYPlot::ButtonCloseClick(TObject* Sender) {
    Close();
}

// Data switches the data points and the marker together; Dots switches only the dots.
void TFormXYPlot::CheckBox1Click(TObject* Sender) {
    Series1->Active = CheckBox1->Checked();
    Series3->Active = CheckBox1->Checked();
    Series2->Active = CheckBox2->Checked();
    Chart1->Chart()->Invalidate();
}

// Positioning mode shows the fine-tune buttons, makes the window translucent and unchecks Data.
// The direct CheckBox1Click call then makes the series follow the new box states.
void TFormXYPlot::CheckBox3Click(TObject* Sender) {
    PanelFineTuneBtns->SetVisible(CheckBox3->Checked());
    SetAlphaBlendValue(CheckBox3->Checked() ? kPositioning : kOpaque);
    CheckBox1->SetChecked(!CheckBox3->Checked());
    CheckBox1Click(CheckBox1);
}

// Anything that is not a TComponent is ignored, since the Tag is needed.
void TFormXYPlot::Button1Click(TObject* Sender) {
    auto* button = dynamic_cast<TComponent*>(Sender);
    if (!button)
        return;
    const int tag = static_cast<int>(button->Tag());
    // Worked: tag 34 gives kind 2 and, because bit 32 is set, step +1, so Top grows (Down). Tag 2
    // gives kind 2 with step -1 (Up). Any other kind does nothing.
    const int kind = tag <= kLastPlainKind ? tag : tag - kStepUpBit;
    const int step = (tag & kStepUpBit) ? 1 : -1;
    switch (kind) {
        case kMoveTop:
            SetTop(Top() + step);
            break;
        case kMoveLeft:
            SetLeft(Left() + step);
            break;
        case kChangeWidth:
            SetWidth(Width() + step);
            break;
        case kChangeHeight:
            SetHeight(Height() + step);
            break;
        default:
            break;
    }
    // Redraws the chart after the window has moved or changed size.
    Chart1->Chart()->Repaint();
}

void TFormXYPlot::ButtonSavePositionClick(TObject* Sender) {
    // The settings are always written, whatever Use ini says; the file comes second and is
    // optional.
    const int values[] = {Top(), Left(), Width(), Height()};
    TStringList lines;
    for (int i = 0; i < 4; ++i) {
        RegWriteString(std::string("XYPlotWindow.") + kNames[i], std::to_string(values[i]),
                       TCSVMainForm::kSection);
        lines.Add(std::string(kNames[i]) + "=" + std::to_string(values[i]));
    }
    const std::string& file = m_viewer->XYWindowIniFile;
    // The file is written only when Use ini is checked and the viewer has a file name.
    if (!CheckBoxUseINI->Checked() || file.empty())
        return;
    const Status saved = lines.SaveToFile(file, NameOrigin::Program);
    // Success forgets the earlier failure, so a later failure is reported again. A repeated
    // failure on the same file stays silent.
    if (saved) {
        m_failedPositionFile.clear();
    } else if (file != m_failedPositionFile) {
        m_failedPositionFile = file;
        Ui().ShowMessage("Unable to save the window position.\n" + saved.message());
    }
}

void TFormXYPlot::ButtonRestorePositionClick(TObject* Sender) {
    // Starts from the current bounds. Settings values override these, and file values then
    // override the settings. A missing or non-numeric entry keeps the value before it.
    int values[] = {Top(), Left(), Width(), Height()};
    for (int i = 0; i < 4; ++i)
        values[i] = TextToIntDef(
            RegReadString(std::string("XYPlotWindow.") + kNames[i], TCSVMainForm::kSection),
            values[i]);
    const std::string& file = m_viewer->XYWindowIniFile;
    // The file is read only when it exists; if loading fails, the settings values stay.
    if (CheckBoxUseINI->Checked() && !file.empty() && FileExists(file)) {
        TStringList lines;
        if (lines.LoadFromFile(file)) {
            for (int i = 0; i < 4; ++i)
                values[i] = TextToIntDef(lines.Values(kNames[i]), values[i]);
        }
    }
    // The values are stored Top first, so Left (index 1) is passed first; the window takes the
    // returned rectangle.
    const TRect kept = KeptOnDesktop(values[1], values[0], values[2], values[3]);
    SetBounds(kept.Left, kept.Top, kept.Width(), kept.Height());
}

// The viewer handles the click first. The caption then shows the chart title and the point's
// label, but only for an index within the series.
void TFormXYPlot::Series1ClickPointer(TChartSeries* Sender, int ValueIndex, TMouseButton Button,
                                      TShiftState Shift, int X, int Y) {
    m_viewer->Series1ClickPointer(Sender, ValueIndex, Button, Shift, X, Y);
    if (Sender && ValueIndex >= 0 && ValueIndex < Sender->Count())
        StaticTextDataValue->SetCaption(Chart1->Chart()->Title.Caption + ":  " +
                                        Sender->Label(ValueIndex));
}

// Selects exactly the chosen list entry and clears the others; an index of -1 clears them all. The
// held-off flag is raised while the selection changes and lowered before Go runs, and then the
// first chart is shown.
void TFormXYPlot::ComboBoxItemsChange(TObject* Sender) {
    TListBox* list = m_viewer->ListBoxMultiXY;
    m_viewer->MultiXYHeldOff = true;
    const int chosen = ComboBoxItems->ItemIndex();
    for (int i = 0; i < list->Count(); ++i)
        list->SetSelected(i, i == chosen);
    m_viewer->MultiXYHeldOff = false;
    m_viewer->ButtonGoMultiXYClick(Sender);
    m_viewer->ButtonShowFirstChartClick(Sender);
}

// Mouse-downs anywhere on the chart make it the viewer's active chart.
void TFormXYPlot::Chart1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                  int Y) {
    m_viewer->ActiveChart = Chart1->Chart();
}

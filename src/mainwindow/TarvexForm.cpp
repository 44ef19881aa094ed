// The main window's form, built in code, and its life: start-up, opening a file, closing.

#include "mainwindow/TarvexForm.h"

#include <QTimer>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "foundation/AFile.h"
#include "foundation/Registry.h"
#include "foundation/Shell.h"
#include "foundation_ui/RegistryControls.h"
#include "grid/GridDataDB.h"
#include "grid/VECTOR.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/MultiProfileForm.h"
#include "mainwindow_about/FormAbout.h"
#include "mapinfo/POLYGON.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/forms/Application.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TGroupBox.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TProgressBar.h"
#include "platform/forms/TSplitter.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TTimer.h"

// The first main window made with the command line registers itself here; the destructor clears it
// only while it still points to that window.
TTarvexForm* TarvexForm = nullptr;

namespace {

// The form's design size: a window that is neither maximised nor restored keeps it.
constexpr int kDesignWidth = 1200;
constexpr int kDesignHeight = 800;
// Rows of the right-hand controls.
constexpr int kMargin = 4;
constexpr int kRowHeight = 22;
constexpr int kRowStep = kRowHeight + 2;
constexpr int kButtonWidth = 24;
constexpr int kLayoutBoxWidth = 45;
// The options page's controls sit centred in it with these side margins where the page is
// wide enough; the right-hand panel at its narrowest leaves them only kMargin.
constexpr int kOptionsSideMargin = 50;
constexpr int kOptionsWidth = 180;

// One status panel's starting text and how its width is found: measured from `widest` when set,
// else `fixedWidth`.
struct PanelSpec {
    const char* text;
    // The widest text the panel must show whole: a seven-digit coordinate with two
    // decimals, a seven-digit value in "%9.3f", the histogram axis' ends. The panels the readout
    // only clears keep their labels. Null for the panels of a fixed width.
    const char* widest;
    int fixedWidth;
};
// The status bar's panels: their starting texts and what their widths are made for. At the
// design width the message panel takes what the others leave; the path and overlay panels
// cut a long text in the middle and show it whole as their tool tip.
constexpr std::array<PanelSpec, TTarvexForm::kStatusPanelCount> kStatusPanels = {{
    {"East:", "East: 9999999.99", 0},
    {"North:", "North: 9999999.99", 0},
    {"Value:", "Val: 9999999.999", 0},  // a grid of northings; negative ones are shorter
    {"File:", nullptr, 60},             // the progress bar
    {"Cell X:", nullptr, 0},            // the message panel
    {"Cell Y:", "Cell Y:", 0},
    {"Img X:", "Img X:", 0},
    {"Img Y:", "Img Y:", 0},
    {"Img Width:", "Min: -99999.999", 0},
    {"Img Height:", "Max: -99999.999", 0},
    {"X:", "X:", 0},
    {"Y:", nullptr, 150},   // the path
    {"TAB:", nullptr, 90},  // the overlay's name
}};
// The path panel gives up room to the message panel down to this width on a bar narrower
// than the design's.
constexpr int kMinPathPanelWidth = 60;
// The overlay panel widens to show the table's file name whole up to this width (a name of
// about thirty characters); a longer name is cut in the middle.
constexpr int kMaxTabPanelWidth = 220;
// The longest message a command writes to the message panel.
constexpr const char* kLongestMessage = "Clip Completed - overlay has no polygons";

// A menu item that toggles its own check mark when clicked, starting as `checked`.
TMenuItem* AddCheckItem(TComponent* owner, TMenuItem* parent, const std::string& name,
                        const std::string& caption, bool checked) {
    TMenuItem* item = AddMenuItem(owner, parent, name, caption);
    item->SetAutoCheck(true);
    item->SetChecked(checked);
    return item;
}

// Check boxes and buttons here all take the shared row height; only position and width vary by
// caller.
TCheckBox* MakeCheckBox(TComponent* owner, TWinControl* parent, const std::string& caption,
                        int left, int top, int width) {
    auto* box = Place<TCheckBox>(owner, parent, left, top, width, kRowHeight);
    box->SetCaption(caption);
    return box;
}

TButton* MakeButton(TComponent* owner, TWinControl* parent, const std::string& caption, int left,
                    int top, int width) {
    auto* button = Place<TButton>(owner, parent, left, top, width, kRowHeight);
    button->SetCaption(caption);
    return button;
}

}  // namespace

// Delegates with skipCommandLine false: this form registers as TarvexForm when none is yet, and
// opens the command-line argument.
TTarvexForm::TTarvexForm(TComponent* Owner) : TTarvexForm(Owner, false) {}

// Indexes outside the panel table give an empty text rather than reading past kStatusPanels.
std::string TTarvexForm::StatusPanelStartText(int index) {
    if (index < 0 || index >= kStatusPanelCount)
        return "";
    return kStatusPanels[static_cast<std::size_t>(index)].text;
}

// The order matters: InitForm reads options into controls that BuildForm made, and BindDraggers
// points at Chart1 and Chart2 made there. A form made with skipCommandLine never registers as
// TarvexForm and opens no argument.
TTarvexForm::TTarvexForm(TComponent* Owner, bool skipCommandLine) : TForm(Owner) {
    if (!TarvexForm && !skipCommandLine)
        TarvexForm = this;
    BuildForm();
    InitForm(skipCommandLine);
    BindDraggers();
}

// The update check is cancelled first because its callback writes MenuAbout's caption.
TTarvexForm::~TTarvexForm() {
    BeginDestroy();
    m_updateCheck.Cancel();
    // The grids go before the controls that show them.
    FreePanels();
    if (TarvexForm == this)
        TarvexForm = nullptr;
}

// The grid area is alClient, so it fills whatever the menu, the bottom status bar and the
// right-hand panel leave.
void TTarvexForm::BuildForm() {
    SetCaption("Tarvex");
    SetHint(kFormHint);
    SetBounds(0, 0, kDesignWidth, kDesignHeight);
    BuildMenu();
    BuildStatusBar();
    BuildRightPanel();
    BuildGridArea();
    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    // Starts disabled; once enabled, each tick closes the form through Timer1Timer.
    Timer1->SetInterval(kTimerInterval);
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };

    OpenDialog1.title = "Open Grid Files";
    OpenDialog1.filter =
        "Geosoft (*.grd)|*.grd|ER Mapper (*.ers)|*.ers|All Supported Grids|*.grd;*.ers|"
        "MapInfo TAB (*.tab)|*.tab|All Supported Files|*.grd;*.ers;*.tab";
    // The dialog opens on its first filter.
    OpenDialog1.filterIndex = 1;
    SaveDialogGrid.title = "Save Grid File";
    SaveDialogGrid.defaultExt = "grd";
    SaveDialogGrid.filter = "Grid Files (*.grd)|*.grd|All Files (*.*)|*.*";
    SaveDialogGrid.overwritePrompt = true;
    OpenDialogHistogram.title = "Open Histogram..";
    OpenDialogHistogram.defaultExt = "hst";
    OpenDialogHistogram.filter = "Histogram (*.hst)|*.hst";

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnMouseWheel = [this](TObject* s, TShiftState sh, int d, TPoint p, bool& h) {
        FormMouseWheel(s, sh, d, p, h);
    };
    // Dropped files arrive here only after InitForm calls SetAcceptFiles(true).
    OnDropFiles = [this](TObject* s, const std::vector<std::string>& f) { WMDropFiles(s, f); };
}

void TTarvexForm::BuildMenu() {
    MainMenu1 = new TMainMenu(this);
    TMenuItem* bar = MainMenu1->Items();
    // A grid command announces its own outcome in the message panel, and only some do: what
    // an earlier one announced goes as the next one starts, or it would read as that one's.
    const auto gridCommand = [this](void (TTarvexForm::*handler)(TObject*)) {
        // The wrapper clears the message panel, then calls the handler through the member pointer,
        // so a command that announces nothing leaves the panel empty.
        return [this, handler](TObject* s) {
            SetStatusMessage("");
            (this->*handler)(s);
        };
    };

    File1 = AddMenuItem(this, bar, "File1", "File");
    // Commands that read or write no grid output are bound straight to their handlers, without
    // clearing the message panel.
    Open1 = AddMenuItem(this, File1, "Open1", "&Open", scCtrl | 'O');
    Open1->OnClick = [this](TObject* s) { Open1Click(s); };
    // Escape is Exit's shortcut, so it closes the window.
    Exit1 = AddMenuItem(this, File1, "Exit1", "E&xit", VK_ESCAPE);
    Exit1->OnClick = [this](TObject* s) { Exit1Click(s); };
    SaveHistogramsAsText1 =
        AddMenuItem(this, File1, "SaveHistogramsAsText1", "Save Histogram(s) as text");
    SaveHistogramsAsText1->OnClick = gridCommand(&TTarvexForm::SaveHistogram1Click);
    SaveHistogramImages1 =
        AddMenuItem(this, File1, "SaveHistogramImages1", "Save Histogram Image(s)");
    SaveHistogramImages1->OnClick = gridCommand(&TTarvexForm::SaveHistogramImage1Click);
    SaveImages1 = AddMenuItem(this, File1, "SaveImages1", "&Save Image(s)");
    SaveImages1->OnClick = gridCommand(&TTarvexForm::Save1Click);
    SaveGrid1 = AddMenuItem(this, File1, "SaveGrid1", "Save Grid...");
    // Save Grid starts disabled, as does Difference below.
    SaveGrid1->SetEnabled(false);
    SaveGrid1->OnClick = gridCommand(&TTarvexForm::MenuSaveGridClick);
    SaveGridsAsXYZ1 = AddMenuItem(this, File1, "SaveGridsAsXYZ1", "Save Grids as XYZ");
    SaveGridsAsXYZ1->OnClick = gridCommand(&TTarvexForm::SaveGridsasXYZ1Click);
    MenuViewDirectory =
        AddMenuItem(this, File1, "MenuViewDirectory", "View Directory", scCtrl | 'E');
    MenuViewDirectory->OnClick = [this](TObject* s) { MenuViewDirectoryClick(s); };

    ViewDetails1 = AddMenuItem(this, bar, "ViewDetails1", "&View Details", scCtrl | 'V');
    ViewDetails1->OnClick = [this](TObject* s) { ViewDetails1Click(s); };

    Zoom1 = AddMenuItem(this, bar, "Zoom1", "&Zoom");
    ZoomOut1 = AddMenuItem(this, Zoom1, "ZoomOut1", "Zoom &Out", scCtrl | VK_PRIOR);
    ZoomOut1->OnClick = [this](TObject* s) { ZoomOut1Click(s); };
    ZoomIn1 = AddMenuItem(this, Zoom1, "ZoomIn1", "Zoom &In", scCtrl | VK_NEXT);
    ZoomIn1->OnClick = [this](TObject* s) { ZoomIn1Click(s); };
    ZoomExtents1 = AddMenuItem(this, Zoom1, "ZoomExtents1", "Zoom &Extents");
    ZoomExtents1->OnClick = [this](TObject* s) { ZoomExtents1Click(s); };

    ViewHistogram1 = AddCheckItem(this, bar, "ViewHistogram1", "V&iew Histogram", false);
    ViewHistogram1->OnClick = [this](TObject* s) { ViewHistogram1Click(s); };
    ViewColourBar1 = AddCheckItem(this, bar, "ViewColourBar1", "View Colour &Bar", false);
    ViewColourBar1->OnClick = [this](TObject* s) { ViewColourBar1Click(s); };

    // The "<" and ">" items take Insert and Delete as their shortcuts.
    MenuPrior = AddMenuItem(this, bar, "MenuPrior", "&<", VK_INSERT);
    MenuPrior->OnClick = [this](TObject* s) { MenuPriorClick(s); };
    MenuNext = AddMenuItem(this, bar, "MenuNext", "&>", VK_DELETE);
    MenuNext->OnClick = [this](TObject* s) { MenuNextClick(s); };

    Difference1 = AddMenuItem(this, bar, "Difference1", "Difference");
    Difference1->SetEnabled(false);
    Difference1->OnClick = gridCommand(&TTarvexForm::MenuDifferenceClick);
    Ternary1 = AddMenuItem(this, bar, "Ternary1", "Ternary");
    Ternary1->OnClick = gridCommand(&TTarvexForm::MenuTernaryClick);

    Tenement1 = AddMenuItem(this, bar, "Tenement1", "Tenement");
    ShowTenement1 = AddCheckItem(this, Tenement1, "ShowTenement1", "ShowTenement", true);
    ShowTenement1->OnClick = [this](TObject* s) { MenuTenementShowHideClick(s); };
    // The four zones are one radio group; "Select File..." stands apart.
    constexpr int kZoneGroup = 1;
    Zone521 = AddCheckItem(this, Tenement1, "Zone521", "Zone 52", false);
    Zone531 = AddCheckItem(this, Tenement1, "Zone531", "Zone 53", true);
    Zone541 = AddCheckItem(this, Tenement1, "Zone541", "Zone 54", false);
    AnyWhere1 = AddCheckItem(this, Tenement1, "AnyWhere1", "Any Where", false);
    // One group index with radio style makes checking one zone uncheck the other three; all four
    // share the show/hide handler with ShowTenement1.
    for (TMenuItem* zone : {Zone521, Zone531, Zone541, AnyWhere1}) {
        zone->SetRadioItem(true);
        zone->SetGroupIndex(kZoneGroup);
        zone->OnClick = [this](TObject* s) { MenuTenementShowHideClick(s); };
    }
    SelectFile1 = AddMenuItem(this, Tenement1, "SelectFile1", "Select File...");
    SelectFile1->OnClick = [this](TObject* s) { SelectFileTenementClick(s); };

    IncludeERS1 = AddCheckItem(this, bar, "IncludeERS1", "Include ERS Files", false);
    IncludeERS1->OnClick = [this](TObject* s) { IncludeERS1Click(s); };

    Tools1 = AddMenuItem(this, bar, "Tools1", "Tools");
    SeparateGridByGridValues1 =
        AddMenuItem(this, Tools1, "SeparateGridByGridValues1", "Separate Grid By Grid Values...");
    SeparateGridByGridValues1->OnClick = gridCommand(&TTarvexForm::SeparateGridByGridValues1Click);
    ShiftGridOrigin1 = AddMenuItem(this, Tools1, "ShiftGridOrigin1", "Shift Grid Origin");
    ShiftGridOrigin1->OnClick = gridCommand(&TTarvexForm::ShiftGridOrigin1Click);
    TrimLeftRightCells1 =
        AddMenuItem(this, Tools1, "TrimLeftRightCells1", "Trim Left / Right Cells");
    TrimLeftRightCells1->OnClick = gridCommand(&TTarvexForm::MenuTrimLeftRightCells1Click);
    DisableDisplay1 = AddCheckItem(this, Tools1, "DisableDisplay1", "Disable Display", false);

    GridProfile1 = AddMenuItem(this, bar, "GridProfile1", "Grid Profile");
    DrawProfile1 = AddCheckItem(this, GridProfile1, "DrawProfile1", "Draw Profile", false);
    DrawProfile1->OnClick = [this](TObject* s) { MenuDrawProfileClick(s); };
    SaveProfiles1 = AddMenuItem(this, GridProfile1, "SaveProfiles1", "Save Profiles");
    SaveProfiles1->OnClick = gridCommand(&TTarvexForm::MenuSaveProfilesClick);

    Overlay1 = AddMenuItem(this, bar, "Overlay1", "Overlay");
    Load1 = AddMenuItem(this, Overlay1, "Load1", "Load");
    Load1->OnClick = [this](TObject* s) { MenuOverlayLoadClick(s); };
    LoadRecent1 = AddMenuItem(this, Overlay1, "LoadRecent1", "Load Recent", VK_F1 + 1);
    LoadRecent1->SetTag(kRecentItemTag);
    LoadRecent1->OnClick = [this](TObject* s) { LoadRecent1Click(s); };
    LoadInColvane1 = AddMenuItem(this, Overlay1, "LoadInColvane1", "Load in Colvane");
    LoadInColvane1->SetEnabled(false);
    LoadInColvane1->OnClick = [this](TObject* s) { LoadinColvaneMenuClick(s); };
    Clear1 = AddMenuItem(this, Overlay1, "Clear1", "Clear");
    Clear1->OnClick = [this](TObject* s) { MenuOverlayClearClick(s); };
    Clip1 = AddMenuItem(this, Overlay1, "Clip1", "Clip", VK_F1 + 2);
    // Clip and Clip Inside share Clip1Click; the tag, 0 or 1, tells the handler which of them was
    // chosen.
    Clip1->SetTag(0);
    Clip1->OnClick = gridCommand(&TTarvexForm::Clip1Click);
    ClipInside1 = AddMenuItem(this, Overlay1, "ClipInside1", "Clip Inside");
    ClipInside1->SetTag(1);
    ClipInside1->OnClick = gridCommand(&TTarvexForm::Clip1Click);
    GridByPolyattribute1 = AddMenuItem(this, Overlay1, "GridByPolyattribute1",
                                       "Make Grid from Poly  numeric attribute index...");
    GridByPolyattribute1->OnClick = gridCommand(&TTarvexForm::GridByPolyattribute1Click);
    UseAutoClipNames1 =
        AddCheckItem(this, Overlay1, "UseAutoClipNames1", "Use Auto Clip Names", true);
    UseAutoClipNames1->SetHint(
        "will uses from th elast nmeric in folder name - e.g. zonge4_tvh will be 4_tvh");
    MakeStationFiles1 = AddMenuItem(this, Overlay1, "MakeStationFiles1", "Make Station Files...");
    MakeStationFiles1->OnClick = gridCommand(&TTarvexForm::MakeStationFiles1Click);
    SplitGridbyPolyAtrhibuteindex1 = AddMenuItem(this, Overlay1, "SplitGridbyPolyAtrhibuteindex1",
                                                 "Split Grid by Poly Atrhibute index...");
    SplitGridbyPolyAtrhibuteindex1->OnClick =
        gridCommand(&TTarvexForm::SplitGridbyPolyAtrhibuteindex1Click);
    OverlayConIfExists1 =
        AddCheckItem(this, Overlay1, "OverlayConIfExists1", "Overlay .con if exists", false);
    OverlayConIfExists1->OnClick = [this](TObject* s) { MenuOverlayconifexistsClick(s); };
    OverlayIpdIfExists1 =
        AddCheckItem(this, Overlay1, "OverlayIpdIfExists1", "Overlay .ipd if exists", true);
    OverlayIpdIfExists1->OnClick = [this](TObject* s) { MenuOverlayoutifexistsClick(s); };

    DigitizePolygon1 = AddMenuItem(this, bar, "DigitizePolygon1", "Digitize Polygon");
    MenuStartDigitize =
        AddMenuItem(this, DigitizePolygon1, "MenuStartDigitize", "Start", scCtrl | 'P');
    MenuStartDigitize->OnClick = [this](TObject* s) { MenuStartDigitizeClick(s); };
    MenuEndDigitize = AddMenuItem(this, DigitizePolygon1, "MenuEndDigitize",
                                  "End save and load as overlay...", scCtrl | 'S');
    // End, Save and Clear start disabled, and Save is hidden as well.
    MenuEndDigitize->SetEnabled(false);
    MenuEndDigitize->OnClick = gridCommand(&TTarvexForm::MenuStopDigitizeClick);
    MenuSaveDigitize = AddMenuItem(this, DigitizePolygon1, "MenuSaveDigitize", "Save...");
    MenuSaveDigitize->SetEnabled(false);
    MenuSaveDigitize->SetVisible(false);
    MenuSaveDigitize->OnClick = gridCommand(&TTarvexForm::MenuSaveDigitizeClick);
    MenuClearDigitize = AddMenuItem(this, DigitizePolygon1, "MenuClearDigitize", "Clear");
    MenuClearDigitize->SetEnabled(false);
    MenuClearDigitize->OnClick = [this](TObject* s) { MenuClearDigitizeClick(s); };
    MenuUndoLastPoint =
        AddMenuItem(this, DigitizePolygon1, "MenuUndoLastPoint", "Undo Last Point", scCtrl | 'Z');
    MenuUndoLastPoint->OnClick = [this](TObject* s) { MenuUndoLastPointClick(s); };

    MenuAbout = AddMenuItem(this, bar, "MenuAbout", "About");
    MenuAbout->OnClick = [this](TObject* s) { MenuAboutClick(s); };

    SetMenu(MainMenu1);
}

void TTarvexForm::BuildStatusBar() {
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(alBottom);
    // One panel per kStatusPanels entry, in table order, so an index names the same panel in the
    // table and in the bar.
    for (const PanelSpec& spec : kStatusPanels) {
        TStatusPanel* panel = StatusBar1->Panels()->Add();
        panel->SetText(spec.text);
    }
    // The path and overlay panels cut a long text in the middle rather than at its end.
    StatusBar1->Panels()->Items(kPanelPath)->SetElideMiddle(true);
    StatusBar1->Panels()->Items(kPanelTab)->SetElideMiddle(true);
    StatusBar1->OnResize = [this](TObject*) { LayoutStatusPanels(); };
    // Laid out once now, then again on every resize of the bar.
    LayoutStatusPanels();
    // The progress bar is only made here; InitForm and FormCreate parent it to the status bar.
    ProgressBar1 = new TProgressBar(this);
}

void TTarvexForm::LayoutStatusPanels() {
    TStatusPanels* panels = StatusBar1->Panels();
    int others = 0;
    for (int i = 0; i < kStatusPanelCount; ++i) {
        const PanelSpec& spec = kStatusPanels[static_cast<std::size_t>(i)];
        // Measured panels fit their widest text in the bar's font and the rest take their fixed
        // width; the message panel's own entry gives 0 here and is set at the end.
        const int width = spec.widest ? StatusBar1->PanelWidthFor(spec.widest) : spec.fixedWidth;
        panels->Items(i)->SetWidth(width);
        if (i != kPanelMessage)
            others += width;
    }
    TStatusPanel* path = panels->Items(kPanelPath);
    // What the path panel can give up; the path is cut in the middle anyway.
    const auto takeFromPath = [path](int wanted) {
        // Example: a path panel 150 wide asked for 120 can give max(150 - 60, 0) = 90, so it gives
        // 90 and drops to 60.
        const int given = std::clamp(wanted, 0, std::max(path->Width() - kMinPathPanelWidth, 0));
        path->SetWidth(path->Width() - given);
        return given;
    };
    // The message panel keeps room for the longest message first; the overlay's name then
    // takes what is left over, from the message panel's spare room and then from the path.
    const int need = StatusBar1->PanelWidthFor(kLongestMessage);
    // What the other panels leave of the bar's width; on a narrow bar this can be negative.
    int message = StatusBar1->ClientWidth() - others;
    if (message < need)
        message += takeFromPath(need - message);
    TStatusPanel* tab = panels->Items(kPanelTab);
    // How much wider the overlay panel wants to be: its text's width, capped at kMaxTabPanelWidth,
    // less the 90 it was just given; zero or less wants nothing.
    const int wanted =
        std::min(StatusBar1->PanelWidthFor(tab->Text()), kMaxTabPanelWidth) - tab->Width();
    if (wanted > 0) {
        // Example: message 400, need 300 and wanted 130 take 100 from the message panel's spare
        // room and the other 30 from the path.
        const int fromMessage = std::clamp(message - need, 0, wanted);
        message -= fromMessage;
        tab->SetWidth(tab->Width() + fromMessage + takeFromPath(wanted - fromMessage));
    }
    // Never below the longest message, even when the panels then add up to more than the bar's
    // width.
    panels->Items(kPanelMessage)->SetWidth(std::max(message, need));
}

void TTarvexForm::BuildRightPanel() {
    PanelRight = new TPanel(this);
    PanelRight->SetParent(this);
    PanelRight->SetBevelOuter(bvNone);
    // Starts at its minimum width on the form's right edge; alRight then keeps it docked there.
    PanelRight->SetBounds(kDesignWidth - kPanelRightMinWidth, 0, kPanelRightMinWidth,
                          kDesignHeight);
    PanelRight->SetConstraints(TSizeConstraints{kPanelRightMinWidth, 0, 0, 0});
    PanelRight->SetAlign(alRight);

    // Left of the panel, so that it docks against the panel's left edge.
    Splitter1 = new TSplitter(this);
    Splitter1->SetParent(this);
    Splitter1->SetBounds(PanelRight->Left() - kSplitterWidth, 0, kSplitterWidth, kDesignHeight);
    // The splitter does not shrink its neighbour below kPanelRightMinWidth, the width the top
    // controls are laid out for.
    Splitter1->SetMinSize(kPanelRightMinWidth);
    Splitter1->SetAlign(alRight);
    // Moving the splitter changes the grid area's width, so the grids are shown again just as on a
    // form resize.
    Splitter1->OnMoved = [this](TObject* s) { FormResize(s); };

    // The top panel's controls are laid out for the panel's minimum width with kMargin on each
    // side.
    const int inner = kPanelRightMinWidth - 2 * kMargin;
    PanelRightTop = new TPanel(this);
    PanelRightTop->SetParent(PanelRight);
    PanelRightTop->SetBevelOuter(bvNone);
    // y runs down the top panel one row at a time; its final value sets the panel's height.
    int y = kMargin;
    CheckBoxHistogram = MakeCheckBox(this, PanelRightTop, "Histogram Equalised", kMargin, y, inner);
    CheckBoxHistogram->OnClick = [this](TObject* s) { CheckBoxHistogramClick(s); };
    y += kRowStep;
    CheckBoxInverseColour = MakeCheckBox(this, PanelRightTop, "Invert Colour", kMargin, y, inner);
    CheckBoxInverseColour->OnClick = [this](TObject* s) { CheckBoxInverseColourClick(s); };
    y += kRowStep;
    CheckBoxGreyScale = MakeCheckBox(this, PanelRightTop, "Grey Scale", kMargin, y, inner);
    CheckBoxGreyScale->OnClick = [this](TObject* s) { CheckBoxGreyScaleClick(s); };
    y += kRowStep;
    // "Set Limits" and the two layout boxes share a row.
    const int limitsWidth = inner - 2 * kLayoutBoxWidth;
    CheckBoxUseSetLimits = MakeCheckBox(this, PanelRightTop, "Set Limits", kMargin, y, limitsWidth);
    CheckBoxUseSetLimits->OnClick = [this](TObject* s) { CheckBoxUseSetLimitsClick(s); };
    CheckBoxOneColumn =
        MakeCheckBox(this, PanelRightTop, "1 C", kMargin + limitsWidth, y, kLayoutBoxWidth);
    // The two layout boxes share one handler, which tells them apart by tag: 0 for one column, 1
    // for one row.
    CheckBoxOneColumn->SetTag(0);
    CheckBoxOneColumn->OnClick = [this](TObject* s) { CheckBoxOneColumnClick(s); };
    CheckBoxOneRow = MakeCheckBox(this, PanelRightTop, "1 R",
                                  kMargin + limitsWidth + kLayoutBoxWidth, y, kLayoutBoxWidth);
    CheckBoxOneRow->SetTag(1);
    CheckBoxOneRow->OnClick = [this](TObject* s) { CheckBoxOneColumnClick(s); };
    y += kRowStep;

    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetParent(PanelRightTop);
    GroupBox1->SetCaption("Filter");
    GroupBox1->OnDblClick = [this](TObject* s) { GroupBox1DblClick(s); };
    // Below the group's caption and its frame's top edge, wherever the style draws them:
    // a control over the edge hides the frame.
    int gy = GroupBox1->AlignRect().Top + kMargin / 2;
    // The group's rows run at gy, counted from the group's own top, inside a further margin on
    // each side.
    const int groupInner = inner - 2 * kMargin;
    ComboBoxFilter = Place<TComboBox>(this, GroupBox1, kMargin, gy, groupInner, kRowHeight);
    // The item index is what SelectAllForStartup passes: 0 lists all grids, 1 the inversion grids.
    for (const char* mask :
         {"*.grd", "*inv.grd;", "*inv.grd;*C.grd", "*inv.grd;*err.grd",
          "*inv.grd;*err.grd;*_CLIP.grd;*C.grd", "*inv.grd;*_CLIP.grd;*C.grd", "*_CLIP.grd;*C.grd"})
        ComboBoxFilter->Items()->Add(mask);
    // A drop-down list: only these masks can be picked, nothing can be typed.
    ComboBoxFilter->SetStyle(csDropDownList);
    ComboBoxFilter->SetItemIndex(0);
    ComboBoxFilter->OnChange = [this](TObject* s) { ComboBoxFilterChange(s); };
    ComboBoxFilter->OnKeyDown = [this](TObject* s, std::uint16_t& k, TShiftState sh) {
        ComboBoxFilterKeyDown(s, k, sh);
    };
    // Hidden and lying under the filter box; SelectAllForStartup calls its handler directly.
    Button1 = MakeButton(this, GroupBox1, "Button1", kMargin, gy, kButtonWidth);
    Button1->SetVisible(false);
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    gy += kRowStep;
    // Filled from the lut folder in FormCreate; its text is a prompt until a table is picked.
    ComboBoxLUT = Place<TComboBox>(this, GroupBox1, kMargin, gy, groupInner, kRowHeight);
    ComboBoxLUT->SetText("Colour Look-up Table");
    ComboBoxLUT->OnChange = [this](TObject* s) { ComboBoxLUTChange(s); };
    gy += kRowStep;
    EditHistogramName =
        Place<TEdit>(this, GroupBox1, kMargin, gy, groupInner - kButtonWidth - kMargin, kRowHeight);
    EditHistogramName->SetText("Histogram file: Select ->");
    // A double click on the name opens the same file choice as the "..." button.
    EditHistogramName->OnDblClick = [this](TObject* s) { ButtonLoadHistogramFileClick(s); };
    ButtonLoadHistogramFile =
        MakeButton(this, GroupBox1, "...", kMargin + groupInner - kButtonWidth, gy, kButtonWidth);
    ButtonLoadHistogramFile->OnClick = [this](TObject* s) { ButtonLoadHistogramFileClick(s); };
    gy += kRowStep;
    // The group is as tall as its last row plus a margin, and y then skips past it.
    GroupBox1->SetBounds(kMargin, y, inner, gy + kMargin);
    y += gy + 2 * kMargin;

    ButtonCWD_toClipboard = MakeButton(this, PanelRightTop, "CWD to Clipboard", kMargin, y, inner);
    ButtonCWD_toClipboard->OnClick = [this](TObject* s) { ButtonCWD_toClipboardClick(s); };
    y += kRowStep;
    ButtonToggleCon = MakeButton(this, PanelRightTop, "Toggle overlay '.con'", kMargin, y, inner);
    ButtonToggleCon->OnClick = [this](TObject* s) { ButtonOverlayConToggleClick(s); };
    y += kRowStep;
    ButtonToggleIpd = MakeButton(this, PanelRightTop, "Toggle overlay '.ipd'", kMargin, y, inner);
    ButtonToggleIpd->OnClick = [this](TObject* s) { ButtonOvelayIpdToggleClick(s); };
    y += kRowStep;
    BuildSunDial(PanelRightTop, kMargin, y);
    // The dial BuildSunDial placed at y takes kSunDialSize plus a margin.
    y += kSunDialSize + kMargin;
    PanelRightTop->SetBounds(0, 0, kPanelRightMinWidth, y + kMargin);
    // alTop, with the page control alClient below it, so the file list gets all the height the top
    // controls leave.
    PanelRightTop->SetAlign(alTop);

    PageControl1 = new TPageControl(this);
    PageControl1->SetParent(PanelRight);
    PageControl1->SetAlign(alClient);
    TabSheetFiles = new TTabSheet(this);
    TabSheetFiles->SetCaption("Files");
    TabSheetFiles->SetPageControl(PageControl1);
    TabSheetOptions = new TTabSheet(this);
    TabSheetOptions->SetCaption("Options");
    TabSheetOptions->SetPageControl(PageControl1);

    FileListBox1 = new TFileListBox(this);
    FileListBox1->SetParent(TabSheetFiles);
    FileListBox1->SetAlign(alClient);
    // Several files may be selected at once; SelectAllForStartup selects them all.
    FileListBox1->SetMultiSelect(true);
    FileListBox1->SetShowHint(true);
    FileListBox1->SetMask("*.grd");
    // An empty current folder leaves the list on its own directory.
    const std::string current = CurrentFolder();
    if (!current.empty())
        FileListBox1->SetDirectory(current);
    FileListBox1->OnChange = [this](TObject* s) { FileListBox1Change(s); };
    FileListBox1->OnClick = [this](TObject* s) { FileListBox1Click(s); };
    FileListBox1->OnDblClick = [this](TObject* s) { FileListBox1DblClick(s); };
    FileListBox1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        FileListBox1MouseDown(s, b, sh, x, y);
    };
    FileListBox1->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        FileListBox1MouseMove(s, sh, x, y);
    };
    BuildOptionsPage();
}

void TTarvexForm::BuildOptionsPage() {
    PanelOptions = new TPanel(this);
    PanelOptions->SetParent(TabSheetOptions);
    PanelOptions->SetBevelOuter(bvNone);
    PanelOptions->SetAlign(alClient);
    const int left = kOptionsSideMargin;
    int y = kMargin;
    // Tag 0 only saves and tag -1 saves and closes; both buttons share one handler.
    ButtonSaveOptions = MakeButton(this, PanelOptions, "Save Options", left, y, kOptionsWidth);
    ButtonSaveOptions->SetTag(0);
    ButtonSaveOptions->OnClick = [this](TObject* s) { ButtonSaveOptionsClick(s); };
    y += kRowStep;
    ButtonSaveOptionsAndClose =
        MakeButton(this, PanelOptions, "Save Options and Close", left, y, kOptionsWidth);
    ButtonSaveOptionsAndClose->SetTag(-1);
    ButtonSaveOptionsAndClose->OnClick = [this](TObject* s) { ButtonSaveOptionsClick(s); };
    y += kRowStep;
    // Tag 1: a check box the settings keep under its hint.
    constexpr int kOptionCheckTag = 1;
    constexpr int kOptionEditTag = 2;
    // Captures y by reference, so each call places its box on the next row down.
    auto option = [&](const std::string& caption, const std::string& value) {
        TCheckBox* box = MakeCheckBox(this, PanelOptions, caption, left, y, kOptionsWidth);
        box->SetTag(kOptionCheckTag);
        box->SetHint(value);
        y += kRowStep;
        return box;
    };
    CheckBoxStartupOneColumn = option("Startup One Column", "StartUp.OneColumn");
    CheckBoxStartupShowAllGrids = option("Startup Show All Grids", "StartUp.ShowAllGrids");
    CheckBoxSaveReloadPosition = option("Save / Reload Position", "SaveReloadPosition");
    CheckBoxIPAutoLoad = option("IP Auto Load", "AutoLoad.IP");
    LabelTrimMargin = new TLabel(this);
    LabelTrimMargin->SetParent(PanelOptions);
    LabelTrimMargin->SetCaption("Left/Right # Cells for Trimming");
    LabelTrimMargin->SetBounds(left, y, kOptionsWidth, kRowHeight);
    LabelTrimMargin->SetWordWrap(true);
    y += kRowStep;
    EditTrimMargin = Place<TEdit>(this, PanelOptions, left, y, kOptionsWidth, kRowHeight);
    EditTrimMargin->SetTag(kOptionEditTag);
    EditTrimMargin->SetHint("Trim.Margin");
    // Laid out again whenever the options page changes size.
    PanelOptions->OnResize = [this](TObject*) { LayoutOptionsPage(); };
    LayoutOptionsPage();
}

void TTarvexForm::LayoutOptionsPage() {
    // The design's 180-pixel controls between 50-pixel margins need a page 280 wide; the
    // right-hand panel starts at 185, where they were cut. They take the page's width instead,
    // keeping the design's margins only as far as the page leaves room.
    const int width = PanelOptions->ClientWidth();
    // Example: a page 185 wide gives (185 - 180) / 2 = 2, raised to kMargin 4, and controls 177
    // wide; at 280 or wider the margin is 50.
    const int margin = std::max(kMargin, std::min(kOptionsSideMargin, (width - kOptionsWidth) / 2));
    const int controlWidth = std::max(width - 2 * margin, 0);
    for (TControl* control : std::initializer_list<TControl*>{
             ButtonSaveOptions, ButtonSaveOptionsAndClose, CheckBoxStartupOneColumn,
             CheckBoxStartupShowAllGrids, CheckBoxSaveReloadPosition, CheckBoxIPAutoLoad,
             EditTrimMargin})
        control->SetBounds(margin, control->Top(), controlWidth, control->Height());
    // The label's caption is wider than the page at the panel's narrowest on common desktop
    // fonts: it wraps within the page (setting the wrap again fits its height to the new
    // width) and the edit it names follows below it.
    LabelTrimMargin->SetBounds(margin, LabelTrimMargin->Top(), controlWidth,
                               LabelTrimMargin->Height());
    LabelTrimMargin->SetWordWrap(true);
    EditTrimMargin->SetTop(LabelTrimMargin->Top() + LabelTrimMargin->Height() + kMargin / 2);
}

void TTarvexForm::BuildGridArea() {
    PanelGridArea = new TPanel(this);
    PanelGridArea->SetParent(this);
    PanelGridArea->SetBevelOuter(bvNone);
    PanelGridArea->SetAlign(alClient);
    // Panel1 holds the grid panels; FreePanels deletes them from it.
    Panel1 = new TPanel(this);
    Panel1->SetParent(PanelGridArea);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetAlign(alClient);
    Chart1 = new TChartView(this);
    Chart1->SetParent(PanelGridArea);
    // The histogram and colour bar charts start hidden, as does the details memo below.
    Chart1->SetVisible(false);
    Chart2 = new TChartView(this);
    Chart2->SetParent(PanelGridArea);
    Chart2->SetVisible(false);
    BuildCharts();
    // Unwrapped, with both scroll bars, in a fixed-width font so that the details' columns line
    // up.
    DetailsMemo = new TMemo(this);
    DetailsMemo->SetParent(PanelGridArea);
    DetailsMemo->SetVisible(false);
    DetailsMemo->SetScrollBars(ssBoth);
    DetailsMemo->SetWordWrap(false);
    TFont font;
    font.Name = "Courier New";
    constexpr int kDetailsPoints = 8;
    font.SetSize(kDetailsPoints);
    DetailsMemo->SetFont(font);
    DetailsMemo->OnDblClick = [this](TObject* s) { DetailsMemoDblClick(s); };
}

void TTarvexForm::BindDraggers() {
    HistogramDragger.Control = Chart1;
    // Only the histogram needs Ctrl held to be dragged; the colour bar drags without it.
    HistogramDragger.RequireCtrl = true;
    HistogramDragger.KeepInside = true;
    HistogramDragger.Dragging = false;
    ColourBarDragger.Control = Chart2;
    ColourBarDragger.RequireCtrl = false;
    ColourBarDragger.KeepInside = true;
    ColourBarDragger.Dragging = false;
}

// The application's main form when there is one, else the registered TarvexForm, else this form:
// the window whose position is saved and restored.
TForm* TTarvexForm::MainWindow() {
    if (Application && Application->MainForm())
        return Application->MainForm();
    return TarvexForm ? TarvexForm : this;
}

void TTarvexForm::InitForm(bool skipCommandLine) {
    // Reads the tagged option controls of PanelOptions from kSection before anything below reads
    // their check marks.
    LoadControlOptions(kSection, PanelOptions);
    // These two change what a file argument opens; a user who never chose them gets the
    // file, not a folder's inversions.
    for (TCheckBox* box : {CheckBoxIPAutoLoad, CheckBoxStartupShowAllGrids})
        if (RegReadString(box->Hint(), kSection).empty())
            box->SetChecked(false);
    PageControl1->SetActivePage(TabSheetFiles);
    // The one-column layout starts as the saved start-up choice.
    CheckBoxOneColumn->SetChecked(CheckBoxStartupOneColumn->Checked());
    if (CheckBoxSaveReloadPosition->Checked()) {
        // A window of the table viewer leaves the main window where the user put it.
        if (!skipCommandLine)
            RestoreFormPosition(kSection, MainWindow());
    } else {
        SetWindowState(wsMaximized);
    }
    // TenementFiles holds one stored path per kTenementValues name, in the same order.
    for (std::size_t i = 0; i < kTenementValues.size(); ++i)
        TenementFiles[i] = RegReadString(kTenementValues[i], kSection);
    LinkedCursors = true;
    ApplyOptions = true;
    StatusBar1->SetVisible(true);
    ProgressBar1->SetParent(StatusBar1);
    ProgressBar1->SetVisible(true);
    // From here on, files dropped on the window reach WMDropFiles.
    SetAcceptFiles(true);
    // The argument opens only after the options are loaded, since the IP auto-load and show-all
    // checks decide what it opens.
    if (!skipCommandLine)
        OpenCommandLine();
    BuildRecentFilesMenu();
}

std::string TTarvexForm::CommandLineArgument() {
    if (!Application)
        return "";
    std::string argument;
    // Every parameter joined by single spaces, so an unquoted path with spaces arrives whole: "my"
    // and "grid.grd" become "my grid.grd".
    for (int i = 1; i <= Application->ParamCount(); ++i) {
        if (i > 1)
            argument += ' ';
        argument += Application->ParamStr(i);
    }
    if (!argument.empty() && !IsAbsolutePath(argument))
        argument = JoinPath(CurrentFolder(), argument);
    return argument;
}

void TTarvexForm::SelectAllForStartup(int filterIndex) {
    LoadRecent1Click(LoadRecent1);
    ComboBoxFilter->SetItemIndex(filterIndex);
    Button1Click(Button1);
    // Shown by the first resize once the window is on screen.
    FileListBox1->SetTag(kListBusyTag);
    FileListBox1->SelectAll();
    // The tag goes back to 0, so later selection changes act as usual.
    FileListBox1->SetTag(0);
}

void TTarvexForm::OpenCommandLine() {
    const std::string argument = CommandLineArgument();
    if (argument.empty())
        return;
    // The inversion grids of an IP survey, one above the other.
    constexpr int kInversionFilter = 1;
    // For a file, IP auto load wins over show-all; with neither checked, only that file opens.
    if (FileExists(argument)) {
        if (CheckBoxIPAutoLoad->Checked()) {
            CheckBoxOneColumn->SetChecked(true);
            SelectAllForStartup(kInversionFilter);
        } else if (CheckBoxStartupShowAllGrids->Checked()) {
            SelectAllForStartup(0);
        } else {
            OpenGridFile(argument);
        }
    } else if (FolderExists(argument)) {
        FileListBox1->SetDirectory(argument);
        // A folder with no listed files opens nothing.
        if (FileListBox1->Count() == 0)
            return;
        FileListBox1->SetItemIndex(0);
        FileListBox1->SetSelected(0, true);
        if (CheckBoxIPAutoLoad->Checked()) {
            CheckBoxOneColumn->SetChecked(true);
            SelectAllForStartup(kInversionFilter);
        } else {
            // Otherwise the first listed file of the folder opens.
            OpenGridFile(FileListBox1->Directory() + FileListBox1->Items()->Strings(0));
        }
    }
}

void TTarvexForm::OpenGridFile(const std::string& givenPath) {
    // The busy cursor lasts for the whole open and goes when `busy` leaves scope.
    TBusyCursor busy;
    const std::string path =
        IsAbsolutePath(givenPath) ? givenPath : JoinPath(CurrentFolder(), givenPath);
    std::string folder, fileName, baseName, ext;
    SplitPath(path, folder, fileName, baseName, ext);
    // A path whose folder does not exist opens nothing and changes nothing.
    if (!FolderExists(folder))
        return;
    FileListBox1->SetDirectory(folder);
    ListReadAgain();
    int index = FileListBox1->Items()->IndexOf(fileName);
    // Written into the folder since the list read it, by a command or another program.
    if (index < 0 && FileExists(path)) {
        RefreshFileList();
        index = FileListBox1->Items()->IndexOf(fileName);
    }
    // Still not listed: the current mask or filter may hide it, so ShowHiddenFile widens them and
    // looks again.
    if (index < 0)
        index = ShowHiddenFile(fileName, ext);
    // Even when the file is not found, its path is still recorded and the caption set below.
    if (index >= 0) {
        FileListBox1->SetItemIndex(index);
        FileListBox1->SetSelected(index, true);
    }
    OpenDialog1.folder = FileListBox1->Directory();
    SaveDialogGrid.folder = FileListBox1->Directory();
    SaveDialogTab.folder = FileListBox1->Directory();
    CurrentFile.SetPath(path, "");
    SetCaption("Tarvex: " + GetVersionText("v", 4) + " - " + path);
    // The open itself goes through the list's click handler, as though the user had clicked the
    // selected item.
    FileListBox1Click(FileListBox1);
}

int TTarvexForm::ShowHiddenFile(const std::string& fileName, const std::string& ext) {
    // .ers files are listed only with Include ERS checked, so it is switched on through its own
    // handler.
    if (SameText(ext, ".ers")) {
        if (!IncludeERS1->Checked()) {
            IncludeERS1->SetChecked(true);
            IncludeERS1Click(IncludeERS1);
        }
    } else if (SameText(ext, ".grd")) {
        // For a .grd the filter returns to its first mask and the list's mask to all grids, with
        // .ers too when included.
        ComboBoxFilter->SetItemIndex(0);
        FileListBox1->SetMask(IncludeERS1->Checked() ? kMaskWithErs : kMaskGrids);
    }
    return FileListBox1->Items()->IndexOf(fileName);
}

void TTarvexForm::FormCreate(TObject* Sender) {
    // The progress panel is owner-drawn by StatusBar1DrawPanel, called once here with the panel's
    // rectangle.
    TStatusPanel* progress = StatusBar1->Panels()->Items(kPanelProgress);
    progress->SetStyle(psOwnerDraw);
    StatusBar1->OnDrawPanel = [this](TStatusBar* bar, TStatusPanel* panel, const TRect& rect) {
        StatusBar1DrawPanel(bar, panel, rect);
    };
    ProgressBar1->SetParent(StatusBar1);
    StatusBar1DrawPanel(StatusBar1, progress, StatusBar1->PanelRect(kPanelProgress));

    ComboBoxLUT->Clear();
    m_lutEntries.clear();
    // Each .lut file of the program's lut folder becomes an item named by its base name; the item
    // points at a LutEntry that m_lutEntries owns, and both are cleared together above.
    const std::string folder = WithTrailingSeparator(ProgramFilePath("lut"));
    for (const std::string& name : ListFolder(folder, "*.lut", ListKinds::Files)) {
        auto entry = std::make_unique<LutEntry>();
        entry->File.SetPath(folder + name, "");
        ComboBoxLUT->Items()->AddObject(entry->File.BaseName, entry.get());
        m_lutEntries.push_back(std::move(entry));
    }
    // No table is picked at start, so the prompt text shows.
    ComboBoxLUT->SetItemIndex(-1);
    ComboBoxLUT->SetText("Colour Look-up Table");
}

void TTarvexForm::FormShow(TObject* Sender) {
    // The answer comes later on the UI thread; the window shows at once.
    m_updateCheck.Start([this](bool current, const std::string&) {
        MenuAbout->SetCaption(current ? "About" : "About --> New Version Available");
    });
    // The update check starts on every show; everything below runs on the first show only.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // OnShow comes before the window is on screen, and a window shown at its final size (no
    // window manager) gets no resize afterwards: the start-up display and the automatic clip
    // run once the window shows, whether or not a resize follows.
    const std::weak_ptr<const bool> alive = Alive();
    // The call is skipped once `alive` has expired.
    QTimer::singleShot(0, EventContext(), [this, alive] {
        if (!alive.expired())
            FormFirstShown();
    });
}

void TTarvexForm::FormFirstShown() {
    // The window may have stopped showing before the deferred call ran.
    if (!Showing())
        return;
    ShowSelectedGrids(false);
    RunAutomaticClip();
}

void TTarvexForm::FormResize(TObject* Sender) {
    if (!Showing())
        return;
    // KeepPlacedViews is held true just for this redisplay, then restored to what it was.
    const bool keep = std::exchange(KeepPlacedViews, true);
    ShowSelectedGrids(false);
    KeepPlacedViews = keep;
}

void TTarvexForm::FormClose(TObject* Sender, TCloseAction& Action) {
    // Closing while digitizing asks first; any answer but Yes keeps the window open.
    if (MenuEndDigitize->Enabled() &&
        Ui().MessageBox("Still digitizing! - Do you really want to quit?", "Confirm Close",
                        MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
        Action = caNone;
        return;
    }
    m_updateCheck.Cancel();
    // The grids are freed now, while the form still exists.
    FreeGridPanels();
}

void TTarvexForm::FreeGridPanels() {
    // The window's position is saved before the panels go, when that option is checked.
    if (CheckBoxSaveReloadPosition->Checked())
        SaveFormPosition(MainWindow(), kSection);
    // Closing is set before the panels are deleted.
    Closing = true;
    FreePanels();
}

void TTarvexForm::FreePanels() {
    // No item may keep a panel that is gone (a hidden window of the table viewer lives on).
    for (int i = 0; i < FileListBox1->Count(); ++i)
        FileListBox1->Items()->SetObject(i, nullptr);
    // Deletes from the front until Panel1 has no controls left; the loop relies on each delete
    // taking the control out of Panel1's list.
    while (Panel1->ControlCount() > 0) {
        TControl* control = Panel1->Controls(0);
        // A grid panel frees its grid before its control is deleted.
        if (auto* panel = dynamic_cast<GridPanel*>(control))
            panel->FreeGrid();
        delete control;
    }
}

void TTarvexForm::Exit1Click(TObject* Sender) {
    Close();
}

// Any tick of Timer1 closes the form.
void TTarvexForm::Timer1Timer(TObject* Sender) {
    Close();
}

void TTarvexForm::MenuAboutClick(TObject* Sender) {
    // Shown with this form as its owner.
    ShowAboutBox(this);
}

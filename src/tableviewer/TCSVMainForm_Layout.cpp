// The viewer's window built in code: menus, the bar above the pages, the 22 pages in the
// order the user reads them, and the wiring of every handler.

#include <tuple>

#include "foundation/ChartHelpers.h"
#include "foundation/ColourHelpers.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TGroupBox.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TStringGridView.h"
#include "platform/forms/TTimer.h"
#include "tableviewer/TCSVMainForm.h"

namespace {

// Sizes of the design: the bar above the pages, the status panel, the grid's font and
// column width, the re-load interval.
constexpr int kTopBarHeight = 34;
// Width of the status bar's only panel; the panel is owner-drawn, so WireEvents routes its
// painting to StatusBarDrawPanel.
constexpr int kStatusPanelWidth = 1000;
// GridFont negates this, so the grid font's Height is -13.
constexpr int kGridFontPixels = 13;
// Default column width of both the table grid and the block map grid.
constexpr int kGridColumnWidth = 100;
// Timer1 ticks at this interval but is built disabled, so nothing reloads until something enables
// it.
constexpr int kReloadIntervalMs = 1000;
// Upper bound of both spin edits on the top bar: label rows run 0 to 256 and the first data row 1
// to 256.
constexpr int kLabelSpinMax = 256;
// One line of the grid's font above the Stats page's grid, with room around it.
constexpr int kStatsNoteHeight = 20;
// The window's size before it is maximised (and where no window manager maximises it).
constexpr int kDesignWidth = 1280;
// Used only by SetBounds in BuildForm, just before the window is set to wsMaximized.
constexpr int kDesignHeight = 860;

// A menu item with no name and a caption of a single dash, added at the end of parent.
void Separator(TComponent* owner, TMenuItem* parent) {
    AddMenuItem(owner, parent, "", "-");
}

// Courier New is fixed-pitch, so characters line up from row to row; the table grid and the Stats
// grid both use this font.
TFont GridFont() {
    TFont font;
    font.Name = "Courier New";
    font.Height = -kGridFontPixels;
    return font;
}

}  // namespace

// The order of the steps matters. The menus come first because BuildDataPages hands PopupMenuGrid
// to the grids, and BuildLASPlotsPage inserts its menu before MapInfoMenu. The pages come before
// WireEvents because it hooks controls those builders create. DisableAlign and EnableAlign bracket
// the building, so the aligned controls are laid out together once the building is done.
void TCSVMainForm::BuildForm() {
    SetName("CSVForm");
    SetCaption("Colvane");
    SetHint("CSVForm");
    SetBounds(0, 0, kDesignWidth, kDesignHeight);
    SetWindowState(wsMaximized);
    SetKeyPreview(true);
    FillRoleColours();
    DisableAlign();
    BuildMenus();
    BuildPopupMenus();
    BuildPages();
    BuildTableToolPages();
    EnableAlign();
    WireEvents();
    BuildMapInfoTools();
    // Runs last, so each title pair records a chart's titles as they stand after every build step.
    // Chart1 and the other views are made by the page builders called above, so none of them is
    // null here.
    for (TChartView* view : {Chart1, ChartColourBar, Chart2, Chart3, Chart4, ChartTEM, ChartDecay})
        m_designTitles.emplace_back(view, TitlesOf(*view->Chart()));
}

// The main menu bar: File, Options, Tools, MapInfo, and the bar-level Redraw Map and About items.
// BuildLASPlotsPage later slots Formula Log in before MapInfo.
void TCSVMainForm::BuildMenus() {
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    TMenuItem* bar = MainMenu1->Items();

    FileMenu = AddMenuItem(this, bar, "FileMenu", "&File");
    // The fifth argument of AddMenuItem is the shortcut; scNone is passed where a later argument
    // (the tag) is needed without one.
    Open1 = AddMenuItem(this, FileMenu, "Open1", "&Open", ShortCut('O', ssCtrl));
    // "Save to File..." stands first so that Ctrl+S always asks for a name.
    SaveToFile1 =
        AddMenuItem(this, FileMenu, "SaveToFile1", "Save to File...", ShortCut('S', ssCtrl));
    // This item has the same Ctrl+S shortcut as the one above and starts disabled, so at first
    // only Save to File... can answer Ctrl+S.
    Saveoverwritecurrentfile1 = AddMenuItem(this, FileMenu, "Saveoverwritecurrentfile1",
                                            "Save (overwrite current file)", ShortCut('S', ssCtrl));
    Saveoverwritecurrentfile1->SetEnabled(false);
    // Before the bar's "Redraw Map", so F5 reloads.
    MenuReload = AddMenuItem(this, FileMenu, "MenuReload", "Reload", ShortCut(VK_F1 + 4, 0));
    // Ctrl+V on the form level; the grid's own popup uses Ctrl+C, Ctrl+A and Ctrl+Shift variants,
    // so the two sets don't collide.
    LoadClipboardMenu =
        AddMenuItem(this, FileMenu, "LoadClipboardMenu", "Load Clipboard", ShortCut('V', ssCtrl));
    MenuLoadfiledirecttogrid =
        AddMenuItem(this, FileMenu, "MenuLoadfiledirecttogrid", "Load file direct to spreadsheet");
    Separator(this, FileMenu);
    // This item and the next have the tags 0 and 1, and WireEvents wires both to
    // CWDtoClipboard1Click, so the tag is the only thing that tells them apart.
    CWDtoClipboard1 = AddMenuItem(this, FileMenu, "CWDtoClipboard1", "CWD to Clipboard", scNone, 0);
    FileNametoClipboard1 =
        AddMenuItem(this, FileMenu, "FileNametoClipboard1", "File Name to Clipboard", scNone, 1);
    Separator(this, FileMenu);
    // Next (tag 0) and Previous (tag -1) also share a single handler,
    // NextFileinDirectorysameext1Click.
    NextFileinDirectorysameext1 =
        AddMenuItem(this, FileMenu, "NextFileinDirectorysameext1",
                    "Next File in Directory (same ext)", ShortCut('N', ssCtrl), 0);
    PreviousFileinDirectorysameext1 =
        AddMenuItem(this, FileMenu, "PreviousFileinDirectorysameext1",
                    "Previous File in Directory (same ext)", ShortCut('P', ssCtrl), -1);
    Separator(this, FileMenu);
    // Escape is bound to Exit, and the form has KeyPreview on, so the form sees the key before the
    // focused control.
    Exit1 = AddMenuItem(this, FileMenu, "Exit1", "E&xit", ShortCut(VK_ESCAPE, 0));
    // Hidden at build time; nothing in this file makes it visible.
    RecentFileMenu =
        AddMenuItem(this, FileMenu, "RecentFileMenu", "RecentFileList - build during runtime");
    RecentFileMenu->SetVisible(false);

    // Options whose state is the checkmark itself; the items below toggle on click through
    // AutoCheck.
    OptionsMenu = AddMenuItem(this, bar, "OptionsMenu", "O&ptions");
    // VK_F1 + 4 is F5, since function key codes are consecutive, so this is Ctrl+F5.
    MITabListAllNodes = AddMenuItem(this, OptionsMenu, "MITabListAllNodes",
                                    "MI Tab - List All Nodes", ShortCut(VK_F1 + 4, ssCtrl));
    MenuLoadHeaderOnly = AddMenuItem(this, OptionsMenu, "MenuLoadHeaderOnly", "Load Header Only");
    MenuLoadusingWhiteSpace = AddMenuItem(this, OptionsMenu, "MenuLoadusingWhiteSpace",
                                          "Load using white space and comma delimited");
    MenuLoadusingTabDelimitedValues = AddMenuItem(
        this, OptionsMenu, "MenuLoadusingTabDelimitedValues", "Load using Tab Delimited Values");
    MenuLoadusingStrictComma = AddMenuItem(this, OptionsMenu, "MenuLoadusingStrictComma",
                                           "Load using Strict Comma Delimited");
    MenuAutoPlotOnLoad = AddMenuItem(this, OptionsMenu, "MenuAutoPlotOnLoad", "Auto plot on load");
    MenuAutoUpdateXYPlot =
        AddMenuItem(this, OptionsMenu, "MenuAutoUpdateXYPlot", "Auto Update XY Plot");
    Separator(this, OptionsMenu);
    TabSeparatoronCopy1 =
        AddMenuItem(this, OptionsMenu, "TabSeparatoronCopy1", "&Tab Separator on Copy", scNone, 0);
    CommaSeparatoronCopy1 = AddMenuItem(this, OptionsMenu, "CommaSeparatoronCopy1",
                                        "&Comma Separator on Copy", scNone, 1);
    ExcludeHeadersonCopy1 =
        AddMenuItem(this, OptionsMenu, "ExcludeHeadersonCopy1", "Exclude Headers on Copy");
    LabelMap1 = AddMenuItem(this, OptionsMenu, "LabelMap1", "Label Map");
    Separator(this, OptionsMenu);
    MenuAllowEditing = AddMenuItem(this, OptionsMenu, "MenuAllowEditing", "Allow Editing");
    MenuLoggingFileAutoReload =
        AddMenuItem(this, OptionsMenu, "MenuLoggingFileAutoReload", "Logging File - auto re-load");
    // With AutoCheck on, each click flips the item's checkmark before its OnClick runs. Handlers
    // therefore read Checked as the new state.
    for (TMenuItem* item :
         {MITabListAllNodes, MenuLoadHeaderOnly, MenuLoadusingWhiteSpace,
          MenuLoadusingTabDelimitedValues, MenuLoadusingStrictComma, MenuAutoPlotOnLoad,
          MenuAutoUpdateXYPlot, TabSeparatoronCopy1, CommaSeparatoronCopy1, ExcludeHeadersonCopy1,
          LabelMap1, MenuAllowEditing, MenuLoggingFileAutoReload})
        item->SetAutoCheck(true);
    // Radio items that share a group index are checked one at a time. Group 1 holds the three load
    // delimiters and group 2 the two copy separators, so the two sets don't clear each other.
    constexpr int kDelimitingGroup = 1;
    constexpr int kSeparatorGroup = 2;
    for (TMenuItem* item :
         {MenuLoadusingWhiteSpace, MenuLoadusingTabDelimitedValues, MenuLoadusingStrictComma}) {
        item->SetRadioItem(true);
        item->SetGroupIndex(kDelimitingGroup);
    }
    for (TMenuItem* item : {TabSeparatoronCopy1, CommaSeparatoronCopy1}) {
        item->SetRadioItem(true);
        item->SetGroupIndex(kSeparatorGroup);
    }
    // Defaults: load on white space and commas, plot on load, update the XY plot, tab on copy,
    // label the map.
    MenuLoadusingWhiteSpace->SetChecked(true);
    MenuAutoPlotOnLoad->SetChecked(true);
    MenuAutoUpdateXYPlot->SetChecked(true);
    TabSeparatoronCopy1->SetChecked(true);
    LabelMap1->SetChecked(true);

    // Tools menu: external tools (tags 0 to 3, sharing ToolsClick), stats, and a disabled DFN
    // item.
    ToolsMenu = AddMenuItem(this, bar, "ToolsMenu", "Tools");
    // Hidden yet checked, so its checked state is still there for any code that reads it.
    NumericalSort1 = AddMenuItem(this, ToolsMenu, "NumericalSort1", "Numerical Sort");
    NumericalSort1->SetVisible(false);
    NumericalSort1->SetChecked(true);
    // ExplorerWindow1, OpenFilewithAssociatedApplication1, CommandPrompt1 and TextEditor1 get tags
    // 0, 1, 2 and 3, and all go to ToolsClick.
    ExplorerWindow1 = AddMenuItem(this, ToolsMenu, "ExplorerWindow1", "Explorer Window", scNone, 0);
    OpenFilewithAssociatedApplication1 =
        AddMenuItem(this, ToolsMenu, "OpenFilewithAssociatedApplication1",
                    "Open File with Associated Application", scNone, 1);
    CommandPrompt1 = AddMenuItem(this, ToolsMenu, "CommandPrompt1", "Command Prompt", scNone, 2);
    TextEditor1 = AddMenuItem(this, ToolsMenu, "TextEditor1", "Text Editor", scNone, 3);
    Separator(this, ToolsMenu);
    MenuCalculateStats = AddMenuItem(this, ToolsMenu, "MenuCalculateStats", "Calculate Stats");
    DFNtools1 = AddMenuItem(this, ToolsMenu, "DFNtools1", "DFN tools");
    // Built disabled; nothing in this file enables it.
    DFNtools1->SetEnabled(false);

    // MapInfoMenu must exist before BuildLASPlotsPage, which looks up its index to insert Formula
    // Log in front of it.
    MapInfoMenu = AddMenuItem(this, bar, "MapInfoMenu", "MapInfo");
    // Added to the bar itself, not under a menu, and bound to F5 like the File menu's Reload.
    redrawMap1 = AddMenuItem(this, bar, "redrawMap1", "Redraw Map", ShortCut(VK_F1 + 4, 0));
    MenuAbout = AddMenuItem(this, bar, "MenuAbout", "About");
    // The menu is attached only after every bar item exists.
    SetMenu(MainMenu1);
}

// Two context menus: the table grid's, shared with the Stats and Distinct grids and with
// PageControl1's context popup, and the Workspace grids'.
void TCSVMainForm::BuildPopupMenus() {
    PopupMenuGrid = new TPopupMenu(this);
    PopupMenuGrid->SetName("PopupMenuGrid");
    TMenuItem* p = PopupMenuGrid->Items();
    // Copy Selection, Columns, Rows and All have tags 0 to 3, and WireEvents sends all four to
    // CopySelection1Click.
    CopySelection1 =
        AddMenuItem(this, p, "CopySelection1", "Copy Selection", ShortCut('C', ssCtrl), 0);
    CopyColumns1 =
        AddMenuItem(this, p, "CopyColumns1", "Copy Column(s)", ShortCut('C', ssCtrl | ssShift), 1);
    CopyRows1 =
        AddMenuItem(this, p, "CopyRows1", "Copy Row(s)", ShortCut('R', ssCtrl | ssShift), 2);
    CopyAll1 = AddMenuItem(this, p, "CopyAll1", "Copy All", ShortCut('A', ssCtrl), 3);
    // No tag and no shortcut, so this item gets AddMenuItem's defaults.
    SetasNullValue1 = AddMenuItem(this, p, "SetasNullValue1", "Set as Null Value");
    Separator(this, p);
    // The seven Set ... column items all go to SetRoleColumnClick in WireEvents; the values passed
    // here are their tags.
    SetXcolumn1 = AddMenuItem(this, p, "SetXcolumn1", "Set X column", scNone, 1);
    SetYcolumn1 = AddMenuItem(this, p, "SetYcolumn1", "Set Y column", scNone, 2);
    SetLinecolumn1 = AddMenuItem(this, p, "SetLinecolumn1", "Set Line column", scNone, 3);
    SetLinkcolumn1 = AddMenuItem(this, p, "SetLinkcolumn1", "Set Link column", scNone, 4);
    SetColourColumn1 = AddMenuItem(this, p, "SetColourColumn1", "Set Colour Column", scNone, 5);
    SetColourColumnDistinct1 =
        AddMenuItem(this, p, "SetColourColumnDistinct1", "Set Colour Column - Distinct", scNone, 0);
    // Hidden, yet it is still wired to SetRoleColumnClick with the other role items.
    SetColourColumnDistinct1->SetVisible(false);
    // Tagged 5, like SetColourColumn1 above.
    SetCommandColumn1 = AddMenuItem(this, p, "SetCommandColumn1", "Set Command Column", scNone, 5);
    Separator(this, p);
    ResizeAllColumns1 = AddMenuItem(this, p, "ResizeAllColumns1", "Resize All Columns");
    Resizeallcolumnssameasthisone1 = AddMenuItem(this, p, "Resizeallcolumnssameasthisone1",
                                                 "Resize all columns same as this one");
    Separator(this, p);
    // Numeric sorts (tags 0 and 1) go to SortClick; the text sorts below, with the same tags, go
    // to SortTextClick.
    SortAscending1 = AddMenuItem(this, p, "SortAscending1", "Sort Ascending", scNone, 0);
    SortDescending1 = AddMenuItem(this, p, "SortDescending1", "Sort Descending", scNone, 1);
    SortAZ1 = AddMenuItem(this, p, "SortAZ1", "Sort A -> Z", scNone, 0);
    SortZA1 = AddMenuItem(this, p, "SortZA1", "Sort Z -> A", scNone, 1);
    // The caption is shown exactly as written.
    ListDistictValues1 = AddMenuItem(this, p, "ListDistictValues1", "ListDistictValues");
    RemoveSequentialDuplicates1 =
        AddMenuItem(this, p, "RemoveSequentialDuplicates1", "Remove Sequential Duplicates");
    // The hint only shows if the popup shows hints; the grid itself has ShowHint on.
    RemoveSequentialDuplicates1->SetHint(
        "remove sequential duplicates from colum right-clicked on, can also specify Line "
        "column as a Key column");
    // Trim has tag 1 and the plain strip tag 0; both go to StriptoNumeric1Click.
    StriptoNumerictrim1 =
        AddMenuItem(this, p, "StriptoNumerictrim1", "Strip to Numeric (trim)", scNone, 1);
    StriptoNumeric1 = AddMenuItem(this, p, "StriptoNumeric1", "Strip to Numeric", scNone, 0);
    // Filter by Selection (tag 0) and its inverse (tag 1) share FilterbySelection1Click.
    FilterbySelection1 =
        AddMenuItem(this, p, "FilterbySelection1", "Filter by Selection", scNone, 0);
    FilterbySelectionInverted1 = AddMenuItem(this, p, "FilterbySelectionInverted1",
                                             "Filter by Selection - Inverted", scNone, 1);
    Separator(this, p);
    SplitFiletoDrivePathNameExt1 =
        AddMenuItem(this, p, "SplitFiletoDrivePathNameExt1", "Split File to Drive Path Name Ext");
    Separator(this, p);
    // Runs the same handler as File > Save to File....
    SavetoFilePopup1 = AddMenuItem(this, p, "SavetoFilePopup1", "Save to File...");
    PivotTable1 = AddMenuItem(this, p, "PivotTable1", "Pivot Table");
    Separator(this, p);
    ExecProgram11 = AddMenuItem(this, p, "ExecProgram11", "Exec Program 1");
    Separator(this, p);
    // Delete columns (1), delete rows (2) and clear selection (3) all go to DeleteColumns1Click.
    DeleteColumns1 = AddMenuItem(this, p, "DeleteColumns1", "Delete Column(s)", scNone, 1);
    DeleteRows1 = AddMenuItem(this, p, "DeleteRows1", "Delete Row(s)", scNone, 2);
    ClearSelection1 = AddMenuItem(this, p, "ClearSelection1", "Clear Selection", scNone, 3);

    // Given to the three grids on the Workspace page in BuildDataPages.
    PopupMenuWorkspace = new TPopupMenu(this);
    PopupMenuWorkspace->SetName("PopupMenuWorkspace");
    TMenuItem* w = PopupMenuWorkspace->Items();
    // The tuples hold const char* names and captions, which AddMenuItem takes as std::string. The
    // tags 0 to 2 are the ones Copy Selection, Columns and Rows have in the grid popup.
    for (auto [name, caption, tag] : {std::tuple{"WorkspaceCopySelection1", "Copy Selection", 0},
                                      std::tuple{"WorkspaceCopyColumns1", "Copy Column(s)", 1},
                                      std::tuple{"WorkspaceCopyRows1", "Copy Row(s)", 2}}) {
        // Handlers are set here in the popup's own builder, not in WireEvents, because these items
        // are kept in no member.
        AddMenuItem(this, w, name, caption, scNone, tag)->OnClick = [this](TObject* s) {
            CopySelection1Click(s);
        };
    }
    // Runs the same handler as a double-click on a grid and as Resize All Columns in the grid
    // popup.
    AddMenuItem(this, w, "WorkspaceResizeAllColumns1", "Resize All Columns")->OnClick =
        [this](TObject* s) { StringGridDblClick(s); };
}

// Needs PageControl1 to exist, and BuildPages creates it before calling any page builder. Each
// sheet joins after the pages already there, so the order of AddPage calls is the order of the
// tabs.
TTabSheet* TCSVMainForm::AddPage(const std::string& name, const std::string& caption) {
    auto* sheet = new TTabSheet(this);
    sheet->SetName(name);
    sheet->SetCaption(caption);
    sheet->SetPageControl(PageControl1);
    return sheet;
}

// Builds the top bar (alTop), the status bar (alBottom) and PageControl1 (alClient), which takes
// the room left between them. Then come the pages, the reload timer and the two file dialogs.
void TCSVMainForm::BuildPages() {
    PanelTop = Place<TPanel>(this, this, "PanelTop", 0, 0, 800, kTopBarHeight);
    PanelTop->SetAlign(alTop);
    PanelTop->SetBevelOuter(bvNone);
    ButtonReload = Place<TButton>(this, PanelTop, "ButtonReload", 4, 4, 75, 25);
    ButtonReload->SetCaption("Reload");
    ButtonMapLabels = Place<TButton>(this, PanelTop, "ButtonMapLabels", 84, 4, 85, 25);
    ButtonMapLabels->SetCaption("Map Labels");
    Place<TLabel>(this, PanelTop, "LabelDataLabels", 180, 8, 70, 16)->SetCaption("Data Labels:");
    // Label rows default to 1 and the first data row to 2: one header line, then data. Both spin
    // edits go to CSpinEditLabelsChange.
    CSpinEditLabels = Place<TCSpinEdit>(this, PanelTop, "CSpinEditLabels", 252, 4, 60, 24);
    CSpinEditLabels->SetMinValue(0);
    CSpinEditLabels->SetMaxValue(kLabelSpinMax);
    CSpinEditLabels->SetValue(1);
    Place<TLabel>(this, PanelTop, "LabelFirstData", 322, 8, 65, 16)->SetCaption("First Data:");
    CSpinEditFirstData = Place<TCSpinEdit>(this, PanelTop, "CSpinEditFirstData", 390, 4, 60, 24);
    CSpinEditFirstData->SetMinValue(1);
    CSpinEditFirstData->SetMaxValue(kLabelSpinMax);
    CSpinEditFirstData->SetValue(2);

    StatusBar1 = Place<TStatusBar>(this, this, "StatusBar1", 0, 0, 800, 22);
    StatusBar1->SetAlign(alBottom);
    // The bar has a single panel, and StatusBarDrawPanel paints it.
    TStatusPanel* panel = StatusBar1->Panels()->Add();
    panel->SetWidth(kStatusPanelWidth);
    panel->SetStyle(psOwnerDraw);

    // The y of kTopBarHeight sits the control under PanelTop before alignment takes over.
    PageControl1 = Place<TPageControl>(this, this, "PageControl1", 0, kTopBarHeight, 800, 500);
    PageControl1->SetAlign(alClient);
    // Data pages first, then tool pages. BuildOptionsPage comes last because it fills
    // TabSheetOptions, which BuildToolPages creates.
    BuildDataPages();
    BuildToolPages();
    BuildOptionsPage();

    // Built disabled; Timer1Timer is hooked in WireEvents.
    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetInterval(kReloadIntervalMs);
    Timer1->SetEnabled(false);
    // The filter lists all files only.
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->Title = "Open File";
    OpenDialog1->Filter = "All Files (*.*)|*.*";
    OpenDialog1->ChangeCurrentFolder = true;
    // No filter is set here; each save sets its own, as the LAS page does with its LAS, CSV, GDF
    // and all-files list.
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->ChangeCurrentFolder = true;
}

// Pages in tab order: CSV data, XY plot, line plot, map, text, workspace, compositing, block
// shredding, stats, distinct values.
void TCSVMainForm::BuildDataPages() {
    TabSheetCSVData = AddPage("TabSheetCSVData", "CSV DATA");
    StringGrid = Place<TStringGridView>(this, TabSheetCSVData, "StringGrid", 0, 0, 400, 300);
    StringGrid->SetAlign(alClient);
    TStringGrid* grid = StringGrid->Grid();
    grid->SetFont(GridFont());
    grid->SetDefaultColWidth(kGridColumnWidth);
    // With no fixed columns, column 0 is data. Column sizing and moving are added to the grid's
    // default options.
    grid->SetFixedCols(0);
    grid->SetOptions(TStringGrid::kDefaultOptions | goColSizing | goColMoving);
    grid->SetShowHint(true);
    // With default drawing off, every cell is painted by StringGridDrawCell, which WireEvents
    // sets.
    grid->DefaultDrawing = false;
    StringGrid->SetPopupMenu(PopupMenuGrid);

    // BuildXYPlotPage creates Chart1, so KeepDataOffFrame must come after it.
    BuildXYPlotPage();
    // Points at the ends of the range keep their whole symbol.
    KeepDataOffFrame(*Chart1->Chart());
    BuildLinePlotPage();

    // A drop-down list combo, 140 by 22, that takes no typed text; placed 148 pixels apart, as in
    // Compositing's x of 4, 152 and 300.
    auto combo = [this](TWinControl* parent, const std::string& name, int left, int top) {
        auto* c = Place<TComboBox>(this, parent, name, left, top, 140, 22);
        c->SetStyle(csDropDownList);
        return c;
    };

    TabSheetMap = AddPage("TabSheetMap", "MAP");
    PanelMap = Place<TPanel>(this, TabSheetMap, "PanelMap", 0, 0, 400, 300);
    PanelMap->SetAlign(alClient);
    PanelMap->SetColor(clWhite);
    PanelMap->SetBevelOuter(bvNone);

    TabSheetText = AddPage("TabSheetText", "Text");
    // Four load buttons, then the custom separator edit.
    auto* memoBar = Place<TPanel>(this, TabSheetText, "PanelMemoButtons", 0, 0, 800, 32);
    memoBar->SetAlign(alTop);
    memoBar->SetBevelOuter(bvNone);
    const char* memoButtons[] = {"Load Comma Separated", "Load Tab Separated",
                                 "Load Whitespace Separated", "Load Custom Separated ->"};
    TButton** memoTargets[] = {&ButtonMemoLoadComma, &ButtonMemoLoadTab, &ButtonMemoLoadWhite,
                               &ButtonMemoLoadCustom};
    const char* memoNames[] = {"ButtonMemoLoadComma", "ButtonMemoLoadTab", "ButtonMemoLoadWhite",
                               "ButtonMemoLoadCustom"};
    // The buttons are 155 wide at x = 4 + 160·i, so at 4, 164, 324 and 484, and the last one ends
    // at 639. The edit at 648 sits just right of Load Custom Separated ->. The tags 0 to 3 are
    // what sets the buttons apart in their shared ButtonMemoLoadClick.
    for (int i = 0; i < 4; ++i) {
        TButton* button = Place<TButton>(this, memoBar, memoNames[i], 4 + 160 * i, 4, 155, 25);
        button->SetCaption(memoButtons[i]);
        button->SetTag(i);
        *memoTargets[i] = button;
    }
    EditMemoLoadChar = Place<TEdit>(this, memoBar, "EditMemoLoadChar", 648, 4, 30, 24);
    // A single dash is the separator offered until the user types another.
    EditMemoLoadChar->SetText("-");
    EditMemoLoadChar->SetHint("Enter custom separator character");
    EditMemoLoadChar->SetShowHint(true);
    Memo = Place<TMemo>(this, TabSheetText, "Memo", 0, 32, 800, 400);
    Memo->SetAlign(alClient);
    // Only the face name is set; the size stays the font's default, unlike GridFont.
    TFont memoFont;
    memoFont.Name = "Courier New";
    Memo->SetFont(memoFont);
    // With wrapping off and both scroll bars on, each line of a file stays on one row of the memo.
    Memo->SetScrollBars(ssBoth);
    Memo->SetWordWrap(false);

    TabSheetWorkspace = AddPage("TabSheetWorkspace", "Workspace");
    ButtonWOR = Place<TButton>(this, TabSheetWorkspace, "ButtonWOR", 4, 4, 120, 25);
    ButtonWOR->SetCaption("Check file paths");
    // Not aligned; placed 34 pixels down, below Check file paths.
    PageControl2 = Place<TPageControl>(this, TabSheetWorkspace, "PageControl2", 0, 34, 800, 400);
    const char* inner[] = {"Files", "Fixed workspace", "Find Replace Strings",
                           "Find Replace Relative Paths"};
    // The sheets are named TabSheetWorkspace1 to 4. Sheet index 1, Fixed workspace, gets no grid
    // in this method.
    TTabSheet* innerSheets[4];
    for (int i = 0; i < 4; ++i) {
        innerSheets[i] = new TTabSheet(this);
        innerSheets[i]->SetName("TabSheetWorkspace" + std::to_string(i + 1));
        innerSheets[i]->SetCaption(inner[i]);
        innerSheets[i]->SetPageControl(PageControl2);
    }
    StringGridWOR = Place<TStringGridView>(this, innerSheets[0], "StringGridWOR", 0, 0, 400, 300);
    StringGridWOR->SetAlign(alClient);
    StringGridFromTo =
        Place<TStringGridView>(this, innerSheets[2], "StringGridFromTo", 0, 0, 400, 300);
    StringGridFromTo->SetAlign(alClient);
    StringGridFrToRelativePaths =
        Place<TStringGridView>(this, innerSheets[3], "StringGridFrToRelativePaths", 0, 0, 400, 300);
    StringGridFrToRelativePaths->SetAlign(alClient);
    // The three workspace grids share PopupMenuWorkspace, not the table grid's popup.
    for (TStringGridView* view : {StringGridWOR, StringGridFromTo, StringGridFrToRelativePaths})
        view->SetPopupMenu(PopupMenuWorkspace);

    TabSheetComposoting = AddPage("TabSheetComposoting", "Compositing");
    ComboBoxDepth = combo(TabSheetComposoting, "ComboBoxDepth", 4, 4);
    ComboBoxCompositing = combo(TabSheetComposoting, "ComboBoxCompositing", 152, 4);
    ComboBoxHoleID = combo(TabSheetComposoting, "ComboBoxHoleID", 300, 4);
    // Not aligned; sits at y = 32 under the three combos.
    StringGridDepthFromTo =
        Place<TStringGridView>(this, TabSheetComposoting, "StringGridDepthFromTo", 0, 32, 600, 300);

    TabSheetBlockShredding = AddPage("TabSheetBlockShredding", "Block Shredding");
    StringGridBlockMap =
        Place<TStringGridView>(this, TabSheetBlockShredding, "StringGridBlockMap", 0, 0, 600, 300);
    // Takes the same default column width as the table grid.
    StringGridBlockMap->Grid()->SetDefaultColWidth(kGridColumnWidth);

    TabSheetStats = AddPage("TabSheetStats", "Stats");
    // Hidden and aligned to the top, so it only takes space when something makes it visible; the
    // grid below fills the rest.
    LabelStatsCoverage =
        Place<TLabel>(this, TabSheetStats, "LabelStatsCoverage", 0, 0, 400, kStatsNoteHeight);
    LabelStatsCoverage->SetAlign(alTop);
    LabelStatsCoverage->SetVisible(false);
    StringGridStats =
        Place<TStringGridView>(this, TabSheetStats, "StringGridStats", 0, 0, 400, 300);
    StringGridStats->SetAlign(alClient);
    StringGridStats->Grid()->Tag = -1;
    // Uses the table grid's font, and its cells are painted by StringGridStatsDrawCell, since
    // default drawing is off.
    StringGridStats->Grid()->SetFont(GridFont());
    StringGridStats->Grid()->DefaultDrawing = false;
    StringGridStats->SetPopupMenu(PopupMenuGrid);

    TabSheetDistinctValues = AddPage("TabSheetDistinctValues", "Distinct Values");
    // A 200-pixel left column with the All Columns -> button over a memo. The grid starts at x =
    // 200 and is client-aligned to fill the rest.
    auto* distinctBar =
        Place<TPanel>(this, TabSheetDistinctValues, "PanelDistinct", 0, 0, 200, 400);
    distinctBar->SetAlign(alLeft);
    distinctBar->SetBevelOuter(bvNone);
    ButtonDistinctAllCols =
        Place<TButton>(this, distinctBar, "ButtonDistinctAllCols", 4, 4, 100, 25);
    ButtonDistinctAllCols->SetCaption("All Columns ->");
    MemoDistinct = Place<TMemo>(this, distinctBar, "MemoDistinct", 0, 34, 200, 360);
    MemoDistinct->SetScrollBars(ssBoth);
    MemoDistinct->SetWordWrap(false);
    StringGridDistinct = Place<TStringGridView>(this, TabSheetDistinctValues, "StringGridDistinct",
                                                200, 0, 400, 300);
    StringGridDistinct->SetAlign(alClient);
    StringGridDistinct->Grid()->DefaultDrawing = false;
    StringGridDistinct->SetPopupMenu(PopupMenuGrid);
}

// Tool pages in tab order: TEM profile, LAS plots, formula settings, output tools, testing,
// update, multi XY, options, ranges, 3D, histogram, dates.
void TCSVMainForm::BuildToolPages() {
    auto combo = [this](TWinControl* parent, const std::string& name, int left, int top) {
        auto* c = Place<TComboBox>(this, parent, name, left, top, 140, 22);
        c->SetStyle(csDropDownList);
        return c;
    };
    BuildTEMProfilePage();

    // BuildLASPlotsPage inserts Formula Log using MainMenu1 and MapInfoMenu, so BuildMenus must
    // have run first.
    BuildLASPlotsPage();
    BuildFormulaSettingsPage();

    TabSheetOutputTools = AddPage("TabSheetOutputTools", "Output Tools");
    // A two-by-two block of combos: X1 and X2 on the first row, Y1 and Y2 on the second.
    ComboBoxPX1 = combo(TabSheetOutputTools, "ComboBoxPX1", 4, 4);
    ComboBoxPX2 = combo(TabSheetOutputTools, "ComboBoxPX2", 152, 4);
    ComboBoxPY1 = combo(TabSheetOutputTools, "ComboBoxPY1", 4, 32);
    ComboBoxPY2 = combo(TabSheetOutputTools, "ComboBoxPY2", 152, 32);

    TabSheetTESTING = AddPage("TabSheetTESTING", "TESTING");
    PageControl4 = Place<TPageControl>(this, TabSheetTESTING, "PageControl4", 0, 0, 600, 400);
    PageControl4->SetAlign(alClient);
    // The TESTING page's inner control gets a single sheet holding Memo1, whose double-click goes
    // to Memo1DblClick.
    TabSheet13 = new TTabSheet(this);
    TabSheet13->SetName("TabSheet13");
    TabSheet13->SetCaption("Memo");
    TabSheet13->SetPageControl(PageControl4);
    Memo1 = Place<TMemo>(this, TabSheet13, "Memo1", 0, 0, 600, 400);
    Memo1->SetAlign(alClient);

    TabSheetUdate = AddPage("TabSheetUdate", "Update");
    // The field combo goes on the first row and two where/operator pairs on the rows below.
    ComboBoxUPDField = combo(TabSheetUdate, "ComboBoxUPDField", 4, 4);
    ComboBoxUPDWhere1 = combo(TabSheetUdate, "ComboBoxUPDWhere1", 4, 32);
    ComboBoxUPDOperator1 = combo(TabSheetUdate, "ComboBoxUPDOperator1", 152, 32);
    ComboBoxUPDWhere2 = combo(TabSheetUdate, "ComboBoxUPDWhere2", 4, 60);
    ComboBoxUPDOperator2 = combo(TabSheetUdate, "ComboBoxUPDOperator2", 152, 60);

    BuildMultiXYPage();

    // Created empty here; BuildOptionsPage fills it once BuildToolPages returns.
    TabSheetOptions = AddPage("TabSheetOptions", "Options");

    TabSheetRanges = AddPage("TabSheetRanges", "Ranges");
    ComboBoxRangeField = combo(TabSheetRanges, "ComboBoxRangeField", 4, 4);

    TabSheet3D = AddPage("TabSheet3D", "3D");

    BuildHistogramPage();

    TabSheet1 = AddPage("TabSheet1", "Dates");
}

// Options are stacked down one panel: each check box takes 24 pixels and each labelled edit 44.
// The edit box sits 18 below top to leave room for its label. Tracing from 8, the last check box
// lands at 352, so top ends at 376, the group box goes at 384 and ends at 440, and Save Settings
// goes at 448.
void TCSVMainForm::BuildOptionsPage() {
    PanelOptions = Place<TPanel>(this, TabSheetOptions, "PanelOptions", 0, 0, 800, 600);
    PanelOptions->SetAlign(alClient);
    PanelOptions->SetBevelOuter(bvNone);
    int top = 8;
    constexpr int kCheckStep = 24;
    constexpr int kEditStep = 44;
    constexpr int kOptionWidth = 640;
    // Captures top by reference, so each call moves the next option down. Check boxes get tag 1
    // and edits tag 3, and each control's hint carries the dotted value name passed in.
    auto check = [&](TCheckBox*& target, const std::string& name, const std::string& caption,
                     const std::string& valueName, bool checked) {
        target = Place<TCheckBox>(this, PanelOptions, name, 8, top, kOptionWidth, 20);
        target->SetCaption(caption);
        target->SetHint(valueName);
        target->SetTag(1);
        target->SetChecked(checked);
        top += kCheckStep;
    };
    auto edit = [&](TLabeledEdit*& target, const std::string& name, const std::string& caption,
                    const std::string& valueName, const std::string& text) {
        target = Place<TLabeledEdit>(this, PanelOptions, name, 8, top + 18, 200, 22);
        target->EditLabel()->SetCaption(caption);
        target->SetHint(valueName);
        target->SetTag(3);
        target->SetText(text);
        top += kEditStep;
    };
    check(CheckBoxAutoXYPlot, "CheckBoxAutoXYPlot", "Auto lable fields and XY plot on startup",
          "Startup.Autoplot", true);
    edit(LabeledEditGridSampleNoDecPlaces, "LabeledEditGridSampleNoDecPlaces",
         "Grid sample No of decimal places:", "GridSample.NoDecimalPlaces", "2");
    check(CheckBoxAutoResizeCol, "CheckBoxAutoResizeCol", "Auto resize columns on file load",
          "Startup.AutoColumResize", true);
    check(CheckBoxOptSecondaryAxisDashLine, "CheckBoxOptSecondaryAxisDashLine",
          "Line Chart Secondary Axis - Dash Line", "LineChart.SecondaryAxisDashLine", true);
    edit(LabeledEditFixedWidth, "LabeledEditFixedWidth", "Save Fixed Width Format - Field Width",
         "FixedWidth.Width", "11");
    // Also read by the LAS page, which passes its state to PlotLasLogs as the rainbow option.
    check(CheckBoxCLUTRainBow, "CheckBoxCLUTRainBow", "Colour Lookup Table Rainbow",
          "ColourLookUp.Rainbow", false);
    check(CheckBoxLinkOpenFile, "CheckBoxLinkOpenFile",
          "Link opens file instead of locating in Explorer", "Link.OpenFile", false);
    edit(LabeledEditStatsStringWidth, "LabeledEditStatsStringWidth",
         "No of chars for string to number ", "Stats.StringWidth", "5");
    check(CheckBoxAutoCorrect_MI_Tab, "CheckBoxAutoCorrect_MI_Tab",
          "Automatically correct MapInfo TAB image reference on opening (corrects .tab when "
          "files have been renamed)",
          "Auto.Correct_MI_Tab", false);
    edit(LabeledEditExecProgram1, "LabeledEditExecProgram1", "Execute Program1", "ExecProgram.1",
         "");
    // The text hint shows in the empty edit, which starts with no text.
    LabeledEditExecProgram1->SetTextHint(
        "Select program to execute from the data grid right click menu");
    check(CheckBoxNoPromptsMIPoints, "CheckBoxNoPromptsMIPoints",
          "No Prompts on Save MI Points (all Columns)", "NoPrompts.SaveMIPointsAllCols", false);
    check(CheckBoxSplitByLines_append, "CheckBoxSplitByLines_append",
          "Split by Line - Append Files -for when the file is not sorted by the line field",
          "SplitByLine.AppendFiles", false);

    // Placed 8 below the last option. Its one check box is not built by check(), so it has no tag,
    // hint or value name.
    GroupBoxSessionSettings =
        Place<TGroupBox>(this, PanelOptions, "GroupBoxSessionSettings", 8, top + 8, 400, 56);
    GroupBoxSessionSettings->SetCaption("This session  only settings");
    CheckBoxSplitByLine_Max100Records = Place<TCheckBox>(
        this, GroupBoxSessionSettings, "CheckBoxSplitByLine_Max100Records", 8, 24, 380, 20);
    CheckBoxSplitByLine_Max100Records->SetCaption(
        "Split by line only save max 100 records each line");
    // At top + 72, which clears the group box's bottom edge at top + 64.
    ButtonSaveSettings =
        Place<TButton>(this, PanelOptions, "ButtonSaveSettings", 8, top + 72, 100, 25);
    ButtonSaveSettings->SetCaption("Save Settings");
}

// Must run after every page builder, since it hooks controls they create, such as
// RadioGroupMultiLine and StringGridItem. BuildForm calls it after EnableAlign.
void TCSVMainForm::WireEvents() {
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnCloseQuery = [this](TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnKeyDown = [this](TObject* s, std::uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnMouseWheel = [this](TObject* s, TShiftState sh, int d, TPoint p, bool& h) {
        FormMouseWheel(s, sh, d, p, h);
    };
    OnDropFiles = [this](TObject*, const std::vector<std::string>& files) { WMDropFiles(files); };

    // Binds a member function pointer into each item's OnClick; the closure copies both this and
    // the pointer.
    auto on = [this](TMenuItem* item, void (TCSVMainForm::*handler)(TObject*)) {
        item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    };
    on(Open1, &TCSVMainForm::Open1Click);
    on(SaveToFile1, &TCSVMainForm::SaveToFile1Click);
    on(Saveoverwritecurrentfile1, &TCSVMainForm::Saveoverwritecurrentfile1Click);
    // The Reload menu item and the Reload button share ButtonReloadClick.
    on(MenuReload, &TCSVMainForm::ButtonReloadClick);
    on(LoadClipboardMenu, &TCSVMainForm::LoadClipboardMenuClick);
    on(MenuLoadfiledirecttogrid, &TCSVMainForm::MenuLoadfiledirecttogridClick);
    on(CWDtoClipboard1, &TCSVMainForm::CWDtoClipboard1Click);
    on(FileNametoClipboard1, &TCSVMainForm::CWDtoClipboard1Click);
    on(NextFileinDirectorysameext1, &TCSVMainForm::NextFileinDirectorysameext1Click);
    on(PreviousFileinDirectorysameext1, &TCSVMainForm::NextFileinDirectorysameext1Click);
    on(Exit1, &TCSVMainForm::Exit1Click);
    on(MITabListAllNodes, &TCSVMainForm::MITabListAllNodesClick);
    // The three delimiter radio items share one handler; by the time it runs, AutoCheck has
    // already moved the checkmark.
    for (TMenuItem* item :
         {MenuLoadusingWhiteSpace, MenuLoadusingTabDelimitedValues, MenuLoadusingStrictComma})
        on(item, &TCSVMainForm::MenuLoadusingTabDelimitedValuesClick);
    // The two copy separator items share CopySeparatorClick as well.
    on(TabSeparatoronCopy1, &TCSVMainForm::CopySeparatorClick);
    on(CommaSeparatoronCopy1, &TCSVMainForm::CopySeparatorClick);
    on(MenuAllowEditing, &TCSVMainForm::MenuAllowEditingClick);
    on(MenuLoggingFileAutoReload, &TCSVMainForm::MenuLoggingFileAutoReloadClick);
    // The four tools items share ToolsClick and differ only in their tags 0 to 3.
    for (TMenuItem* item :
         {ExplorerWindow1, OpenFilewithAssociatedApplication1, CommandPrompt1, TextEditor1})
        on(item, &TCSVMainForm::ToolsClick);
    on(MenuCalculateStats, &TCSVMainForm::MenuCalculateStatsClick);
    on(redrawMap1, &TCSVMainForm::redrawMap1Click);
    on(MenuAbout, &TCSVMainForm::MenuAboutClick);

    for (TMenuItem* item : {CopySelection1, CopyColumns1, CopyRows1, CopyAll1})
        on(item, &TCSVMainForm::CopySelection1Click);
    on(SetasNullValue1, &TCSVMainForm::SetasNullValue1Click);
    // SetColourColumnDistinct1 is wired too, even though it is hidden.
    for (TMenuItem* item : {SetXcolumn1, SetYcolumn1, SetLinecolumn1, SetLinkcolumn1,
                            SetColourColumn1, SetColourColumnDistinct1, SetCommandColumn1})
        on(item, &TCSVMainForm::SetRoleColumnClick);
    on(ResizeAllColumns1, &TCSVMainForm::StringGridDblClick);
    on(Resizeallcolumnssameasthisone1, &TCSVMainForm::Resizeallcolumnssameasthisone1Click);
    on(SortAscending1, &TCSVMainForm::SortClick);
    on(SortDescending1, &TCSVMainForm::SortClick);
    on(SortAZ1, &TCSVMainForm::SortTextClick);
    on(SortZA1, &TCSVMainForm::SortTextClick);
    on(ListDistictValues1, &TCSVMainForm::ListDistictValues1Click);
    on(RemoveSequentialDuplicates1, &TCSVMainForm::RemoveSequentialDuplicates1Click);
    on(StriptoNumerictrim1, &TCSVMainForm::StriptoNumeric1Click);
    on(StriptoNumeric1, &TCSVMainForm::StriptoNumeric1Click);
    on(FilterbySelection1, &TCSVMainForm::FilterbySelection1Click);
    on(FilterbySelectionInverted1, &TCSVMainForm::FilterbySelection1Click);
    on(SplitFiletoDrivePathNameExt1, &TCSVMainForm::SplitFiletoDrivePathNameExt1Click);
    on(SavetoFilePopup1, &TCSVMainForm::SaveToFile1Click);
    on(PivotTable1, &TCSVMainForm::PivotTable1Click);
    on(ExecProgram11, &TCSVMainForm::ExecProgram11Click);
    for (TMenuItem* item : {DeleteColumns1, DeleteRows1, ClearSelection1})
        on(item, &TCSVMainForm::DeleteColumns1Click);

    // The same binding as on(), but for any control's OnClick.
    auto click = [this](TControl* control, void (TCSVMainForm::*handler)(TObject*)) {
        control->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    };
    click(ButtonReload, &TCSVMainForm::ButtonReloadClick);
    click(ButtonMapLabels, &TCSVMainForm::ButtonMapLabelsClick);
    click(ButtonWOR, &TCSVMainForm::ButtonWORClick);
    // RadioGroupMultiLine comes from BuildMultiXYPage, which BuildToolPages runs before this.
    click(RadioGroupMultiLine, &TCSVMainForm::RadioGroupMultiLineClick);
    for (TButton* button :
         {ButtonMemoLoadComma, ButtonMemoLoadTab, ButtonMemoLoadWhite, ButtonMemoLoadCustom})
        click(button, &TCSVMainForm::ButtonMemoLoadClick);
    click(ButtonDistinctAllCols, &TCSVMainForm::ButtonDistinctAllColsClick);
    // This button's handler takes no sender.
    ButtonSaveSettings->OnClick = [this](TObject*) { SaveOptionSettings(); };
    click(StatusBar1, &TCSVMainForm::StatusBarClick);
    StatusBar1->OnDblClick = [this](TObject* s) { StatusBarDblClick(s); };
    StatusBar1->OnDrawPanel = [this](TStatusBar* b, TStatusPanel* p, const TRect& r) {
        StatusBarDrawPanel(b, p, r);
    };
    Memo->OnDblClick = [this](TObject* s) { MemoDblClick(s); };
    Memo1->OnDblClick = [this](TObject* s) { Memo1DblClick(s); };
    // Both spin edits on the top bar share one change handler.
    CSpinEditLabels->OnChange = [this](TObject* s) { CSpinEditLabelsChange(s); };
    CSpinEditFirstData->OnChange = [this](TObject* s) { CSpinEditLabelsChange(s); };
    PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
    // Right-clicking the page tabs runs the grid's context popup handler.
    PageControl1->OnContextPopup = [this](TObject* s, TPoint p, bool& h) {
        StringGridContextPopup(s, p, h);
    };
    LabeledEditStatsStringWidth->OnKeyDown = [this](TObject* s, std::uint16_t& k, TShiftState sh) {
        LabeledEditStatsStringWidthKeyDown(s, k, sh);
    };
    // Only fires once Timer1 is enabled, since it is built disabled.
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };

    // The grids that draw, hint, zoom and pop up as the table grid does.
    for (TStringGridView* view : {StringGrid, StringGridItem, StringGridStats, StringGridDistinct,
                                  StringGridDepthFromTo, StringGridWOR, StringGridBlockMap}) {
        // Mouse move, context popup, double-click and Ctrl+wheel are set on each of the seven
        // grids, StringGridItem among them.
        TStringGrid* grid = view->Grid();
        grid->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
            StringGridMouseMove(s, sh, x, y);
        };
        grid->OnContextPopup = [this](TObject* s, TPoint p, bool& h) {
            StringGridContextPopup(s, p, h);
        };
        grid->OnDblClick = [this](TObject* s) { StringGridDblClick(s); };
        // Only Ctrl+wheel changes the grid's font size, and Handled takes StepFontSize's result. A
        // plain wheel leaves Handled as it came, so the grid scrolls.
        grid->OnMouseWheelDown = [this, view](TObject*, TShiftState sh, TPoint, bool& h) {
            if (sh.Contains(ssCtrl))
                h = StepFontSize(view, false);
        };
        grid->OnMouseWheelUp = [this, view](TObject*, TShiftState sh, TPoint, bool& h) {
            if (sh.Contains(ssCtrl))
                h = StepFontSize(view, true);
        };
    }
    // The table grid and the depth from-to grid share StringGridDrawCell; the Stats and Distinct
    // grids below have their own painters.
    for (TStringGridView* view : {StringGrid, StringGridDepthFromTo}) {
        view->Grid()->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
            StringGridDrawCell(s, c, r, rect, st);
        };
    }
    StringGridStats->Grid()->OnDrawCell = [this](TObject* s, int c, int r, TRect rect,
                                                 TGridDrawState st) {
        StringGridStatsDrawCell(s, c, r, rect, st);
    };
    StringGridDistinct->Grid()->OnDrawCell = [this](TObject* s, int c, int r, TRect rect,
                                                    TGridDrawState st) {
        StringGridDistinctDrawCell(s, c, r, rect, st);
    };
    // OnSelectCell fires on both the table grid and the Stats grid.
    for (TStringGridView* view : {StringGrid, StringGridStats}) {
        // The move has not happened yet when a cell is selected: the statistics wait for it.
        view->Grid()->OnSelectCell = [this](TObject*, int, int, bool&) {
            ScheduleSelectionStats();
        };
    }
    // A click shows the statistics at once, since by then the selection has moved.
    StringGrid->Grid()->OnClick = [this](TObject*) { ShowSelectionStats(); };
    // Grid edit tracking and the XY page's handlers are hooked last, after every other control is
    // wired.
    FollowGridEdits();
    WireXYPlotPage();
}

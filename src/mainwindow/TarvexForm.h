#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AFile.h"
#include "foundation_ui/ControlDragHelper.h"
#include "mainwindow_about/UpdateCheck.h"
#include "platform/core/MouseInput.h"
#include "platform/core/NameOrigin.h"
#include "platform/core/TRect.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TForm.h"

class GridDataDB;
class GridPanel;
class POLYGON;
class TabGrid;
class TBarSeries;
class TButton;
class TCanvas;
class TChart;
class TChartView;
class TCheckBox;
class TComboBox;
class TEdit;
class TFileListBox;
class TGroupBox;
class THorizBarSeries;
class TImage;
class TImageView;
class TLabel;
class TMainMenu;
class TMemo;
class TMultiProfileForm;
class TMenuItem;
class TPageControl;
class TPanel;
class TProgressBar;
class TSplitter;
class TStatusBar;
class TStatusPanel;
class TTabSheet;
class TTimer;
class VECTOR;

// The grid browser's main window: a folder of grids on the right, the selected grids side
// by side over the grid area, their histogram and colour bar floating above them, and the
// readout in the status bar. The table viewer opens further windows of this class (with the
// command line skipped) to show grids it names.
//
// The whole form is built in code by the constructor in the order the user reads it. The
// window's topics live in files of their own: TarvexForm.cpp (building and life),
// _Display (layout and drawing), _Charts (histogram and colour bar), _Readout (mouse,
// zoom, status bar, details), _Browser (file list, drops, recent files), _Options,
// _Overlays (overlays, tenements, digitising), _GridCommands, _PolygonOps, _Stations and
// _Profiles.
class TTarvexForm : public TForm {
  public:
    // The form's hint: it prefixes the saved window position.
    static constexpr const char* kFormHint = "Tarvex_MainForm";
    // The settings section of every value the window keeps.
    static constexpr const char* kSection = "Tarvex";
    // The right-hand panel never gets narrower than this, and grows to the widest file
    // name plus kFileNameMargin.
    static constexpr int kPanelRightMinWidth = 185;
    static constexpr int kFileNameMargin = 15;
    static constexpr int kSplitterWidth = 5;
    static constexpr int kStatusPanelCount = 13;
    // Status panels written by name.
    static constexpr int kPanelEast = 0;
    static constexpr int kPanelNorth = 1;
    static constexpr int kPanelValue = 2;
    static constexpr int kPanelProgress = 3;
    static constexpr int kPanelMessage = 4;
    static constexpr int kPanelAxisMin = 8;
    static constexpr int kPanelAxisMax = 9;
    static constexpr int kPanelPath = 11;
    static constexpr int kPanelTab = 12;
    // The progress bar leaves this much of its status panel free on the right.
    static constexpr int kProgressMargin = 15;
    static constexpr int kTimerInterval = 1000;
    // At most this many recent files are kept, each on Alt+1..Alt+9.
    static constexpr int kMaxRecentFiles = 9;
    // The recent-file items of the File menu carry this Tag; "Load Recent" of the Overlay
    // menu too (the Overlay menu's own recent item).
    static constexpr int kRecentItemTag = 1;
    // The file list's Tag while the program itself changes the selection.
    static constexpr int kListBusyTag = 1;
    // The file list's masks: grids, and grids with ER Mapper headers.
    static constexpr const char* kMaskGrids = "*.grd";
    static constexpr const char* kMaskWithErs = "*.grd;*.ers";
    // The settings values of the tenement files of "Zone 52", "Zone 53", "Zone 54" and
    // "Any Where".
    static constexpr std::array<const char*, 4> kTenementValues = {
        "Tenement.FileName.Zone52", "Tenement.FileName.Zone53", "Tenement.FileName.Zone54",
        "Tenement.FileName.Z_X"};

    // The main window: reads the command line.
    explicit TTarvexForm(TComponent* Owner);
    // A window of the table viewer: skipCommandLine set, the caller then opens its file.
    TTarvexForm(TComponent* Owner, bool skipCommandLine);
    ~TTarvexForm() override;

    // Menu bar.
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Open1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TMenuItem* SaveHistogramsAsText1 = nullptr;
    TMenuItem* SaveHistogramImages1 = nullptr;
    TMenuItem* SaveImages1 = nullptr;
    TMenuItem* SaveGrid1 = nullptr;
    TMenuItem* SaveGridsAsXYZ1 = nullptr;
    TMenuItem* MenuViewDirectory = nullptr;
    TMenuItem* ViewDetails1 = nullptr;
    TMenuItem* Zoom1 = nullptr;
    TMenuItem* ZoomOut1 = nullptr;
    TMenuItem* ZoomIn1 = nullptr;
    TMenuItem* ZoomExtents1 = nullptr;
    TMenuItem* ViewHistogram1 = nullptr;
    TMenuItem* ViewColourBar1 = nullptr;
    TMenuItem* MenuPrior = nullptr;
    TMenuItem* MenuNext = nullptr;
    TMenuItem* Difference1 = nullptr;
    TMenuItem* Ternary1 = nullptr;
    TMenuItem* Tenement1 = nullptr;
    TMenuItem* ShowTenement1 = nullptr;
    TMenuItem* Zone521 = nullptr;
    TMenuItem* Zone531 = nullptr;
    TMenuItem* Zone541 = nullptr;
    TMenuItem* AnyWhere1 = nullptr;
    TMenuItem* SelectFile1 = nullptr;
    TMenuItem* IncludeERS1 = nullptr;
    TMenuItem* Tools1 = nullptr;
    TMenuItem* SeparateGridByGridValues1 = nullptr;
    TMenuItem* ShiftGridOrigin1 = nullptr;
    TMenuItem* TrimLeftRightCells1 = nullptr;
    TMenuItem* DisableDisplay1 = nullptr;
    TMenuItem* GridProfile1 = nullptr;
    TMenuItem* DrawProfile1 = nullptr;
    TMenuItem* SaveProfiles1 = nullptr;
    TMenuItem* Overlay1 = nullptr;
    TMenuItem* Load1 = nullptr;
    TMenuItem* LoadRecent1 = nullptr;
    TMenuItem* LoadInColvane1 = nullptr;
    TMenuItem* Clear1 = nullptr;
    TMenuItem* Clip1 = nullptr;
    TMenuItem* ClipInside1 = nullptr;
    TMenuItem* GridByPolyattribute1 = nullptr;
    TMenuItem* UseAutoClipNames1 = nullptr;
    TMenuItem* MakeStationFiles1 = nullptr;
    TMenuItem* SplitGridbyPolyAtrhibuteindex1 = nullptr;
    TMenuItem* OverlayConIfExists1 = nullptr;
    TMenuItem* OverlayIpdIfExists1 = nullptr;
    TMenuItem* DigitizePolygon1 = nullptr;
    TMenuItem* MenuStartDigitize = nullptr;
    TMenuItem* MenuEndDigitize = nullptr;
    TMenuItem* MenuSaveDigitize = nullptr;
    TMenuItem* MenuClearDigitize = nullptr;
    TMenuItem* MenuUndoLastPoint = nullptr;
    TMenuItem* MenuAbout = nullptr;

    // Right-hand side: display options and filter above the pages.
    TPanel* PanelRight = nullptr;
    TSplitter* Splitter1 = nullptr;
    TPanel* PanelRightTop = nullptr;
    TCheckBox* CheckBoxHistogram = nullptr;
    TCheckBox* CheckBoxInverseColour = nullptr;
    TCheckBox* CheckBoxGreyScale = nullptr;
    TCheckBox* CheckBoxUseSetLimits = nullptr;
    TCheckBox* CheckBoxOneColumn = nullptr;
    TCheckBox* CheckBoxOneRow = nullptr;
    TComboBox* ComboBoxLUT = nullptr;
    TEdit* EditHistogramName = nullptr;
    TButton* ButtonLoadHistogramFile = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TComboBox* ComboBoxFilter = nullptr;
    TButton* Button1 = nullptr;
    TButton* ButtonCWD_toClipboard = nullptr;
    TButton* ButtonToggleCon = nullptr;
    TButton* ButtonToggleIpd = nullptr;
    // The sun dial and its readings, under the overlay buttons.
    TImageView* SunDial = nullptr;
    TLabel* LabelAzimuth = nullptr;
    TLabel* LabelInclination = nullptr;
    static constexpr int kSunDialSize = 64;
    static constexpr int kSunDialGap = 8;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheetFiles = nullptr;
    TTabSheet* TabSheetOptions = nullptr;
    TFileListBox* FileListBox1 = nullptr;
    TPanel* PanelOptions = nullptr;
    TButton* ButtonSaveOptions = nullptr;
    TButton* ButtonSaveOptionsAndClose = nullptr;
    TCheckBox* CheckBoxStartupOneColumn = nullptr;
    TCheckBox* CheckBoxStartupShowAllGrids = nullptr;
    TCheckBox* CheckBoxSaveReloadPosition = nullptr;
    TCheckBox* CheckBoxIPAutoLoad = nullptr;
    TLabel* LabelTrimMargin = nullptr;
    TEdit* EditTrimMargin = nullptr;

    // The grid area: the grid panels, with the charts and the details memo above them.
    TPanel* PanelGridArea = nullptr;
    TPanel* Panel1 = nullptr;
    TChartView* Chart1 = nullptr;
    TChartView* Chart2 = nullptr;
    TBarSeries* Series1 = nullptr;
    THorizBarSeries* Series2 = nullptr;
    TMemo* DetailsMemo = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
    TTimer* Timer1 = nullptr;

    // The dialogs' settings; each dialog runs through Ui().
    FileDialogOptions OpenDialog1;
    FileDialogOptions SaveDialogGrid;
    FileDialogOptions SaveDialogTab;
    FileDialogOptions OpenDialogHistogram;

    // Shared state of the window's topics.
    std::string OverlayFileName;
    std::unique_ptr<TabGrid> OverlayTable;
    std::array<std::string, 4> TenementFiles;
    std::unique_ptr<POLYGON> DigitisedPolygon;
    std::unique_ptr<VECTOR> ProfileLine;
    TMultiProfileForm* ProfileWindow = nullptr;  // owned by this form as its component
    // The file the last OpenGridFile opened.
    AFile CurrentFile;
    bool ApplyOptions = false;
    bool Closing = false;
    bool LinkedCursors = false;
    bool ForceEqualise = false;
    bool Panning = false;
    // Set while a resize displays the grids: zoomed pictures keep their scale and centre.
    bool KeepPlacedViews = false;
    TPoint PanStart;
    TPoint ZoomBoxStart;
    float HistMin = 0.0f;
    float HistMax = 0.0f;
    ControlDragHelper HistogramDragger;
    ControlDragHelper ColourBarDragger;
    double RangeStart = 0.0;
    double RangeEnd = 0.0;
    bool ChartScrolled = false;
    // The last press on the histogram landed on its title: its release is the title's click,
    // which opens the range dialog, and no range gesture.
    bool TitlePressed = false;

    // Life of the window.
    void InitForm(bool skipCommandLine);
    void OpenGridFile(const std::string& path);
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    // Once, when the window is first on screen: the start-up display and automatic clip.
    void FormFirstShown();
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FreeGridPanels();
    void Exit1Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void MenuAboutClick(TObject* Sender);

    // Display.
    void ShowSelectedGrids(bool reRender);
    // Reads and draws `path` into the panel's grid (a new grid for a panel without one).
    // Reads and draws the grid at `path` into `panel` at the size a cell of `cellWidth` x
    // `cellHeight` shows it.
    TImage* LoadGridImage(const std::string& path, GridPanel* panel, int cellWidth, int cellHeight);
    void ReloadSelectedGrids();
    GridPanel* GetItemPanel(int index) const;
    TImage* GetPanelImage(const GridPanel* panel) const;
    GridDataDB* GetImageGrid(const TImage* image) const;
    std::string GetSelectedLut() const;
    void CheckBoxOneColumnClick(TObject* Sender);
    void CheckBoxHistogramClick(TObject* Sender);
    void CheckBoxInverseColourClick(TObject* Sender);
    void CheckBoxGreyScaleClick(TObject* Sender);
    void ComboBoxLUTChange(TObject* Sender);
    // A grid on screen: the list's items whose panel is visible and holds a grid, in list
    // order (the order the mouse handlers visit them in).
    struct DisplayedGrid {
        int item = -1;
        GridPanel* panel = nullptr;
        TImage* image = nullptr;
        GridDataDB* grid = nullptr;
    };
    std::vector<DisplayedGrid> DisplayedGrids() const;
    // Called after each grid was read and drawn (tests and the benchmark count draws).
    std::function<void(GridDataDB& grid)> OnGridDrawn;

    // Charts.
    void BuildCharts();
    void ViewHistogram1Click(TObject* Sender);
    void ViewColourBar1Click(TObject* Sender);
    void CheckBoxUseSetLimitsClick(TObject* Sender);
    void Chart1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Chart1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Chart1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Chart1Scroll(TObject* Sender);
    void Chart1AfterDraw(TChart* Sender, TCanvas& Canvas);
    void Chart1ClickTitle(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Chart2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Chart2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Chart2MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ButtonLoadHistogramFileClick(TObject* Sender);
    void DumpPseudoColourTable();

    // Readout, zoom and details.
    void ImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ZoomImages(double factor, bool place, int left, int top);
    void ZoomIn1Click(TObject* Sender);
    void ZoomOut1Click(TObject* Sender);
    void ZoomExtents1Click(TObject* Sender);
    // The readout read again where it last read, after the picture there changed under a
    // mouse that did not move (a display, a clip, a zoom); emptied to its starting texts
    // when the grid it named is no longer shown.
    void RefreshReadout();
    // East, North and Value back at their starting texts: the readout names no place.
    void ClearReadoutPanels();
    // The text a status panel starts with.
    static std::string StatusPanelStartText(int index);
    void FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos,
                        bool& Handled);
    void StatusBar1DrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect);
    void ViewDetails1Click(TObject* Sender);
    void DetailsMemoDblClick(TObject* Sender);
    void ToggleDetailsMemo();

    // Browser, drops and recent files.
    void Button1Click(TObject* Sender);
    void ComboBoxFilterChange(TObject* Sender);
    void ComboBoxFilterKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void GroupBox1DblClick(TObject* Sender);
    void IncludeERS1Click(TObject* Sender);
    void FileListBox1Change(TObject* Sender);
    void FileListBox1Click(TObject* Sender);
    void FileListBox1DblClick(TObject* Sender);
    void FileListBox1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y);
    void FileListBox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void MenuPriorClick(TObject* Sender);
    void MenuNextClick(TObject* Sender);
    void Open1Click(TObject* Sender);
    void MenuViewDirectoryClick(TObject* Sender);
    void ButtonCWD_toClipboardClick(TObject* Sender);
    void WMDropFiles(TObject* Sender, const std::vector<std::string>& Files);
    void DropFiles(const std::vector<std::string>& paths);
    std::string UpdateRecentFiles();
    void BuildRecentFilesMenu();
    void ClearRecentFilesMenu();
    void RecentFileClick(TObject* Sender);

    // Options.
    // Places the options page's controls across the page's width.
    void LayoutOptionsPage();
    void ButtonSaveOptionsClick(TObject* Sender);
    bool IsAutoLoadIP() const;
    bool IsAutoRunIPClip() const;

    // Overlays.
    void SetOverlayFile(const std::string& path);
    // Status panel kPanelTab names the overlay in use (its file name), else kNoOverlayText.
    void ShowOverlayName();
    static constexpr const char* kNoOverlayText = "TAB:";
    TabGrid* LoadOverlayTable();
    void LoadRecent1Click(TObject* Sender);
    void MenuOverlayLoadClick(TObject* Sender);
    void MenuOverlayClearClick(TObject* Sender);
    void LoadinColvaneMenuClick(TObject* Sender);
    void MenuOverlayconifexistsClick(TObject* Sender);
    void MenuOverlayoutifexistsClick(TObject* Sender);
    void ButtonOverlayConToggleClick(TObject* Sender);
    void ButtonOvelayIpdToggleClick(TObject* Sender);
    void MenuTenementShowHideClick(TObject* Sender);
    void SelectFileTenementClick(TObject* Sender);
    // The open dialog on its overlay filter; the file chosen, or "".
    std::string AskOverlayFile();
    // False, after its message, without an overlay name or without a file at it.
    bool CheckOverlay(const char* missingMessage);

    // Digitising.
    void MenuStartDigitizeClick(TObject* Sender);
    void MenuStopDigitizeClick(TObject* Sender);
    void MenuSaveDigitizeClick(TObject* Sender);
    void MenuClearDigitizeClick(TObject* Sender);
    void MenuUndoLastPointClick(TObject* Sender);
    void SetDigitiseMenus(bool start, bool end, bool save, bool clear, bool undo);
    // A release on `image` while digitising: the pixel's point joins the outline.
    void DigitiseMouseUp(TImage* image, int X, int Y);
    // The projection list's name of the first selected grid that declares its projection, ""
    // when none does: the chooser of the polygon save opens on it.
    std::string SelectedGridProjection() const;

    // Polygon operations.
    void Clip1Click(TObject* Sender);
    void GridByPolyattribute1Click(TObject* Sender);
    void SplitGridbyPolyAtrhibuteindex1Click(TObject* Sender);
    void SeparateGridByGridValues1Click(TObject* Sender);
    int AskAttributeIndex();
    // The unattended IP run: clips once shown and closes the window a second later.
    void RunAutomaticClip();

    // Sun dial.
    void BuildSunDial(TWinControl* parent, int left, int top);
    void DrawSunDial();
    // A click at (x, y) on the dial: shows the azimuth and inclination and makes every
    // selected grid's sun-angle companion; redisplays when one was made.
    void SunDialClick(int x, int y);

    // Station files.
    void MakeStationFiles1Click(TObject* Sender);

    // Profiles.
    void MenuDrawProfileClick(TObject* Sender);
    void UpdateProfiles();
    // The profile window's charts made again from the grids shown now, when the window is
    // open and a line is drawn: a grid gone or redrawn takes its chart along.
    void ChartProfiles();
    void MenuSaveProfilesClick(TObject* Sender);
    void ProfileMouseDown(TImage* image, int X, int Y);
    void ProfileMouseUp(TImage* image, int X, int Y);
    // The visible panels holding grids in Panel1's control order, with their items.
    std::vector<DisplayedGrid> ProfiledGrids() const;
    // One message listing the files that could not be written; nothing when none.
    void ReportUnwritten(const std::vector<std::string>& paths);
    // The files a save wrote, in the status bar's message panel; nothing when none.
    void ReportWritten(const std::vector<std::string>& paths);

    // The update check of the About caption (tests wait for it).
    const UpdateCheck& VersionCheck() const { return m_updateCheck; }

    // Grid commands.
    void SaveHistogram1Click(TObject* Sender);
    void SaveHistogramImage1Click(TObject* Sender);
    void Save1Click(TObject* Sender);
    void MenuSaveGridClick(TObject* Sender);
    void SaveGridsasXYZ1Click(TObject* Sender);
    void MenuDifferenceClick(TObject* Sender);
    void MenuTernaryClick(TObject* Sender);
    void ShiftGridOrigin1Click(TObject* Sender);
    void MenuTrimLeftRightCells1Click(TObject* Sender);
    // The selected items whose panels hold a grid, in list order (shown or not).
    std::vector<DisplayedGrid> SelectedGrids() const;
    // The world point of picture pixel (x, y) of `grid`; false outside the picture.
    static bool PixelPoint(GridDataDB& grid, int x, int y, double& east, double& north);
    // The first selected item, or -1.
    int FirstSelectedItem() const;
    // Reads the folder into the list again, selects the items of these texts that are there
    // and shows them.
    void RereadList(const std::vector<std::string>& select);
    // Reads the folder into the list again (for files written there since, or under a new
    // `mask` when one is given), keeping each item's selection and panel, the focus, and the
    // items that show a picture of no file.
    void RefreshFileList(const std::string& mask = {});
    // Saves `grid` and reports a write that failed; a refusal the grid announced itself is
    // not reported again. `origin` says whose name `name` is (see NameOrigin).
    bool SaveGridReported(GridDataDB& grid, const std::string& name, bool check, bool force,
                          NameOrigin origin = NameOrigin::User);
    // True when no file is at `path` (a link counts, to nothing too), or the user lets
    // `question` overwrite it.
    bool ConfirmOverwrite(const std::string& question, const std::string& path);
    void SetStatusMessage(const std::string& text);
    // "Output Completed" in the message panel when every output tried was written and
    // `written` of them were; else the panel is emptied.
    void ReportOutputs(int written, bool allWritten);
    static constexpr const char* kOutputCompleted = "Output Completed";

  private:
    // The window whose position the settings keep: the application's main window.
    TForm* MainWindow();
    std::string CommandLineArgument();
    void OpenCommandLine();
    // Loads the recent overlay, applies filter `filterIndex` and selects every file.
    void SelectAllForStartup(int filterIndex);
    // Widens the mask so that a grid the list hides shows; its index, or -1.
    int ShowHiddenFile(const std::string& fileName, const std::string& ext);
    void BuildForm();
    void BuildMenu();
    void BuildRightPanel();
    void BuildOptionsPage();
    void BuildGridArea();
    void BuildStatusBar();
    // Widths for every panel's widest text; the message panel takes what is left.
    void LayoutStatusPanels();
    void BindDraggers();
    // Deletes every grid panel, grid first.
    void FreePanels();
    // Draws the overlays on `grid` in their order: the tenements shown, the overlay table,
    // the digitised polygon, the .con and the .ipd file.
    void DrawOverlays(GridDataDB& grid);
    // The tenement table of the zone chosen, while tenements are shown; else "".
    std::string ShownTenementFile() const;
    // The panel's picture from its clean copy with every overlay and, while the profile
    // window is open, the grid's profile line over them; nothing when the picture carries
    // them already.
    void DressPicture(GridPanel& panel);
    // What DressPicture draws over `grid`'s clean picture now, as one text.
    std::string PictureDressing(const GridDataDB& grid) const;
    // Fills the charts from `grid` (its histogram's colour settings first).
    void FillCharts(GridDataDB& grid);
    // The display options of the controls carried to `grid` before it is read.
    void ApplyDisplayOptions(GridDataDB& grid);
    // Reads the list again when a selected file is gone from the folder, and names each
    // such file in a message.
    void DropVanishedFiles();
    // Sizes the right-hand panel to the list's widest file name (never below its minimum);
    // with `widenOnly` a panel the user made wider keeps its width.
    void FitRightPanelToNames(bool widenOnly);
    // After the list was read again: the right-hand panel widens to the names, and the path
    // panel stops naming a file the list no longer holds.
    void ListReadAgain();
    // Deletes the panels no list item holds any more (after the list was read again).
    void FreeOrphanPanels();
    // Moves the focus (and its selection) `step` items on, wrapping at the ends.
    void StepFocusedItem(int step);

    // A colour file offered by ComboBoxLUT: the object of its item.
    struct LutEntry : TObject {
        AFile File;
    };
    std::vector<std::unique_ptr<LutEntry>> m_lutEntries;
    // The file OverlayTable was read from.
    std::string m_overlayTableName;
    // The full path of the file the path panel names, or "".
    std::string m_pathPanelFile;
    // Where the readout last read: the grid, its file, and the mouse's point in the grid's
    // panel (the picture may move or be redrawn under it). No grid before the first reading.
    const GridDataDB* m_readoutGrid = nullptr;
    std::string m_readoutPath;
    TPoint m_readoutPoint{};
    UpdateCheck m_updateCheck;
    bool m_shownOnce = false;
};

// The program's main window, once made.
extern TTarvexForm* TarvexForm;

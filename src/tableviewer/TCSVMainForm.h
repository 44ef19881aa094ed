#pragma once

#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ChartHelpers.h"
#include "foundation/MinMax.h"
#include "foundation/RowRange.h"
#include "foundation_ui/ControlDragHelper.h"
#include "mapinfo/VEC.h"
#include "platform/core/NameOrigin.h"
#include "platform/core/Status.h"
#include "platform/core/TRect.h"
#include "platform/core/TStringList.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TMenu.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/XYChart.h"
#include "tableviewer/tools/GridTake.h"
#include "tableviewer/tools/ProfileHitIndex.h"
#include "tableviewer/tools/TEM_PlotHelper.h"

class FileGrid;
class POLYGON;
class PrivateFolder;
class TButton;
class TCanvas;
class TCSpinEdit;
class TChart;
class TChartAxis;
class TChartSeries;
class TChartView;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class THorizBarSeries;
class TImage;
class TImageView;
class TLabel;
class TLabeledEdit;
class TListBox;
class TMemo;
class TOpenDialog;
class TPageControl;
class TPanel;
class TRadioGroup;
class TSaveDialog;
class TScrollBox;
class TStatusBar;
class TStatusPanel;
class TStringGridView;
class TTabSheet;
class TTimer;
class TTrackBar;
class TUpDown;
class TabGrid;
class TFormXYPlot;
struct LinePlotOptions;
struct XYPlotOptions;
struct SplitByLineOptions;
struct TemProfileOptions;
class TDateTimePicker;
class TMonthCalendar;

// The table viewer: one delimited, LAS, GDF, TEM or MapInfo file shown as a table, with the
// columns playing the roles of X, Y, line, link, colour and command, the map of a MapInfo
// table, the file's text, selection statistics and distinct values. Several viewers may be
// open at once, each with its own table; options and recent files live in the settings
// section "Colvane", which all viewers share.
//
// The form is built in code (TCSVMainForm_Layout.cpp); its components are public members so
// that the pages of later tools and the tests reach them by their names.
class TCSVMainForm : public TForm {
  public:
    // The settings section of the viewer's options, recent files and formula text.
    static constexpr const char* kSection = "Colvane";
    // A file above this many bytes is only loaded after the user agrees.
    static constexpr std::int64_t kLargeFileBytes = 50000000;
    // Above this many bytes only the first lines go into the table, the rest straight into
    // the grid.
    static constexpr std::int64_t kDirectLoadBytes = 120000000;
    // A caption shorter than this is the design caption and gets the version appended.
    static constexpr int kShortCaption = 12;
    // "Colvane: " and the four-part version: how every caption the viewer makes begins.
    static std::string VersionCaption();
    // The background of a selected cell in every grid of the viewer.
    static constexpr TColor kSelectedColour = 0xC56A31;

    // The command line (or `argument` in its place when not empty) is handled.
    TCSVMainForm(TComponent* owner, const std::string& argument);
    // `useCommandLine` false opens an empty viewer whatever the process was given.
    TCSVMainForm(TComponent* owner, bool useCommandLine);
    // The process's own command line.
    explicit TCSVMainForm(TComponent* owner);
    ~TCSVMainForm() override;

    // --- Members -------------------------------------------------------------------------------
    TPoint GridMousePoint;
    // Screen coordinates: the context request also comes through the page control.
    TPoint PopupPoint;
    TPoint WorkspaceMousePoint;
    std::string CurrentFile;
    bool RedrawMapOnResize = false;
    std::string CopySeparator = "\t";
    int RecordRow = -1;
    std::vector<int> PlottedRows;
    int EditedItemRow = 0;
    bool RecordShownByClick = false;
    TImage* MapImage = nullptr;   // owned by MapImageView
    TImage* MapMarker = nullptr;  // owned by MapMarkerView
    std::unique_ptr<TabGrid> Table;
    ControlDragHelper MapDragger;
    ControlDragHelper SketchDrag;
    ControlDragHelper MeshDraggerXY;
    ControlDragHelper MeshDraggerXZ;
    ControlDragHelper MeshDraggerYZ;
    VEC SketchLine;
    VEC SketchBox;
    std::vector<std::unique_ptr<POLYGON>> SketchPolygons;
    TForm* XYPlotWindow = nullptr;
    int XYWindowChartTag = -1;
    int MultiXYItemRow = 0;
    std::string XYWindowIniFile;
    int CommandColumn = -1;
    // The grid holds the whole file, loaded direct, while the table (and so its statistics)
    // holds only the first lines.
    bool StatsCoverFirstRowsOnly = false;
    TMenuItem* FirstRecentItem = nullptr;
    TChart* ActiveChart = nullptr;
    std::unique_ptr<TStringList> DistinctValues;
    int DistinctColumn = -1;
    MinMax TEMRange;

    // Role colours, worked out once from their base colours (ColourWithLuminance).
    TColor ColourX = 0;
    TColor ColourY = 0;
    TColor ColourLine = 0;
    TColor ColourLink = 0;
    TColor ColourColourBy = 0;
    TColor ColourCommand = 0;
    TColor ColourLabelRow = 0;

    // --- Components ----------------------------------------------------------------------------
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* FileMenu = nullptr;
    TMenuItem* Open1 = nullptr;
    TMenuItem* SaveToFile1 = nullptr;
    TMenuItem* Saveoverwritecurrentfile1 = nullptr;
    TMenuItem* MenuReload = nullptr;
    TMenuItem* LoadClipboardMenu = nullptr;
    TMenuItem* MenuLoadfiledirecttogrid = nullptr;
    TMenuItem* CWDtoClipboard1 = nullptr;
    TMenuItem* FileNametoClipboard1 = nullptr;
    TMenuItem* NextFileinDirectorysameext1 = nullptr;
    TMenuItem* PreviousFileinDirectorysameext1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TMenuItem* RecentFileMenu = nullptr;
    TMenuItem* OptionsMenu = nullptr;
    TMenuItem* MITabListAllNodes = nullptr;
    TMenuItem* MenuLoadHeaderOnly = nullptr;
    TMenuItem* MenuLoadusingWhiteSpace = nullptr;
    TMenuItem* MenuLoadusingTabDelimitedValues = nullptr;
    TMenuItem* MenuLoadusingStrictComma = nullptr;
    TMenuItem* MenuAutoPlotOnLoad = nullptr;
    TMenuItem* MenuAutoUpdateXYPlot = nullptr;
    TMenuItem* TabSeparatoronCopy1 = nullptr;
    TMenuItem* CommaSeparatoronCopy1 = nullptr;
    TMenuItem* ExcludeHeadersonCopy1 = nullptr;
    TMenuItem* LabelMap1 = nullptr;
    TMenuItem* MenuAllowEditing = nullptr;
    TMenuItem* MenuLoggingFileAutoReload = nullptr;
    TMenuItem* ToolsMenu = nullptr;
    TMenuItem* NumericalSort1 = nullptr;
    TMenuItem* ExplorerWindow1 = nullptr;
    TMenuItem* OpenFilewithAssociatedApplication1 = nullptr;
    TMenuItem* CommandPrompt1 = nullptr;
    TMenuItem* TextEditor1 = nullptr;
    TMenuItem* MenuCalculateStats = nullptr;
    TMenuItem* DFNtools1 = nullptr;
    TMenuItem* MapInfoMenu = nullptr;
    TMenuItem* redrawMap1 = nullptr;
    TMenuItem* MenuAbout = nullptr;

    TPopupMenu* PopupMenuGrid = nullptr;
    TMenuItem* CopySelection1 = nullptr;
    TMenuItem* CopyColumns1 = nullptr;
    TMenuItem* CopyRows1 = nullptr;
    TMenuItem* CopyAll1 = nullptr;
    TMenuItem* SetasNullValue1 = nullptr;
    TMenuItem* SetXcolumn1 = nullptr;
    TMenuItem* SetYcolumn1 = nullptr;
    TMenuItem* SetLinecolumn1 = nullptr;
    TMenuItem* SetLinkcolumn1 = nullptr;
    TMenuItem* SetColourColumn1 = nullptr;
    TMenuItem* SetColourColumnDistinct1 = nullptr;
    TMenuItem* SetCommandColumn1 = nullptr;
    TMenuItem* ResizeAllColumns1 = nullptr;
    TMenuItem* Resizeallcolumnssameasthisone1 = nullptr;
    TMenuItem* SortAscending1 = nullptr;
    TMenuItem* SortDescending1 = nullptr;
    TMenuItem* SortAZ1 = nullptr;
    TMenuItem* SortZA1 = nullptr;
    TMenuItem* ListDistictValues1 = nullptr;
    TMenuItem* RemoveSequentialDuplicates1 = nullptr;
    TMenuItem* StriptoNumerictrim1 = nullptr;
    TMenuItem* StriptoNumeric1 = nullptr;
    TMenuItem* FilterbySelection1 = nullptr;
    TMenuItem* FilterbySelectionInverted1 = nullptr;
    TMenuItem* SplitFiletoDrivePathNameExt1 = nullptr;
    TMenuItem* SavetoFilePopup1 = nullptr;
    TMenuItem* PivotTable1 = nullptr;
    TMenuItem* ExecProgram11 = nullptr;
    TMenuItem* DeleteColumns1 = nullptr;
    TMenuItem* DeleteRows1 = nullptr;
    TMenuItem* ClearSelection1 = nullptr;
    TPopupMenu* PopupMenuWorkspace = nullptr;

    TPanel* PanelTop = nullptr;
    TButton* ButtonReload = nullptr;
    TButton* ButtonMapLabels = nullptr;
    TCSpinEdit* CSpinEditLabels = nullptr;
    TCSpinEdit* CSpinEditFirstData = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TPageControl* PageControl1 = nullptr;

    TTabSheet* TabSheetCSVData = nullptr;
    TStringGridView* StringGrid = nullptr;

    TTabSheet* TabSheetXYPlot = nullptr;
    TComboBox* ComboBoxX = nullptr;
    TComboBox* ComboBoxY = nullptr;
    TComboBox* ComboBoxLine = nullptr;
    TComboBox* ComboBoxLinkCol = nullptr;
    TComboBox* ComboBoxColourBy = nullptr;
    TCheckBox* CheckBoxColByDistinct = nullptr;
    TComboBox* ComboBoxFilter = nullptr;
    TComboBox* ComboBoxSymbolStyle = nullptr;
    TCheckBox* CheckBoxInvertY = nullptr;
    TButton* ButtonGo = nullptr;
    TChartView* Chart1 = nullptr;
    TChartSeries* Series1 = nullptr;
    TStringGridView* StringGridItem = nullptr;

    TTabSheet* TabSheetLinePlot = nullptr;
    TComboBox* ComboBoxX2 = nullptr;
    TListBox* ListBoxY = nullptr;
    TListBox* ListBoxYSecondAxis = nullptr;
    TComboBox* ComboBoxFilterLinePlot = nullptr;
    TRadioGroup* RadioGroupMultiLine = nullptr;

    TTabSheet* TabSheetMap = nullptr;
    TPanel* PanelMap = nullptr;
    TImageView* MapImageView = nullptr;
    TImageView* MapMarkerView = nullptr;

    TTabSheet* TabSheetText = nullptr;
    TMemo* Memo = nullptr;
    TButton* ButtonMemoLoadComma = nullptr;
    TButton* ButtonMemoLoadTab = nullptr;
    TButton* ButtonMemoLoadWhite = nullptr;
    TButton* ButtonMemoLoadCustom = nullptr;
    TEdit* EditMemoLoadChar = nullptr;

    TTabSheet* TabSheetWorkspace = nullptr;
    TPageControl* PageControl2 = nullptr;
    TStringGridView* StringGridWOR = nullptr;
    TStringGridView* StringGridFromTo = nullptr;
    TStringGridView* StringGridFrToRelativePaths = nullptr;
    TButton* ButtonWOR = nullptr;

    TTabSheet* TabSheetComposoting = nullptr;
    TComboBox* ComboBoxDepth = nullptr;
    TComboBox* ComboBoxCompositing = nullptr;
    TComboBox* ComboBoxHoleID = nullptr;
    TStringGridView* StringGridDepthFromTo = nullptr;

    TTabSheet* TabSheetBlockShredding = nullptr;
    TStringGridView* StringGridBlockMap = nullptr;

    TTabSheet* TabSheetStats = nullptr;
    TStringGridView* StringGridStats = nullptr;
    TLabel* LabelStatsCoverage = nullptr;  // shown when the statistics cover only some rows

    TTabSheet* TabSheetDistinctValues = nullptr;
    TStringGridView* StringGridDistinct = nullptr;
    TMemo* MemoDistinct = nullptr;
    TButton* ButtonDistinctAllCols = nullptr;

    TTabSheet* TabSheetTEM = nullptr;
    TComboBox* ComboBoxComp = nullptr;
    TListBox* ListBoxTEM = nullptr;

    TTabSheet* TabSheetLASPlots = nullptr;
    TListBox* ListBoxLASLogs = nullptr;
    TComboBox* ComboBoxLASY = nullptr;

    TTabSheet* TabSheeteU3O8 = nullptr;
    TComboBox* ComboBoxGammaCPS = nullptr;

    TTabSheet* TabSheetOutputTools = nullptr;
    TComboBox* ComboBoxPX1 = nullptr;
    TComboBox* ComboBoxPX2 = nullptr;
    TComboBox* ComboBoxPY1 = nullptr;
    TComboBox* ComboBoxPY2 = nullptr;

    TTabSheet* TabSheetTESTING = nullptr;
    TPageControl* PageControl4 = nullptr;
    TTabSheet* TabSheet13 = nullptr;
    TMemo* Memo1 = nullptr;

    TTabSheet* TabSheetUdate = nullptr;
    TComboBox* ComboBoxUPDField = nullptr;
    TComboBox* ComboBoxUPDWhere1 = nullptr;
    TComboBox* ComboBoxUPDWhere2 = nullptr;
    TComboBox* ComboBoxUPDOperator1 = nullptr;
    TComboBox* ComboBoxUPDOperator2 = nullptr;

    TTabSheet* TabSheetMultiXY = nullptr;
    TListBox* ListBoxMultiXY = nullptr;
    TComboBox* ComboBoxFilterMultiXY = nullptr;

    TTabSheet* TabSheetOptions = nullptr;
    TPanel* PanelOptions = nullptr;
    TCheckBox* CheckBoxAutoXYPlot = nullptr;
    TLabeledEdit* LabeledEditGridSampleNoDecPlaces = nullptr;
    TCheckBox* CheckBoxAutoResizeCol = nullptr;
    TCheckBox* CheckBoxOptSecondaryAxisDashLine = nullptr;
    TLabeledEdit* LabeledEditFixedWidth = nullptr;
    TCheckBox* CheckBoxCLUTRainBow = nullptr;
    TCheckBox* CheckBoxLinkOpenFile = nullptr;
    TLabeledEdit* LabeledEditStatsStringWidth = nullptr;
    TCheckBox* CheckBoxAutoCorrect_MI_Tab = nullptr;
    TLabeledEdit* LabeledEditExecProgram1 = nullptr;
    TCheckBox* CheckBoxNoPromptsMIPoints = nullptr;
    TCheckBox* CheckBoxSplitByLines_append = nullptr;
    TGroupBox* GroupBoxSessionSettings = nullptr;
    TCheckBox* CheckBoxSplitByLine_Max100Records = nullptr;
    TButton* ButtonSaveSettings = nullptr;

    TTabSheet* TabSheetRanges = nullptr;
    TComboBox* ComboBoxRangeField = nullptr;

    TTabSheet* TabSheet3D = nullptr;
    TLabeledEdit* LabeledEditMesh = nullptr;

    TTabSheet* TabSheetHistogram = nullptr;
    TListBox* ListBoxHistogram = nullptr;
    TChartView* Chart4 = nullptr;
    TChartSeries* Series5 = nullptr;
    TChartSeries* Series6 = nullptr;

    TTabSheet* TabSheet1 = nullptr;

    TTimer* Timer1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;

    // --- Start and window ------------------------------------------------------------------------
    void InitForm(bool useCommandLine, const std::string& argument);
    void ProcessCommandLine(const std::string& text);
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Exit1Click(TObject* Sender);
    void MenuAboutClick(TObject* Sender);
    void WMDropFiles(const std::vector<std::string>& files);

    // --- Loading -----------------------------------------------------------------------------
    void LoadFile(const std::string& path, bool relabelOnly);
    // Asks to put the old files back when a stopped save left files beside `path`.
    void OfferOldFilesBack(const std::string& path);
    void LabelFieldsAndAutoPlot(bool relabelOnly);
    void ApplyFileTypeView();
    void CSpinEditLabelsChange(TObject* Sender);
    void Open1Click(TObject* Sender);
    void ButtonReloadClick(TObject* Sender);
    void MITabListAllNodesClick(TObject* Sender);
    void MenuLoadusingTabDelimitedValuesClick(TObject* Sender);
    void MenuLoadfiledirecttogridClick(TObject* Sender);
    void CWDtoClipboard1Click(TObject* Sender);
    void LoadClipboardMenuClick(TObject* Sender);
    std::string FileSizeText(const std::string& path) const;

    // --- Clipboard and text
    // ------------------------------------------------------------------------
    void LoadFromClipboard();
    void MemoDblClick(TObject* Sender);
    void ButtonMemoLoadClick(TObject* Sender);
    // Fills the Text page from the loaded file once per load, at most its first
    // FileGrid::kMaxHeaderOnlyBytes cut at a line end, with a note when the rest is not
    // shown; a file that cannot be read leaves the page empty and is tried again at the
    // next call.
    Status LoadTextPage(bool toEnd);
    void PageControl1Change(TObject* Sender);
    // Fits the columns to the first `rowLimit` rows' texts (every row when 0).
    void AutoSizeColumns(TStringGridView* grid, int rowLimit = 0);

    // --- Map, zoom and status bar
    // -------------------------------------------------------------------
    void CreateMapImage();
    void FormResize(TObject* Sender);
    void redrawMap1Click(TObject* Sender);
    void ImageMapDblClick(TObject* Sender);
    void FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos,
                        bool& Handled);
    bool StepFontSize(TStringGridView* grid, bool up);
    void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void StatusBarDblClick(TObject* Sender);
    void StatusBarClick(TObject* Sender);

    // --- Options and recent files
    // ------------------------------------------------------------------
    void LoadOptionSettings();
    void SaveOptionSettings();
    std::string UpdateRecentFiles();
    void BuildRecentFileMenu();
    void ClearRecentFileMenu();
    void RecentFileMenuClick(TObject* Sender);
    void LabeledEditStatsStringWidthKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);

    // --- Statistics and distinct values
    // -------------------------------------------------------------
    void ShowSelectionStats();
    // The Stats page's note that its statistics cover only the first rows of a direct load.
    void ShowStatsCoverage();
    // ShowSelectionStats once the current event is over (one per event-loop turn).
    void ScheduleSelectionStats();
    void StatusBarDrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect);
    void MenuCalculateStatsClick(TObject* Sender);
    void ListDistictValues1Click(TObject* Sender);
    void ButtonDistinctAllColsClick(TObject* Sender);
    void StringGridStatsDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                                 TGridDrawState State);
    void StringGridDistinctDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                                    TGridDrawState State);

    // --- Re-load and navigation
    // --------------------------------------------------------------------
    void MenuLoggingFileAutoReloadClick(TObject* Sender);
    void MenuAllowEditingClick(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void Saveoverwritecurrentfile1Click(TObject* Sender);
    void NextFileinDirectorysameext1Click(TObject* Sender);

    // --- The table grid
    // -----------------------------------------------------------------------------
    TStringGridView* GetActiveGrid() const;
    TStringGridView* GetPopupCell(int& column, int& row) const;
    void StringGridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void StringGridMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void StringGridContextPopup(TObject* Sender, TPoint MousePos, bool& Handled);
    void StringGridDblClick(TObject* Sender);
    void SetRoleColumnClick(TObject* Sender);
    void CopySelection1Click(TObject* Sender);
    void CopySeparatorClick(TObject* Sender);
    void SortClick(TObject* Sender);
    void SortTextClick(TObject* Sender);
    void SortPopupColumn(TObject* Sender, bool numeric);
    void FilterbySelection1Click(TObject* Sender);
    void StriptoNumeric1Click(TObject* Sender);
    void RemoveSequentialDuplicates1Click(TObject* Sender);
    void SetasNullValue1Click(TObject* Sender);
    void DeleteColumns1Click(TObject* Sender);
    void Resizeallcolumnssameasthisone1Click(TObject* Sender);
    void SaveToFile1Click(TObject* Sender);
    void ToolsClick(TObject* Sender);
    void ButtonMapLabelsClick(TObject* Sender);

    // --- Handlers the chart, workspace and table-tool pages fill in ------------------------------
    virtual void ButtonGoClick(TObject* Sender);
    virtual void ButtonGoLineClick(TObject* Sender);
    virtual void ButtonGO_LASPlotsClick(TObject* Sender);
    virtual void ButtonGOTEMClick(TObject* Sender);
    virtual void RadioGroupMultiLineClick(TObject* Sender);
    virtual void SelectMultiXYItems(const std::string& name);
    virtual void UpdateGammaFormula();
    virtual void ButtonWORClick(TObject* Sender);
    virtual void Memo1DblClick(TObject* Sender);
    virtual void SplitFiletoDrivePathNameExt1Click(TObject* Sender);
    virtual void PivotTable1Click(TObject* Sender);
    virtual void ExecProgram11Click(TObject* Sender);
    virtual void SetGammaCalibration(const std::string& text);
    virtual std::string GetGammaCalibration() const;

    // The grid model of a view (null for a null view).
    static TStringGrid* GridOf(const TStringGridView* view);

    // --- XY plot, histogram and chart menu -------------------------------------------------------
    TLabel* LabelX = nullptr;
    TLabel* LabelY = nullptr;
    TLabel* LabelSwapXY = nullptr;
    TLabel* LabelXYColourLabel = nullptr;
    TCheckBox* CheckBoxInvertColour = nullptr;
    TTrackBar* TrackBarSkip = nullptr;
    TTrackBar* TrackBarX = nullptr;
    TTrackBar* TrackBarY = nullptr;
    TCheckBox* CheckBoxLockXYSize = nullptr;
    TCheckBox* CheckBoxTrans = nullptr;
    TTrackBar* TrackBarTrans = nullptr;
    TCheckBox* CheckBoxShowLabels = nullptr;
    TCheckBox* CheckBoxInvertX = nullptr;
    TCheckBox* CheckBoxXLog = nullptr;
    TCheckBox* CheckBoxYLog = nullptr;
    TCheckBox* CheckBoxSquareMap = nullptr;
    TCheckBox* CheckBoxXYPlotFixAxis = nullptr;
    TCheckBox* CheckBoxFilter = nullptr;
    TCheckBox* CheckBoxUnSotrFilter = nullptr;
    TCheckBox* CheckBoxHighlight = nullptr;
    TCheckBox* CheckBoxTrendLine = nullptr;
    TButton* ButtonXYTrendLine = nullptr;
    TButton* ButtonClearChart1 = nullptr;
    TPanel* PanelXYPlotRight = nullptr;
    TLabel* LabelColourBy = nullptr;
    TEdit* EditColMinVal = nullptr;
    TEdit* EditColMaxVal = nullptr;
    TButton* Button24 = nullptr;
    TButton* Button25 = nullptr;
    TStringGridView* StringGridXYPlotLegend = nullptr;
    TChartView* ChartColourBar = nullptr;
    THorizBarSeries* HorizBarSeries2 = nullptr;
    TMemo* MemoUnits = nullptr;
    TButton* ButtonSaveColourBar = nullptr;
    TMenuItem* XAxisDateFormat = nullptr;
    TPanel* PanelXYPloLLeft = nullptr;
    TButton* ButtonUpdateCSVDataPoint = nullptr;
    TButton* Button10 = nullptr;
    // The colour range mode (EditColMinVal's Tag in the design): 0 automatic, 1 the plot is
    // writing the edits, 2 the user's range.
    int ColourRangeMode = 0;
    // "Toggle Titles etc.": titles, walls and axes shown.
    bool Chart1TitlesShown = true;
    // ButtonGo's hold-off: set while several role controls change in a row.
    bool PlotHeldOff = false;
    // The grid row the record editor shows and the row layout it was taken from: any tool
    // that inserts, deletes, sorts or filters rows of StringGrid raises RowLayoutGeneration,
    // so an update never writes a row other than the one shown.
    int RecordGridRow = -1;
    int RecordGeneration = 0;
    int RowLayoutGeneration = 0;
    int LoadGeneration = 0;
    // The row as it was before its first update, by grid row, while the layout holds.
    std::map<int, std::vector<std::string>> RecordSnapshots;
    // The rows as loaded, for the undo of a record the editor never updated: the table itself
    // takes every edit of the grid. A snapshot shares the loaded rows and copies nothing.
    std::shared_ptr<const GridRowSource> LoadedRows;
    // What StringGrid shows.
    GridContent GridShows = GridContent::Table;
    // StringGrid's EditCount when Table last held what the grid shows.
    std::uint64_t TableTakenAtEdit = 0;
    // StringGrid's EditCount when the table was last loaded or saved.
    std::uint64_t TableSavedAtEdit = 0;
    // StringGrid's EditCount when the file was read straight into it.
    std::uint64_t DirectLoadAtEdit = 0;
    // Whether the table held edits not saved when something else took its place in the grid.
    bool EditsUnsavedBehindGrid = false;
    // StringGrid's EditCount the status bar's selection figures were last worked out at; a
    // load sets it, so that a new table starts without figures.
    std::uint64_t SelectionStatsAtEdit = 0;
    // Table holds cells its file does not: an edit was taken into it, or a tool changed it.
    bool TableOffItsFile = false;
    TPopupMenu* PopupMenu6 = nullptr;
    TMenuItem* MenuEditChart = nullptr;
    TMenuItem* CopytoClipboard1 = nullptr;
    TMenuItem* AddTrendLine1 = nullptr;
    TMenuItem* RemoveTrendLine1 = nullptr;
    TMenuItem* ToggleLegend1 = nullptr;
    // The filter list's values with their row ranges, and those ranges in the order of the
    // list's items.
    DistinctTexts XYFilterValues;
    std::vector<const RowRange*> XYFilterRows;
    // The row range of item `index` of such a list; null outside it.
    static const RowRange* RowsOfItem(const std::vector<const RowRange*>& rows, int index) {
        return index >= 0 && index < static_cast<int>(rows.size())
                   ? rows[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    TButton* ButtonHistGo = nullptr;
    TCSpinEdit* SpinEditHistBins = nullptr;
    TCheckBox* CheckBoxHistAutoLimits = nullptr;
    TLabeledEdit* LabeledEditHistMin = nullptr;
    TLabeledEdit* LabeledEditHistMax = nullptr;
    TCheckBox* CheckBoxShowOutliers = nullptr;
    TLabel* Label2 = nullptr;
    TStringGridView* StringGridHistogramStats = nullptr;
    TRadioGroup* RadioGroupRadioGroupHistogramPlotLegend = nullptr;

    TLabel* LabelLineX = nullptr;
    TLabel* LabelLineY = nullptr;
    TListBox* ListBoxIndividual = nullptr;
    TButton* ButtonGoLine = nullptr;
    TButton* ButtonSaveChartImage = nullptr;
    TButton* Button8 = nullptr;
    TButton* Button13 = nullptr;
    TButton* Button16 = nullptr;
    TRadioGroup* RadioGroupSumLines = nullptr;
    TCheckBox* CheckBoxInvertMultiXY_Y = nullptr;
    TRadioGroup* RadioGroupLinePlotLegend = nullptr;
    TRadioGroup* RadioGroupImageFormat = nullptr;
    TPopupMenu* PopupMenu5 = nullptr;
    TChartView* Chart2 = nullptr;
    // The group list's values with their row ranges, and those ranges in the order of the
    // list's items.
    DistinctTexts LinePlotGroups;
    std::vector<const RowRange*> LinePlotGroupRows;

    void BuildXYPlotPage();
    void BuildLinePlotPage();
    void ListBoxYDblClick(TObject* Sender);
    void ListBoxYSecondAxisKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void ComboBoxX2KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void CheckBoxInvertMultiXY_YClick(TObject* Sender);
    void LabelLineYMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void LabelLineXMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void N1Column1Click(TObject* Sender);
    void RadioGroupLinePlotLegendClick(TObject* Sender);
    void Button16Click(TObject* Sender);
    // "Save Plot" of the line chart to its default file.
    void SaveLinePlotPicture();
    void Chart2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Chart2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Chart2MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Chart2AfterDraw(TObject* Sender, TCanvas& Canvas);
    TComboBox* ComboBox1 = nullptr;
    TButton* ButtonGoMultiXY = nullptr;
    TTrackBar* TrackBarMultiXYSize = nullptr;
    TCheckBox* CheckBoxAbs = nullptr;
    TCheckBox* CheckBoxFilterMultiXY = nullptr;
    TButton* ButtonShowFirstChart = nullptr;
    TCheckBox* CheckBoxMultiXYDefaultRanges = nullptr;
    TPanel* PanelMultiXY = nullptr;
    TPanel* PanelMultiXYPlotLeft = nullptr;
    TStringGridView* StringGridMultiXYItem = nullptr;
    TChartView* Chart3 = nullptr;
    TChartSeries* HorizBarSeries1 = nullptr;
    TChartSeries* Series4 = nullptr;
    // One holder per Multi XY item (index = item = table column), kept for the form's life.
    std::vector<std::unique_ptr<XYChart>> MultiXYCharts;
    // ListBoxMultiXY's hold-off: set while code changes its selection.
    bool MultiXYHeldOff = false;
    // The Multi XY filter's values with their row ranges, and those ranges in the order of
    // the filter's items.
    DistinctTexts MultiXYFilterValues;
    std::vector<const RowRange*> MultiXYFilterRows;
    void BuildMultiXYPage();
    void ButtonGoMultiXYClick(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void CheckBoxFilterMultiXYClick(TObject* Sender);
    void TrackBarMultiXYSizeChange(TObject* Sender);
    void HighlightMultiXYPoint(double x, double y);
    // The record of Multi XY point `index`: the row that many rows after the plot's start.
    void ShowMultiXYRecord(int index);
    void MultiXYChartDblClick(TObject* Sender);
    void ButtonShowFirstChartClick(TObject* Sender);
    void StringGridMultiXYItemDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                                       TGridDrawState State);
    void StringGridMultiXYItemDblClick(TObject* Sender);
    void ShowChartInXYPlotWindow(TChart* chart);
    TLabel* LabelXYPlotLabel = nullptr;
    TMenuItem* ChartsMenu = nullptr;
    TMenuItem* SaveLineChartTodefaultfile1 = nullptr;
    void LabelXYPlotLabelDblClick(TObject* Sender);
    void ButtonSaveColourBarClick(TObject* Sender);
    void ButtonSaveChartImageClick(TObject* Sender);
    void Button13Click(TObject* Sender);
    void Button8Click(TObject* Sender);
    // The XY chart as a picture at `png` with its raster table beside it.
    void SaveXYChartRegistered(const std::string& png);
    // The line chart's picture path from its columns and options ("" when none is plotted).
    std::string LinePlotPicturePath() const;
    void BuildHistogramPage();
    void BuildChartMenu();
    void ComboBoxXChange(TObject* Sender);
    void ComboBoxLineChange(TObject* Sender);
    void ComboBoxColourByChange(TObject* Sender);
    void CheckBoxFilterClick(TObject* Sender);
    void CheckBoxShowLabelsClick(TObject* Sender);
    void CheckBoxInvertYClick(TObject* Sender);
    void CheckBoxSquareMapClick(TObject* Sender);
    void CheckBoxXYPlotFixAxisClick(TObject* Sender);
    void ComboBoxSymbolStyleChange(TObject* Sender);
    void EditColMinValChange(TObject* Sender);
    void Button24Click(TObject* Sender);
    void Button25Click(TObject* Sender);
    void ButtonClearChart1Click(TObject* Sender);
    void LabelSwapXYMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y);
    void LabelXYColourLabelDblClick(TObject* Sender);
    void MemoUnitsChange(TObject* Sender);
    void ButtonXYTrendLineClick(TObject* Sender);
    void StringGridXYPlotLegendDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                                        TGridDrawState State);
    void Series1ClickPointer(TChartSeries* Sender, int ValueIndex, TMouseButton Button,
                             TShiftState Shift, int X, int Y);
    void ShowPointRecord(int index);
    void FocusRecordEditor();
    void Chart1Click(TObject* Sender);
    void ButtonUpdateCSVDataPointClick(TObject* Sender);
    void StringGridItemKeyPress(TObject* Sender, char16_t& Key);
    void StringGridItemSetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);
    void Button10Click(TObject* Sender);
    void StringGridItemDblClick(TObject* Sender);
    void StringGridItemDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                                TGridDrawState State);
    void LabelXMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void LabelYMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Chart1ClickTitle(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift,
                         int X, int Y);
    // The row layout of StringGrid changed (rows inserted, deleted, sorted or filtered).
    void RowLayoutChanged();
    // A table was loaded into StringGrid: its rows are the loaded table's rows.
    void TableRowsLoaded();
    // The one rule of the viewer: what StringGrid shows is the table that every save, export,
    // statistic and chart reads. Tools and the user edit the grid; before anything reads
    // Table, this takes the grid's edits into it (a no-op when the grid has not changed).
    // Fails, changing nothing, when a column of the table is missing from the grid.
    Status TakeGridIntoTable();
    // The same for a save or an export: false, after telling the user why, when the table
    // cannot be taken from the grid.
    bool TableShowsGrid();
    // The same for a page, a chart or a tool that shows what it can: when the take fails,
    // the table stays as it was, and the save that needs it says why.
    void RefreshTableFromGrid();
    // The file of the lines the grid shows, for the tools that read the table line by line:
    // the table's own file while the table is as loaded, else the table's lines, taken from
    // the grid, written under the file's name into `scratch` with the file's line ends.
    // Fails, after telling the user why, when the table cannot be taken or written.
    bool ShownLinesFile(const PrivateFolder& scratch, std::string& path);
    // Table shown anew in StringGrid after a tool changed the table itself.
    void ShowTableInGrid();
    // StringGrid shows `content` from now on; the table's edits taken so far are kept.
    void GridNowShows(GridContent content);
    bool GridShowsTable() const { return ShowsTable(GridShows); }
    // The table's grid now holds what was loaded or what was just written to a file.
    void TableEditsSaved();
    // Edits were made since the table was last loaded or saved.
    bool TableEditsUnsaved() const;
    // True when the table holds no edits not saved, or the user agrees to drop them.
    bool EditsMayBeDropped();
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    // The selection's figures in the status bar follow every edit of StringGrid.
    void FollowGridEdits();
    // What the window shows of a table follows the one just loaded: its first data row (and
    // its label row where its reader fixes one), and no selection statistics of the table
    // before.
    void FollowLoadedTable();
    // No chart keeps the points of the table before.
    void ClearTableCharts();
    void ButtonHistGoClick(TObject* Sender);
    // The histogram's statistics grid as wide as its texts.
    void FitHistogramStats();
    void CheckBoxHistAutoLimitsClick(TObject* Sender);
    void LabeledEditHistMinKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void Label2DblClick(TObject* Sender);
    void Chart1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void MenuEditChartClick(TObject* Sender);
    void CopytoClipboard1Click(TObject* Sender);
    void AddTrendLine1Click(TObject* Sender);
    void RemoveTrendLine1Click(TObject* Sender);
    void ToggleLegend1Click(TObject* Sender);
    // --- Table tools: update, ranges, compositing, splitting, columns, GDF, fixed width,
    // block shredding, gravity, IP headers, spreadsheet, program and dates ----------------------
    TEdit* EditUPDVal1 = nullptr;
    TEdit* EditUPDVal2 = nullptr;
    TRadioGroup* RadioGroupUPDAndOr = nullptr;
    TEdit* EditUPDValue = nullptr;
    TRadioGroup* RadioGroupUpdateOption = nullptr;
    TButton* Button11 = nullptr;
    TButton* Button17 = nullptr;
    TLabeledEdit* LERangeMin = nullptr;
    TLabeledEdit* LERangeMax = nullptr;
    TLabeledEdit* LERangeInc = nullptr;
    TButton* Button18 = nullptr;
    TStringGridView* StringGridRanges = nullptr;
    TButton* Button19 = nullptr;
    TButton* Button20 = nullptr;
    TOpenDialog* OpenDialogFromTo = nullptr;
    TSaveDialog* SaveDialogFromTo = nullptr;
    TCheckBox* CheckBoxCaseSensitive = nullptr;
    TButton* ButtonGoCompositing = nullptr;
    TPopupMenu* PopupMenuDepthFromTo = nullptr;
    TMenuItem* SaveToFileDepthFromTo1 = nullptr;
    TMenuItem* SplitFileByLineField1 = nullptr;
    TMenuItem* SplitFileByLineFieldDontSave1 = nullptr;
    TMenuItem* Saveonly100recordsperline1 = nullptr;
    TMenuItem* AddCoordinates1 = nullptr;
    TMenuItem* AddSample1 = nullptr;
    TMenuItem* Samplegridvalues1 = nullptr;
    TMenuItem* AddRecordIndexField1 = nullptr;
    TMenuItem* LastNonEmptyCell1 = nullptr;
    TMenuItem* MenuSaveGDF = nullptr;
    TMenuItem* MenuDFNfiledShow = nullptr;
    TMenuItem* Savenamfile1 = nullptr;
    TMenuItem* MenuTryDFNLoad = nullptr;
    TMenuItem* MenuSaveMapInfoTabHeader = nullptr;
    TMenuItem* Savei3files1 = nullptr;
    TLabeledEdit* EditBlockStarter = nullptr;
    TLabeledEdit* EditBlockHeaderChar = nullptr;
    TLabeledEdit* EditBlockEndChar = nullptr;
    TLabeledEdit* EditStripChars = nullptr;
    TMemo* MemoBlock = nullptr;
    TMemo* MemoComments = nullptr;
    TMemo* MemoDefinition = nullptr;
    TButton* BitBtn1 = nullptr;
    TButton* Button1 = nullptr;
    TMenuItem* SavetoFileFixedWidth1 = nullptr;
    TMenuItem* ContoLogRes1 = nullptr;
    TMenuItem* MakeLinefrompointsepdistance1 = nullptr;
    TButton* Button12 = nullptr;
    TButton* Button14 = nullptr;
    TButton* Button15 = nullptr;
    TMemo* Memo3 = nullptr;
    TMenuItem* FixTorvelGravitycsvFile1 = nullptr;
    TMenuItem* Excel1 = nullptr;
    TMonthCalendar* MonthCalendar1 = nullptr;
    TCheckBox* CheckBoxDateLink = nullptr;
    TDateTimePicker* DateTimePicker1 = nullptr;
    TDateTimePicker* DateTimePicker2 = nullptr;
    TEdit* EditJulian1 = nullptr;
    TEdit* EditJulian2 = nullptr;
    TEdit* EditDayCount = nullptr;
    TEdit* EditDayInYear = nullptr;
    void BuildTableToolPages();
    void BuildDatesPage();
    void BuildTestingPage();
    void BuildBlockShreddingPage();
    void BuildTableToolMenus();
    void BuildUpdatePage();
    void BuildRangesPage();
    void BuildCompositingPage();
    // The memo's lines, then its text with every line ending in CR LF.
    static void FillMemo(TMemo* memo, const std::vector<std::string>& lines);
    static std::string MemoLinesText(TMemo* memo);
    // The comma-separated-values save dialog in the table's folder proposing `proposal`;
    // false on Cancel and, with the message shown, for the table's own files.
    bool AskToolOutputPath(const std::string& proposal, std::string& path);
    // The table's file and the definition file it was read with: never a tool's output.
    std::vector<std::string> LoadedInputFiles() const;
    // The first data row as a line of the table's file, for the tools that read the file
    // again: a name row made from a definition stands in no line of it, so the records sit
    // one line higher there. FileLinesAboveData is the count of the file's header lines.
    int FirstDataFileLine() const;
    int FileLinesAboveData() const;
    void ButtonGoCompositingClick(TObject* Sender);
    void ComboBoxCompositingChange(TObject* Sender);
    void SaveToFileDepthFromTo1Click(TObject* Sender);
    bool ReadSplitOptions(const PrivateFolder& scratch, SplitByLineOptions& options);
    void SplitFileByLineField1Click(TObject* Sender);
    void Saveonly100recordsperline1Click(TObject* Sender);
    // Joins station coordinates or samples by the link column and offers the result for
    // saving.
    void JoinColumns(bool coordinates);
    void AddCoordinates1Click(TObject* Sender);
    void AddSample1Click(TObject* Sender);
    void AddRecordIndexField1Click(TObject* Sender);
    void Samplegridvalues1Click(TObject* Sender);
    void LastNonEmptyCell1Click(TObject* Sender);
    void MenuSaveGDFClick(TObject* Sender);
    void MenuDFNfiledShowClick(TObject* Sender);
    void Savenamfile1Click(TObject* Sender);
    void MenuTryDFNLoadClick(TObject* Sender);
    void MenuSaveMapInfoTabHeaderClick(TObject* Sender);
    void Savei3files1Click(TObject* Sender);
    // The lines of the table's file above viewer row `row`, as the file is on disk now (none
    // without a table or file); a name row from a definition has no line there.
    std::vector<std::string> TableFileLinesAbove(int row) const;
    void SavetoFileFixedWidth1Click(TObject* Sender);
    void ContoLogRes1Click(TObject* Sender);
    void MakeLinefrompointsepdistance1Click(TObject* Sender);
    void Button12Click(TObject* Sender);
    void Button14Click(TObject* Sender);
    void Button15Click(TObject* Sender);
    void Memo3DblClick(TObject* Sender);
    void FixTorvelGravitycsvFile1Click(TObject* Sender);
    void Excel1Click(TObject* Sender);
    void UpdateJulianFields();
    void MonthCalendarClick(TObject* Sender);
    void DateTimePicker1Change(TObject* Sender);
    void DateTimePicker2Change(TObject* Sender);
    void EditJulian1DblClick(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button11Click(TObject* Sender);
    void Button17Click(TObject* Sender);
    void Button18Click(TObject* Sender);
    void Button19Click(TObject* Sender);
    void Button20Click(TObject* Sender);

    // --- MapInfo exports and workspace tools ---
    TMenuItem* MenuSaveInsidePolygon = nullptr;
    TMenuItem* SaveInsidepolygonfromASCII1 = nullptr;
    // Menus, pages and controls of these tools, built once with the form.
    void BuildMapInfoTools();
    // Records inside the regions of a chosen table, from the table or straight from its file.
    void SaveInsidePolygon(bool fromFile);
    void MenuSaveInsidePolygonClick(TObject* Sender);
    void SaveInsidepolygonfromASCII1Click(TObject* Sender);
    TMenuItem* ExtractHoleIDs1 = nullptr;
    TMenuItem* MenuSaveFlightPath = nullptr;
    TMenuItem* SaveFlightPathFromTableGrid1 = nullptr;
    TMenuItem* SaveMapInfoLinesPoints1 = nullptr;
    TMenuItem* SaveMapInfoPointsALLCols1 = nullptr;
    TMenuItem* MenuSaveMITabpoints = nullptr;
    TMenuItem* SaveMITabALLPoints1 = nullptr;
    void SaveFlightPath(bool fromGrid);
    void MenuSaveFlightPathClick(TObject* Sender);
    void SaveFlightPathFromTableGrid1Click(TObject* Sender);
    void SaveMapInfoLinesPoints1Click(TObject* Sender);
    void MenuSaveMITabpointsClick(TObject* Sender);
    void SaveMITabALLPoints1Click(TObject* Sender);
    void ExtractHoleIDs1Click(TObject* Sender);
    TMenuItem* AddLatLong1 = nullptr;
    TMenuItem* MIImageSaveKML1 = nullptr;
    void AddLatLong1Click(TObject* Sender);
    void MIImageSaveKML1Click(TObject* Sender);
    TButton* Button2 = nullptr;
    TMemo* MemoFixedWor = nullptr;
    TMemo* MemoCopyWORBatch = nullptr;
    TButton* ButtonFixWor = nullptr;
    TButton* ButtonSaveWorkSpace = nullptr;
    TButton* ButtonCreateBatchCopy = nullptr;
    TEdit* EditFolderName = nullptr;
    TMenuItem* FindDirectory1 = nullptr;
    TPopupMenu* PopupMenuRelativePaths = nullptr;
    void BuildWorkspacePage();
    // The table paths of the loaded workspace, in order.
    std::vector<std::string> WorkspaceEntries() const;
    // The fixed workspace's save path; false on Cancel.
    bool AskWorkspaceSave(std::string& path);
    void ButtonFixWorClick(TObject* Sender);
    void ButtonSaveWorkSpaceClick(TObject* Sender);
    void ButtonCreateBatchCopyClick(TObject* Sender);
    void SaveList(TStringGridView* view);
    void LoadList(TStringGridView* view);
    void ButtonSaveFromToListClick(TObject* Sender);
    void ButtonLoadFromToListClick(TObject* Sender);
    void ButtonAddRowClick(TObject* Sender);
    void ButtonSaveFrToRelListClick(TObject* Sender);
    void ButtonLoadFrToRelListClick(TObject* Sender);
    void Button5Click(TObject* Sender);
    void StringGridWORDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect,
                               TGridDrawState State);
    void StringGridWORMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FindDirectory1Click(TObject* Sender);
    TPageControl* PageControl3D = nullptr;
    TTabSheet* TabSheetBounds = nullptr;
    TTabSheet* TabSheet3DView = nullptr;
    TTabSheet* TabSheetMeshXY = nullptr;
    TTabSheet* TabSheetMeshXZ = nullptr;
    TTabSheet* TabSheetMeshYZ = nullptr;
    TLabeledEdit* LabeledEditTopoGrid = nullptr;
    TLabeledEdit* LabeledEditRLGrid = nullptr;
    TLabeledEdit* LabeledEditTopBounds = nullptr;
    TLabeledEdit* LabeledEditBottomBounds = nullptr;
    TLabeledEdit* LabeledEditDefaultTopo = nullptr;
    TLabeledEdit* LabeledEditDefaultRL = nullptr;
    TGroupBox* GroupBoxFloorModel = nullptr;
    TLabeledEdit* LabeledEditFloorValue = nullptr;
    TLabeledEdit* LabeledEditReplaceValue = nullptr;
    TButton* Button21 = nullptr;
    TButton* Button22 = nullptr;
    TButton* Button23 = nullptr;
    TButton* Button26 = nullptr;
    TButton* Button27 = nullptr;
    TButton* Button28 = nullptr;
    TButton* ButtonFloorModel = nullptr;
    // The mesh pictures, each owned by its view on the XY, XZ and YZ sheets.
    TImageView* MeshImageViewXY = nullptr;
    TImageView* MeshImageViewXZ = nullptr;
    TImageView* MeshImageViewYZ = nullptr;
    TImage* MeshImageXY = nullptr;
    TImage* MeshImageXZ = nullptr;
    TImage* MeshImageYZ = nullptr;
    TImageView* Image3DView = nullptr;
    // Where "Show" drew the table's points, in the picture's pixels.
    std::vector<TPoint> ShowCentres;
    void Build3DPage();
    void Button21Click(TObject* Sender);
    void Button22Click(TObject* Sender);
    void Button23Click(TObject* Sender);
    void Button26Click(TObject* Sender);
    void Button27Click(TObject* Sender);
    void Button28Click(TObject* Sender);
    void ButtonFloorModelClick(TObject* Sender);
    // The mesh outline (or, with `cells`, its plan cells) as a MapInfo table beside the table.
    void ExportMeshTable(bool cells, const std::string& suffix);
    TPageControl* PageControlOutputTools = nullptr;
    TTabSheet* TabSheetSaveMIVectors = nullptr;
    TCheckBox* CheckBoxSaveAllFields = nullptr;
    TButton* Button7 = nullptr;
    TMemo* MemoMIOutput = nullptr;
    void BuildVectorsPage();
    void ComboBoxPX1Change(TObject* Sender);
    void ComboBoxPY1Change(TObject* Sender);
    void Button7Click(TObject* Sender);

    // --- TEM profile ---
    TButton* ButtonGOTEM = nullptr;
    TCheckBox* CheckBoxTEMBW = nullptr;
    TCheckBox* CheckBoxTEMAutoRange = nullptr;
    TButton* ButtonTEMSetMin = nullptr;
    TButton* ButtonTEMSetMax = nullptr;
    TButton* ButtonTEM_Print = nullptr;
    TLabeledEdit* LabeledEditLinearCutoff = nullptr;
    TComboBox* ComboBoxTEMPlotType = nullptr;
    TCSpinEdit* SpinEditTEMFilter = nullptr;
    TChartView* ChartTEM = nullptr;
    TChartView* ChartDecay = nullptr;
    // The symmetric-log scale of the profile and decay charts.
    TEM_PlotHelper TEMPlot;
    // The profile's points by pixel column for the decay under the mouse; remade whenever
    // the chart's size, ranges or series differ from what it was built for.
    std::unique_ptr<ProfileHitIndex> TEMHitIndex;
    // The record of each profile point, so that the decay is the record's own.
    std::vector<std::vector<int>> TEMPointRows;
    void BuildTEMProfilePage();
    TemProfileOptions TEMProfileOptionsFromPage(int xColumn) const;
    void ChartTEMMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    // Asks for one end of the profile's vertical axis: a negative answer makes it automatic.
    void AskTEMAxisEnd(bool minimum);
    void ButtonTEMSetMinClick(TObject* Sender);
    void ButtonTEMSetMaxClick(TObject* Sender);
    void ButtonTEM_PrintClick(TObject* Sender);

    // --- LAS plots, log formulas and the gamma formula ---
    TButton* ButtonGO_LASPlots = nullptr;
    TCheckBox* CheckBoxOneLASChart = nullptr;
    TEdit* EditFilterWidth = nullptr;
    TUpDown* UpDown1 = nullptr;
    TCheckBox* CheckBoxLAS_Log10 = nullptr;
    // Fills the rest of the page and scrolls sideways when the logs need more width.
    TScrollBox* ScrollBoxLASPlots = nullptr;
    // Holds the log charts and nothing else: as tall as the scroll box's client area and as
    // wide as the logs need, at least as wide as the box.
    TPanel* PanelLASPlots = nullptr;
    TButton* Button4 = nullptr;
    TButton* Button3 = nullptr;
    TEdit* EditHalfWidth = nullptr;
    TRadioGroup* RadioGroupSlownessCol = nullptr;
    TCheckBox* CheckBoxSlownessinFeet = nullptr;
    TGroupBox* GroupBoxLASeU3O8 = nullptr;
    TButton* ButtonAddeU3O8 = nullptr;
    TMenuItem* FormulaLog1 = nullptr;
    TMenuItem* Formula_Slowness_to_Velocity = nullptr;
    TMenuItem* Reflectance1 = nullptr;
    // The log charts of the last plot, left to right; the form owns them as components.
    std::vector<TChartView*> LASCharts;
    TGroupBox* GroupBoxeU3O8 = nullptr;
    TEdit* EditKF = nullptr;
    TEdit* EditDT = nullptr;
    TEdit* EditRodCorr_Slope = nullptr;
    TEdit* EditRodSize = nullptr;
    TEdit* EditRodCorr_Yint = nullptr;
    TEdit* EditHSCorrF_C = nullptr;
    TEdit* EditHoleSize = nullptr;
    TEdit* EditHSCorrF_B = nullptr;
    TEdit* EditHSCorrF = nullptr;
    TEdit* EditRodCorrF = nullptr;
    TEdit* EditDensityCorrF = nullptr;
    // The parameter edits above in the order of their keys (GammaParameter).
    std::vector<TEdit*> GammaEdits;
    TEdit* EditGammaCPS = nullptr;
    TButton* ButtonQuickCalc = nullptr;
    TEdit* EditGammaGrade = nullptr;
    TMemo* MemoWellCADFormula = nullptr;
    TEdit* EditWellCad_formula = nullptr;
    TButton* ButtonSaveIniAs = nullptr;
    TButton* ButtonGammaSave = nullptr;
    TButton* ButtonGammaLoad = nullptr;
    void BuildLASPlotsPage();
    void BuildFormulaSettingsPage();
    void FreeLASCharts();
    void LASChartScroll(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Formula_Slowness_to_VelocityClick(TObject* Sender);
    void Reflectance1Click(TObject* Sender);
    void ButtonAddeU3O8Click(TObject* Sender);
    // A formula's new column shown: the table copied to the grid, its statistics out of
    // date, the column lists relabelled, the depth choice back on the first column, and the
    // chosen logs kept chosen and charted from the new table.
    void ShowFormulaColumn();
    // "Unable to save file!" and a second line: `reason` (the writer's message, which names
    // the file), or the quoted path when there is none.
    void ShowFileSaveFailure(const std::string& path, const std::string& reason = {});
    float CountsToEU3O8(float gamma);
    void GammaInputChange(TObject* Sender);
    void GammaEditKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void ButtonQuickCalcClick(TObject* Sender);
    // The calibration and formula files' save dialog; false on Cancel.
    bool AskGammaSavePath(std::string& path);
    void ButtonGammaSaveClick(TObject* Sender);
    void ButtonGammaLoadClick(TObject* Sender);
    void ButtonSaveIniAsClick(TObject* Sender);

  private:
    void WireXYPlotPage();
    void WireRecordEditor();
    // The shared chart menu on a chart view, whose presses set ActiveChart.
    void CarryChartMenu(TChartView* view);
    XYPlotOptions XYPlotOptionsFromPage() const;
    // The colour range edits as wide as `widest` and their texts, the legend panel with them.
    void FitColourRangeEdits(const std::string& widest);
    // The Ranges page's limit edits as wide as `widest` and their texts; the bar's later
    // controls move along.
    void FitRangeLimitEdits(const std::string& widest);
    // The formula page's computed edits as wide as their texts; the groups beside move along.
    void FitGammaEdits();
    LinePlotOptions LinePlotOptionsFromPage() const;
    void LineAxisStep(TShiftState Shift, std::initializer_list<TChartAxis*> axes);
    // The record grid shows grid row `row` as point `index` of the plot.
    void ShowRecordOfRow(int row, int index);
    void ClearRecord();
    // The record can be written back: a table, a record shown and its row still in place.
    bool RecordEditable();
    void WriteEditingBackup();
    // A record's cells written into the table grid from column 0 on; the columns that change
    // take their statistics from the grid again.
    void WriteRecordCells(int row, const std::vector<std::string>& cells);
    // "Unable to save image!" with the failure's own second line, under a caption naming
    // `path`.
    void ReportSaveFailure(const std::string& path, const Status& failure);
    void WireSketches();
    XYChart& NewMultiXYChart(int index);
    // The colour bar of a Multi XY series' column on Chart3, marked at the point's value.
    void ShowMultiXYColourBar(const TChartSeries& series, int index);
    TFormXYPlot* FloatingXYPlot() const;
    // The floating window follows the Multi XY page while it is visible.
    void RefreshXYPlotWindow();
    void ResizeXYPlotWindowPoints(int size);
    void MarkXYPlotWindowPoint(double x, double y);
    // The chart's picture written (the status bar shows its path) or the failure shown.
    bool SaveChartReported(const TChart& chart, const std::string& path,
                           NameOrigin origin = NameOrigin::User);
    void BuildForm();
    void BuildMenus();
    void BuildPopupMenus();
    void BuildPages();
    void BuildDataPages();
    void BuildToolPages();
    void BuildOptionsPage();
    void WireEvents();
    TTabSheet* AddPage(const std::string& name, const std::string& caption);
    // While the memo shows only the start of the file, the commands that take its text for
    // the file's say so and do nothing (true).
    bool RefuseCutMemo();
    // Forgets the file, makes a table when there is none; the memo's text ("" stops).
    std::string StartMemoTable();
    // The memo's lines parsed into the table (made before) and shown in the grid.
    void ParseMemoIntoTable();
    // The automatic plot of a loaded file, one step per kind of file; true once one plotted
    // or showed the file.
    bool AutoPlotFileKind();
    bool ShowLoadedTable();
    bool PlotLasLogsOnLoad();
    void PlotTemChannelsOnLoad();
    // A plain table: the X-Y plot of the columns its names mark, else the data page.
    void AutoPlotNamedColumns(int labelRow);
    void FillLabelLists(const std::vector<std::string>& names, bool generated);
    void ShowPage(TTabSheet* page);
    // The table's file path; "" without a table.
    std::string TableFilePath() const;
    void FillRoleColours();
    TColor RoleColourOfColumn(int column, TColor base) const;
    void ShowLinkCell(TCanvas* canvas, const TRect& rect, const std::string& text);
    void RunCommandCell(const std::string& text);
    void RememberFileState();
    bool CopyToBackup(const std::string& path);
    bool SaveGridReported(TStringGridView* grid, const std::string& path, int firstRow = 0);

    // A load (prompt included) or a timer re-load is under way.
    bool m_busy = false;
    bool m_statsPending = false;
    // The memo's own detection switched the tab flag on (not the load menu).
    bool m_memoSetTab = false;
    // Why the formula's inputs were last refused (UpdateCorrectionFactors); empty while the
    // factors shown are those of the inputs shown.
    std::string m_gammaRefusal;
    // The memo shows only the start of the loaded file.
    bool m_memoCut = false;
    // The second pass of the spin-edit handlers runs inside the first.
    int m_labelsDepth = 0;
    // The charts of a table's plots with the titles they were built with: a new table's
    // charts name nothing of the table before until they are plotted.
    std::vector<std::pair<TChartView*, ChartTitles>> m_designTitles;
    // The file's size and modification time at the last load, for the re-load.
    std::int64_t m_loadedSize = -1;
    std::int64_t m_loadedTimeNs = 0;
};

// Makes one viewer through the standard constructor (the process's command line), as the
// application's main form when it is the first form, and shows it.
TCSVMainForm* StartTableViewer();
// A viewer for the main window's "Load in Colvane": `argument` stands in for the command
// line; shown, not modal.
TCSVMainForm* CreateTableViewer(TComponent* owner, const std::string& argument);
// The text the viewer handles when it is given no argument: exactly one process argument
// as it is, else the arguments from the first on joined by single blanks.
std::string CommandLineText();

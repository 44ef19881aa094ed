// Loading a file into the table and the grid, the large-file prompt, labelling the columns,
// finding the X, Y, line, link and command columns, and the views of particular file types.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/AFile.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/MyFile.h"
#include "foundation/Shell.h"
#include "foundation/TEMHeader.h"
#include "grid/GridHistogram.h"
#include "mapinfo/TabGrid.h"
#include "mapinfo_ui/TabGridQuestions.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/FileSystem.h"
#include "platform/core/LeftoverFiles.h"
#include "platform/core/ShownText.h"
#include "platform/core/TextCase.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/TableViewerLinks.h"
#include "tableviewer/tools/StoppedSave.h"

namespace {

// Preset of ".out" files: the symbol style and the fixed columns used when the names are
// missing.
constexpr int kOutSymbolStyle = 12;
constexpr int kOutColumnX = 4;
constexpr int kOutColumnY = 5;
constexpr int kOutColumnColour = 14;
constexpr int kOutColumnLine = 11;
// The header of a file listing, one line per file.
constexpr const char* kListHeader = "Link,Drive,Path,File,FileNoExt,Ext,Date,Size";

// Sets a flag for the duration of a scope.
class BusyFlag {
  public:
    explicit BusyFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyFlag() { m_flag = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

  private:
    bool& m_flag;
};

// "Column: 01" .. for a table without a label row, zero-padded to one digit more than the
// count has.
std::vector<std::string> NumberedColumnNames(int count) {
    const int digits = static_cast<int>(std::trunc(std::log10(std::max(count, 1)) + 2));
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) {
        std::string number = std::to_string(k);
        if (static_cast<int>(number.size()) < digits)
            number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
        names.push_back("Column: " + number);
    }
    return names;
}

// The X and Y columns of an automatic plot, by name: the first step that finds either ends
// the search (-1 for one not found).
std::pair<int, int> FindXYColumns(const TabGrid& table, int labelRow) {
    struct Step {
        const char* x;
        const char* y;
        bool labelRow;
        bool startsWith;
    };
    static constexpr Step kSteps[] = {{"east", "north", true, true},
                                      {"east", "north", true, false},
                                      {"x", "y", true, true},
                                      {"x", "y", false, false},
                                      {"lon", "lat", false, false}};
    int x = -1;
    int y = -1;
    for (const Step& step : kSteps) {
        if (x >= 0 || y >= 0)
            break;
        const int row = step.labelRow ? labelRow : 0;
        int found = -1;
        if (table.FindColumn(step.x, found, row, step.startsWith))
            x = found;
        if (table.FindColumn(step.y, found, row, step.startsWith))
            y = found;
    }
    return {x, y};
}

}  // namespace

std::string TCSVMainForm::FileSizeText(const std::string& path) const {
    return FormatFileSize(path);
}

void TCSVMainForm::LoadFile(const std::string& requested, bool relabelOnly) {
    // The text may belong to a recent-file item, which the load rebuilds.
    const std::string path = requested;
    // A tick of the re-load timer or a second drop while a load (or its prompt) is under
    // way would replace the table under the first load.
    if (m_busy)
        return;
    BusyFlag busy(m_busy);
    if (!EditsMayBeDropped())
        return;
    OfferOldFilesBack(path);
    bool direct = false;
    const std::int64_t size = GetFileSize64(path);
    if (size > kLargeFileBytes) {
        std::string text = "File size is: " + FileSizeText(path) +
                           "\nDo you want to load Large File?\n\n\t'Yes' - Load file\n"
                           "\t'No'  - Load first 10 lines only\n\t'Cancel' - Do not load";
        if (size > kDirectLoadBytes)
            text += "\n\n\t(on 'Yes' loading will be direct! Some functions may not work)";
        const MsgResult answer =
            Ui().MessageBox(text, "Large File Warning!", MsgButtons::YesNoCancel, MsgIcon::Warning);
        if (answer == MsgResult::Yes) {
            direct = size > kDirectLoadBytes;
            MenuLoadHeaderOnly->SetChecked(direct);
        } else if (answer == MsgResult::No) {
            MenuLoadHeaderOnly->SetChecked(true);
        } else {
            // The table, the file name and the Text page stay with what the grid shows.
            return;
        }
    }
    CurrentFile = path;
    Memo->SetTag(0);
    Memo->Clear();
    m_memoCut = false;
    TBusyCursor cursor;
    Table.reset();
    // The TEM range spans the plots of one table only.
    TEMRange.Reset();
    DistinctValues.reset();
    DistinctColumn = -1;
    Table =
        std::make_unique<TabGrid>(path, MITabListAllNodes->Checked(), MenuLoadHeaderOnly->Checked(),
                                  MenuLoadusingTabDelimitedValues->Checked(), false,
                                  CheckBoxAutoCorrect_MI_Tab->Checked(), true);
    Table->strictComma = MenuLoadusingStrictComma->Checked();
    // Whether a comma file splits by its commas alone is read from its names on.
    Table->labelRow = std::max(CSpinEditLabels->Value() - 1, 0);
    Table->ConfirmImageUpdate = AskImageReferenceUpdate;
    Table->Load(path, false);
    Table->ToStringGrid(*StringGrid->Grid());
    TableRowsLoaded();
    FollowLoadedTable();
    // What the load itself put in (a definition's names) is the file's.
    TableOffItsFile = false;
    if (Table->loaded)
        Table->positionMarker = MapMarker;
    RememberFileState();
    if (CheckBoxAutoXYPlot->Checked())
        LabelFieldsAndAutoPlot(relabelOnly);
    BuildRecentFileMenu();
    if (CheckBoxAutoResizeCol->Checked())
        AutoSizeColumns(StringGrid);
    ApplyFileTypeView();
    if (direct)
        MenuLoadfiledirecttogridClick(this);
    OpenDialog1->FileName = path;
}

void TCSVMainForm::OfferOldFilesBack(const std::string& path) {
    const StoppedReplacement stopped = FindStoppedReplacement(path);
    if (!stopped.Found())
        return;
    if (Ui().MessageBox(StoppedSaveQuestion(stopped), kStoppedSaveCaption, MsgButtons::YesNo,
                        MsgIcon::Warning) != MsgResult::Yes)
        return;
    if (std::string error; !PutBackOldFiles(stopped, error))
        Ui().ShowMessage(error);
}

void TCSVMainForm::FollowLoadedTable() {
    // The statistics of the table before go from the screen at once, not at the next paint.
    StatusBar1->SetSimpleText("");
    StatusBar1->Refresh();
    StatsCoverFirstRowsOnly = false;
    ShowStatsCoverage();
    ClearTableCharts();
    // A command column is a column of the table it was found or set in: a double click on
    // the same place in the next table would offer its data (a northing) as a program.
    CommandColumn = -1;
    if (!Table)
        return;
    // Every tool reads its first record from the boxes, so a value left by the table before
    // (3 after a LAS file) would take a plain table's first records for header. A reader
    // that fixes its own label row (names above units, names from a definition file or a
    // MapInfo table) also sets "Data Labels:"; plain text keeps the user's label row.
    if (Table->loaded || Table->isLas || Table->isTem || Table->hasDefinition) {
        // Taken first: the label box's change handler writes the boxes back into the table.
        const int labels = Table->headerRow + 1;
        const int firstData = std::max(Table->firstDataRow + 1, 1);
        CSpinEditLabels->SetValue(labels);
        CSpinEditFirstData->SetValue(firstData);
        Table->headerRow = static_cast<short>(labels - 1);
        Table->firstDataRow = static_cast<short>(firstData - 1);
    } else {
        CSpinEditFirstData->SetValue(std::max(Table->firstDataRow + 1, 1));
    }
}

void TCSVMainForm::FillLabelLists(const std::vector<std::string>& names, bool generated) {
    std::vector<TStrings*> lists = {ComboBoxX->Items(),          ComboBoxY->Items(),
                                    ComboBoxX2->Items(),         ComboBoxHoleID->Items(),
                                    ComboBoxDepth->Items(),      ComboBoxCompositing->Items(),
                                    ComboBoxColourBy->Items(),   ListBoxY->Items(),
                                    ListBoxYSecondAxis->Items(), ListBoxLASLogs->Items(),
                                    ComboBoxLASY->Items(),       ListBoxTEM->Items(),
                                    ComboBoxGammaCPS->Items(),   ComboBoxFilterLinePlot->Items(),
                                    ComboBoxUPDField->Items(),   ComboBoxUPDWhere1->Items(),
                                    ComboBoxUPDWhere2->Items(),  ListBoxMultiXY->Items(),
                                    ComboBoxRangeField->Items(), ListBoxHistogram->Items()};
    if (!generated) {
        for (TComboBox* combo :
             {ComboBoxLine, ComboBoxLinkCol, ComboBoxPX1, ComboBoxPX2, ComboBoxPY1, ComboBoxPY2})
            lists.push_back(combo->Items());
    }
    for (TStrings* list : lists) {
        list->BeginUpdate();
        list->Clear();
        for (const std::string& name : names)
            list->Add(name);
        list->EndUpdate();
    }
}

void TCSVMainForm::ShowPage(TTabSheet* page) {
    PageControl1->SetActivePage(page);
}

void TCSVMainForm::LabelFieldsAndAutoPlot(bool relabelOnly) {
    SetCaption(VersionCaption() + " - " + CurrentFile);
    ComboBoxFilter->Clear();
    XYFilterRows.clear();
    ComboBoxFilterMultiXY->Clear();
    MultiXYFilterRows.clear();
    TStringGrid* grid = StringGrid->Grid();
    const int labelRow = CSpinEditLabels->Value() - 1;
    if (labelRow < 0 || labelRow >= grid->RowCount()) {
        FillLabelLists(NumberedColumnNames(grid->ColCount()), true);
        return;
    }
    std::vector<std::string> names;
    // Twenty lists hold each name: a label row that is a whole file on one line would be
    // copied and laid out twenty times over.
    for (int c = 0; c < grid->ColCount(); ++c)
        names.emplace_back(ShownPart(grid->CellView(c, labelRow)));
    FillLabelLists(names, false);
    if (labelRow > 0 && labelRow + 1 < grid->RowCount())
        grid->SetFixedRows(labelRow + 1);
    if (relabelOnly || !MenuAutoPlotOnLoad->Checked() || !Table)
        return;

    OpenDialog1->InitialDir = Table->folder;
    OpenDialog1->FileName = CurrentFile;
    Table->headerRow = static_cast<short>(std::max(labelRow, 0));
    if (Table->firstDataRow != 1)
        CSpinEditFirstData->SetValue(std::max(Table->firstDataRow + 1, 0));
    if (!AutoPlotFileKind())
        AutoPlotNamedColumns(labelRow);
}

bool TCSVMainForm::AutoPlotFileKind() {
    if (Table->loaded && ShowLoadedTable())
        return true;
    if (Table->isLas && PlotLasLogsOnLoad())
        return true;
    if (Table->isTem && Table->tem) {
        PlotTemChannelsOnLoad();
        return true;
    }
    if (Table->loaded && Table->yColumn >= 1) {
        ComboBoxX->SetItemIndex(Table->xColumn);
        ComboBoxX2->SetItemIndex(Table->xColumn);
        ComboBoxY->SetItemIndex(Table->yColumn);
        ShowPage(TabSheetXYPlot);
        ButtonGoClick(this);
        return true;
    }
    return false;
}

bool TCSVMainForm::ShowLoadedTable() {
    ComboBoxX->SetItemIndex(Table->xColumn);
    ComboBoxX2->SetItemIndex(Table->xColumn);
    ComboBoxY->SetItemIndex(Table->yColumn);
    if (!Table->imageIsGrid) {
        MapImageView->SetVisible(true);
        ShowPage(TabSheetMap);
        PageControl1Change(this);
        RedrawMapOnResize = true;
        return true;
    }
    if (ViewerLinks().openGridWindow)
        ViewerLinks().openGridWindow(Owner(), Table->image.Path);
    return false;
}

bool TCSVMainForm::PlotLasLogsOnLoad() {
    ComboBoxLASY->SetItemIndex(0);
    CSpinEditFirstData->SetValue(Table->firstDataRow + 1);
    if (Table->stats.empty())
        return false;
    ShowPage(TabSheetLASPlots);
    ListBoxLASLogs->ClearSelection();
    for (int i = 1; i < ListBoxLASLogs->Count(); ++i)
        ListBoxLASLogs->SetSelected(i, true);
    ButtonGO_LASPlotsClick(this);
    return true;
}

void TCSVMainForm::PlotTemChannelsOnLoad() {
    ComboBoxComp->Clear();
    for (int i = 0; i < Table->tem->NumComponents(); ++i)
        ComboBoxComp->Items()->Add((*Table->tem->components)[i]);
    ComboBoxComp->SetItemIndex(0);
    ShowPage(TabSheetTEM);
    ListBoxTEM->ClearSelection();
    for (int i = Table->tem->firstChannelColumn; i <= Table->tem->lastChannelColumn; ++i)
        ListBoxTEM->SetSelected(i, true);
    ButtonGOTEMClick(this);
}

void TCSVMainForm::AutoPlotNamedColumns(int labelRow) {
    const auto [x, y] = FindXYColumns(*Table, std::max(labelRow, 0));
    int line = -1;
    if (Table->FindColumn("line", line, 0, false)) {
        ComboBoxLine->SetItemIndex(line);
        ComboBoxFilterLinePlot->SetItemIndex(line);
    }
    if (x >= 0 && y >= 0) {
        ComboBoxX->SetItemIndex(x);
        ComboBoxX2->SetItemIndex(x);
        ComboBoxY->SetItemIndex(y);
        ComboBoxLASY->SetItemIndex(y);
        ShowPage(TabSheetXYPlot);
        ButtonGoClick(this);
    } else {
        ShowPage(TabSheetCSVData);
    }
    int found = -1;
    if (Table->FindColumn("link", found, 0, false))
        ComboBoxLinkCol->SetItemIndex(found);
    if (Table->FindColumn("cmd", found, 0, false))
        CommandColumn = found;
    // A data file with its definition sibling carries the names as its first row.
    DFNtools1->SetEnabled(Table->hasDefinition ||
                          (Table->columnNames && Table->columnNames->Count() > 0));
}

void TCSVMainForm::ApplyFileTypeView() {
    if (!Table)
        return;
    AFile file;
    file.SetPath(Table->filePath, "");
    const std::string name = Table->filePath;
    if (file.HasExt(".wor")) {
        LabelFieldsAndAutoPlot(false);
        ComboBoxLinkCol->SetItemIndex(2);
        ShowPage(TabSheetWorkspace);
        ButtonWORClick(ButtonWOR);
    } else if (file.HasExt(".bi^")) {
        ShowPage(TabSheetTESTING);
        PageControl4->SetActivePage(TabSheet13);
        Memo1DblClick(Memo1);
    } else if (name.find(".fullwave_SHRED.csv") != std::string::npos) {
        ShowPage(TabSheetLinePlot);
        RadioGroupMultiLine->SetItemIndex(1);
        ComboBoxFilterLinePlot->SetItemIndex(0);
        RadioGroupMultiLineClick(RadioGroupMultiLine);
    } else if (file.HasExt(".out")) {
        Table->cellNull = NullValue;
        ShowPage(TabSheetMultiXY);
        ComboBoxSymbolStyle->SetItemIndex(kOutSymbolStyle);
        CheckBoxInvertY->SetChecked(true);
        auto column = [this](const char* start, int fallback) {
            int found = -1;
            return Table->FindColumn(start, found, 0, true) ? found : fallback;
        };
        const int x = column("pltpt", kOutColumnX);
        const int y = column("depth", kOutColumnY);
        const int colour = column("phz", kOutColumnColour);
        const int line = column("pltpte", kOutColumnLine);
        ComboBoxX->SetItemIndex(x);
        ComboBoxX2->SetItemIndex(x);
        ComboBoxY->SetItemIndex(y);
        ComboBoxColourBy->SetItemIndex(colour);
        ComboBoxLine->SetItemIndex(line);
        SelectMultiXYItems("phz");
    } else if (LowerCase(file.FileName).find("log") != std::string::npos) {
        MenuLoggingFileAutoReload->SetChecked(true);
        MenuLoggingFileAutoReloadClick(MenuLoggingFileAutoReload);
    } else if (file.HasExt(".des")) {
        ShowPage(TabSheetText);
        PageControl1Change(this);
    } else if (file.HasExt(".hst")) {
        GridHistogram histogram;
        if (histogram.LoadHstFile(Table->filePath, Table->filePath))
            histogram.DrawToSeries(static_cast<TLineSeries*>(Series6));
        ShowPage(TabSheetHistogram);
    } else if (file.HasExt(".lst")) {
        TStringGrid* grid = StringGrid->Grid();
        Memo->Clear();
        Memo->Lines()->Add(kListHeader);
        for (int r = 0; r < grid->RowCount(); ++r) {
            std::string path;
            ResolveStoredPath(Trim(grid->CellView(0, r)), path, Table->folder);
            AFile listed;
            listed.SetPath(path, "");
            Memo->Lines()->Add(AFile::ListLine(listed, false));
        }
        MemoDblClick(Memo);
        CSpinEditLabels->SetValue(1);
        if (grid->RowCount() > 1)
            grid->SetFixedRows(1);
        AutoSizeColumns(StringGrid);
        LabelFieldsAndAutoPlot(false);
        ShowPage(TabSheetCSVData);
    }
}

void TCSVMainForm::CSpinEditLabelsChange(TObject* Sender) {
    TStringGrid* grid = StringGrid->Grid();
    if (!Table || grid->RowCount() <= 1)
        return;
    // A label row at or beyond the last row cannot be fixed (the grid refuses it).
    if (CSpinEditLabels->Value() >= grid->RowCount())
        return;
    ++m_labelsDepth;
    grid->SetFixedRows(CSpinEditLabels->Value());
    if (m_labelsDepth == 1) {
        const int labels = CSpinEditLabels->Value();
        if (Table->headerRow >= labels && CSpinEditFirstData->Value() >= labels)
            CSpinEditFirstData->SetValue(labels + 1);
        if (labels >= CSpinEditFirstData->Value())
            CSpinEditFirstData->SetValue(labels + 1);
    }
    LabelFieldsAndAutoPlot(true);
    grid->Invalidate();
    Table->headerRow = static_cast<short>(std::max(CSpinEditLabels->Value() - 1, 0));
    Table->labelRow = Table->headerRow;
    Table->firstDataRow = static_cast<short>(std::max(CSpinEditFirstData->Value() - 1, 0));
    --m_labelsDepth;
}

void TCSVMainForm::Open1Click(TObject* Sender) {
    if (!OpenDialog1->Execute())
        return;
    TBusyCursor cursor;
    RedrawMapOnResize = MenuAutoPlotOnLoad->Checked();
    LoadFile(OpenDialog1->FileName, false);
}

void TCSVMainForm::ButtonReloadClick(TObject* Sender) {
    if (FileExists(CurrentFile))
        LoadFile(CurrentFile, true);
}

void TCSVMainForm::MITabListAllNodesClick(TObject* Sender) {
    ButtonReloadClick(Sender);
    ShowPage(TabSheetCSVData);
}

void TCSVMainForm::MenuLoadusingTabDelimitedValuesClick(TObject* Sender) {
    ButtonReloadClick(Sender);
    LabelFieldsAndAutoPlot(false);
}

void TCSVMainForm::MenuLoadfiledirecttogridClick(TObject* Sender) {
    // The file goes over the grid, and edits not yet taken into the table with it.
    if (!Table || !EditsMayBeDropped())
        return;
    TBusyCursor cursor;
    MyFile file(Table->filePath);
    if (!file.OpenRead())
        return;
    TStringGrid& grid = *StringGrid->Grid();
    // A refused file leaves the first lines the table read on show.
    if (const Status loaded = file.LoadIntoGrid(grid); !loaded) {
        Ui().ShowMessage(loaded.message());
        return;
    }
    // A name row made from a definition has no line in the file: without it on top, the
    // first record would stand in the label row.
    if (Table->FileLineOfRow(0) < 0) {
        const int last = grid.RowCount();
        grid.SetColCount(std::max(grid.ColCount(), Table->columnCount));
        grid.SetRowCount(last + 1);
        for (int c = 0; c < Table->columnCount; ++c)
            grid.SetCell(c, last, Table->GetCell(c, 0));
        grid.MoveRow(last, 0);
    }
    // The lines beyond the table's first ones can be wider; measuring every cell of a file
    // too large for a table took minutes, so the first lines decide.
    constexpr int kDirectLoadFitRows = 1000;
    if (CheckBoxAutoResizeCol->Checked())
        AutoSizeColumns(StringGrid, kDirectLoadFitRows);
    if (!file.FinishReading())
        Ui().ShowMessage("Unable to read file!\n" + Table->filePath +
                         ": a read error stopped the load part-way.");
    StatsCoverFirstRowsOnly = true;
    // The grid shows the file, which the table was loaded from only in part: no edit of it.
    GridNowShows(GridContent::DirectLoad);
    DirectLoadAtEdit = grid.EditCount();
    SelectionStatsAtEdit = grid.EditCount();
    TableEditsSaved();
    ShowStatsCoverage();
}

void TCSVMainForm::CWDtoClipboard1Click(TObject* Sender) {
    if (!Table)
        return;
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    const bool fileName = item && item->Tag() == 1;
    Ui().SetClipboardText(fileName ? Table->filePath : Table->folder);
}

void TCSVMainForm::LoadClipboardMenuClick(TObject* Sender) {
    LoadFromClipboard();
    BuildRecentFileMenu();
    RedrawMapOnResize = MenuAutoPlotOnLoad->Checked();
    AutoSizeColumns(StringGrid);
}

void TCSVMainForm::ButtonMapLabelsClick(TObject* Sender) {
    LabelFieldsAndAutoPlot(false);
}

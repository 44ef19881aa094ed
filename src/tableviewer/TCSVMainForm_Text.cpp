// The clipboard, the Text page and parsing the memo into the table; page changes and column
// fitting.

#include <algorithm>

#include "foundation/AFile.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/Shell.h"
#include "foundation/StringGridHelpers.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextLines.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"

namespace {

// The memo is tab-delimited when no comma shows this early in its text and it holds a tab.
constexpr std::size_t kCommaLookAhead = 100;
// Columns never fit narrower than this.
constexpr int kMinColumnWidth = 10;
constexpr const char* kListHeader = "Link,Drive,Path,File,FileNoExt,Ext,Date,Size";

}  // namespace

void TCSVMainForm::LoadFromClipboard() {
    const std::string version = VersionCaption();
    SetCaption(version + " - LOADING CLIPBOARD - PLEASE WAIT!");
    Repaint();
    // File managers offer copied files as text too: the file list is asked for first.
    const std::vector<std::string> files = Ui().ClipboardFiles();
    bool taken = !files.empty();
    if (!files.empty()) {
        Memo->Clear();
        Memo->Lines()->Add(kListHeader);
        for (const std::string& path : files) {
            AFile file;
            file.SetPath(path, "");
            Memo->Lines()->Add(AFile::ListLine(file, false));
        }
    } else {
        const std::string text = Ui().ClipboardText();
        if (!text.empty()) {
            Memo->SetText(text);
            Ui().ClearClipboard();
            taken = true;
        }
    }
    if (taken)
        m_memoCut = false;
    // Text from elsewhere is no LAS, TEM or definition file, whatever the table before was:
    // parsed as one, its first records would be taken for names and units.
    if (Table && taken) {
        Table->isLas = false;
        Table->isTem = false;
        Table->isDefinition = false;
    }
    MemoDblClick(Memo);
    if (!files.empty()) {
        CSpinEditLabels->SetValue(1);
        TStringGrid* grid = StringGrid->Grid();
        if (grid->RowCount() > 1)
            grid->SetFixedRows(1);
        AutoSizeColumns(StringGrid);
        LabelFieldsAndAutoPlot(false);
        ComboBoxLinkCol->SetItemIndex(0);
        ShowPage(TabSheetCSVData);
    }
    SetCaption(version + " - CLIPBOARD");
}

bool TCSVMainForm::RefuseCutMemo() {
    if (!m_memoCut)
        return false;
    Ui().ShowMessage("The Text page shows only the start of \"" + CurrentFile +
                     "\", so it is not taken for the whole file: a table made of it would "
                     "lose the rest. Reload the file, with the delimiter chosen in the Options "
                     "menu, to load all of it.");
    return true;
}

std::string TCSVMainForm::StartMemoTable() {
    // The table no longer shows a file: Reload and the Text page wait for the next load.
    CurrentFile.clear();
    Memo->SetTag(0);
    std::string text = Memo->Text();
    if (text.empty())
        return text;
    if (!Table)
        Table = std::make_unique<TabGrid>();
    Table->ClearFeatures();
    return text;
}

void TCSVMainForm::MemoDblClick(TObject* Sender) {
    if (RefuseCutMemo())
        return;
    const std::string text = StartMemoTable();
    if (text.empty())
        return;
    // Cells copied from a spreadsheet are tab text whose cells may hold blanks; any other
    // text splits as a loaded file does, at commas and blanks.
    const std::string_view head = std::string_view(text).substr(0, kCommaLookAhead);
    const bool tabText =
        head.find(',') == std::string_view::npos && text.find('\t') != std::string::npos;
    if (tabText) {
        if (!Table->tabDelimited)
            m_memoSetTab = true;
        Table->tabDelimited = true;
    } else if (m_memoSetTab) {
        // The flag was this detection's own: comma text must not stay split at tabs.
        Table->tabDelimited = false;
        m_memoSetTab = false;
    }
    ParseMemoIntoTable();
}

void TCSVMainForm::ParseMemoIntoTable() {
    if (!Table->rawLines)
        Table->rawLines = std::make_unique<TableLines>();
    Table->rawLines->Clear();
    const TStrings* lines = Memo->Lines();
    Table->rawLines->Reserve(lines->Count());
    for (int i = 0; i < lines->Count(); ++i)
        Table->rawLines->Add((*lines)[i]);
    DistinctValues.reset();
    DistinctColumn = -1;
    Table->Parse();
    Table->ToStringGrid(*StringGrid->Grid());
    TableRowsLoaded();
    FollowLoadedTable();
    LabelFieldsAndAutoPlot(true);
}

void TCSVMainForm::ButtonMemoLoadClick(TObject* Sender) {
    auto* button = dynamic_cast<TButton*>(Sender);
    if (!button || RefuseCutMemo())
        return;
    if (StartMemoTable().empty())
        return;
    const int tag = static_cast<int>(button->Tag());
    constexpr int kStrictComma = 0;
    constexpr int kTab = 1;
    constexpr int kCustom = 3;
    Table->strictComma = tag == kStrictComma;
    Table->tabDelimited = tag == kTab;
    Table->customDelimited = tag == kCustom;
    Table->customDelimiter = tag == kCustom ? EditMemoLoadChar->Text() : std::string();
    m_memoSetTab = false;
    ParseMemoIntoTable();
    AutoSizeColumns(StringGrid);
    ShowPage(TabSheetCSVData);
}

Status TCSVMainForm::LoadTextPage(bool toEnd) {
    if (Memo->Tag() == 1 || !FileExists(CurrentFile))
        return Status::Ok();
    // What a person can read, as much as a look at the first lines reads: a file of one
    // line of gigabytes made the memo grow past 4 GB.
    std::string text;
    std::uint64_t fileSize = 0;
    std::string error;
    if (!ReadFileStart(CurrentFile, FileGrid::kMaxHeaderOnlyBytes, text, fileSize, error)) {
        Memo->Clear();
        m_memoCut = false;
        return Status::Fail("Unable to read file!\n" + error);
    }
    m_memoCut = text.size() < fileSize;
    if (m_memoCut) {
        constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
        text += std::string(kCrLf) + "[Only the first " + std::to_string(text.size() / kMegabyte) +
                " MB of the file's " + FormatFileSize(CurrentFile) +
                " are shown here; the rest of the file is not shown.]";
    }
    Memo->SetText(std::string(StripUtf8Bom(text)));
    Memo->SetTag(1);
    if (toEnd) {
        Memo->SetSelStart(Memo->TextLength());
        Memo->SetSelLength(0);
        Memo->ScrollToCaret();
    }
    return Status::Ok();
}

void TCSVMainForm::PageControl1Change(TObject* Sender) {
    // What the page shows of the table is what the grid shows.
    RefreshTableFromGrid();
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabSheetXYPlot) {
        if (MenuAutoUpdateXYPlot->Checked())
            ButtonGoClick(Sender);
    } else if (page == TabSheetMap) {
        FormResize(Sender);
    } else if (page == TabSheetLASPlots) {
        // The window may have changed size while another page showed.
        ButtonGO_LASPlotsClick(Sender);
    } else if (page == TabSheetText) {
        if (const Status read = LoadTextPage(false); !read)
            Ui().ShowMessage(read.message());
    } else if (page == TabSheetWorkspace) {
        ButtonWORClick(ButtonWOR);
    } else if (page == TabSheetCSVData) {
        // The grid may have changed on another page (a record edited from the XY plot).
        ShowSelectionStats();
    } else if (page == TabSheetStats) {
        TBusyCursor cursor;
        MenuCalculateStatsClick(Sender);
        if (Table) {
            Table->StatsToGrid(*StringGridStats->Grid());
            FitGridColumns(StringGridStats->Grid(), 0, 0);
        }
        ShowStatsCoverage();
    } else if (page == TabSheeteU3O8) {
        UpdateGammaFormula();
    } else if (page == TabSheetDistinctValues) {
        if (MemoDistinct->Text().empty())
            ButtonDistinctAllColsClick(Sender);
    } else if (page == TabSheet3D) {
        if (Table)
            LabeledEditMesh->SetText(Table->filePath);
    }
}

void TCSVMainForm::AutoSizeColumns(TStringGridView* grid, int rowLimit) {
    FitGridColumns(GridOf(grid), kMinColumnWidth, 0, rowLimit);
}
